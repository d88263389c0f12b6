#include "tests/support/postscript_capture.h"

#include <stdexcept>

namespace zek::test {

PostScriptCapture::PostScriptCapture(ProgramState& state) : state_(state) {
  state_.PostScript.File = TextFileWriter::Create(Path());
  state_.PostScript.OutputDevice = 1;
}

std::vector<std::string> PostScriptCapture::Lines() {
  if (state_.PostScript.File) {
    state_.PostScript.File->Commit();
    state_.PostScript.File.reset();
  }
  const std::string text = ReadFile(Path());
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) throw std::runtime_error("a line of " + Path() + " lacks its CR LF");
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

const std::vector<std::string>& PrologLines() {
  static const std::vector<std::string> lines = {
      "%!",
      "0.24 0.24 scale",
      "newpath",
      "/mt {moveto} def",
      "/lt {lineto} def",
      "/st {stroke} def",
      "/sw {setlinewidth} def",
      "/sd {setdash} def",
      "/np {newpath} def",
      "/lc {setlinecap} def",
      "/im {image} def",
      "/cp {closepath} def",
      "/rl {rlineto} def",
      "/sgf {setgray fill} def",
      "/sg {setgray} def",
      "/sc {scale} def",
      "/as {arc stroke} def",
      "/ss {scalefont setfont} def",
      "/cm {currentpoint moveto} def",
      "/rt {rotate} def",
      "/sh {show} def",
      "/tr {translate} def",
      "/hsb {sethsbcolor} def",
      "/rgb {setrgbcolor} def",
      "/hf {/Helvetica findfont} def",
      "/hof {/Helvetica-Oblique findfont} def",
      "/hbf {/Helvetica-Bold findfont} def",
      "/hbof {/Helvetica-BoldOblique findfont} def",
      "/trf {/Times-Roman findfont} def",
      "/trof {/Times-Roman-Oblique findfont} def",
      "/trbf {/Times-Roman-Bold findfont} def",
      "/trbof {/Times-Roman-BoldOblique findfont} def",
      "/cf {/Courier findfont} def",
      "/cof {/Courier-Oblique findfont} def",
      "/cbf {/Courier-Bold findfont} def",
      "/cbof {/Courier-BoldOblique findfont} def",
      "/sf {/Symbol findfont} def",
      "/agdf {/AvantGarde-DemiR findfont} def",
      " 0 sg",
  };
  return lines;
}

}  // namespace zek::test
