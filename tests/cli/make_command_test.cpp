#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/source_date.h"
#include "tests/support/ghostscript.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

namespace fs = std::filesystem;

const std::string kEpoch = "SOURCE_DATE_EPOCH=1700000000";
const char* const kAllFiles[] = {"ZEK-LOGO.PS", "ZEK-LOGO.EPS", "ZEK-LOGO.PDF", "ZEK-LOGO.SVG", "ZEK-LOGO.PNG"};

// Every entry of a folder with its content, so that a run that touches nothing leaves
// the same map.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder))
    contents[entry.path().filename().string()] = entry.is_directory() ? "(folder)" : ReadFile(entry.path());
  return contents;
}

std::string CreationDateLine(const fs::path& folder) {
  const std::string eps = ReadFile(folder / "ZEK-LOGO.EPS");
  const size_t start = eps.find("%%CreationDate: ");
  if (start == std::string::npos) return {};
  return eps.substr(start, eps.find("\r\n", start) - start);
}

struct Answers {
  const char* language;  // "1" or "2"
  const char* colours;   // "bw" or "colour"
  const char* radius;
  const char* x;
  const char* y;
};

// The menu's "1" and the dialog's answers, up to its last question.
std::string DialogKeys(const Answers& a) {
  const std::string scheme = std::string(a.colours) == "bw" ? "1" : "2";
  return std::string("1") + a.language + "<Enter>" + scheme + "<Enter>" + a.radius + "<Enter>" + a.x + "<Enter>" +
         a.y + "<Enter>";
}

std::vector<std::string> MakeArgs(const Answers& a) {
  return {"make", std::string("--language=") + a.language, std::string("--colours=") + a.colours,
          std::string("--radius=") + a.radius, std::string("--x=") + a.x, std::string("--y=") + a.y};
}

// Both languages and schemes, the smallest, middle and largest radius, centres at both
// ends of their ranges, and answers beyond them that both limit alike.
TEST(MakeCommand, WritesTheFilesOfTheInteractiveRun) {
  const bool ghostscript = HaveGhostscript();
  if (!ghostscript) std::printf("Ghostscript (gs) is not installed: the files are not run\n");
  const Answers cases[] = {
      {"1", "colour", "5", "10.5", "14.5"}, {"2", "bw", "0.1", "0.1", "0.1"},   {"1", "bw", "0.1", "20.9", "28.9"},
      {"2", "colour", "10", "10", "10"},    {"1", "colour", "10", "11", "19"},  {"2", "bw", "5", "16", "24"},
      {"1", "bw", "5", "5", "5"},           {"2", "colour", "25", "0", "100"},
  };
  for (const Answers& a : cases) {
    const std::string label = std::string(a.language) + " " + a.colours + " r " + a.radius + " x " + a.x + " y " + a.y;
    SCOPED_TRACE(label);
    TempFolder made, asked;
    const RunResult make = RunProgramWith(MakeArgs(a), made.Path(), {kEpoch});
    EXPECT_EQ(make.status, 0) << make.errors;
    EXPECT_EQ(make.output, "ZEK-LOGO.PS\nZEK-LOGO.EPS\n");
    const RunResult dialog = RunHeadless("graphics", DialogKeys(a) + "Yx4", asked.Path(), {}, {kEpoch});
    EXPECT_EQ(dialog.status, 0) << dialog.errors;
    for (const char* name : {"ZEK-LOGO.PS", "ZEK-LOGO.EPS"}) {
      const std::string file = ReadFile(made / name);
      EXPECT_FALSE(file.empty()) << name;
      EXPECT_TRUE(file == ReadFile(asked / name)) << name << " differs from the interactive run's";
      if (ghostscript) {
        EXPECT_EQ(RunGhostscriptBbox(made / name).errors, "") << name;
      }
    }
  }
}

