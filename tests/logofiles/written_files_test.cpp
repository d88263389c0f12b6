// What runs that write ZEK-LOGO.PS, ZEK-LOGO.EPS and the preview leave behind when a
// name is in the way, a write fails late, or a signal comes while files are written:
// the earlier pair as it was, and nothing else.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace zek::test {
namespace {

namespace fs = std::filesystem;

const std::string kDialogKeys = "11<Enter>2<Enter>5<Enter>10.5<Enter>10<Enter>Y";

// Every entry of a folder, with the contents of files and the kind of anything else.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const fs::file_status status = fs::symlink_status(entry.path());
    std::string& what = contents[entry.path().filename().string()];
    if (fs::is_symlink(status)) {
      what = "-> " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_regular_file(status)) {
      what = ReadFile(entry.path());
    } else {
      struct stat info {};
      lstat(entry.path().c_str(), &info);
      what = "(mode " + std::to_string(info.st_mode) + ", device " + std::to_string(info.st_rdev) + ")";
    }
  }
  return contents;
}

// A pair from an earlier run with another radius.
void MakeEarlierPair(const fs::path& folder) {
  ASSERT_EQ(RunProgramWith({"make", "--radius=3", "--colours=bw"}, folder).status, 0);
}

// A device node that takes no bytes, made in the folder where the test may make one.
bool MakeFullDevice(const fs::path& path) {
  return geteuid() == 0 && mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
}

