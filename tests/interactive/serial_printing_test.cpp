#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <thread>

#include "files/text_file.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

// A pseudo-terminal pair standing in for a serial port: the program opens the slave side
// by its path, the test reads what arrives at the master side.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pty");
    path_ = ptsname(master_);
  }
  ~PseudoTerminal() {
    if (slave_ >= 0) close(slave_);
    close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& Path() const { return path_; }
  int Master() const { return master_; }

  // Keeps the slave side open too, so that the settings the program makes outlive its run.
  void HoldSlave() { slave_ = open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC); }
  termios SlaveSettings() const {
    termios settings{};
    tcgetattr(slave_, &settings);
    return settings;
  }

  // Everything that has arrived, reading until nothing more comes for `quietMs`.
  std::string ReadAll(int quietMs = 200) const {
    std::string bytes;
    for (;;) {
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, quietMs) <= 0) break;
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;  // EIO: the slave side is closed and nothing is left
      bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Ports(const std::string& com1, const std::string& com2) {
  return {"ZEK_LOGO_COM1=" + com1, "ZEK_LOGO_COM2=" + com2};
}

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool ShowsTheMenu(const RunResult& run) { return run.screenText.find("   EXIT PROGRAM ") != std::string::npos; }

const std::string kNoDevice = "/nonexistent/zek-com";

TEST(SerialPrinting, ListsThePsFilesOfTheCurrentFolder) {
  TempFolder folder;
  for (const char* name : {"B.PS", "a.ps", "c.Ps", "notes.txt", "logo.eps", "ps"}) WriteBytes(folder / name, "x\n");
  std::filesystem::create_directory(folder / "X.PS");
  for (const std::string screen : {"text", "graphics"}) {
    const RunResult run = RunHeadless(screen, "2", folder.Path());
    EXPECT_EQ(run.status, 3) << screen;
    const auto rows = run.Rows();
    ASSERT_GE(rows.size(), 5u) << screen;
    EXPECT_EQ(rows[0], "You must have a file ending in .PS below and a printer connected by serial cable") << screen;
    EXPECT_EQ(TrimRight(rows[1]), std::filesystem::canonical(folder.Path()).string()) << screen;
    EXPECT_EQ(TrimRight(rows[2]), "B       .PS       X       .PS <DIR> a       .ps       c       .Ps") << screen;
    EXPECT_TRUE(std::regex_match(TrimRight(rows[3]), std::regex(" [0-9]+ Bytes free"))) << screen << rows[3];
    EXPECT_EQ(TrimRight(rows[4]), "WHICH COM PORT? DEFAULT=COM1: ENTER 1 OR 2 (Enter only to exit)?") << screen;
  }
}

// The bytes at the far end are the file's lines, each followed by CR alone, whatever
// line ends the file has; the port is set raw 9600 8N1 without flow control.
TEST(SerialPrinting, SendsEachLineFollowedByACarriageReturnOnly) {
  const struct {
    const char* what;
    std::vector<std::string> writerLines;  // written by the program's own file writer (CR LF)
    std::string bytes;                     // else the file's bytes as they are
    std::string sent;
  } cases[] = {
      {"CR LF lines", {"%!PS-Adobe-2.0", "", "  1.5 2 lt", "showpage"}, "",
       "%!PS-Adobe-2.0\r\r  1.5 2 lt\rshowpage\r"},
      {"LF lines", {}, "newpath\n\n10 20 mt\n", "newpath\r\r10 20 mt\r"},
      {"an empty file", {}, "", ""},
      {"a last line without a line end", {}, "first\r\nlast", "first\rlast\r"},
      {"CR lines", {}, "one\rtwo\r\rthree\r", "one\rtwo\r\rthree\r"},
      {"NUL bytes and mixed line ends", {}, std::string("a\0b\r\n\rc\n\0", 9), std::string("a\0b\r\rc\r\0\r", 9)},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    if (!c.writerLines.empty()) {
      auto writer = TextFileWriter::Create((folder / "ZEK-LOGO.PS").string());
      ASSERT_TRUE(writer.Ok()) << writer.Message();
      for (const std::string& line : c.writerLines) ASSERT_TRUE((*writer)->WriteLine(line).Ok());
      ASSERT_TRUE((*writer)->Commit().Ok());
    } else {
      WriteBytes(folder / "ZEK-LOGO.PS", c.bytes);
    }
    PseudoTerminal com1;
    com1.HoldSlave();
    const RunResult run =
        RunHeadless("text", "21<Enter>ZEK-LOGO.PS<Enter>", folder.Path(), {}, Ports(com1.Path(), kNoDevice));
    EXPECT_EQ(run.status, 3) << c.what;
    EXPECT_TRUE(ShowsTheMenu(run)) << c.what;
    EXPECT_EQ(com1.ReadAll(), c.sent) << c.what;

    const termios settings = com1.SlaveSettings();
    EXPECT_EQ(cfgetospeed(&settings), static_cast<speed_t>(B9600)) << c.what;
    EXPECT_EQ(settings.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS | CLOCAL), static_cast<tcflag_t>(CS8 | CLOCAL))
        << c.what;
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), 0u) << c.what;
    EXPECT_EQ(settings.c_oflag & OPOST, 0u) << c.what;
  }
}

