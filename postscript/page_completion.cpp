/*
 * Finishes a run's two files: it ends the PostScript file, commits it, reads it back by name and
 * wraps its body as the EPS file. The commit must therefore come before the EPS is written. The
 * bounding box and date are only passed through; EpsBoundingBox works out the box beforehand from
 * the logo's circle.
 */
#include "postscript/page_completion.h"

#include <string_view>

#include "platform/failure.h"
#include "platform/number_format.h"
#include "platform/text_file.h"
#include "postscript/postscript_file.h"

namespace zek {

namespace {

void WriteEpsFile(const EpsBox& box, const std::string& creationDate) {
  const std::unique_ptr<TextFileReader> postScript = TextFileReader::Open(PostScriptFileName);
  std::vector<std::string> lines;
  for (std::string line; postScript->ReadLine(line);) lines.push_back(line);
  WriteTextFile(EpsFileName, EpsFileLines(lines, box, creationDate));
}

}  // namespace

// For a radius of 5 and a centre at (10.5, 14.85), the left edge is (10.5 - 5 - 0.1) * 28.34646 =
// 153.07, so 153, and the box is 153 276 442 566. Rounding can move an edge inwards by half a
// point at most, which the margin of about 2.8 points absorbs.
EpsBox EpsBoundingBox(float radius, float centreX, float centreYFromBottom) {
  constexpr float kPointsPerCm = 28.34646f;
  constexpr float kMargin = 0.1f;
  return {RoundHalfEven((centreX - radius - kMargin) * kPointsPerCm),
          RoundHalfEven((centreYFromBottom - radius - kMargin) * kPointsPerCm),
          RoundHalfEven((centreX + radius + kMargin) * kPointsPerCm),
          RoundHalfEven((centreYFromBottom + radius + kMargin) * kPointsPerCm)};
}

std::vector<std::string> EpsFileLines(const std::vector<std::string>& postScriptLines, const EpsBox& box,
                                      const std::string& creationDate) {
  std::vector<std::string> eps = {"%!PS-Adobe-2.0 EPSF-1.2",
                                  "%%Title: ZEK-LOGO",
                                  "%%Creator: Arne Vidal",
                                  "%%CreationDate: " + creationDate,
                                  "%%Pages: 1",
                                  "%%DocumentFonts: (atend)",
                                  "%%BoundingBox: " + NumberItem(box.llx) + NumberItem(box.lly) +
                                      NumberItem(box.urx) + NumberItem(box.ury),
                                  "%%EndComments",
                                  "%%BeginSetup",
                                  "save newpath"};
  // The body runs between "save" and "restore", so the scale and other graphics state it sets do
  // not leak into the document that embeds the EPS.
  for (std::string& line : EpsBodyLines(postScriptLines)) eps.push_back(std::move(line));
  for (const char* line : {"%%EndSetup", "restore", "%%Trailer", "%%DocumentFonts: Helvetica-Bold"})
    eps.push_back(line);
  return eps;
}

std::vector<std::string> EpsBodyLines(const std::vector<std::string>& postScriptLines) {
  std::vector<std::string> body;
  for (const std::string& line : postScriptLines) {
    // This test comes before the "%!" one, so a line that contains both ends the copy. Without a
    // "showpage" the copy runs to the last line.
    if (line.find("showpage") != std::string::npos) break;
    if (line.find("%!") != std::string::npos) continue;
    body.push_back(line);
  }
  return body;
}

void CompletePostScriptFiles(PostScriptWriter& postScript, const EpsBox& box, const std::string& creationDate) {
  // This line is also the mark at which EpsBodyLines stops, so the drawing has to be complete by
  // now.
  postScript.WriteLine("showpage");
  // ZEK-LOGO.EPS is made by reading the finished ZEK-LOGO.PS back, so the two files are
  // replaced one after the other; a failure on the way to the second puts the earlier
  // first one back.
  FilesReplacedTogether pair;
  postScript.Commit();
  WriteEpsFile(box, creationDate);
  // An exception from WriteEpsFile leaves the function before this call, and the pair is then
  // destroyed uncompleted.
  pair.Complete();
}

}  // namespace zek