// A FIFO or a device behind either name is refused before either file is touched, and
// so is one file under both names, which would end up holding the EPS file alone.
TEST(WrittenFiles, OnlyRegularFilesAreReplaced) {
  enum class Kind { Fifo, Device, HardLinkOfPs, LinkToPs };
  const struct {
    const char* what;
    const char* name;  // ZEK-LOGO.PS or ZEK-LOGO.EPS, made as `kind` says
    Kind kind;
  } cases[] = {
      {"a FIFO named ZEK-LOGO.PS", "ZEK-LOGO.PS", Kind::Fifo},
      {"a FIFO named ZEK-LOGO.EPS", "ZEK-LOGO.EPS", Kind::Fifo},
      {"ZEK-LOGO.PS a link to a device", "ZEK-LOGO.PS", Kind::Device},
      {"ZEK-LOGO.EPS a link to a device", "ZEK-LOGO.EPS", Kind::Device},
      {"ZEK-LOGO.EPS a second name of ZEK-LOGO.PS", "ZEK-LOGO.EPS", Kind::HardLinkOfPs},
      {"ZEK-LOGO.EPS a link to ZEK-LOGO.PS", "ZEK-LOGO.EPS", Kind::LinkToPs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    MakeEarlierPair(folder.Path());
    fs::remove(folder / c.name);
    std::string reason;
    switch (c.kind) {
      case Kind::Fifo:
        ASSERT_EQ(mkfifo((folder / c.name).c_str(), 0644), 0);
        reason = "it is a FIFO, not a regular file";
        break;
      case Kind::Device:
        if (!MakeFullDevice(folder / "full")) {
          std::printf("no device node could be made here: %s did not run\n", c.what);
          continue;
        }
        fs::create_symlink(folder / "full", folder / c.name);
        reason = (folder / "full").string() + " is a device, not a regular file";
        break;
      case Kind::HardLinkOfPs:
        fs::create_hard_link(folder / "ZEK-LOGO.PS", folder / c.name);
        reason = "it is the same file as ZEK-LOGO.PS";
        break;
      case Kind::LinkToPs:
        fs::create_symlink("ZEK-LOGO.PS", folder / c.name);
        reason = "it is the same file as ZEK-LOGO.PS";
        break;
    }
    const auto before = Contents(folder.Path());
    for (const bool make : {true, false}) {
      const RunResult run = make ? RunProgramWith({"make"}, folder.Path())
                                 : RunHeadless("text", kDialogKeys, folder.Path());
      EXPECT_EQ(run.status, 1) << run.errors;
      EXPECT_EQ(run.errors, std::string("zek-logo: Cannot create ") + c.name + ": " + reason + "\n");
      EXPECT_TRUE(Contents(folder.Path()) == before);
    }
  }
}

// A preview that could not be written is refused before any file is: a name of one of
// the files the run makes, in any letter case or through a link, a folder, a FIFO, a
// device or a file of the kernel's, or a folder that is not there.
TEST(WrittenFiles, PreviewDestinationIsCheckedFirst) {
  TempFolder folder;
  MakeEarlierPair(folder.Path());
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0644), 0);
  fs::create_symlink("ZEK-LOGO.PS", folder / "to-ps");
  const bool device = MakeFullDevice(folder / "full");
  const struct {
    std::string preview;
    std::string reason;
  } cases[] = {
      {"ZEK-LOGO.PS", "it is ZEK-LOGO.PS, which the run makes"},
      {"zek-logo.eps", "it is ZEK-LOGO.EPS, which the run makes"},
      {"to-ps", "it is ZEK-LOGO.PS, which the run makes"},
      {(folder / "ZEK-LOGO.EPS").string(), "it is ZEK-LOGO.EPS, which the run makes"},
      {"missing/p.png", "Path not found"},
      {"/", "it is a folder, not a regular file"},
      {".", "it is a folder, not a regular file"},
      {"fifo", "it is a FIFO, not a regular file"},
      {"full", "it is a device, not a regular file"},
      // Looked at, never opened.
      {"/proc/version", "it is a file of the running system, not a regular file"},
  };
  const auto before = Contents(folder.Path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preview);
    if (!device && c.preview == "full") continue;
    const RunResult run = RunProgramWith({"make", "--preview=" + c.preview}, folder.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "zek-logo: cannot write the preview to " + c.preview + ": " + c.reason +
                              "\nTry \"zek-logo make --help\" for the usage.\n");
    EXPECT_EQ(run.output, "");
    EXPECT_TRUE(Contents(folder.Path()) == before);
  }
  // Nor does any run write a preview over a PostScript file that it does not write itself,
  // named in any letter case, through a link, or in the folder of the files.
  fs::create_directory(folder / "out");
  fs::create_symlink("out/ZEK-LOGO.PS", folder / "to-out-ps");
  const struct {
    std::vector<std::string> options;
    const char* reason;
  } others[] = {
      {{"--no-files", "--preview=zek-logo.ps"}, "it is ZEK-LOGO.PS, a PostScript file of the logo"},
      {{"--format=pdf", "--preview=ZEK-LOGO.PS"}, "it is ZEK-LOGO.PS, a PostScript file of the logo"},
      {{"--format=svg,png", "--preview=to-ps"}, "it is ZEK-LOGO.PS, a PostScript file of the logo"},
      {{"--format=ps", "--preview=Zek-Logo.Eps"}, "it is ZEK-LOGO.EPS, a PostScript file of the logo"},
      {{"--format=ps", "--preview=missing/zek-logo.eps"}, "it is ZEK-LOGO.EPS, a PostScript file of the logo"},
      {{"-o", "out", "--preview=to-out-ps"}, "it is ZEK-LOGO.PS, which the run makes"},
  };
  for (const auto& c : others) {
    SCOPED_TRACE(c.options.front() + " " + c.options.back());
    std::vector<std::string> args = {"make"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const RunResult run = RunProgramWith(args, folder.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
    EXPECT_TRUE(fs::is_empty(folder / "out"));
  }
}

// A write that fails after others have replaced their files (a full disk while the
// EPS file or the preview is flushed) puts the earlier pair back, and the failure is
// told once, in the program's words.
TEST(WrittenFiles, ALateFailureLeavesTheEarlierPair) {
  if (!HaveStrace()) GTEST_SKIP() << "strace cannot trace programs here";
  const struct {
    const char* what;
    std::vector<std::string> args;
    int failingFsync;
    int status;
    const char* message;
  } cases[] = {
      {"make, the preview", {"make", "--preview=p.png"}, 3, 1, "Cannot write p.png: Disk full"},
      {"make, ZEK-LOGO.EPS", {"make", "--preview=p.png"}, 2, 1, "Cannot write ZEK-LOGO.EPS: Disk full"},
      {"the dialog, ZEK-LOGO.EPS", {"--headless=text", "--keys=" + kDialogKeys}, 2, 1,
       "Cannot write ZEK-LOGO.EPS: Disk full"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    MakeEarlierPair(folder.Path());
    const auto before = Contents(folder.Path());
    const RunResult run = RunProgramWith(
        c.args, folder.Path(), {},
        {"strace", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e",
         "inject=fsync:error=ENOSPC:when=" + std::to_string(c.failingFsync)});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors, std::string("zek-logo: ") + c.message + "\n");
    EXPECT_EQ(run.output, "");
    EXPECT_TRUE(Contents(folder.Path()) == before);
  }
}

// The run's hidden files are named so: ".zek-logo." and the rest of a fixed length.
bool IsHidden(const std::string& name) { return name.rfind(".zek-logo.", 0) == 0; }

std::map<std::string, std::string> WithoutHidden(std::map<std::string, std::string> contents) {
  std::erase_if(contents, [](const auto& entry) { return IsHidden(entry.first); });
  return contents;
}

// Every new file stands whole on the disk before the first rename, the renames follow
// one another with nothing between them, and the folder is flushed after them: a kill
// can mix old and new files only within the renames.
TEST(WrittenFiles, EveryFileIsWrittenBeforeTheFirstRename) {
  if (!HaveStrace()) GTEST_SKIP() << "strace cannot trace programs here";
  TempFolder folder, logFolder;
  const std::string log = (logFolder / "strace.log").string();
  const RunResult run =
      RunProgramWith({"make", "--format=ps,eps,pdf,svg,png", "--dpi=30", "--preview=p.png"}, folder.Path(), {},
                     {"strace", "-f", "-qq", "-o", log, "-e", "trace=fsync,rename,renameat,renameat2"});
  ASSERT_EQ(run.status, 0) << run.errors;
  std::string calls;  // one letter a call: f for fsync, r for a rename
  std::stringstream lines(ReadFile(log));
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" fsync(") != std::string::npos) calls += 'f';
    if (line.find(" rename") != std::string::npos) calls += 'r';
  }
  EXPECT_EQ(calls, "ffffffrrrrrrf");
}