// A device that is not a terminal takes the bytes as they are: a file named as the port
// holds exactly what was sent, and a pipe whose reader goes away fails the printing
// instead of ending the program.
TEST(SerialPrinting, PortsThatAreAFileOrAPipeTakeTheBytesOrFailThePrinting) {
  TempFolder folder;
  WriteBytes(folder / "SHORT.PS", "x\n");
  {
    std::ofstream big(folder / "BIG.PS", std::ios::binary);
    for (int i = 0; i < 4000; ++i) big << std::string(70, 'a' + i % 26) << "\r\n";
  }
  WriteBytes(folder / "port", "earlier, longer contents\n");
  // Leaving at the name question, or naming a file that is not there, sends nothing and
  // so loses nothing.
  for (const char* keys : {"21<Enter><Enter>", "21<Enter>NONE.PS<Enter>"}) {
    const RunResult left = RunHeadless("text", keys, folder.Path(), {}, Ports((folder / "port").string(), kNoDevice));
    EXPECT_EQ(left.status, 3) << keys;
    EXPECT_EQ(ReadFile(folder / "port"), "earlier, longer contents\n") << keys;
  }
  RunResult run = RunHeadless("text", "21<Enter>SHORT.PS<Enter>", folder.Path(), {},
                              Ports((folder / "port").string(), kNoDevice));
  EXPECT_EQ(run.status, 3);
  EXPECT_TRUE(ShowsTheMenu(run)) << run.screenText;
  EXPECT_EQ(ReadFile(folder / "port"), "x\r");

  const std::string pipe = (folder / "pipe").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  std::thread readSome([reader] {
    pollfd data{reader, POLLIN, 0};
    if (poll(&data, 1, 20000) == 1) {
      char buffer[100];
      [[maybe_unused]] const ssize_t n = read(reader, buffer, sizeof buffer);
    }
    close(reader);
  });
  run = RunHeadless("text", "21<Enter>BIG.PS<Enter>", folder.Path(), {}, Ports(pipe, kNoDevice));
  readSome.join();
  EXPECT_EQ(run.status, 3) << run.errors;
  const auto rows = run.Rows();
  size_t at = 0;
  while (at < rows.size() && TrimRight(rows[at]) != "Cannot write to COM1 (" + pipe + "): Broken pipe") ++at;
  ASSERT_LT(at + 1, rows.size()) << run.screenText;
  EXPECT_EQ(TrimRight(rows[at + 1]), "Hit any key to return to the menu");
}

TEST(SerialPrinting, PortAnswersAreRoundedDownAndLimitedToComOne) {
  const struct {
    const char* answer;
    int port;
  } cases[] = {{"1.7", 1}, {"2.2", 2}, {"3", 1}, {"-2", 1}, {"17", 1}};
  TempFolder folder;
  WriteBytes(folder / "ZEK-LOGO.PS", "x\n");
  for (const auto& c : cases) {
    PseudoTerminal com1, com2;
    const RunResult run = RunHeadless("text", std::string("2") + c.answer + "<Enter>ZEK-LOGO.PS<Enter>", folder.Path(),
                                      {}, Ports(com1.Path(), com2.Path()));
    EXPECT_EQ(run.status, 3) << c.answer;
    EXPECT_EQ(com1.ReadAll(), c.port == 1 ? "x\r" : "") << c.answer;
    EXPECT_EQ(com2.ReadAll(), c.port == 2 ? "x\r" : "") << c.answer;
  }
}

// Both devices are missing, so any attempt to open a port would show its failure. An
// answer that is neither a number nor "P" is asked again.
TEST(SerialPrinting, PortAnswersBelowOneLeaveWithoutOpeningAPort) {
  TempFolder folder;
  WriteBytes(folder / "ZEK-LOGO.PS", "x\n");
  for (const char* answer : {"0.6<Enter>", "<Enter>", "0<Enter>", "pp<Enter><Enter>"}) {
    const RunResult run = RunHeadless("text", std::string("2") + answer, folder.Path(), {}, Ports(kNoDevice, kNoDevice));
    EXPECT_EQ(run.status, 3) << answer;
    EXPECT_TRUE(ShowsTheMenu(run)) << answer;
    EXPECT_EQ(run.screenText.find("Cannot open"), std::string::npos) << answer;
  }
  const RunResult run = RunHeadless("text", "2pp<Enter>", folder.Path(), {}, Ports(kNoDevice, kNoDevice));
  EXPECT_EQ(TrimRight(run.Rows().at(5)), "Redo from start") << run.screenText;
}

