/*
 * Turns the settings text into start options plus a list of warnings. Reader walks the text line
 * by line, and each usable line overwrites its option at once, so a later line wins over an
 * earlier one. Lines that fail only collect a numbered warning. The limit on places under
 * scientific notation depends on two settings, so it is checked after the last line, from a record
 * of the lines that set the places. The warnings are put in line order and capped at the very end.
 */
#include "records/config_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "records/characters.h"

namespace sumtrail {

namespace {

enum class Key { Angle, Format, Insert, Intro, Labels, Mouse, Places, Title };

// The name must be in lower case, since a line's key is lowered before it is compared.
struct KeyEntry {
  std::string_view name;
  Key key;
};

// In the order the warning for an unknown setting lists them.
constexpr std::array<KeyEntry, 8> kKeys = {{
    {"angle", Key::Angle},
    {"format", Key::Format},
    {"insert", Key::Insert},
    {"intro", Key::Intro},
    {"labels", Key::Labels},
    {"mouse", Key::Mouse},
    {"places", Key::Places},
    {"title", Key::Title},
}};

constexpr int kMaxPlaces = 12;
constexpr int kMaxScientificPlaces = 6;
// A value is quoted in a warning up to this many bytes.
constexpr std::size_t kShownValueBytes = 40;

// Removing the carriage return here lets lines ending in CR LF read like those ending in LF alone.
// Text of blanks only gives an empty view.
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\f\v";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Changes ASCII capitals only, so the bytes of UTF-8 characters pass through unchanged.
std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A value as a warning quotes it: control characters as "?", a long one cut
// (never inside a UTF-8 character) and ended by "...".
std::string quoted(std::string_view value) {
  std::string_view shown = value;
  bool cut = false;
  if (shown.size() > kShownValueBytes) {
    // The byte at the cut is the first one left out. If a three-byte character fills bytes 39 to
    // 41, the end steps back from 40 to 39 and the whole character is dropped.
    std::size_t end = kShownValueBytes;
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
    shown = value.substr(0, end);
    cut = true;
  }
  std::string out = "\"";
  for (const char c : shown) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
  return out + (cut ? "...\"" : "\"");
}

std::optional<bool> onOff(std::string_view value) {
  if (value == "on") return true;
  if (value == "off") return false;
  return std::nullopt;
}

// Takes one or two digits and no sign, so "07" gives 7 while "13", "-1" and "007" give nothing.
// The length limit also keeps the sum far from overflow.
std::optional<int> places(std::string_view value) {
  if (value.empty() || value.size() > 2 || !std::all_of(value.begin(), value.end(), isDigit)) return std::nullopt;
  int n = 0;
  for (const char c : value) n = n * 10 + (c - '0');
  if (n > kMaxPlaces) return std::nullopt;
  return n;
}

// Good for one run only, because finish() moves the result out.
class Reader {
 public:
  ConfigReading run(std::string_view text) {
    // A byte order mark, as some editors write one.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      // Blank and comment lines are counted too, so the numbers in warnings match the lines of the
      // file.
      line(++number, text.substr(start, end - start));
      start = end + 1;
    }
    checkPlacesAgainstFormat();
    return finish();
  }

 private:
  void line(int number, std::string_view text) {
    // The comment is cut before the equals sign is looked for, so "places = 4 # was = 5" reads as
    // places 4.
    text = trimmed(text.substr(0, text.find('#')));
    if (text.empty()) return;
    const std::size_t equals = text.find('=');
    const std::string_view name = trimmed(text.substr(0, equals));
    // This test must come before the value is taken: without an equals sign, equals + 1 would wrap
    // round to 0 and the whole line would become the value.
    if (equals == std::string_view::npos || name.empty()) {
      warn(number, "not a \"key = value\" line: " + quoted(text));
      return;
    }
    const std::string_view rawValue = trimmed(text.substr(equals + 1));
    const std::string value = lowerCase(rawValue);
    const std::string key = lowerCase(name);
    const auto entry = std::find_if(kKeys.begin(), kKeys.end(), [&](const KeyEntry& k) { return k.name == key; });
    if (entry == kKeys.end()) {
      std::string known;
      for (const KeyEntry& k : kKeys) known += (known.empty() ? "" : ", ") + std::string(k.name);
      warn(number, "unknown setting " + quoted(name) + " (" + known + ")");
      return;
    }
    if (!apply(entry->key, value, number))
      warn(number, std::string(entry->name) + " must be " + choices(entry->key) + ", not " + quoted(rawValue));
  }