// A run killed outright (SIGKILL, which no program can answer) while it writes leaves
// the earlier files as they were, whatever it had written beside them; the next run in
// the folder removes what the dead one left, and puts back a file that it was
// rewriting in place from its backup.
TEST(WrittenFiles, AKilledRunLeavesTheEarlierFilesAndTheNextRunTidiesUp) {
  if (!HaveStrace()) GTEST_SKIP() << "strace cannot trace programs here";
  const std::vector<std::string> all = {"make", "--format=ps,eps,pdf,svg,png", "--dpi=30", "--preview=p.png"};
  const struct {
    const char* what;
    std::vector<std::string> args;
    int fsync;  // the call that the kill comes at
    bool linked;  // ZEK-LOGO.PS has a second link, so that it is rewritten in place
  } cases[] = {
      {"killed as the last new file is flushed", all, 6, false},
      {"killed as ZEK-LOGO.PS is rewritten in place", {"make", "--preview=p.png"}, 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    ASSERT_EQ(RunProgramWith({"make", "--format=ps,eps,pdf,svg,png", "--dpi=20", "--radius=3", "--preview=p.png"},
                             folder.Path())
                  .status,
              0);
    if (c.linked) fs::create_hard_link(folder / "ZEK-LOGO.PS", folder / "second.ps");
    const auto before = Contents(folder.Path());
    const RunResult killed = RunStoppedAtFsync(c.args, folder.Path(), c.fsync, SIGKILL);
    EXPECT_EQ(killed.status, 128 + SIGKILL) << killed.errors;
    const auto left = Contents(folder.Path());
    EXPECT_TRUE(std::any_of(left.begin(), left.end(), [](const auto& entry) { return IsHidden(entry.first); }));
    if (!c.linked) {
      EXPECT_TRUE(WithoutHidden(left) == before);
    }
    // A user's file that only looks alike is not the program's.
    std::ofstream(folder / ".zek-logo.notes") << "mine";
    const RunResult next = RunProgramWith({"make", "--no-files", "--preview=next.png"}, folder.Path());
    ASSERT_EQ(next.status, 0) << next.errors;
    auto after = Contents(folder.Path());
    after.erase("next.png");
    EXPECT_EQ(after.erase(".zek-logo.notes"), 1u);
    EXPECT_TRUE(after == before);
    if (c.linked) {
      EXPECT_TRUE(fs::equivalent(folder / "ZEK-LOGO.PS", folder / "second.ps"));
    }
  }
}

// The hidden names are short whatever the file's name: a preview of the longest name
// the folder takes is written, and written again; one longer still is refused before
// anything is written.
TEST(WrittenFiles, LongNamesWorkEveryTimeOrNotAtAll) {
  TempFolder folder;
  const std::string longest(255, 'p');
  for (int run = 0; run < 2; ++run) {
    const RunResult made = RunProgramWith({"make", "--preview=" + longest}, folder.Path());
    EXPECT_EQ(made.status, 0) << made.errors;
    EXPECT_EQ(Contents(folder.Path()).count(longest), 1u);
  }
  const auto before = Contents(folder.Path());
  const std::string tooLong(256, 'p');
  const RunResult refused = RunProgramWith({"make", "--radius=3", "--preview=" + tooLong}, folder.Path());
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.errors, "zek-logo: cannot write the preview to " + tooLong +
                                ": File name too long\nTry \"zek-logo make --help\" for the usage.\n");
  EXPECT_TRUE(Contents(folder.Path()) == before);
}