TEST(SerialPrinting, TakesPsNamesInAnyCaseAndSoundsTheToneForOthers) {
  TempFolder folder;
  WriteBytes(folder / "ZEK-LOGO.PS", "upper\n");
  WriteBytes(folder / "zek-logo.ps", "lower\n");
  WriteBytes(folder / "ZEK-LOGO.EPS", "eps\n");
  std::filesystem::create_directory(folder / "sub");
  WriteBytes(folder / "sub" / "Inner.Ps", "inner\n");
  WriteBytes(folder / "Only.PS", "only\n");
  const struct {
    std::string names;
    std::string sent;
    size_t tones;
  } cases[] = {
      {"zek-logo.ps<Enter>", "lower\r", 0},
      {"ZEK-LOGO.PS<Enter>", "upper\r", 0},
      {"sub/Inner.Ps<Enter>", "inner\r", 0},
      {"only.ps<Enter>", "only\r", 0},
      {"sub/INNER.PS<Enter>", "inner\r", 0},
      {(folder / "ZEK-LOGO.PS").string() + "<Enter>", "upper\r", 0},
      {"ZEK-LOGO.EPS<Enter>PS<Enter>zek-logo.ps<Enter>", "lower\r", 2},
  };
  for (const auto& c : cases) {
    PseudoTerminal com1;
    const RunResult run = RunHeadless("text", "21<Enter>" + c.names, folder.Path(), {}, Ports(com1.Path(), kNoDevice));
    EXPECT_EQ(run.status, 3) << c.names;
    EXPECT_TRUE(ShowsTheMenu(run)) << c.names;
    EXPECT_EQ(com1.ReadAll(), c.sent) << c.names;
    EXPECT_EQ(run.tones, std::vector<std::string>(c.tones, "50 1")) << c.names;
  }
}