  static std::string choices(Key key) {
    switch (key) {
      case Key::Angle:
        return "degrees or radians";
      case Key::Format:
        return "automatic, decimal or scientific";
      case Key::Places:
        return "a whole number from 0 to " + std::to_string(kMaxPlaces);
      default:
        return "on or off";
    }
  }

  // False means the value does not suit the key, and no option has been changed; the caller then
  // writes the warning.
  bool apply(Key key, const std::string& value, int number) {
    StartOptions& o = reading_.options;
    switch (key) {
      case Key::Angle:
        if (value != "degrees" && value != "radians") return false;
        o.settings.angleUnit = value == "degrees" ? AngleUnit::Degrees : AngleUnit::Radians;
        return true;
      case Key::Format:
        if (value == "automatic") {
          o.settings.numberFormat = NumberFormat::Automatic;
        } else if (value == "decimal") {
          o.settings.numberFormat = NumberFormat::Decimal;
        } else if (value == "scientific") {
          o.settings.numberFormat = NumberFormat::Scientific;
        } else {
          return false;
        }
        return true;
      case Key::Places:
        if (const std::optional<int> n = places(value)) {
          o.settings.places = static_cast<std::int16_t>(*n);
          // Only accepted values are recorded, so a line already warned about here is not warned
          // about again by the check against the format.
          placesLines_.emplace_back(number, o.settings.places);
          return true;
        }
        return false;
      default:
        break;
    }
    // Keys that returned above never get here. A new key that is not on or off needs its own case
    // above, and one in choices().
    const std::optional<bool> flag = onOff(value);
    if (!flag) return false;
    switch (key) {
      case Key::Intro:
        o.showIntro = *flag;
        break;
      case Key::Labels:
        o.settings.labelsOn = *flag;
        break;
      case Key::Insert:
        o.settings.insertMode = *flag;
        break;
      case Key::Mouse:
        o.mouse = *flag;
        break;
      default:
        o.windowTitle = *flag;
        break;
    }
    return true;
  }

  // The options screen offers scientific notation 0 to 6 places; the file
  // may name the format after the places, so this waits for the whole text.
  // The places lines that do not suit it are skipped from the last back, so
  // the one before them stands, or the start value.
  void checkPlacesAgainstFormat() {
    Settings& s = reading_.options.settings;
    if (s.numberFormat != NumberFormat::Scientific) return;
    // With scientific format, "places = 4" followed by "places = 9" first drops back to the start
    // value, then warns about the 9 and settles on 4.
    s.places = Settings{}.places;
    for (auto line = placesLines_.rbegin(); line != placesLines_.rend(); ++line) {
      const auto [number, places] = *line;
      if (places <= kMaxScientificPlaces) {
        s.places = places;
        return;
      }
      warn(number, "places must be from 0 to " + std::to_string(kMaxScientificPlaces) +
                       " with scientific notation, not " + std::to_string(places));
    }
  }

  void warn(int number, std::string why) { warnings_.emplace_back(number, std::move(why)); }

  ConfigReading finish() {
    // The warnings from the places check come last and in reverse line order, so they have to be
    // sorted in among the others.
    std::stable_sort(warnings_.begin(), warnings_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, why] : warnings_) {
      // With 13 warnings, ten are listed and an eleventh entry counts the other 3; exactly ten get
      // no such entry.
      if (reading_.warnings.size() == kMaxConfigWarnings) {
        const std::size_t rest = warnings_.size() - kMaxConfigWarnings;
        reading_.warnings.push_back("config: " + std::to_string(rest) + " more bad line" + (rest == 1 ? "" : "s") +
                                    " skipped");
        break;
      }
      reading_.warnings.push_back("config line " + std::to_string(number) + ": " + why);
    }
    return std::move(reading_);
  }

  ConfigReading reading_;
  std::vector<std::pair<int, std::string>> warnings_;
  // Each line that set the places, with the places it set, in order.
  std::vector<std::pair<int, std::int16_t>> placesLines_;
};

}  // namespace

ConfigReading readConfigText(std::string_view text) { return Reader().run(text); }

}  // namespace sumtrail