// The preview is the graphics screen as the interactive run shows it at its last key
// wait, with the files and without.
TEST(MakeCommand, PreviewIsTheScreenOfTheInteractiveRun) {
  const Answers a = {"2", "colour", "7", "12", "9"};
  for (const bool files : {true, false}) {
    SCOPED_TRACE(files ? "with the files" : "without the files");
    TempFolder made, asked;
    std::vector<std::string> args = MakeArgs(a);
    args.push_back("--preview=logo.png");
    if (!files) args.push_back("--no-files");
    const RunResult make = RunProgramWith(args, made.Path(), {kEpoch});
    EXPECT_EQ(make.status, 0) << make.errors;
    EXPECT_EQ(make.output, files ? "ZEK-LOGO.PS\nZEK-LOGO.EPS\nlogo.png\n" : "logo.png\n");
    const IndexedImage preview = ReadPng(made / "logo.png");
    EXPECT_EQ(preview.width, 640);
    EXPECT_EQ(preview.height, 480);
    const RunResult dialog = RunHeadless("graphics", DialogKeys(a) + (files ? "Y" : "<Enter>"), asked.Path(), {}, {kEpoch});
    EXPECT_EQ(dialog.status, 3) << dialog.errors;
    EXPECT_TRUE(preview.pixels == dialog.screenshot.pixels);
  }
}

// The pixels of one text row of the graphics screen (16 pixels high), columns 47 to 80.
std::vector<std::uint8_t> ReportRow(const IndexedImage& image, int row) {
  std::vector<std::uint8_t> pixels;
  for (int y = (row - 1) * 16; y < row * 16; ++y)
    pixels.insert(pixels.end(), image.pixels.begin() + y * image.width + 46 * 8,
                  image.pixels.begin() + (y + 1) * image.width);
  return pixels;
}

// The preview's report names the PostScript files that the run wrote and no other: with
// one of the two, its line stands where the pair's report has it and the other's row is
// empty.
TEST(MakeCommand, PreviewReportsThePostScriptFilesWritten) {
  std::map<std::string, IndexedImage> previews;
  for (const std::string format : {"ps,eps", "ps", "eps", "pdf"}) {
    TempFolder folder;
    const RunResult run = RunProgramWith({"make", "--format=" + format, "--preview=p.png"}, folder.Path());
    ASSERT_EQ(run.status, 0) << run.errors;
    previews[format] = ReadPng(folder / "p.png");
  }
  const std::vector<std::uint8_t> empty(16 * (640 - 46 * 8), 0);
  const IndexedImage& pair = previews["ps,eps"];
  ASSERT_TRUE(ReportRow(pair, 19) != empty && ReportRow(pair, 20) != empty);
  for (const auto& [format, ownLine, otherLine] : {std::tuple{"ps", 19, 20}, std::tuple{"eps", 20, 19}}) {
    SCOPED_TRACE(format);
    const IndexedImage& one = previews[format];
    EXPECT_TRUE(ReportRow(one, 18) != ReportRow(pair, 18)) << "the heading says one file";
    EXPECT_TRUE(ReportRow(one, 18) != ReportRow(previews["pdf"], 18)) << "the heading says a file was saved";
    EXPECT_TRUE(ReportRow(one, ownLine) == ReportRow(pair, ownLine)) << "the file's line";
    EXPECT_TRUE(ReportRow(one, otherLine) == empty) << "no line for the other file";
  }
}

