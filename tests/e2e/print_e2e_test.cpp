// Printing as a user sees it, the real program in tmux: "Printing..." while
// the spooler works, and a real print spooler, a private CUPS scheduler on a
// port of its own with one queue whose backend writes every job to a file.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/stub_spooler.h"
#include "support/temp_dir.h"
#include "support/tmux.h"

extern char** environ;

namespace sumtrail::test {
namespace {

constexpr const char* kProgram = SUMTRAIL_BINARY;

bool onPath(const std::string& name) { return runCommand({"/bin/sh", "-c", "command -v " + name}).status == 0; }

std::string cupsd() {
  for (const char* path : {"/usr/sbin/cupsd", "/usr/local/sbin/cupsd"})
    if (::access(path, X_OK) == 0) return path;
  return {};
}

// A port nobody listens on now.
int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(fd);
  return ntohs(address.sin_port);
}

bool accepting(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

// The scheduler, its configuration and its spool in a temporary directory.
class PrivateCups {
 public:
  explicit PrivateCups(const TempDir& dir) : root_(dir.path()), port_(freePort()) {
    for (const char* sub : {"spool", "tmp", "cache", "state", "log", "ppd", "out", "bin", "bin/backend"})
      std::filesystem::create_directories(root_ + "/" + sub);
    ::chmod((root_ + "/out").c_str(), 0777);
    for (const char* sub : {"daemon", "filter", "cgi-bin"})
      std::filesystem::create_symlink(std::string("/usr/lib/cups/") + sub, root_ + "/bin/" + sub);
    // Run by the scheduler as root (mode 0700): appends the job to the file
    // the queue's device URI names.
    writeFile(root_ + "/bin/backend/capture",
              "#!/bin/sh\n"
              "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Test capture\"'; exit 0; fi\n"
              "out=\"${DEVICE_URI#capture:}\"\n"
              "if [ $# -ge 6 ]; then /bin/cat \"$6\" >> \"$out\"; else /bin/cat >> \"$out\"; fi\n");
    ::chmod((root_ + "/bin/backend/capture").c_str(), 0700);
    writeFile(root_ + "/cupsd.conf", "Listen 127.0.0.1:" + std::to_string(port_) +
                                         "\n"
                                         "LogLevel info\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
                                         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                         "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                         "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                         "</Policy>\n");
    writeFile(root_ + "/cups-files.conf", "ServerRoot " + root_ + "\nServerBin " + root_ + "/bin\nRequestRoot " +
                                              root_ + "/spool\nTempDir " + root_ + "/tmp\nCacheDir " + root_ +
                                              "/cache\nStateDir " + root_ + "/state\nErrorLog " + root_ +
                                              "/log/error_log\nAccessLog " + root_ + "/log/access_log\nPageLog " +
                                              root_ + "/log/page_log\nPrintcap " + root_ + "/printcap\n");
  }

  ~PrivateCups() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  // Starts the scheduler and adds the queue; the reason when it cannot.
  std::string start(const std::string& queue) {
    const std::string conf = root_ + "/cupsd.conf";
    const std::string files = root_ + "/cups-files.conf";
    const std::string daemon = cupsd();
    char* argv[] = {const_cast<char*>(daemon.c_str()),
                    const_cast<char*>("-f"),
                    const_cast<char*>("-c"),
                    const_cast<char*>(conf.c_str()),
                    const_cast<char*>("-s"),
                    const_cast<char*>(files.c_str()),
                    nullptr};
    if (::posix_spawn(&pid_, daemon.c_str(), nullptr, nullptr, argv, environ) != 0) return "cupsd did not start";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!accepting(port_)) {
      if (std::chrono::steady_clock::now() > deadline)
        return "cupsd did not listen: " + readFile(root_ + "/log/error_log");
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const CommandResult added = runCommand({"lpadmin", "-h", server(), "-p", queue, "-v", "capture:" + device(), "-E"});
    if (added.status != 0) return "lpadmin failed: " + added.errors;
    return {};
  }

  std::string server() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string device() const { return root_ + "/out/device"; }

 private:
  std::string root_;
  int port_;
  pid_t pid_ = -1;
};

// Passes the start-up screens, types the bank balance and the electric bill
// and opens the print set-up screen.
void openSetUpWithBills(TmuxTerminal& t) {
  ASSERT_NO_FATAL_FAILURE(passStartupScreens(t));
  for (const char* cell : {"+", "525.20", "Bank balance", "-", "80.11", "Electric Bill"}) t.sendKeys({cell, "Enter"});
  ASSERT_TRUE(t.waitForText("Electric Bill"));
  t.sendKeys({"F1"});
  ASSERT_TRUE(t.waitForText("OPTIONS"));
  t.sendKeys({"PageDown"});
  for (int i = 0; i < 9; ++i) t.sendKeys({"Down"});
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitForText("PRINT SET-UP"));
  ASSERT_TRUE(t.waitForText("Electric Bill"));  // the preview
}

// The program started in the test's directory, so nothing it writes lands
// elsewhere, with `script` as the lp its PATH finds first.
void startWithSpooler(TmuxTerminal& t, const TempDir& dir, const std::string& script) {
  writeFile(dir / "lp", script);
  ::chmod((dir / "lp").c_str(), 0755);
  WorkingDirectory cwd(dir.path());
  t.start(kProgram, {"PATH=" + dir.path() + ":/usr/bin:/bin"});
}

const std::string kBillsListing =
    "\n\n"
    "   525.20  Bank balance \n"
    "-   80.11  Electric Bill\n"
    "   ------\n"
    "   445.09\n\f";

TEST(PrintEndToEnd, TheWorksheetPageSaysPrintingWhileTheSpoolerWorks) {
  if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxTerminal t(80, 25);
  // An lp that waits until the test lets it go on (30 seconds at most).
  startWithSpooler(t, dir,
                   "#!/bin/sh\n"
                   "i=0\n"
                   "while [ ! -e '" +
                       dir / "go" +
                       "' ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i + 1)); done\n"
                       "/bin/cat > '" +
                       dir / "received" +
                       "'\n"
                       "echo 'request id is slow-1 (0 file(s))'\n");
  openSetUpWithBills(t);
  t.sendKeys({"F3"});
  ASSERT_TRUE(t.waitForText("Printing..."));
  writeFile(dir / "go", "");
  ASSERT_TRUE(t.waitForText("Sent to the printer: request id is slow-1 (0 file(s))"));
  EXPECT_EQ(readFile(dir / "received"), kBillsListing);
  t.sendKeys({"Escape"});
  ASSERT_TRUE(t.waitForText("Bank balance")) << "the worksheet is back";
  t.sendKeys({"Escape", "y", "Enter"});
  EXPECT_EQ(t.waitForExit(), 0);
}

struct EndingSignal {
  int signal;
  const char* name;
  int times = 1;  // sent so often, one after the other
};

void PrintTo(const EndingSignal& c, std::ostream* os) { *os << c.name; }

class PrintEnding : public ::testing::TestWithParam<EndingSignal> {};

// The first request to end the run is enough while "Printing..." stands:
// the spooler and all it started are ended, the work is kept in its
// emergency copy, and the program ends by the signal.
TEST_P(PrintEnding, EndingTheRunWhilePrintingKeepsTheWorkAndEndsTheSpooler) {
  if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxTerminal t(80, 25);
  // Deaf to the signals that end the run, as an lp waiting on a print
  // server that does not answer may be.
  startWithSpooler(t, dir, stuckSpoolerScript(dir / "pids", true));
  openSetUpWithBills(t);
  t.sendKeys({"F3"});
  ASSERT_TRUE(t.waitForText("Printing..."));
  const std::vector<pid_t> pids = stuckSpoolerProcesses(dir / "pids");
  ASSERT_EQ(pids.size(), 2u) << "the spooler did not start";

  const int pid = t.programPid();
  for (int i = 0; i < GetParam().times; ++i) ASSERT_EQ(::kill(pid, GetParam().signal), 0);
  EXPECT_EQ(t.waitForExit(), 128 + GetParam().signal);
  EXPECT_EQ(t.settingsAfter(), t.settingsBefore());
  EXPECT_EQ(readFile(dir / "untitled.st.save"),
            "Sumtrail session 1\n+\t525.20\tBank balance\n-\t80.11\tElectric Bill\n");
  for (const pid_t pid : pids) EXPECT_TRUE(processGone(pid)) << "spooler process " << pid << " was left running";
}

INSTANTIATE_TEST_SUITE_P(Signals, PrintEnding,
                         // A closed terminal sends SIGHUP twice: the kernel's, then the shell's.
                         ::testing::Values(EndingSignal{SIGTERM, "TERM"}, EndingSignal{SIGHUP, "HUP"},
                                           EndingSignal{SIGHUP, "HUPTwice", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintEndToEnd, PFromTheSetUpScreenPutsTheListingOnARealPrinterQueue) {
  if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
  if (cupsd().empty() || !onPath("lp") || !onPath("lpstat") || !onPath("lpadmin"))
    GTEST_SKIP() << "CUPS is not installed (cupsd, lp, lpstat, lpadmin: apt-get install cups cups-client cups-bsd)";
  if (::geteuid() != 0) GTEST_SKIP() << "a private cupsd with a file backend needs root here";

  TempDir dir;
  PrivateCups cups(dir);
  const std::string why = cups.start("desk");
  ASSERT_EQ(why, "");

  TmuxTerminal t(80, 25);
  {
    WorkingDirectory cwd(dir.path());
    t.start(kProgram, {"CUPS_SERVER=" + cups.server(), "LPDEST=desk"});
  }
  openSetUpWithBills(t);
  t.sendKeys({"F3"});
  ASSERT_TRUE(t.waitForText("Sent to the printer: request id is desk-"));

  EXPECT_TRUE(t.waitFor([&] { return readFile(cups.device()) == kBillsListing; }, "the job on the device"))
      << readFile(cups.device());
  t.sendKeys({"Escape", "Escape", "y", "Enter"});
  EXPECT_EQ(t.waitForExit(), 0);
}

}  // namespace
}  // namespace sumtrail::test
