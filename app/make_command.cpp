#include "app/make_command.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/completion_report.h"
#include "app/option_reader.h"
#include "app/options_dialog.h"
#include "app/program.h"
#include "platform/failure.h"
#include "platform/file_replacement.h"
#include "platform/headless_backend.h"
#include "platform/keys.h"
#include "platform/screen_image.h"
#include "platform/services.h"
#include "platform/source_date.h"
#include "cairo/cairo_drawing.h"
#include "drawing/fan_out.h"
#include "drawing/geometry.h"
#include "logo/composition.h"
#include "platform/palette.h"
#include "platform/text_file.h"
#include "postscript/page_completion.h"
#include "postscript/postscript_file.h"
#include "postscript/postscript_writer.h"
#include "printfile/pdfx_file.h"
#include "logo/print_size.h"

namespace zek {

const char* const MakeUsage =
    "  zek-logo make [--language=1|2] [--colours=bw|colour] [--radius=CM]\n"
    "                [--x=CM] [--y=CM] [--format=LIST] [--dpi=N]\n"
    "                [--bleed=MM] [--spot] [--icc=FILE]\n"
    "                [--preview=FILE.png] [--no-files]\n";

const char* const MakeHelp =
    "make writes the logo's files without questions, screen or keys, from its\n"
    "options, which are the answers of the interactive program:\n"
    "  --language=1|2       1 KORVALD UNIVERSITY OF FELLAND SCIENCES (the default),\n"
    "                       2 KORVALDS FELLANDSUNIVERSITET\n"
    "  --colours=bw|colour  black/white for a laser printer, or colours (the\n"
    "                       default); also --colors and color\n"
    "  --radius=CM          the radius, 0.1 to 10 cm (5)\n"
    "  --x=CM, --y=CM       the centre, from the left and from the top page edge,\n"
    "                       so that the logo stays on the 21 x 29 cm page (10.5\n"
    "                       and 14.5)\n"
    "  --preview=FILE.png   also the preview as a 640 x 480 PNG: the graphics\n"
    "                       screen as the run leaves it, the page with the logo\n"
    "                       and its report\n"
    "  --format=LIST        the files, a comma-separated choice of ps (ZEK-LOGO.PS),\n"
    "                       eps (ZEK-LOGO.EPS), pdf (ZEK-LOGO.PDF), svg\n"
    "                       (ZEK-LOGO.SVG), png (ZEK-LOGO.PNG) and pdfx\n"
    "                       (ZEK-LOGO-CMYK.PDF); ps,eps by default\n"
    "  --dpi=N              the PNG's pixels per inch, 10 to 2400 (300)\n"
    "  --bleed=MM           the print file's bleed around the box, 0 to 25 mm (0)\n"
    "  --spot               the print file's emblem in the spot colours ZEK Dark\n"
    "                       Green and ZEK Dark Red\n"
    "  --icc=FILE           the print shop's CMYK profile for the print file (by\n"
    "                       default Ghostscript's)\n"
    "  --no-files           write no file of the logo\n"
    "  -h, --help           this text\n"
    "A value follows its option after \"=\" or as the next word (--radius 5); words\n"
    "such as bw may be written in any case. Values out of range are limited as\n"
    "the questions limit them, and each limit is told on standard error. The\n"
    "names of the files written go to standard output. A bad option ends with\n"
    "status 2 before any file is touched; a file that cannot be written, status 1.\n"
    "\n"
    "PDF, SVG and PNG show the logo as the EPS file does, cropped to its bounding\n"
    "box: the PDF embeds the wording's font, the SVG has its letters as outlines,\n"
    "and the PNG has a transparent background. The box of --radius=1.17 at the\n"
    "default centre is 72 points, an inch, so its PNG is N x N pixels at --dpi=N.\n"
    "The print file is a PDF/X-1a for print shops: CMYK with the black and greys\n"
    "in black ink alone, the letters as outlines, the profile embedded. A logo\n"
    "too small to print well is told on standard error.\n"
    "Should one file of a run fail (a full disk), every earlier file stays as it\n"
    "was.\n";

namespace {

// The files that a run writes.
struct FileFormats {
  bool ps = true, eps = true, pdf = false, svg = false, png = false, pdfx = false;
};

// The options of one run as given, before the dialog's limits. The defaults make the
// English logo in colours, 5 cm in radius, in the middle of the page.
struct MakeRequest {
  LogoRequest logo;
  std::string preview;
  FileFormats formats;
  int dpi = 300;
  double bleedMm = 0;
  bool spot = false;
  std::string icc;
  bool help = false;
};

bool ReadCm(const OptionReader& reader, OptionReader::Id option, float& cm, std::string& fault) {
  const std::optional<std::string> value = reader.ValueOf(option);
  if (!value || ParseNumber(*value, cm)) return true;
  fault = OptionReader::Name(option) + " takes a number of cm, not \"" + *value + "\"";
  return false;
}

// The --format list: known words, in any case, parted by commas, none empty.
bool ReadFormats(const OptionReader& reader, OptionReader::Id option, FileFormats& formats, std::string& fault) {
  const std::optional<std::string> value = reader.ValueOf(option);
  if (!value) return true;
  formats = FileFormats{false, false, false, false, false, false};
  bool* const chosen[] = {&formats.ps, &formats.eps, &formats.pdf, &formats.svg, &formats.png, &formats.pdfx};
  std::string_view rest = *value;
  for (;;) {
    const size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    if (item.empty()) {
      fault = "--format has an empty item in \"" + *value + "\"";
      return false;
    }
    const std::optional<size_t> found = FindWord(item, {"ps", "eps", "pdf", "svg", "png", "pdfx"});
    if (!found) {
      fault = "--format takes ps, eps, pdf, svg, png and pdfx, not \"" + std::string(item) + "\"";
      return false;
    }
    *chosen[*found] = true;
    if (comma == std::string_view::npos) return true;
    rest.remove_prefix(comma + 1);
  }
}

// --dpi: a whole number from 10 to 2400, in plain digits.
bool ReadDpi(const OptionReader& reader, OptionReader::Id option, int& dpi, std::string& fault) {
  const std::optional<std::string> value = reader.ValueOf(option);
  if (!value) return true;
  const bool digits = value->size() <= 4 && value->find_first_not_of("0123456789") == std::string::npos;
  if (digits) dpi = std::stoi(*value);
  if (digits && dpi >= 10 && dpi <= 2400) return true;
  fault = "--dpi takes a whole number from 10 to 2400, not \"" + *value + "\"";
  return false;
}

// --bleed: a number of mm from 0 to LargestBleedMm.
bool ReadBleed(const OptionReader& reader, OptionReader::Id option, double& bleedMm, std::string& fault) {
  const std::optional<std::string> value = reader.ValueOf(option);
  float mm = 0;
  if (!value) return true;
  if (ParseNumber(*value, mm) && mm >= 0 && mm <= LargestBleedMm) {
    bleedMm = mm;
    return true;
  }
  fault = "--bleed takes a number of mm from 0 to 25, not \"" + *value + "\"";
  return false;
}

// Reads the options; on a fault gives false with `fault` saying what is wrong.
bool ParseOptions(const std::vector<std::string>& args, MakeRequest& request, std::string& fault) {
  OptionReader reader;
  const OptionReader::Id help = reader.Flag("-h,--help");
  const OptionReader::Id language = reader.Value("--language");
  const OptionReader::Id colours = reader.Value("--colours,--colors");
  const OptionReader::Id radius = reader.Value("--radius");
  const OptionReader::Id x = reader.Value("--x");
  const OptionReader::Id y = reader.Value("--y");
  const OptionReader::Id preview = reader.Value("--preview");
  const OptionReader::Id format = reader.Value("--format");
  const OptionReader::Id dpi = reader.Value("--dpi");
  const OptionReader::Id noFiles = reader.Flag("--no-files");
  const OptionReader::Id bleed = reader.Value("--bleed");
  const OptionReader::Id spot = reader.Flag("--spot");
  const OptionReader::Id icc = reader.Value("--icc");
  if (!reader.Parse(args, fault)) return false;
  if (reader.Given(help)) {
    request.help = true;
    return true;
  }
  size_t languageIndex = 0;
  if (!reader.WordOf(language, {"1", "2"}, "1 or 2", languageIndex, fault)) return false;
  request.logo.Language = languageIndex == 0 ? LogoLanguage::English : LogoLanguage::Local;
  size_t scheme = 2;
  if (!reader.WordOf(colours, {"bw", "colour", "color"}, "bw or colour", scheme, fault)) return false;
  request.logo.Colours = scheme == 0 ? LogoColours::BlackWhite : LogoColours::Colours;
  if (!ReadCm(reader, radius, request.logo.Radius, fault) || !ReadCm(reader, x, request.logo.X, fault) ||
      !ReadCm(reader, y, request.logo.YFromTop, fault))
    return false;
  request.preview = reader.ValueOf(preview).value_or("");
  if (reader.Given(noFiles) && reader.Given(format)) {
    fault = "--no-files and --format exclude each other";
    return false;
  }
  if (reader.Given(noFiles)) request.formats = FileFormats{false, false, false, false, false, false};
  request.spot = reader.Given(spot);
  request.icc = reader.ValueOf(icc).value_or("");
  return ReadFormats(reader, format, request.formats, fault) && ReadDpi(reader, dpi, request.dpi, fault) &&
         ReadBleed(reader, bleed, request.bleedMm, fault);
}

constexpr const char* kPdfFileName = "ZEK-LOGO.PDF";
constexpr const char* kSvgFileName = "ZEK-LOGO.SVG";
constexpr const char* kPngFileName = "ZEK-LOGO.PNG";
constexpr const char* kPdfxFileName = "ZEK-LOGO-CMYK.PDF";

// The bytes of a cairo file; a failure names the file.
template <typename Render>
std::string CairoBytes(const char* name, const Render& render) {
  try {
    return render();
  } catch (const FatalError& e) {
    throw FatalError(std::string("Cannot write ") + name + ": " + e.what());
  }
}

// The names of the chosen files, in the order they are written and named.
std::vector<const char*> FileNames(const FileFormats& formats) {
  std::vector<const char*> names;
  if (formats.ps) names.push_back(PostScriptFileName);
  if (formats.eps) names.push_back(EpsFileName);
  if (formats.pdf) names.push_back(kPdfFileName);
  if (formats.svg) names.push_back(kSvgFileName);
  if (formats.png) names.push_back(kPngFileName);
  if (formats.pdfx) names.push_back(kPdfxFileName);
  return names;
}

// Makes the chosen files and puts each in the place of its earlier version; the caller's
// FilesReplacedTogether puts them all back should one fail. Gives the names written.
std::vector<std::string> WriteFiles(const FileFormats& formats, const std::vector<std::string>& postScriptLines,
                                    const CairoDrawing* cairo, const EpsBox& box, const std::string& creationDate,
                                    const std::string& pdfDate, int dpi, const std::string& pdfx) {
  std::string pdf, svg;
  if (formats.pdf) pdf = CairoBytes(kPdfFileName, [&] { return cairo->Pdf(pdfDate); });
  if (formats.svg) svg = CairoBytes(kSvgFileName, [&] { return cairo->Svg(); });
  // The PNG, much the slowest to make, is made on a thread of its own while the other
  // files go to the disk, which is mostly waiting; it starts after the PDF and the SVG,
  // so that cairo draws on one thread at a time.
  std::future<std::string> png;
  if (formats.png)
    png = std::async(std::launch::async, [&] { return CairoBytes(kPngFileName, [&] { return cairo->Png(dpi); }); });
  std::vector<std::string> names;
  for (const char* name : FileNames(formats)) {
    const std::string_view n = name;
    names.push_back(name);
    if (n == PostScriptFileName) {
      WriteTextFile(name, postScriptLines);
      continue;
    }
    if (n == EpsFileName) {
      WriteTextFile(name, EpsFileLines(postScriptLines, box, creationDate));
      continue;
    }
    std::string bytes;
    if (n == kPdfFileName) bytes = std::move(pdf);
    if (n == kSvgFileName) bytes = std::move(svg);
    if (n == kPngFileName) bytes = png.get();
    if (n == kPdfxFileName) bytes = pdfx;
    const std::unique_ptr<FileReplacement> file = FileReplacement::Create(name);
    file->Write(bytes);
    file->Commit();
  }
  return names;
}

// The options as the dialog keeps the same answers, with each limit told on standard error.
LogoOptions LimitedOptionsTold(const LogoRequest& request) {
  const LimitedOptions limited = LimitRequest(request);
  for (const std::string& notice : limited.Notices) std::fprintf(stderr, "zek-logo: %s\n", notice.c_str());
  return limited.Options;
}

// What stops the preview from being written to `path`, found before any file is
// written; "" when nothing does.
std::string PreviewFault(const std::string& path, const std::vector<const char*>& files) {
  for (const char* output : files)
    if (WriteOneFile(path, output)) return std::string("it is ") + output + ", which the run makes";
  return ReplacementFault(path);
}

}  // namespace

int RunMakeCommand(const std::vector<std::string>& args) {
  MakeRequest request;
  std::string fault;
  if (!ParseOptions(args, request, fault)) return CommandLineFault(fault, "zek-logo make --help");
  if (request.help) {
    std::printf("Usage:\n%s\n%s", MakeUsage, MakeHelp);
    return 0;
  }
  std::int64_t epoch = 0;
  const SourceDate sourceDate = ReadSourceDateEpoch(epoch);
  if (sourceDate == SourceDate::Malformed) {
    std::fprintf(stderr, "zek-logo: %s is not a count of seconds since 1970: \"%s\"\n", SourceDateEpochName,
                 std::getenv(SourceDateEpochName));
    return 2;
  }

  if (!request.preview.empty()) {
    const std::string previewFault = PreviewFault(request.preview, FileNames(request.formats));
    if (!previewFault.empty())
      return CommandLineFault("cannot write the preview to " + request.preview + ": " + previewFault,
                              "zek-logo make --help");
  }

  // The print file's profile is read first: a wrong one is a fault of the command line.
  std::optional<OutputProfile> profile;
  if (request.formats.pdfx) {
    Result<OutputProfile> read = OutputProfile::Read(request.icc.empty() ? DefaultOutputProfilePath : request.icc);
    if (!read) return CommandLineFault("--icc: " + read.Message(), "zek-logo make --help");
    profile = std::move(read).Value();
  }

  // The state of a fresh start-up on the graphics screen, with the answers filled in as
  // the dialog fills them; the screen is as blank as the dialog leaves it.
  ProgramState state;
  state.Options = LimitedOptionsTold(request.logo);
  // A logo too small to print is told when the run makes a file for printing; pictures
  // for screens (SVG, PNG) may be as small as they like.
  const FileFormats& chosen = request.formats;
  if (chosen.ps || chosen.eps || chosen.pdf || chosen.pdfx)
    for (const std::string& warning : PrintSizeWarnings(state.Options))
      std::fprintf(stderr, "zek-logo: %s\n", warning.c_str());
  // The one key ends the page completion's wait; it is not F1, which would open the help.
  HeadlessBackend backend(true, {ScriptStep{keys::Enter}});
  Services services(backend);
  services.SetGraphicsMode();
  try {
    const LogoOptions& options = state.Options;
    const FileFormats& formats = request.formats;
    const bool postScriptFiles = formats.ps || formats.eps;
    const EpsBox box = EpsBoundingBox(options.Radius, options.CentreX, options.CentreY);
    // The files of the run and the preview replace their earlier versions together: a
    // failure on the way (a full disk, a missing font) leaves every earlier file as it was.
    FilesReplacedTogether written;
    CheckReplaceable(FileNames(formats));
    // The run of the dialog's "Y" (or Enter, without PostScript files), with the files
    // kept in memory until the drawing is done.
    const PixelBlock cornerBlock = services.Graphics().Save(0, 0, 8, 13);
    PostScriptWriter postScript;
    if (postScriptFiles) {
      services.Colour(PaletteWhite);
      services.PrintLine();
      postScript.WriteProlog();
    }
    std::optional<CairoDrawing> cairo;
    if (formats.pdf || formats.svg || formats.png) cairo.emplace(box);
    std::optional<PrintDrawing> print;
    if (profile) print.emplace(*profile, request.spot);
    DestinationFanOut files{postScriptFiles ? &postScript : nullptr, cairo ? &*cairo : nullptr,
                            print ? &*print : nullptr};
    DrawGenerationPage(options, services, cornerBlock, files.Empty() ? nullptr : &files);
    postScript.WriteLine("showpage");
    const std::string pdfDate = sourceDate == SourceDate::Valid ? IsoDate(epoch) : std::string();
    const std::string pdfx = print ? CairoBytes(kPdfxFileName, [&] {
      return PdfxFile(*print, *profile, {box, request.bleedMm, "ZEK-LOGO", pdfDate});
    }) : std::string();
    const std::vector<std::string> names = WriteFiles(formats, postScript.Lines(), cairo ? &*cairo : nullptr, box,
                                                      services.Date(), pdfDate, request.dpi, pdfx);
    ReportCompletion(services, formats.ps, formats.eps);
    if (!request.preview.empty()) WritePng(request.preview, GraphicsImage(services.Graphics()));
    written.Complete();
    for (const std::string& name : names) std::printf("%s\n", name.c_str());
    if (!request.preview.empty()) std::printf("%s\n", request.preview.c_str());
  } catch (const ProgramEnd&) {
    std::fprintf(stderr, "zek-logo: the run wanted a key that make cannot give\n");
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zek-logo: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace zek
