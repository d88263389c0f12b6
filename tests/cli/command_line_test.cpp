/*
 * Runs the program in a temporary folder to check that faulty command lines are refused without
 * leaving a file, and that a text output to an unread pipe ends in an error.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/run_program.h"

namespace zek::test {
namespace {

TEST(CommandLine, RefusesUnknownOptionsAndBadScripts) {
  TempFolder folder;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--frobnicate"},
           {"--headless=colour"},
           {"--headless=text", "--keys=<F11>"},
           {"--keys=1"},
           {"--keys="},
           {"--text="},
           {"--version="},
           {"--headless=text", "--headless=graphics", "--keys=4"},
           {"--headless", "--keys=4"},
           {"--text=loud"},
           {"--text", "make"},
           {"help", "me"},
           {"help", "make", "me"}}) {
    // Only the last argument is shown, so both faulty help lines are traced as "me".
    SCOPED_TRACE(args.back());
    ExpectCommandLineFault(RunProgramWith(args, folder.Path()), "zek-logo --help");
  }
  // Checked before the run below, which is accepted and so is not held to leaving the folder
  // empty.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  EXPECT_EQ(RunProgramWith({"--headless=Text", "--keys=4"}, folder.Path()).status, 0) << "words in any case";
}

// The text outputs may go to a pipe (/dev/stdout), but one that no program reads fails
// the run at once instead of holding it for ever.
TEST(CommandLine, TextOutputsToAPipeWithoutReaderFail) {
  TempFolder folder;
  const std::filesystem::path pipe = folder / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string option : {"--screen-text=", "--tones="}) {
    SCOPED_TRACE(option);
    // Opening a pipe for writing normally waits for a reader; should the program hang, timeout
    // ends it after 10 seconds with status 124, not the expected 1.
    const RunResult run =
        RunProgramWith({"--headless=text", "--keys=4", option + pipe.string()}, folder.Path(), {}, {"timeout", "10"});
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_NE(run.errors.find("cannot write " + pipe.string()), std::string::npos) << run.errors;
  }
}

}  // namespace
}  // namespace zek::test