// Every failure of this choice shows its message under the dialogue and, after a key,
// the menu again: the second round of the same keys starts from the menu's "2".
TEST(SerialPrinting, FailuresShowTheirMessageAndReturnToTheMenu) {
  const struct {
    const char* what;
    std::vector<std::string> psFiles;
    std::string com1;  // empty: a pty
    std::string keys;
    std::string message;
  } cases[] = {
      {"no .PS file", {}, "", "2", "File not found"},
      {"a port device that does not exist", {"A.PS"}, kNoDevice, "21<Enter>",
       "Cannot open COM1 (" + kNoDevice + "): No such file or directory"},
      {"a named file that does not exist", {"A.PS"}, "", "21<Enter>B.PS<Enter>", "File not found: B.PS"},
      {"a named folder that does not exist", {"A.PS"}, "", "21<Enter>none/A.PS<Enter>", "Path not found"},
      {"a name that is a folder", {"X.PS/"}, "", "21<Enter>X.PS<Enter>", "Cannot open X.PS: it is a folder"},
      {"a name that is a FIFO", {"F.PS|"}, "", "21<Enter>F.PS<Enter>", "Cannot open F.PS: it is not a regular file"},
      {"a name that two files have ignoring the case", {"Twin.ps", "TWIN.PS"}, "", "21<Enter>twin.ps<Enter>",
       "More than one file is twin.ps ignoring the letter case: TWIN.PS, Twin.ps"},
      {"a port that is the file to print", {"A.PS"}, "A.PS", "21<Enter>a.ps<Enter>",
       "Cannot print A.PS to COM1 (A.PS): the port is that very file"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteBytes(folder / "notes.txt", "x\n");
    for (const std::string& name : c.psFiles) {
      if (name.back() == '/') {
        std::filesystem::create_directory(folder / name);
      } else if (name.back() == '|') {
        ASSERT_EQ(mkfifo((folder / name.substr(0, name.size() - 1)).c_str(), 0600), 0);
      } else {
        WriteBytes(folder / name, "x\n");
      }
    }
    PseudoTerminal com1;
    const RunResult run = RunHeadless("text", c.keys + "x" + c.keys, folder.Path(), {},
                                      Ports(c.com1.empty() ? com1.Path() : c.com1, kNoDevice));
    EXPECT_EQ(run.status, 3) << c.what;
    EXPECT_EQ(run.errors.find("zek-logo:"), std::string::npos) << c.what << ": " << run.errors;
    const auto rows = run.Rows();
    ASSERT_FALSE(rows.empty()) << c.what;
    EXPECT_EQ(rows[0], "You must have a file ending in .PS below and a printer connected by serial cable") << c.what;
    size_t at = 0;
    while (at < rows.size() && TrimRight(rows[at]) != c.message) ++at;
    ASSERT_LT(at + 1, rows.size()) << c.what << "\n" << run.screenText;
    EXPECT_EQ(TrimRight(rows[at + 1]), "Hit any key to return to the menu") << c.what;
    EXPECT_EQ(com1.ReadAll(), "") << c.what;
    for (const std::string& name : c.psFiles) {
      if (name.back() != '/' && name.back() != '|') {
        EXPECT_EQ(ReadFile(folder / name), "x\n") << c.what << ": " << name;
      }
    }
  }
}

// A far end that stops reading (a pty whose master is never read) fills up, and the
// write times out. While the program waits on it, the port left at the name question
// just before must already be closed: its pty then reports the hang-up.
TEST(SerialPrinting, ClosesThePortLeftAtTheNameQuestionAndTimesOutOnAStalledPrinter) {
  TempFolder folder;
  {
    std::ofstream big(folder / "big.ps", std::ios::binary);
    for (int i = 0; i < 4000; ++i) big << std::string(70, 'a' + i % 26) << "\r\n";
  }
  PseudoTerminal com1, stalled;
  bool com1ClosedWhileStalled = false;
  std::thread watcher([&] {
    pollfd data{stalled.Master(), POLLIN, 0};
    if (poll(&data, 1, 20000) != 1) return;
    pollfd hangUp{com1.Master(), 0, 0};
    com1ClosedWhileStalled = poll(&hangUp, 1, 0) == 1 && (hangUp.revents & POLLHUP);
  });
  // A printer that takes nothing for the timeout, here 300 ms, fails the printing.
  std::vector<std::string> environment = Ports(com1.Path(), stalled.Path());
  environment.push_back("ZEK_LOGO_SERIAL_TIMEOUT=300");
  const auto start = std::chrono::steady_clock::now();
  const RunResult run =
      RunHeadless("text", "21<Enter><Enter>22<Enter>big.ps<Enter>", folder.Path(), {}, environment);
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  watcher.join();
  EXPECT_TRUE(com1ClosedWhileStalled);
  EXPECT_EQ(run.status, 3);
  const auto rows = run.Rows();
  size_t at = 0;
  while (at < rows.size() && TrimRight(rows[at]) != "Device timeout") ++at;
  ASSERT_GT(at, 0u);
  ASSERT_LT(at + 1, rows.size()) << run.screenText;
  EXPECT_EQ(TrimRight(rows[at - 1]), "ENTER NAME OF *.PS FILE TO PRINT? big.ps");
  EXPECT_EQ(TrimRight(rows[at + 1]), "Hit any key to return to the menu");
  EXPECT_GE(seconds, 0.25);
  EXPECT_LT(seconds, 30);
}

// Without the line that offers "P" (no print server, or one that takes the connection but
// never answers, which counts as none after a bounded wait), "P" is a word like any other:
// "Redo from start" and the port question again, where Enter alone leaves for the menu.
TEST(SerialPrinting, PWithoutItsLineIsRedoFromStart) {
  TempFolder folder;
  WriteBytes(folder / "A.PS", "%!\n");
  const std::string socketPath = (folder / "mute.sock").string();
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 4), 0);

  const std::string question = "WHICH COM PORT? DEFAULT=COM1: ENTER 1 OR 2 (Enter only to exit)? ";
  for (const std::vector<std::string>& environment : {std::vector<std::string>{}, {"CUPS_SERVER=" + socketPath}}) {
    const std::string server = environment.empty() ? "no print server" : "a mute print server";
    const auto start = std::chrono::steady_clock::now();
    const RunResult run = RunHeadless("text", "2p<Enter>", folder.Path(), {}, environment);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.status, 3) << server;
    const auto rows = run.Rows();
    ASSERT_GE(rows.size(), 8u) << server;
    EXPECT_EQ(TrimRight(rows[4]), question + "p") << server;
    EXPECT_EQ(TrimRight(rows[5]), "Redo from start") << server;
    EXPECT_EQ(TrimRight(rows[6]), TrimRight(question)) << server;
    EXPECT_LT(seconds, 15) << server;
    if (environment.empty()) {
      EXPECT_EQ(RunHeadless("text", "2p<Enter><Enter>4", folder.Path()).status, 0);
    }
  }
  close(listener);
}

}  // namespace
}  // namespace zek::test
