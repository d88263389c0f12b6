#include "postscript/page_completion.h"

#include <unistd.h>

#include <filesystem>
#include <string_view>

#include "platform/failure.h"
#include "platform/number_format.h"
#include "platform/text_file.h"
#include "postscript/postscript_file.h"

namespace zek {

namespace {

namespace fs = std::filesystem;

// Each file replaces its earlier version only once it is complete (TextFileWriter), but
// the two files are made one after the other, and ZEK-LOGO.EPS is made by reading the
// finished ZEK-LOGO.PS back. So that a failure on the way to ZEK-LOGO.EPS does not leave
// a new ZEK-LOGO.PS beside the earlier ZEK-LOGO.EPS, the earlier ZEK-LOGO.PS is kept
// under a hidden name until the pair is complete, and put back if it never is. Where
// ZEK-LOGO.PS is a symbolic link, the file it points to is the one kept and put back.
class EarlierPostScriptFile {
 public:
  EarlierPostScriptFile() : file_(FileBehindName(PostScriptFileName)) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file_, error);
    if (error || !fs::exists(status) || fs::is_directory(status)) return;
    kept_ = (fs::path(file_).parent_path() /
             (std::string(".") + PostScriptFileName + "." + std::to_string(getpid()) + ".earlier"))
                .string();
    fs::remove(kept_, error);
    fs::create_hard_link(file_, kept_, error);
    // Without hard links (some removable disks) a copy does the same.
    if (error) fs::copy_file(file_, kept_, fs::copy_options::overwrite_existing, error);
    if (error) {
      fs::remove(kept_, error);
      throw FatalError(std::string("Cannot write ") + PostScriptFileName + ": " + error.message());
    }
  }
  EarlierPostScriptFile(const EarlierPostScriptFile&) = delete;
  EarlierPostScriptFile& operator=(const EarlierPostScriptFile&) = delete;

  ~EarlierPostScriptFile() {
    std::error_code ignored;
    if (!complete_ && replaced_) {
      if (kept_.empty()) {
        fs::remove(file_, ignored);
      } else {
        fs::rename(kept_, file_, ignored);
      }
    }
    if (!kept_.empty()) fs::remove(kept_, ignored);
  }

  // The new ZEK-LOGO.PS now stands under its name.
  void Replaced() { replaced_ = true; }
  // Both new files stand: the earlier one is no longer wanted.
  void PairComplete() { complete_ = true; }

 private:
  std::string file_;  // the file that ZEK-LOGO.PS names
  std::string kept_;  // empty when there was no earlier file
  bool replaced_ = false;
  bool complete_ = false;
};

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
  EarlierPostScriptFile earlier;
  postScript.Commit();
  earlier.Replaced();
  WriteEpsFile(box, creationDate);
  earlier.PairComplete();
}

}  // namespace zek