TEST(MakeCommand, NoFilesWritesNothing) {
  TempFolder folder;
  const RunResult run = RunProgramWith({"make", "--no-files", "--radius=3"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST(MakeCommand, SameEpochGivesTheSameFiles) {
  TempFolder first, second;
  const std::vector<std::string> args = {"make", "--language=2", "--colours=bw", "--radius=3.5",
                                         "--format=ps,eps,pdf,svg,png", "--dpi=50"};
  ASSERT_EQ(RunProgramWith(args, first.Path(), {kEpoch}).status, 0);
  ASSERT_EQ(RunProgramWith(args, second.Path(), {kEpoch}).status, 0);
  EXPECT_FALSE(Contents(first.Path()).empty());
  EXPECT_TRUE(Contents(first.Path()) == Contents(second.Path()));
}

// The date is that of the given second in UTC, whatever the local time zone (UTC+14
// here, where the last second of a UTC day is already the next day), in both ways of
// making the files.
TEST(MakeCommand, CreationDateFollowsTheEpochInUtc) {
  const struct {
    const char* epoch;
    const char* date;
  } cases[] = {
      {"0", "01-01-1970"},
      {"86399", "01-01-1970"},
      {"951782400", "02-29-2000"},
      {"253402300799", "12-31-9999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.epoch);
    const std::vector<std::string> environment = {std::string("SOURCE_DATE_EPOCH=") + c.epoch, "TZ=ZZZ-14"};
    TempFolder made, asked;
    EXPECT_EQ(RunProgramWith({"make"}, made.Path(), environment).status, 0);
    EXPECT_EQ(CreationDateLine(made.Path()), std::string("%%CreationDate: ") + c.date);
    EXPECT_EQ(RunHeadless("text", "11<Enter>2<Enter>5<Enter>10.5<Enter>14.5<Enter>Y", asked.Path(), {}, environment)
                  .status,
              3);
    EXPECT_EQ(CreationDateLine(asked.Path()), std::string("%%CreationDate: ") + c.date);
  }
}

// A malformed value: make refuses it before touching a file; the interactive program
// says so once and stamps today's date (the format of which is tested with the files).
TEST(MakeCommand, MalformedEpoch) {
  for (const char* epoch : {"", "abc", "-1", "1.5", " 5", "1e9", "253402300800"}) {
    SCOPED_TRACE(std::string("\"") + epoch + "\"");
    const std::string setting = std::string("SOURCE_DATE_EPOCH=") + epoch;
    TempFolder made, asked;
    const RunResult make = RunProgramWith({"make"}, made.Path(), {setting});
    EXPECT_EQ(make.status, 2);
    EXPECT_NE(make.errors.find("SOURCE_DATE_EPOCH is not a count of seconds"), std::string::npos) << make.errors;
    EXPECT_TRUE(fs::is_empty(made.Path()));

    const std::string today = LocalDate();
    const RunResult run =
        RunHeadless("text", "11<Enter>1<Enter>5<Enter>10.5<Enter>14.5<Enter>Y", asked.Path(), {}, {setting});
    EXPECT_EQ(run.status, 3);
    const std::string warning = "zek-logo: SOURCE_DATE_EPOCH is not a count of seconds since 1970";
    const size_t first = run.errors.find(warning);
    EXPECT_NE(first, std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find(warning, first + 1), std::string::npos) << run.errors;
    const std::string line = CreationDateLine(asked.Path());
    EXPECT_TRUE(line == "%%CreationDate: " + today || line == "%%CreationDate: " + LocalDate()) << line;
  }
}

// Every bad command line ends with a one-line reason, a pointer to the usage and status
// 2, and leaves a folder that holds an earlier pair of files as it was.
TEST(MakeCommand, RefusesBadOptions) {
  const std::vector<std::vector<std::string>> cases = {
      {"--radius=abc"},
      {"--radius=nan"},
      {"--radius=inf"},
      {"--radius=-inf"},
      {"--radius=1e39"},
      {"--x=0x10"},
      {"--y=1,000"},
      {"--radius="},
      {"--x= "},
      {"--radius"},
      {"--radius", "--x=3"},
      {"--language=3"},
      {"--language=11"},
      {"--language="},
      {"--colours=red"},
      {"--colours=2"},
      {"--colors=colours"},
      {"--radius=3", "--radius=3"},
      {"--language=1", "--colours=bw", "--language=2"},
      {"--colours=bw", "--colors=colour"},
      {"--no-files", "--no-files"},
      {"--no-files=please"},
      {"--mark=TRUE!"},
      {"--no-files="},
      {"--help="},
      {"--preview="},
      {"--preview=p.png", "--preview=q.png"},
      {"--preview=p.png", "--width=3"},
      {"--RADIUS=3"},
      {"-radius=3"},
      {"logo"},
      {"--help=me"},
      {"--format=jpg"},
      {"--format="},
      {"--format=ps,,eps"},
      {"--format=ps,"},
      {"--format=,pdf"},
      {"--format=ps eps"},
      {"--format=pdf", "--format=svg"},
      {"--dpi=0"},
      {"--dpi=9"},
      {"--dpi=2401"},
      {"--dpi=99999"},
      {"--dpi=abc"},
      {"--dpi=1.5"},
      {"--dpi=-300"},
      {"--dpi=300dpi"},
      {"--dpi="},
      {"--no-files", "--format=pdf"},
      {"-o", "missing"},
      {"--output-dir="},
      {"-o", "ZEK-LOGO.PS"},
      {"-o", ".", "--output-dir=."},
      {"--paper=b5"},
      {"--paper="},
      {"--bleed=-1"},
      {"--bleed=25.5"},
      {"--bleed=3mm"},
      {"--format=pdfx", "--icc=/nonexistent/shop.icc"},
      {"--format=pdfx", "--icc=/usr/share/color/icc/ghostscript/default_rgb.icc"},
      {"--format=pdfx", "--icc=/dev/zero"},
      {"--format=pdfx", "--icc=false-size.icc"},
  };
  TempFolder folder;
  // The default profile with its size field 0xffffffff.
  std::string falseSize = ReadFile("/usr/share/color/icc/ghostscript/default_cmyk.icc");
  falseSize.replace(0, 4, "\xff\xff\xff\xff");
  std::ofstream(folder / "false-size.icc", std::ios::binary) << falseSize;
  ASSERT_EQ(RunProgramWith({"make", "--radius=4", "--format=ps,eps,pdf,svg,png", "--dpi=20"}, folder.Path()).status,
            0);
  const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* name : kAllFiles) fs::last_write_time(folder / name, earlier);
  const auto before = Contents(folder.Path());
  for (const auto& options : cases) {
    std::vector<std::string> args = {"make"};
    args.insert(args.end(), options.begin(), options.end());
    std::string label;
    for (const std::string& o : options) label += o + " ";
    SCOPED_TRACE(label);
    const RunResult run = RunProgramWith(args, folder.Path());
    ExpectCommandLineFault(run, "zek-logo make --help");
    EXPECT_TRUE(Contents(folder.Path()) == before);
    for (const char* name : kAllFiles) EXPECT_EQ(fs::last_write_time(folder / name), earlier);
  }
}

// The usual ways of giving the same answers make the same files: a value as the next
// word, the other spelling of colours, words in any case.
TEST(MakeCommand, AcceptsTheUsualSpellings) {
  const struct {
    std::vector<std::string> given, same;
  } cases[] = {
      {{"--radius", "4", "--x", "9"}, {"--radius=4", "--x=9"}},
      {{"--y", "-1"}, {"--y=-1"}},
      {{"--colors=BW"}, {"--colours=bw"}},
      {{"--colours", "Color", "--language", "2"}, {"--colours=colour", "--language=2"}},
      {{"--radius=2,5", "--x", "9,25", "--bleed=1,5", "--format=pdfx"}, {"--radius=2.5", "--x=9.25", "--bleed=1.5", "--format=pdfx"}},
      {{"--language=NB", "--mark=Yes", "--spot=TRUE", "--format=eps,pdfx"}, {"--language=2", "--mark", "--spot", "--format=eps,pdfx"}},
      {{"--language=en", "--mark=0", "--whole-page=off", "--format=pdfx"}, {"--language=1", "--format=pdfx"}},
      {{"--background=black", "--colours=white", "--format=png", "--dpi=20"},
       {"--background=#000", "--colours=white", "--format=png", "--dpi=20"}},
      {{"--background=Navy", "--format=svg"}, {"--background=#000080", "--format=svg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given.front() + " " + c.given.back());
    TempFolder given, same;
    std::vector<std::string> args = {"make"};
    args.insert(args.end(), c.given.begin(), c.given.end());
    const RunResult run = RunProgramWith(args, given.Path(), {kEpoch});
    EXPECT_EQ(run.status, 0) << run.errors;
    args = {"make"};
    args.insert(args.end(), c.same.begin(), c.same.end());
    EXPECT_EQ(RunProgramWith(args, same.Path(), {kEpoch}).status, 0);
    EXPECT_FALSE(Contents(given.Path()).empty());
    EXPECT_TRUE(Contents(given.Path()) == Contents(same.Path()));
  }
}

// Each value that the dialog's limits change is told, in the order of the questions; the
// centre's ranges follow the limited radius.
TEST(MakeCommand, TellsEachLimit) {
  const struct {
    std::vector<std::string> options;
    const char* told;
  } cases[] = {
      {{"--radius=25"}, "zek-logo: radius 25 limited to 10\n"},
      {{"--radius=0.05", "--x=30", "--y=-1"},
       "zek-logo: radius 0.05 limited to 0.1\nzek-logo: x 30 limited to 20.9\nzek-logo: y -1 limited to 0.1\n"},
      {{"--radius=1e2", "--y=28.9"}, "zek-logo: radius 100 limited to 10\nzek-logo: y 28.9 limited to 19\n"},
      {{"--x=0", "--y=29"}, "zek-logo: x 0 limited to 5\nzek-logo: y 29 limited to 24\n"},
      {{"--radius=10", "--x=11", "--y=10"}, ""},
      {{"--radius=0.1", "--x=20.9", "--y=28.9"}, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"make", "--no-files"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    SCOPED_TRACE(args.back());
    TempFolder folder;
    const RunResult run = RunProgramWith(args, folder.Path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, c.told);
  }
}

// An option that cannot change any file of the run is told in one line, and the run goes
// on; where it does change one, nothing is said.
TEST(MakeCommand, TellsOptionsThatChangeNoFile) {
  const char* const onlyPrintFile = " changes only the print file (--format=pdfx), which this run does not write";
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> notes;
  } cases[] = {
      {{"--spot", "--format=svg"}, {std::string("--spot") + onlyPrintFile}},
      {{"--bleed=3", "--icc=/no/such.icc", "--format=png"},
       {std::string("--bleed") + onlyPrintFile, std::string("--icc") + onlyPrintFile}},
      {{"--colours=bw", "--spot", "--format=pdfx"}, {"--spot has no colours to print in spot inks with --colours=bw"}},
      {{"--paper=a4", "--format=pdf,svg"},
       {"--paper changes only the PostScript files (ps, eps) and a whole-page print file, which this run does not "
        "write"}},
      {{"--whole-page", "--pixels=64", "--background=white", "--format=ps"},
       {std::string("--whole-page") + onlyPrintFile,
        "--pixels changes only the PNG (--format=png), which this run does not write",
        "--background changes only the PDF, SVG, PNG and icon, which this run does not write"}},
      {{"--spot", "--bleed=2", "--paper=letter", "--format=eps,pdfx"}, {}},
      {{"--paper=a4", "--whole-page", "--pixels=64", "--background=white", "--format=pdfx,png"}, {}},
      {{"--colours=reversed", "--spot", "--format=pdfx"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    TempFolder folder;
    std::vector<std::string> args = {"make"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult run = RunProgramWith(args, folder.Path(), {kEpoch});
    EXPECT_EQ(run.status, 0) << run.errors;
    std::string expected;
    for (const std::string& note : c.notes) expected += "zek-logo: note: " + note + "\n";
    EXPECT_EQ(run.errors, expected);
  }
}

// A file that cannot be written ends make with its message and status 1, leaving no file.
TEST(MakeCommand, FailureToWriteEndsWithStatus1) {
  TempFolder folder;
  fs::create_directory(folder / "ZEK-LOGO.PS");
  const RunResult run = RunProgramWith({"make", "--preview=logo.png"}, folder.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors.rfind("zek-logo: Cannot ", 0), 0u) << run.errors;
  EXPECT_NE(run.errors.find("ZEK-LOGO.PS"), std::string::npos) << run.errors;
  EXPECT_EQ(run.output, "");
  EXPECT_TRUE(Contents(folder.Path()) == (std::map<std::string, std::string>{{"ZEK-LOGO.PS", "(folder)"}}));
}

// Every way of asking for help or the version answers on standard output with status 0
// and touches nothing; the help begins with the usage and fits in 80 columns.
TEST(CommandLine, HelpAndVersion) {
  TempFolder folder;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--version"}, {"-V"}}) {
    const RunResult version = RunProgramWith(args, folder.Path());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string("zek-logo ") + ZEK_VERSION + "\n");
  }
  const RunResult help = RunProgramWith({"--help"}, folder.Path());
  EXPECT_EQ(help.status, 0);
  for (const char* text : {"zek-logo make [--language=1|2] [--colours=bw|colour|black|white|reversed]",
                           "[--mark] [--radius=CM] [--x=CM] [--y=CM] [--format=LIST]",
                           "[--dpi=N | --pixels=N|WxH] [--background=COLOUR] [--name=BASE]",
                           "[--preview=FILE.png] [--no-files]",
                           "--format=LIST", "pdf (ZEK-LOGO.PDF)", "svg", "png", "--dpi=N",
                           "--headless=graphics|text --keys=SCRIPT", "--screenshot=FILE.png", "SOURCE_DATE_EPOCH",
                           "zek-logo --text", "--colors", "--radius 5",
                           "help [make|kit|serve]", "computer's\nprinters", "-o, --output-dir=DIR",
                           "zek-logo [--text] [--format=LIST] [--dpi=N] [--output-dir=DIR]"})
    EXPECT_NE(help.output.find(text), std::string::npos) << text;
  const RunResult makeHelp = RunProgramWith({"make", "--help"}, folder.Path());
  EXPECT_EQ(makeHelp.status, 0);
  EXPECT_NE(help.output.find(makeHelp.output.substr(makeHelp.output.find("make writes"))), std::string::npos)
      << "the program's help holds make's";
  const RunResult serveHelp = RunProgramWith({"serve", "--help"}, folder.Path());
  EXPECT_EQ(serveHelp.status, 0);
  const RunResult kitHelp = RunProgramWith({"kit", "--help"}, folder.Path());
  EXPECT_EQ(kitHelp.status, 0);
  const struct {
    std::vector<std::string> args;
    const RunResult& same;
  } alike[] = {{{"-h"}, help},
               {{"help"}, help},
               {{"make", "-h"}, makeHelp},
               {{"help", "make"}, makeHelp},
               {{"help", "serve"}, serveHelp},
               {{"help", "KIT"}, kitHelp}};
  for (const auto& c : alike) {
    SCOPED_TRACE(c.args.back());
    const RunResult run = RunProgramWith(c.args, folder.Path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, c.same.output);
  }
  for (const RunResult* run : {&help, &makeHelp}) {
    EXPECT_EQ(run->output.rfind("Usage:\n", 0), 0u);
    std::istringstream lines(run->output);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  }
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// A row of the screen without its trailing blanks, counted from 1.
std::string Row(const RunResult& run, int row) {
  const std::vector<std::string> rows = run.Rows();
  if (row > static_cast<int>(rows.size())) return "(no row)";
  const std::string& line = rows[row - 1];
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

// With --format, --dpi and -o, the interactive program's "Y" writes the files that make
// writes with them, asks for them by name, and its report names the files besides the
// PostScript pair on the rows below it, the keys moving down as far as the list needs
// (on the text screen, without moving the screen up: where it is too low, the report moves
// up instead).
TEST(CommandLine, InteractiveRunMakesTheChosenFiles) {
  const Answers a = {"2", "bw", "4", "10", "12"};
  const struct {
    const char* screen;
    const char* formats;
    std::vector<std::pair<int, std::string>> rows;
  } cases[] = {
      {"text", "ps,eps,pdf,svg,png",
       {{18, "Saved in two PostScript files:"}, {19, "PostScript (PS): ZEK-LOGO.PS"},
        {20, "Encapsulated PS: ZEK-LOGO.EPS"}, {21, "PDF document:    ZEK-LOGO.PDF"},
        {22, "SVG picture:     ZEK-LOGO.SVG"}, {23, "PNG picture:     ZEK-LOGO.PNG"},
        {24, "   Press [F1] for HELP"}, {25, "   or any other key when ready"}}},
      {"text", "pdfx,ps,eps,pdf,svg,png",
       {{17, "Saved in two PostScript files:"}, {22, "PNG picture:     ZEK-LOGO.PNG"},
        {23, "PDF for print:   ZEK-LOGO-CMYK.PDF"}, {25, "   or any other key when ready"}}},
      {"graphics", "png,ps",
       {{18, "Saved in one PostScript file:"}, {19, "PostScript (PS): ZEK-LOGO.PS"}, {20, ""},
        {21, "PNG picture:     ZEK-LOGO.PNG"}, {22, "   Press [F1] for HELP"}}},
      {"graphics", "svg,pdf",
       {{18, "No PostScript files made"}, {21, "PDF document:    ZEK-LOGO.PDF"},
        {22, "SVG picture:     ZEK-LOGO.SVG"}, {23, "   Press [F1] for HELP"}, {24, "   or any other key when ready"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.formats);
    TempFolder made, asked;
    fs::create_directory(asked / "logos");
    std::vector<std::string> args = MakeArgs(a);
    args.push_back(std::string("--format=") + c.formats);
    args.push_back("--dpi=20");
    ASSERT_EQ(RunProgramWith(args, made.Path(), {kEpoch}).status, 0);
    const std::vector<std::string> options = {std::string("--format=") + c.formats, "--dpi", "20", "-o", "logos"};
    const RunResult question = RunHeadless(c.screen, DialogKeys(a), asked.Path(), options, {kEpoch});
    const RunResult run = RunHeadless(c.screen, DialogKeys(a) + "Y", asked.Path(), options, {kEpoch});
    EXPECT_EQ(run.status, 3) << run.errors;
    EXPECT_TRUE(Contents(asked / "logos") == Contents(made.Path()));
    for (const auto& [name, bytes] : Contents(made.Path()))
      EXPECT_NE((Row(question, 6) + " " + Row(question, 7)).find(name), std::string::npos) << name;
    for (const auto& [row, text] : c.rows) {
      const std::string shown = Row(run, row);
      EXPECT_EQ(shown.substr(std::min<size_t>(46, shown.size())), text) << "row " << row;
    }
  }
}

// -o writes into the folder and names the files there; a message on a file that cannot be
// written names the file and the folder apart.
TEST(MakeCommand, OutputFolder) {
  TempFolder folder;
  fs::create_directories(folder / "logos" / "ZEK-LOGO.EPS");
  fs::create_directory(folder / "empty");
  const RunResult made = RunProgramWith({"make", "-o", "empty", "--format=eps,pdf"}, folder.Path());
  EXPECT_EQ(made.status, 0) << made.errors;
  EXPECT_EQ(made.output, "empty/ZEK-LOGO.EPS\nempty/ZEK-LOGO.PDF\n");
  EXPECT_TRUE(fs::exists(folder / "empty" / "ZEK-LOGO.PDF"));
  const std::string logos = (folder / "logos").string();
  const RunResult refused = RunProgramWith({"make", "--output-dir=" + logos + "/"}, folder.Path());
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.errors.rfind("zek-logo: Cannot create ZEK-LOGO.EPS in " + logos + ": ", 0), 0u) << refused.errors;
  EXPECT_FALSE(fs::exists(folder / "logos" / "ZEK-LOGO.PS"));
}

// An unknown option is told with the known name nearest to it, within two edits and the
// letter case aside, of the command's own options.
TEST(CommandLine, SuggestsTheNearestOption) {
  const struct {
    std::vector<std::string> args;
    const char* told;
  } cases[] = {
      {{"make", "--colour=bw"}, "unknown option --colour; did you mean --colours?"},
      {{"make", "--RADIUS", "3"}, "unknown option --RADIUS; did you mean --radius?"},
      {{"make", "-radius=3"}, "unknown option -radius; did you mean --radius?"},
      {{"make", "--fromat=pdf"}, "unknown option --fromat; did you mean --format?"},
      {{"make", "--outputdir=x"}, "unknown option --outputdir; did you mean --output-dir?"},
      {{"make", "--z=3"}, "unknown option --z"},
      {{"make", "--width=3"}, "unknown option --width"},
      {{"make", "--text"}, "unknown option --text"},
      {{"--txt"}, "unknown option --txt; did you mean --text?"},
      {{"--radius=3"}, "make's options come after make: zek-logo make --radius=3"},
      {{"--colours=bw", "--x", "3"}, "make's options come after make: zek-logo make --colours=bw --x 3"},
      {{"mkae"}, "unknown command \"mkae\"; did you mean make?"},
      {{"server", "--listen=:1"}, "unknown command \"server\"; did you mean serve?"},
      {{"frobnicate"}, "unknown command \"frobnicate\""},
      {{"help", "srve"}, "help knows make, kit and serve, not \"srve\"; did you mean serve?"},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const RunResult run = RunProgramWith(c.args, folder.Path());
    ExpectCommandLineFault(run, c.args.front() == "make" ? "zek-logo make --help" : "zek-logo --help");
    EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')), std::string("zek-logo: ") + c.told);
  }
}

// Standard output that takes nothing (a full disk) ends the command with status 1 and its
// reason; make's files stay, and the message says so.
TEST(CommandLine, FullStandardOutputIsTold) {
  TempFolder folder;
  if (geteuid() != 0 || mknod((folder / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "no device node could be made here";
  const struct {
    std::vector<std::string> args;
    const char* told;
  } cases[] = {
      {{"make"}, "zek-logo: cannot write to standard output: Disk full; the files are written\n"},
      {{"--help"}, "zek-logo: cannot write to standard output: Disk full\n"},
      {{"--version"}, "zek-logo: cannot write to standard output: Disk full\n"},
      {{"make", "--help"}, "zek-logo: cannot write to standard output: Disk full\n"},
      {{"serve", "--help"}, "zek-logo: cannot write to standard output: Disk full\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const RunResult run = RunProgramWith(c.args, folder.Path(), {}, {"sh", "-c", "exec \"$0\" \"$@\" >full"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, c.told);
  }
  EXPECT_FALSE(ReadFile(folder / "ZEK-LOGO.PS").empty());
  EXPECT_FALSE(ReadFile(folder / "ZEK-LOGO.EPS").empty());
}

}  // namespace
}  // namespace zek::test
