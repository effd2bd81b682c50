// Speed of listing a folder for the session chooser: 400 session files of
// 1 MiB each, the largest the reader takes, either of many short lines (the
// count may stop after the most lines a session has) or of one long line
// (the whole file is looked through).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/session_file.h"
#include "options/session_listing.h"

namespace sumtrail {
namespace {

constexpr int kFiles = 400;

class Folder {
 public:
  explicit Folder(const std::string& line) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sumtrail-listing-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    std::string text(kSessionFileHeader);
    text += '\n';
    while (text.size() + line.size() <= kMaxSessionFileBytes) text += line;
    for (int i = 0; i < kFiles; ++i)
      std::ofstream(path_ + "/tape" + std::to_string(i) + ".st", std::ios::binary) << text;
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void list(benchmark::State& state, const std::string& line) {
  const Folder folder(line);
  for (auto _ : state) {
    const auto files = listSessionFiles(folder.path());
    if (files.size() != kFiles) state.SkipWithError("not every file was listed");
    benchmark::DoNotOptimize(files.data());
  }
  state.counters["files"] = kFiles;
}

void BM_ListFolderOfShortLines(benchmark::State& state) { list(state, "+\t1\t\n"); }
void BM_ListFolderOfOneLongLine(benchmark::State& state) { list(state, std::string(1024, 'x')); }

BENCHMARK(BM_ListFolderOfShortLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFolderOfOneLongLine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sumtrail
