#include "files/print_spooler.h"

#include <gtest/gtest.h>

#include "support/stub_spooler.h"

namespace sumtrail::test {
namespace {

TEST(PrintSpooler, LpGetsTheWholeTextOnItsInputAndItsFirstLineIsTheAnswer) {
  StubSpooler spooler;
  spooler.install("lp", "request id is desk-7 (1 file(s))\\nsecond line\\n", "");
  const std::string text = std::string(200000, 'x') + "\n\f";  // more than a pipe holds
  const SpoolOutcome outcome = sendToSpooler(text);
  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.message, "request id is desk-7 (1 file(s))");
  EXPECT_EQ(spooler.received(), text);
  EXPECT_EQ(spooler.arguments(), "0\n") << "lp is given no arguments: LPDEST and PRINTER choose the printer";
}

TEST(PrintSpooler, LprIsUsedWhenThereIsNoLp) {
  StubSpooler spooler;
  spooler.install("lpr", "", "");
  const SpoolOutcome outcome = sendToSpooler("one line\n");
  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.message, "lpr (no request id)");
  EXPECT_EQ(spooler.received(), "one line\n");
}

TEST(PrintSpooler, FailuresSayWhyNothingWasPrinted) {
  struct Case {
    const char* output;
    const char* errors;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"", "lp: The printer or class does not exist.\\nmore\\n", 1, "lp: The printer or class does not exist."},
      {"", "", 3, "lp ended with status 3."},
      {"only output\\n", "", 2, "only output"},
      {"", "", -9, "lp was ended by signal 9."},
  };
  for (const Case& c : cases) {
    StubSpooler spooler;
    spooler.install("lp", c.output, c.errors, c.status);
    const SpoolOutcome outcome = sendToSpooler("text\n");
    EXPECT_FALSE(outcome.ok) << c.message;
    EXPECT_EQ(outcome.message, c.message);
  }
}

TEST(PrintSpooler, NoSpoolerOnThePathIsReported) {
  StubSpooler spooler;
  const SpoolOutcome outcome = sendToSpooler("text\n");
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message, kNoSpoolerMessage);
}

TEST(PrintSpooler, ASpoolerThatStopsReadingEarlyIsAFailureNotACrash) {
  StubSpooler spooler;
  // A spooler that reads nothing and succeeds: the rest of the text had
  // nowhere to go.
  const std::string path = std::string(std::getenv("PATH")) + "/lp";
  writeFile(path, "#!/bin/sh\nexec 0<&-\nexit 0\n");
  ::chmod(path.c_str(), 0755);
  const SpoolOutcome outcome = sendToSpooler(std::string(1 << 20, 'x'));
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message, "lp did not take the whole listing: Broken pipe");
}

}  // namespace
}  // namespace sumtrail::test
