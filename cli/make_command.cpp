#include "cli/make_command.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/file_choice.h"
#include "logofiles/logo_files.h"
#include "cli/option_reader.h"
#include "base/failure.h"
#include "base/ignoring_case.h"
#include "base/result.h"
#include "base/source_date.h"
#include "cli/screen_picture.h"
#include "console/headless_backend.h"
#include "console/services.h"
#include "files/file_replacement.h"
#include "logo/option_rules.h"
#include "logo/option_table.h"
#include "logo/print_size.h"
#include "logo/render.h"
#include "printfile/pdfx_file.h"

namespace zek {

const char* const MakeUsage =
    "  zek-logo make [--language=1|2] [--colours=bw|colour|black|white|reversed]\n"
    "                [--mark] [--radius=CM] [--x=CM] [--y=CM] [--format=LIST]\n"
    "                [--dpi=N | --pixels=N|WxH] [--background=COLOUR] [--name=BASE]\n"
    "                [--paper=a4|letter] [--bleed=MM] [--spot] [--icc=FILE]\n"
    "                [--whole-page]\n"
    "                [--output-dir=DIR] [--preview=FILE.png] [--no-files]\n";

// The options' lines, but for those of the files, which the interactive program shares.
const char* const kHelpBefore =
    "make writes the logo's files without questions, screen or keys, from its\n"
    "options, which are the answers of the interactive program:\n"
    "  --language=1|2       1 or en, KORVALD UNIVERSITY OF FELLAND SCIENCES (the\n"
    "                       default); 2 or nb, KORVALDS FELLANDSUNIVERSITET\n"
    "  --colours=VERSION    bw, black/white (grey levels) for a laser printer;\n"
    "                       colour, colours (the default); black, one solid\n"
    "                       black ink; white, the same in white, for dark\n"
    "                       grounds; reversed, colours with white letters, for\n"
    "                       dark grounds; also --colors and color\n"
    "  --mark               the mark alone: the monogram and the emblem without\n"
    "                       the wording and the dots, for icons and small places\n"
    "  --radius=CM          the radius, 0.1 to 10 cm (5)\n"
    "  --x=CM, --y=CM       the centre, from the left and from the top page edge,\n"
    "                       so that the logo stays on the 21 x 29 cm page (10.5\n"
    "                       and 14.5)\n"
    "  --paper=a4|letter    the PostScript file's paper: the centre is measured\n"
    "                       from its top and kept on it, and the files name its\n"
    "                       size (by default the original 21 x 29 cm page)\n"
    "  --preview=FILE.png   also the preview as a 640 x 480 PNG: the graphics\n"
    "                       screen as the run leaves it, the page with the logo\n"
    "                       and its report; never ZEK-LOGO.PS or ZEK-LOGO.EPS\n";

const char* const kHelpAfter =
    "  --pixels=N|WxH       the PNG's size instead of --dpi: N x N pixels, or W x H\n"
    "                       with the logo centred and as large as fits, each 16\n"
    "                       to 8192 (a card 1200x630, a banner 1500x500)\n"
    "  --background=COLOUR  the ground of the PDF, SVG, PNG and icon: transparent\n"
    "                       (the default), a colour's name (white, black, navy\n"
    "                       ...), #RRGGBB or #RGB\n"
    "  --name=BASE          the files' names: BASE.PS, BASE.EPS, ..., BASE-CMYK.PDF\n"
    "                       instead of ZEK-LOGO.PS and so on\n"
    "  --bleed=MM           the print file's bleed around its box, 0 to 25 mm (0)\n"
    "  --spot               the print file's emblem in the spot colours ZEK Dark\n"
    "                       Green and ZEK Dark Red\n"
    "  --icc=FILE           the print shop's CMYK profile for the print file (by\n"
    "                       default Ghostscript's)\n"
    "  --whole-page         the print file as a whole page of the paper, with the\n"
    "                       logo where the centre puts it (for a sign or a poster)\n"
    "  --no-files           write no file of the logo\n"
    "  -h, --help           this text\n"
    "A value follows its option after \"=\" or as the next word (--radius 5); words\n"
    "such as bw may be written in any case. A flag such as --mark may be given\n"
    "yes or no (also 1 or 0, true or false, on or off: --mark=no). Values out of\n"
    "range are limited as the questions limit them, and each limit is told on\n"
    "standard error. The names of the files written go to standard output. A bad\n"
    "option ends with status 2 before any file is touched; a file that cannot be\n"
    "written, status 1.\n"
    "\n"
    "PDF, SVG and PNG show the logo on a square canvas, its diameter and a margin\n"
    "of 1 mm on each side (the mark's canvas is fitted to the mark): the PDF\n"
    "embeds the wording's font, the SVG has its letters as outlines, and the PNG\n"
    "is N x N pixels at any --dpi. The print file is a PDF/X-1a for print shops:\n"
    "CMYK with the black and greys in black ink alone, the white of the white and\n"
    "reversed logos in the spot colour White, the letters as outlines, the\n"
    "profile embedded. A logo too small to print well is told on standard error,\n"
    "and so is a white or reversed logo on the PostScript page, which white paper\n"
    "does not show.\n"
    "Should one file of a run fail (a full disk), every earlier file stays as it\n"
    "was.\n";

const std::string MakeHelp = std::string(kHelpBefore) + FileChoiceHelp + kHelpAfter;

namespace {

// The options of one run as given, before the dialog's limits.
struct MakeRequest {
  LogoRequest logo;
  std::string preview;
  FileChoice files;
  double bleedMm = 0;
  bool spot = false;
  bool wholePage = false;
  std::string icc;
  PngPixels pixels;
  bool help = false;
  bool paperGiven = false, bleedGiven = false, backgroundGiven = false;
};

// Reads the options, or says what is wrong with them: each value first, then the options
// together.
Result<MakeRequest> ParseOptions(const std::vector<std::string>& args) {
  using enum OptionId;
  MakeRequest request;
  OptionReader reader(UsedByMake);
  if (Result<void> parsed = reader.Parse(args); !parsed) return parsed.Failure();
  if (reader.On(Help)) {
    request.help = true;
    return request;
  }
  LogoRequest& logo = request.logo;
  for (const Result<void>& read :
       {ReadInto(reader, Language, ReadLanguage, logo.Language), ReadInto(reader, Colours, ReadColours, logo.Colours),
        ReadInto(reader, Radius, ReadCentimetres, logo.Radius), ReadInto(reader, X, ReadCentimetres, logo.X),
        ReadInto(reader, Y, ReadCentimetres, logo.YFromTop), ReadInto(reader, Background, ReadGround, logo.Ground),
        ReadInto(reader, Pixels, ReadPixels, request.pixels)})
    if (!read) return read.Failure();
  Result<FileChoice> choice = ReadFileChoice(reader);
  if (!choice) return choice.Failure();
  request.files = std::move(choice).Value();
  for (const Result<void>& read :
       {ReadInto(reader, Name, ReadFileBase, request.files.Base), ReadInto(reader, Bleed, ReadBleed, request.bleedMm),
        ReadInto(reader, Paper, ReadPaper, logo.Paper)})
    if (!read) return read.Failure();
  const std::vector<OptionClash> clashes = OptionClashes(
      [&reader](OptionId option) { return OptionOf(option).Kind == OptionKind::Flag ? reader.On(option) : reader.Given(option); },
      logo, NameStyle::CommandLine);
  if (!clashes.empty()) return Refused(clashes.front().Reason, FaultKind::Conflict);
  logo.Mark = reader.On(Mark);
  request.preview = reader.ValueOf(Preview).value_or("");
  if (reader.On(NoFiles)) request.files.Formats.clear();
  request.spot = reader.On(Spot);
  request.wholePage = reader.On(WholePage);
  request.icc = reader.ValueOf(Icc).value_or("");
  request.paperGiven = reader.Given(Paper);
  request.bleedGiven = reader.Given(Bleed);
  request.backgroundGiven = reader.Given(Background);
  return request;
}

// One line for each option given that cannot change any file the run writes: the print
// file's options without the print file, spot inks for a version without the emblem's
// colours, a paper without a PostScript file or a whole-page print file, the PNG's size
// without the PNG, a ground without a file that has one. The run goes on; the line says
// why the option made no difference.
void TellOptionsWithoutEffect(const MakeRequest& request) {
  const auto note = [](const std::string& line) { std::fprintf(stderr, "zek-logo: note: %s\n", line.c_str()); };
  const bool printFile = request.files.Has(FileFormat::Pdfx);
  using enum OptionId;
  const std::string onlyPrintFile =
      " changes only the print file (" + Dashed(Format) + "=pdfx), which this run does not write";
  if (!printFile) {
    if (request.spot) note(Dashed(Spot) + onlyPrintFile);
    if (request.bleedGiven) note(Dashed(Bleed) + onlyPrintFile);
    if (!request.icc.empty()) note(Dashed(Icc) + onlyPrintFile);
    if (request.wholePage) note(Dashed(WholePage) + onlyPrintFile);
  } else if (request.spot && request.logo.Colours != LogoColours::Colours &&
             request.logo.Colours != LogoColours::Reversed) {
    note(Dashed(Spot) + " has no colours to print in spot inks with " + Dashed(OptionId::Colours) + "=" +
         std::string(ColoursWordOf(request.logo.Colours)));
  }
  if (request.paperGiven && !request.files.Has(FileFormat::Ps) && !request.files.Has(FileFormat::Eps) &&
      !(printFile && request.wholePage))
    note(Dashed(Paper) +
         " changes only the PostScript files (ps, eps) and a whole-page print file, which this run does not write");
  if (request.pixels.Given() && !request.files.Has(FileFormat::Png))
    note(Dashed(Pixels) + " changes only the PNG (" + Dashed(Format) + "=png), which this run does not write");
  const bool grounded = request.files.Has(FileFormat::Pdf) || request.files.Has(FileFormat::Svg) ||
                        request.files.Has(FileFormat::Png) || request.files.Has(FileFormat::Ico);
  if (request.backgroundGiven && !grounded)
    note(Dashed(Background) + " changes only the PDF, SVG, PNG and icon, which this run does not write");
}

// The options as the dialog keeps the same answers, with each limit told on standard error.
LogoOptions LimitedOptionsTold(const LogoRequest& request) {
  const LimitedOptions limited = LimitRequest(request);
  for (const std::string& notice : limited.Notices) std::fprintf(stderr, "zek-logo: %s\n", notice.c_str());
  return limited.Options;
}

// What stops the preview from being written to `path`, found before any file is written,
// refused as a value of --preview:
// it may not be either PostScript file, whether the run writes them or not, in the
// current folder or that of the files, under any name that is theirs in any letter case,
// through a link or a hard link, nor any file of the run.
Result<void> PreviewFault(const std::string& path, const FileChoice& files) {
  const auto namedAs = [&files](const std::string& name, FileFormat format) {
    const std::string file = std::filesystem::path(name).filename().string();
    return EqualIgnoringCase(file, FileNameOf(format)) || EqualIgnoringCase(file, FileNameOf(format, files.Base));
  };
  for (const FileFormat format : {FileFormat::Ps, FileFormat::Eps})
    if (namedAs(path, format) || namedAs(FileBehindName(path), format) || WriteOneFile(path, files.PathOf(format)) ||
        WriteOneFile(path, FileNameOf(format)))
      return Fault{std::string("it is ") + FileNameOf(format) +
                   (files.Has(format) ? ", which the run makes" : ", a PostScript file of the logo")};
  for (const FileFormat format : files.Formats)
    if (WriteOneFile(path, files.PathOf(format)))
      return Fault{"it is " + FileNameOf(format, files.Base) + ", which the run makes"};
  return ReplacementFault(path);
}

Result<void> CheckPreview(const std::string& path, const FileChoice& files) {
  if (const Result<void> writable = PreviewFault(path, files); !writable)
    return Refused("cannot write the preview to " + path + ": " + writable.Message());
  return {};
}


// The preview: the graphics screen as the dialog's run of the same answers leaves it,
// with the page, the logo and the run's report, written as a picture to `path`. The
// report is printed by the console, which needs a back end of its own.
Result<void> WritePreview(const std::string& path, const LogoOptions& options, const std::vector<FileFormat>& formats,
                          const InteractiveProgram& program) {
  HeadlessBackend backend(true, {});
  Services services(backend);
  try {
    program.ShowFinishedRun(services, options, formats);
  } catch (const std::bad_alloc&) {
    return Fault{"Cannot write " + path + ": out of memory"};
  }
  return WritePng(path, GraphicsImage(services.Graphics()));
}

// Makes the run's files and the preview; they replace their earlier versions together,
// so that a failure on the way (a full disk, a missing font) leaves every earlier file as
// it was. Gives the names written.
Result<std::vector<std::string>> MakeFiles(const MakeRequest& request, const LogoOptions& options,
                                           const RenderSettings& settings, const InteractiveProgram& program) {
  std::vector<std::string> names = request.files.Paths();
  if (Result<void> checked = CheckChosenFiles(request.files); !checked) return checked.Failure();
  FilesReplacedTogether written;
  if (Result<void> made = WriteChosenFiles(options, request.files, settings); !made) return made.Failure();
  if (!request.preview.empty()) {
    if (Result<void> preview = WritePreview(request.preview, options, request.files.Formats, program); !preview)
      return preview.Failure();
    names.push_back(request.preview);
  }
  if (Result<void> complete = written.Complete(); !complete) return complete.Failure();
  return names;
}

}  // namespace

bool AreMakeOptions(const std::vector<std::string>& args) { return ParseOptions(args).Ok(); }

Result<void> ReadMakeOptions(const std::vector<std::string>& args) {
  if (const Result<MakeRequest> request = ParseOptions(args); !request) return request.Failure();
  return {};
}

Result<RenderSettings> FileSettings(int dpi) {
  std::int64_t epoch = 0;
  switch (ReadSourceDateEpoch(epoch)) {
    case SourceDate::Valid: return SettingsOfDate(&epoch, dpi);
    case SourceDate::Unset: return SettingsOfDate(nullptr, dpi);
    case SourceDate::Malformed: break;
  }
  return MalformedSourceDate();
}

int RunMakeCommand(const std::vector<std::string>& args, const InteractiveProgram& program) {
  const Result<MakeRequest> request = ParseOptions(args);
  const std::string help = "zek-logo make " + Dashed(OptionId::Help);
  if (!request) return FaultStatus(request.Failure(), help);
  if (request->help) {
    std::printf("Usage:\n%s\n%s", MakeUsage, MakeHelp.c_str());
    return FlushStandardOutput("");
  }
  Result<RenderSettings> settings = FileSettings(request->files.Dpi);
  if (!settings) return FaultStatus(settings.Failure());
  TellOptionsWithoutEffect(*request);
  settings->BleedMm = request->bleedMm;
  settings->SpotColours = request->spot;
  settings->WholePage = request->wholePage;
  settings->OutputProfile = request->icc;
  settings->Pixels = request->pixels;
  // What makes the files is loaded first, and the print file's profile checked: a wrong
  // one is a fault of the command line.
  for (const FileFormat format : request->files.Formats)
    if (const Result<void> available = FormatAvailable(format); !available) return FaultStatus(available.Failure());
  if (request->files.Has(FileFormat::Pdfx))
    if (const Result<void> profile = CheckProfileOption(request->icc); !profile)
      return FaultStatus(profile.Failure(), help);
  if (!request->preview.empty()) {
    if (const Result<void> preview = CheckPreview(request->preview, request->files); !preview)
      return FaultStatus(preview.Failure(), help);
  }
  const LogoOptions options = LimitedOptionsTold(request->logo);
  // The PostScript page is printed on paper, which is white: a white version's letters do
  // not show there, as they do not on a white ground, but the page is still written.
  if (request->files.Has(FileFormat::Ps) && !CheckGround(options.ColourScheme, LogoGround{true, 255, 255, 255}))
    std::fprintf(stderr, "zek-logo: %s %s on white paper: the %s logo is for dark grounds\n",
                 FileNameOf(FileFormat::Ps, request->files.Base).c_str(),
                 options.ColourScheme == LogoColours::White ? "prints blank" : "shows only the emblem",
                 std::string(ColoursWordOf(options.ColourScheme)).c_str());
  // A logo too small to print is told when the run makes a file for printing; pictures
  // for screens (SVG, PNG, the icon) may be as small as they like.
  if (std::any_of(request->files.Formats.begin(), request->files.Formats.end(), [](FileFormat f) {
        return f != FileFormat::Svg && f != FileFormat::Png && f != FileFormat::Ico;
      }))
    for (const std::string& warning : PrintSizeWarnings(options))
      std::fprintf(stderr, "zek-logo: %s\n", warning.c_str());
  const Result<std::vector<std::string>> names = MakeFiles(*request, options, *settings, program);
  if (!names) return FaultStatus(names.Failure());
  for (const std::string& name : *names) std::printf("%s\n", name.c_str());
  return FlushStandardOutput(request->files.Formats.empty() && request->preview.empty() ? "" : "the files are written");
}

}  // namespace zek
