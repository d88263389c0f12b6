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
  const std::unique_ptr<TextFileWriter> eps = TextFileWriter::Create(EpsFileName);
  eps->WriteLine("%!PS-Adobe-2.0 EPSF-1.2");
  eps->WriteLine("%%Title: ZEK-LOGO");
  eps->WriteLine("%%Creator: Arne Vidal");
  eps->WriteLine("%%CreationDate: " + creationDate);
  eps->WriteLine("%%Pages: 1");
  eps->WriteLine("%%DocumentFonts: (atend)");
  eps->WriteLine("%%BoundingBox: " + NumberItem(box.llx) + NumberItem(box.lly) + NumberItem(box.urx) +
                 NumberItem(box.ury));
  eps->WriteLine("%%EndComments");
  eps->WriteLine("%%BeginSetup");
  eps->WriteLine("save newpath");
  std::vector<std::string> lines;
  for (std::string line; postScript->ReadLine(line);) lines.push_back(line);
  for (const std::string& line : EpsBodyLines(lines)) eps->WriteLine(line);
  eps->WriteLine("%%EndSetup");
  eps->WriteLine("restore");
  eps->WriteLine("%%Trailer");
  eps->WriteLine("%%DocumentFonts: Helvetica-Bold");
  eps->Commit();
}

}  // namespace

EpsBox EpsBoundingBox(float radius, float centreX, float centreYFromBottom) {
  constexpr float kPointsPerCm = 28.34646f;
  constexpr float kMargin = 0.1f;
  return {RoundHalfEven((centreX - radius - kMargin) * kPointsPerCm),
          RoundHalfEven((centreYFromBottom - radius - kMargin) * kPointsPerCm),
          RoundHalfEven((centreX + radius + kMargin) * kPointsPerCm),
          RoundHalfEven((centreYFromBottom + radius + kMargin) * kPointsPerCm)};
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

void CompletePostScriptFiles(PostScriptWriter& postScript, const EpsBox& box, const std::string& creationDate) {
  postScript.WriteLine("showpage");
  // ZEK-LOGO.EPS is made by reading the finished ZEK-LOGO.PS back, so the two files are
  // replaced one after the other; a failure on the way to the second puts the earlier
  // first one back.
  FilesReplacedTogether pair;
  postScript.Commit();
  WriteEpsFile(box, creationDate);
  pair.Complete();
}

}  // namespace zek
