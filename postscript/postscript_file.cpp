#include "postscript/postscript_file.h"

#include <array>
#include <string>

#include "platform/failure.h"
#include "platform/file_replacement.h"
#include "platform/number_format.h"

namespace zek {

namespace {

// The head of every file: operator and font abbreviations, and the scale that makes one
// unit 1/300 inch. Every line is written, also the ones the drawing never uses, so that
// the prolog is the same in every file.
constexpr std::array<std::string_view, 38> kPrologText = {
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
};

}  // namespace

void BeginPostScriptFile(ProgramState& state, Services& services) {
  services.Colour(15);
  services.PrintLine();
  state.PostScript.OutputDevice = 1;
  // ZEK-LOGO.EPS is made last; what would stop either file is found before one is touched.
  for (const char* name : {PostScriptFileName, EpsFileName}) {
    const std::string fault = ReplacementFault(name);
    if (!fault.empty()) throw FatalError(std::string("Cannot create ") + name + ": " + fault);
  }
  state.PostScript.File = TextFileWriter::Create(PostScriptFileName);
  for (std::string_view line : kPrologText) WritePostScriptLine(state, line);
  WritePostScriptLine(state, NumberItem(0) + "sg");
}

void WritePostScriptLine(ProgramState& state, std::string_view line) {
  if (!state.PostScript.File)
    throw FatalError(std::string("Cannot write ") + PostScriptFileName + ": the file is not open");
  state.PostScript.File->WriteLine(line);
}

}  // namespace zek
