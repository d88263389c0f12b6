/*
 * Builds the lines of the two output files in memory, for the original page or for a chosen paper.
 * PostScriptFileLines keeps the whole drawing, "showpage" included, and at most swaps its opening
 * line for a header, while EpsFileLines passes the drawing through EpsBodyLines and puts a header
 * and trailer round what is left. Lines carry no line ends until TextFileBytes joins them.
 */
#include "postscript/eps_file.h"

#include "base/number_format.h"

namespace zek {

namespace {

std::string DocumentMedia(const PaperDimensions& paper) {
  return "%%DocumentMedia: " + std::string(paper.Name) + " " + std::to_string(paper.WidthPoints) + " " +
         std::to_string(paper.HeightPoints) + " 0 () ()";
}

}  // namespace

std::vector<std::string> PostScriptFileLines(const std::vector<std::string>& postScriptLines, PaperSize paper) {
  if (paper == PaperSize::Original) return postScriptLines;
  const PaperDimensions size = DimensionsOf(paper);
  std::vector<std::string> lines = {"%!PS-Adobe-3.0", DocumentMedia(size), "%%EndComments",
                                    "<< /PageSize [" + std::to_string(size.WidthPoints) + " " +
                                        std::to_string(size.HeightPoints) + "] >> setpagedevice"};
  // rfind from position 0 can match only at the very start, so this is a prefix test. The new
  // header brings its own "%!" line, so an old one is dropped; any other first line is kept as
  // drawing. The test for empty comes first because front() needs an element.
  const bool opened = !postScriptLines.empty() && postScriptLines.front().rfind("%!", 0) == 0;
  lines.insert(lines.end(), postScriptLines.begin() + (opened ? 1 : 0), postScriptLines.end());
  return lines;
}

std::vector<std::string> EpsFileLines(const std::vector<std::string>& postScriptLines, const EpsBox& box,
                                      const std::string& creationDate, PaperSize paper) {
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
  // Index 7 is the place of %%EndComments, after the seven lines from "%!PS" (0) to %%BoundingBox
  // (6), so the paper still falls inside the header comments. A header line added or removed above
  // must change this number.
  if (paper != PaperSize::Original) eps.insert(eps.begin() + 7, DocumentMedia(DimensionsOf(paper)));
  for (std::string& line : EpsBodyLines(postScriptLines)) eps.push_back(std::move(line));
  // "restore" undoes the "save" of the setup, and the last line supplies the fonts that the header
  // put off with (atend).
  for (const char* line : {"%%EndSetup", "restore", "%%Trailer", "%%DocumentFonts: Helvetica-Bold"})
    eps.push_back(line);
  return eps;
}

std::vector<std::string> EpsBodyLines(const std::vector<std::string>& postScriptLines) {
  std::vector<std::string> body;
  for (const std::string& line : postScriptLines) {
    if (line.find("showpage") != std::string::npos) break;
    if (line.find("%!") != std::string::npos) continue;
    body.push_back(line);
  }
  return body;
}

std::string TextFileBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace zek