// SIGINT, SIGTERM, SIGHUP or SIGQUIT while a file is flushed (held there by strace): the run ends
// by the signal, with the earlier pair back, or no file where there was none, and no
// temporary or kept file left. A ZEK-LOGO.PS with a second link is rewritten in place,
// and gets its earlier contents back in place. Each case is a test of its own, so that
// they run side by side.
enum class Earlier { None, Pair, LinkedPair };
enum class Run { Make, TextScreen, GraphicsScreen };

struct SignalCase {
  const char* name;  // of the test
  Run run;
  int fsync;  // 1 ZEK-LOGO.PS, 2 ZEK-LOGO.EPS, 3 the preview
  int sig;
  Earlier earlier;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class SignalWhileFilesAreWritten : public testing::TestWithParam<SignalCase> {};

TEST_P(SignalWhileFilesAreWritten, PutsTheEarlierPairBack) {
  if (!HaveStrace()) GTEST_SKIP() << "strace cannot trace programs here";
  // SIGQUIT would leave a core file beside the others where the system keeps them.
  rlimit core{};
  getrlimit(RLIMIT_CORE, &core);
  core.rlim_cur = 0;
  setrlimit(RLIMIT_CORE, &core);
  const SignalCase& c = GetParam();
  std::vector<std::string> args;
  switch (c.run) {
    case Run::Make: args = {"make", "--radius=4", "--preview=p.png"}; break;
    case Run::TextScreen: args = {"--headless=text", "--keys=" + kDialogKeys}; break;
    case Run::GraphicsScreen: args = {"--headless=graphics", "--keys=" + kDialogKeys}; break;
  }
  TempFolder folder;
  if (c.earlier != Earlier::None) MakeEarlierPair(folder.Path());
  if (c.earlier == Earlier::LinkedPair) fs::create_hard_link(folder / "ZEK-LOGO.PS", folder / "second.ps");
  const auto before = Contents(folder.Path());
  const RunResult run = RunStoppedAtFsync(args, folder.Path(), c.fsync, c.sig);
  EXPECT_EQ(run.status, 128 + c.sig) << run.errors;
  EXPECT_TRUE(Contents(folder.Path()) == before);
  if (c.earlier == Earlier::LinkedPair) {
    EXPECT_TRUE(fs::equivalent(folder / "ZEK-LOGO.PS", folder / "second.ps"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    WrittenFiles, SignalWhileFilesAreWritten,
    testing::Values(SignalCase{"MakePs", Run::Make, 1, SIGTERM, Earlier::Pair},
                    SignalCase{"MakeEps", Run::Make, 2, SIGINT, Earlier::Pair},
                    SignalCase{"MakePreview", Run::Make, 3, SIGHUP, Earlier::Pair},
                    SignalCase{"MakeEpsQuit", Run::Make, 2, SIGQUIT, Earlier::Pair},
                    SignalCase{"MakePreviewNoEarlierPair", Run::Make, 3, SIGTERM, Earlier::None},
                    SignalCase{"MakeEpsPsWithASecondLink", Run::Make, 2, SIGTERM, Earlier::LinkedPair},
                    SignalCase{"TextScreenPs", Run::TextScreen, 1, SIGINT, Earlier::Pair},
                    SignalCase{"TextScreenEps", Run::TextScreen, 2, SIGHUP, Earlier::Pair},
                    SignalCase{"GraphicsScreenEps", Run::GraphicsScreen, 2, SIGTERM, Earlier::Pair}),
    [](const testing::TestParamInfo<SignalCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zek::test
