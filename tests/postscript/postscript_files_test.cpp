/*
 * Runs the whole program without a display, feeding it a string of keys in a temporary folder, and
 * checks the exit status, the screen and the two files left there. The PostScript file is checked
 * against a fixed prolog, and the EPS file against the PostScript file, line by line. Ghostscript,
 * where installed, then runs both and measures what they draw. Tests that check the creation date
 * must take it before the run, because the run may cross midnight.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ghostscript.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

namespace fs = std::filesystem;

// The last key answers whether to make the files. The preview test types the same numbers but
// answers "n" there.
const std::string kTypicalRun = "11<Enter>2<Enter>5<Enter>10.5<Enter>10<Enter>Y";

// Compared byte for byte with the start of the file, line ends included. The scale of 0.24 is 72 /
// 300, so one unit of the drawing is a dot of 1/300 inch.
const std::string kProlog =
    "%!\r\n"
    "0.24 0.24 scale\r\n"
    "newpath\r\n"
    "/mt {moveto} def\r\n"
    "/lt {lineto} def\r\n"
    "/st {stroke} def\r\n"
    "/sw {setlinewidth} def\r\n"
    "/sd {setdash} def\r\n"
    "/np {newpath} def\r\n"
    "/lc {setlinecap} def\r\n"
    "/im {image} def\r\n"
    "/cp {closepath} def\r\n"
    "/rl {rlineto} def\r\n"
    "/sgf {setgray fill} def\r\n"
    "/sg {setgray} def\r\n"
    "/sc {scale} def\r\n"
    "/as {arc stroke} def\r\n"
    "/ss {scalefont setfont} def\r\n"
    "/cm {currentpoint moveto} def\r\n"
    "/rt {rotate} def\r\n"
    "/sh {show} def\r\n"
    "/tr {translate} def\r\n"
    "/hsb {sethsbcolor} def\r\n"
    "/rgb {setrgbcolor} def\r\n"
    "/hf {/Helvetica findfont} def\r\n"
    "/hof {/Helvetica-Oblique findfont} def\r\n"
    "/hbf {/Helvetica-Bold findfont} def\r\n"
    "/hbof {/Helvetica-BoldOblique findfont} def\r\n"
    "/trf {/Times-Roman findfont} def\r\n"
    "/trof {/Times-Roman-Oblique findfont} def\r\n"
    "/trbf {/Times-Roman-Bold findfont} def\r\n"
    "/trbof {/Times-Roman-BoldOblique findfont} def\r\n"
    "/cf {/Courier findfont} def\r\n"
    "/cof {/Courier-Oblique findfont} def\r\n"
    "/cbf {/Courier-Bold findfont} def\r\n"
    "/cbof {/Courier-BoldOblique findfont} def\r\n"
    "/sf {/Symbol findfont} def\r\n"
    "/agdf {/AvantGarde-DemiR findfont} def\r\n"
    " 0 sg\r\n";

// The lines of a file whose every line ends with CR LF; a stray line end fails the test.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  // After the loop this stands just past the last CR LF. For "a\r\nb" it is 3 while the size is 4,
  // so the check below fails, and "b" is not among the lines. Empty text gives no lines and
  // passes.
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the file does not end with CR LF";
  for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
  return lines;
}

// The local date as mm-dd-yyyy, ten characters, the form the EPS header is expected to carry.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

// Names only, without going into subfolders. The set makes the comparison independent of the order
// in which the folder is listed.
std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Rows and columns count from 1. A row off the screen gives an empty string, but the column is not
// checked: it must be at least 1, and substr throws if it starts beyond the row's end.
std::string TextAt(const RunResult& run, int row, int column, size_t length) {
  const auto rows = run.Rows();
  if (row < 1 || row > static_cast<int>(rows.size())) return {};
  return rows[row - 1].substr(column - 1, length);
}

// The colours a text cell's character is drawn in, from the graphics screenshot.
std::set<int> CellColours(const RunResult& run, int row, int column) {
  // A cell is 8 pixels wide and 16 high: row 18, column 47 covers y 272 to 287 and x 368 to 375.
  // Pixels of colour 0 count as background, so a blank cell on it gives an empty set.
  std::set<int> colours;
  for (int y = (row - 1) * 16; y < row * 16; ++y)
    for (int x = (column - 1) * 8; x < column * 8; ++x)
      if (const int c = run.screenshot.pixels[y * run.screenshot.width + x]) colours.insert(c);
  return colours;
}

// Both files in Ghostscript: no errors, and whatever is drawn lies inside the EPS box.
void ExpectGhostscriptAccepts(const fs::path& folder, const std::string& epsBox) {
  // A missing Ghostscript does not fail the test; the other checks of the files still count.
  if (!HaveGhostscript()) {
    std::printf("Ghostscript (gs) is not installed: the files are not run\n");
    return;
  }
  for (const char* name : {"ZEK-LOGO.PS", "ZEK-LOGO.EPS"}) {
    const GhostscriptResult gs = RunGhostscriptBbox(folder / name);
    EXPECT_EQ(gs.errors, "") << name;
    // Left, bottom, right and top, in the order of the BoundingBox line.
    double box[4] = {};
    std::stringstream(epsBox) >> box[0] >> box[1] >> box[2] >> box[3];
    // When no box is found there is nothing to compare, and only the check for errors applies.
    if (gs.boxFound) {
      // The slack widens the box on all four sides: it is taken from the left and bottom limits
      // and added to the right and top ones.
      EXPECT_GE(gs.box[0], box[0] - GhostscriptFontSlack) << name;
      EXPECT_GE(gs.box[1], box[1] - GhostscriptFontSlack) << name;
      EXPECT_LE(gs.box[2], box[2] + GhostscriptFontSlack) << name;
      EXPECT_LE(gs.box[3], box[3] + GhostscriptFontSlack) << name;
    }
  }
}

// The EPS is the PostScript file's body between a fixed header and trailer.
void ExpectEpsWrapsPostScript(const fs::path& folder, const std::string& boxLine, const std::string& dateBefore) {
  const std::vector<std::string> ps = CrLfLines(ReadFile(folder / "ZEK-LOGO.PS"));
  const std::vector<std::string> eps = CrLfLines(ReadFile(folder / "ZEK-LOGO.EPS"));
  // The prolog has 39 lines and "showpage" is one more, so 40 is the least a file can have. Both
  // assertions guard the iterator arithmetic below, which would run outside a shorter vector.
  ASSERT_GE(ps.size(), 40u);
  // The EPS leaves out the first line, "%!", and the last, "showpage", and adds 10 header and 4
  // trailer lines: 40 lines become 52.
  ASSERT_EQ(eps.size(), ps.size() - 2 + 14);
  const std::vector<std::string> header(eps.begin(), eps.begin() + 10);
  const std::string date = header[3].substr(std::string("%%CreationDate: ").size());
  // Either date will do, as midnight may pass between the caller's reading of the clock and this
  // one. The header comparison below then uses the file's own date.
  EXPECT_TRUE(date == dateBefore || date == Today()) << header[3];
  EXPECT_EQ(header, (std::vector<std::string>{"%!PS-Adobe-2.0 EPSF-1.2", "%%Title: ZEK-LOGO", "%%Creator: Arne Vidal",
                                              "%%CreationDate: " + date, "%%Pages: 1", "%%DocumentFonts: (atend)",
                                              boxLine, "%%EndComments", "%%BeginSetup", "save newpath"}));
  EXPECT_EQ(std::vector<std::string>(eps.begin() + 10, eps.end() - 4),
            std::vector<std::string>(ps.begin() + 1, ps.end() - 1));
  EXPECT_EQ(std::vector<std::string>(eps.end() - 4, eps.end()),
            (std::vector<std::string>{"%%EndSetup", "restore", "%%Trailer", "%%DocumentFonts: Helvetica-Bold"}));
}

// The run of the overview, on either screen, then a restart and the exit.
TEST(PostScriptFiles, TypicalRunMakesBothFiles) {
  for (const std::string screen : {"graphics", "text"}) {
    SCOPED_TRACE(screen);
    TempFolder folder;
    const std::string date = Today();
    // The added keys take the program to its own exit, with status 0. Runs whose keys end at the
    // completion screen give 3.
    const RunResult run = RunHeadless(screen, kTypicalRun + "<F1><F1>x4", folder.Path());
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Entries(folder.Path()), (std::set<std::string>{"ZEK-LOGO.EPS", "ZEK-LOGO.PS"}));
    const std::string ps = ReadFile(folder / "ZEK-LOGO.PS");
    EXPECT_EQ(ps.substr(0, kProlog.size()), kProlog);
    EXPECT_TRUE(ps.ends_with("\r\nshowpage\r\n"));
    ExpectEpsWrapsPostScript(folder.Path(), "%%BoundingBox:  153  394  442  683 ", date);
    ExpectGhostscriptAccepts(folder.Path(), "153 394 442 683");
  }
}

TEST(PostScriptFiles, CompletionNamesTheFilesOrSaysNoneWereMade) {
  TempFolder folder;
  const RunResult made = RunHeadless("graphics", kTypicalRun, folder.Path());
  EXPECT_EQ(made.status, 3);
  EXPECT_EQ(TextAt(made, 18, 47, 30), "Saved in two PostScript files:");
  EXPECT_EQ(TextAt(made, 19, 47, 28), "PostScript (PS): ZEK-LOGO.PS");
  EXPECT_EQ(TextAt(made, 20, 47, 29), "Encapsulated PS: ZEK-LOGO.EPS");
  EXPECT_EQ(TextAt(made, 22, 50, 19), "Press [F1] for HELP");
  EXPECT_EQ(TextAt(made, 23, 50, 27), "or any other key when ready");
  EXPECT_EQ(CellColours(made, 18, 47), std::set<int>{11});
  // Column 75 holds the last character of the 29 that start at column 47, so the colour is checked
  // at both ends of the block.
  EXPECT_EQ(CellColours(made, 20, 75), std::set<int>{11});
  EXPECT_EQ(CellColours(made, 22, 50), std::set<int>{14});
  EXPECT_EQ(CellColours(made, 23, 76), std::set<int>{14});

  // Preview only, on the text screen, in a folder with an earlier pair: nothing in the
  // folder is created or touched.
  std::ofstream(folder / "ZEK-LOGO.PS", std::ios::binary) << "earlier\r\n";
  // An hour back, so that rewriting a file shows in its time even if the bytes come out the same.
  const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(folder / "ZEK-LOGO.PS", earlier);
  fs::last_write_time(folder / "ZEK-LOGO.EPS", earlier);
  const std::string eps = ReadFile(folder / "ZEK-LOGO.EPS");
  const RunResult preview = RunHeadless("text", "11<Enter>2<Enter>5<Enter>10.5<Enter>10<Enter>n<F2>a<Enter>",
                                        folder.Path());
  EXPECT_EQ(preview.status, 3);
  // The blanks are part of the check: together with the empty row below, they show that no file
  // names stand there.
  EXPECT_EQ(TextAt(preview, 18, 47, 34), "No PostScript files made          ");
  EXPECT_EQ(TextAt(preview, 19, 47, 34), std::string(34, ' '));
  EXPECT_EQ(TextAt(preview, 22, 50, 19), "Press [F1] for HELP");
  EXPECT_EQ(TextAt(preview, 23, 50, 27), "or any other key when ready");
  EXPECT_EQ(Entries(folder.Path()), (std::set<std::string>{"ZEK-LOGO.EPS", "ZEK-LOGO.PS"}));
  EXPECT_EQ(ReadFile(folder / "ZEK-LOGO.PS"), "earlier\r\n");
  EXPECT_EQ(ReadFile(folder / "ZEK-LOGO.EPS"), eps);
  EXPECT_EQ(fs::last_write_time(folder / "ZEK-LOGO.PS"), earlier);
  EXPECT_EQ(fs::last_write_time(folder / "ZEK-LOGO.EPS"), earlier);
}

// Enter to every number question: the smallest logo in the top-left corner, whose box
// reaches past the left page edge; a small "y" makes the files.
TEST(PostScriptFiles, EnterToEveryNumberMakesTheSmallestLogo) {
  TempFolder folder;
  const std::string date = Today();
  const RunResult run = RunHeadless("graphics", "11<Enter><Enter><Enter><Enter><Enter>n<F2>y", folder.Path());
  EXPECT_EQ(run.status, 3);
  // A negative number has its sign where the others have a leading blank.
  ExpectEpsWrapsPostScript(folder.Path(), "%%BoundingBox: -3  814  9  825 ", date);
  ExpectGhostscriptAccepts(folder.Path(), "-3 814 9 825");
}

// Earlier files, longer than the new ones, are replaced whole, never appended to.
TEST(PostScriptFiles, ReplacesEarlierFiles) {
  TempFolder fresh, used;
  const std::string junk(20000, '~');
  std::ofstream(used / "ZEK-LOGO.PS", std::ios::binary) << junk;
  std::ofstream(used / "ZEK-LOGO.EPS", std::ios::binary) << junk;
  EXPECT_EQ(RunHeadless("text", kTypicalRun, fresh.Path()).status, 3);
  EXPECT_EQ(RunHeadless("text", kTypicalRun, used.Path()).status, 3);
  EXPECT_EQ(ReadFile(used / "ZEK-LOGO.PS"), ReadFile(fresh / "ZEK-LOGO.PS"));
  // Only the sizes are compared, since the creation dates differ if midnight passes between the
  // two runs; a date has the same length either way. The search for '~' then shows that no junk is
  // left.
  EXPECT_EQ(fs::file_size(used / "ZEK-LOGO.EPS"), fs::file_size(fresh / "ZEK-LOGO.EPS"));
  EXPECT_EQ(ReadFile(used / "ZEK-LOGO.EPS").find('~'), std::string::npos);
  EXPECT_EQ(Entries(used.Path()), (std::set<std::string>{"ZEK-LOGO.EPS", "ZEK-LOGO.PS"}));
}

// ZEK-LOGO.PS as a symbolic link: the file it points to gets the new contents, and when
// the EPS file cannot be written, that file keeps its earlier contents.
TEST(PostScriptFiles, WritesThroughALinkAndLeavesItsFileWhenTheEpsCannotBeWritten) {
  TempFolder folder;
  fs::create_directory(folder / "kept");
  std::ofstream(folder / "kept" / "logo.ps", std::ios::binary) << "earlier\r\n";
  // A relative target is resolved from the folder that holds the link, not from the test's working
  // directory.
  fs::create_symlink("kept/logo.ps", folder / "ZEK-LOGO.PS");
  EXPECT_EQ(RunHeadless("text", kTypicalRun, folder.Path()).status, 3);
  EXPECT_TRUE(fs::is_symlink(folder / "ZEK-LOGO.PS"));
  EXPECT_EQ(ReadFile(folder / "kept" / "logo.ps").substr(0, 4), "%!\r\n");

  std::ofstream(folder / "kept" / "logo.ps", std::ios::binary) << "earlier\r\n";
  // The first run left a file of this name, which must go before a folder can take its place and
  // make the EPS impossible to write.
  fs::remove(folder / "ZEK-LOGO.EPS");
  fs::create_directory(folder / "ZEK-LOGO.EPS");
  const RunResult run = RunHeadless("text", kTypicalRun, folder.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.screenText.find("Cannot create ZEK-LOGO.EPS: it is a folder, not a regular file"), std::string::npos) << run.screenText;
  EXPECT_TRUE(fs::is_symlink(folder / "ZEK-LOGO.PS"));
  // The earlier text is shorter than 40 characters, so this holds only if the file has nothing
  // more; the cut keeps a failure report short.
  EXPECT_EQ(ReadFile(folder / "kept" / "logo.ps").substr(0, 40), "earlier\r\n");
  // The exact listings also show that the failed run left no extra file beside the link or its
  // target.
  EXPECT_EQ(Entries(folder.Path()), (std::set<std::string>{"ZEK-LOGO.EPS", "ZEK-LOGO.PS", "kept"}));
  EXPECT_EQ(Entries(folder / "kept"), (std::set<std::string>{"logo.ps"}));
}

}  // namespace
}  // namespace zek::test
