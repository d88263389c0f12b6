/*
 * Turns a logo's options, or a page that the caller draws, into the bytes of a file or into
 * pixels. For the PostScript formats the page is drawn here into lines and then wrapped as PS or
 * EPS; for the others a job with the canvas and the drawing function goes to a module loaded on
 * demand. RenderFile picks the way for a format, and the calls for one file and for many both go
 * through it. A module that does not load comes back as a failed Result. A logo job's drawing
 * function refers to the caller's options, which must live until the job is done.
 */
#include "logo/render.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/module.h"
#include "base/source_date.h"
#include "cairo/cairo_files.h"
#include "logo/composition.h"
#include "logo/eps_box.h"
#include "logo/fills.h"
#include "png/ico_file.h"
#include "postscript/eps_file.h"
#include "postscript/postscript_writer.h"
#include "printfile/print_file.h"
#include "vector/vector_files.h"

namespace zek {

const char* FileNameOf(FileFormat format) {
  switch (format) {
    case FileFormat::Ps: return "ZEK-LOGO.PS";
    case FileFormat::Eps: return "ZEK-LOGO.EPS";
    case FileFormat::Pdf: return "ZEK-LOGO.PDF";
    case FileFormat::Svg: return "ZEK-LOGO.SVG";
    case FileFormat::Png: return "ZEK-LOGO.PNG";
    case FileFormat::Pdfx: return "ZEK-LOGO-CMYK.PDF";
    case FileFormat::Ico: return "ZEK-LOGO.ICO";
  }
  // Reached only by a value outside the enumeration, as the switch covers all seven formats.
  return "ZEK-LOGO.PS";
}

// Swaps the base by length alone, so each name in the switch above must begin with
// DefaultFileBase. With ZEK-LOGO as that base, "club" gives club.PS for Ps and club-CMYK.PDF for
// Pdfx; the suffix keeps the two PDF files from overwriting each other.
std::string FileNameOf(FileFormat format, std::string_view base) {
  const std::string_view name = FileNameOf(format);
  return std::string(base) + std::string(name.substr(DefaultFileBase.size()));
}

// The same seven words are the choices of the format option in the option table, so a word changed
// here has to change there too.
std::string_view FormatWordOf(FileFormat format) {
  switch (format) {
    case FileFormat::Ps: return "ps";
    case FileFormat::Eps: return "eps";
    case FileFormat::Pdf: return "pdf";
    case FileFormat::Svg: return "svg";
    case FileFormat::Png: return "png";
    case FileFormat::Pdfx: return "pdfx";
    case FileFormat::Ico: return "ico";
  }
  return "ps";
}

// With an epoch given, both dates come from it in UTC, so the same input gives the same dates on
// any machine and in any time zone. Without one, the EPS gets today's local date and PdfDate keeps
// its default.
RenderSettings SettingsOfDate(const std::int64_t* sourceDateEpoch, int dpi) {
  RenderSettings settings;
  settings.Dpi = dpi;
  if (sourceDateEpoch) {
    settings.EpsDate = UtcDate(*sourceDateEpoch);
    settings.PdfDate = IsoDate(*sourceDateEpoch);
  } else {
    settings.EpsDate = LocalDate();
  }
  return settings;
}

namespace {

// What a version shows its parts in, for the files' descriptions.
const char* VersionSaid(LogoColours colours) {
  switch (colours) {
    case LogoColours::BlackWhite: return "grey levels";
    case LogoColours::Black: return "solid black";
    case LogoColours::White: return "solid white, for dark grounds";
    case LogoColours::Reversed: return "colours with white letters, for dark grounds";
    // None has no wording of its own: it leaves the switch and is described as "colours", like
    // Colours.
    case LogoColours::None:
    case LogoColours::Colours: break;
  }
  return "colours";
}

// "ZEK logo: " and the wording, and a sentence on what the picture shows.
RecordedDrawing::Description DescriptionOf(const LogoOptions& options) {
  RecordedDrawing::Description description;
  // The mark has no wording around it, so the language is not looked at on this path.
  if (options.Mark) {
    description.title = "ZEK mark";
    description.subject = std::string("The mark of ZEK, the letters ZEK and a two-part emblem, in ") +
                          VersionSaid(options.ColourScheme);
    return description;
  }
  const std::string wording(WordingName(options.Language));
  description.title = wording.empty() ? "ZEK logo" : "ZEK logo: " + wording;
  // The wording brings its own commas, so the sentence reads right without it: "The round logo of
  // ZEK with the letters ZEK and a two-part emblem, in grey levels".
  description.subject = "The round logo of ZEK" + (wording.empty() ? std::string() : ", " + wording + " along its circle,") +
                        " with the letters ZEK and a two-part emblem, in " + VersionSaid(options.ColourScheme);
  return description;
}

// The modules' entry points, loaded by the first run that needs them.
Result<const VectorFiles*> Vector() { return LoadModuleEntries<VectorFiles>(Module::Vector); }
// Serves both the PNG pictures and the raw pixels; icons need it too, as they are built from PNGs.
Result<const CairoFiles*> Cairo() { return LoadModuleEntries<CairoFiles>(Module::Cairo); }
Result<const PrintFiles*> Print() { return LoadModuleEntries<PrintFiles>(Module::PrintFile); }

// What draws the logo of `options` into the destination it is given.
std::function<void(DrawingDestination&)> DrawingOf(const LogoOptions& options) {
  // The lambda holds a reference, not a copy. The options must outlive each job made from them, so
  // never pass a temporary whose life ends before the job is run.
  return [&options](DrawingDestination& destination) { DrawLogo(options, destination); };
}

// The job of drawing the logo of `options` into a PDF, SVG or PNG, on its canvas and ground.
DrawingFileJob FileJob(const LogoOptions& options, RecordedDrawing::Description description = {}) {
  // The description may be left out, as LogoPixels does, since bare pixels have nowhere to carry a
  // title.
  return {LogoCanvas(options), std::move(description), DrawingOf(options), options.Ground};
}

// Starts from the logo's own canvas and the bleed of the settings, then lets a sticker or a whole
// page replace the box. The sticker is tested first, so it wins when both are set.
Result<std::string> PrintFile(const LogoOptions& options, const RenderSettings& settings) {
  const Result<const PrintFiles*> print = Print();
  if (!print) return print.Failure();
  PrintFileJob job;
  job.Box = LogoCanvas(options);
  job.BleedMm = settings.BleedMm;
  if (settings.Sticker) {
    StickerCut& sticker = job.Sticker;
    sticker.CentreX = options.CentreX;
    sticker.CentreY = options.CentreY;
    sticker.CutRadius = StickerCutRadius(options.Radius);
    // The bleed is in mm and the radii are in cm, hence the division by 10. The ground reaches
    // past the cut by the whole bleed, so that a cut slightly off its line still falls on printed
    // ground.
    sticker.GroundRadius = sticker.CutRadius + StickerBleedMm / 10;
    // The trimmed page is the square around the cut.
    const double points = PointsPerCm, r = sticker.CutRadius;
    // Centre and radius are in cm, the box in points. A centre of 10.5, 14.5 with a cut radius of
    // 5 gives x from 5.5 to 15.5 and y from 9.5 to 19.5, each multiplied by PointsPerCm.
    job.Box = {(sticker.CentreX - r) * points, (sticker.CentreY - r) * points, (sticker.CentreX + r) * points,
               (sticker.CentreY + r) * points};
    // Replaces the bleed taken from the settings above, so that the page's bleed agrees with the
    // ground radius just computed.
    job.BleedMm = StickerBleedMm;
  } else if (settings.WholePage) {
    const PaperDimensions paper = DimensionsOf(options.Paper);
    // Only the box changes to the full paper; the bleed of the settings stays.
    job.Box = {0, 0, static_cast<double>(paper.WidthPoints), static_cast<double>(paper.HeightPoints)};
  }
  job.Draw = DrawingOf(options);
  // A grey of 1 is white. The comparison is exact, so a version whose ink is merely very light
  // does not count as white ink.
  job.WhiteInk = InkGrey(options.ColourScheme) == 1;
  job.SpotColours = settings.SpotColours;
  job.OutputProfile = settings.OutputProfile;
  job.Date = settings.PdfDate;
  return (*print)->Pdfx(job);
}

// The PNG of a job, made whole in memory.
Result<std::string> CollectedPng(const DrawingFileJob& job, const PictureSize& picture) {
  const Result<const CairoFiles*> cairo = Cairo();
  if (!cairo) return cairo.Failure();
  std::string bytes;
  // The module delivers the file in pieces, which are joined in the order they come. The callback
  // itself never reports a failure.
  const Result<void> made = (*cairo)->StreamPng(job, picture, [&bytes](std::string_view piece) -> Result<void> {
    bytes.append(piece);
    return {};
  });
  // What was gathered before a failure is dropped, so a caller never gets half a picture.
  if (!made) return made.Failure();
  return bytes;
}

// The job is kept in a variable because its box is needed a second time, to work out the picture's
// size in pixels.
Result<std::string> PngBytes(const LogoOptions& options, const RenderSettings& settings) {
  const DrawingFileJob job = FileJob(options, DescriptionOf(options));
  return CollectedPng(job, PictureOf(job.Box, settings.Dpi, settings.Pixels));
}

// Decides both whether the page is drawn as PostScript and whether RenderFile reads those lines.
// The two must agree: a format counted only by the second would be written from an empty drawing.
bool IsPostScript(FileFormat format) { return format == FileFormat::Ps || format == FileFormat::Eps; }

// The lines of the page that both PostScript files draw; none unless `needed`.
Result<std::vector<std::string>> PostScriptDrawing(const LogoOptions& options, bool needed) {
  // An empty success, not a failure: RenderFile does not look at it for the other formats.
  if (!needed) return std::vector<std::string>();
  try {
    // The order is fixed: the prolog comes before the drawing that relies on it, and showpage,
    // which puts out the page, comes last. Paper, bounding box and date are left out because they
    // differ between PS and EPS and are added when each file is wrapped.
    PostScriptWriter postScript;
    postScript.WriteProlog();
    DrawLogo(options, postScript);
    postScript.WriteLine("showpage");
    return postScript.Lines();
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes an ordinary failure, so that one drawing too large does not
    // end the program with an exception.
    return Fault{"out of memory"};
  }
}

// One file from the page drawn for the PostScript files, when it is one of them.
Result<std::string> RenderFile(const LogoOptions& options, FileFormat format, const RenderSettings& settings,
                               const Result<std::vector<std::string>>& postScript) {
  try {
    if (IsPostScript(format)) {
      // A failed drawing is reported for the PS and for the EPS alike, as both are made from it.
      if (!postScript) return postScript.Failure();
      if (format == FileFormat::Ps) return TextFileBytes(PostScriptFileLines(*postScript, options.Paper));
      return TextFileBytes(EpsFileLines(*postScript, EpsBoundingBox(options), settings.EpsDate, options.Paper));
    }
    if (format == FileFormat::Pdfx) return PrintFile(options, settings);
    if (format == FileFormat::Png) return PngBytes(options, settings);
    if (format == FileFormat::Ico) return IconFile(options, settings, IconSizes);
    // The vector module is loaded only once the other formats are ruled out, so its absence does
    // not hinder them.
    const Result<const VectorFiles*> vector = Vector();
    if (!vector) return vector.Failure();
    const DrawingFileJob job = FileJob(options, DescriptionOf(options));
    if (format == FileFormat::Pdf) return (*vector)->Pdf(job, settings.PdfDate);
    // Whatever has not been picked out above ends here as SVG. A new format needs its own branch
    // before this point.
    return (*vector)->Svg(job);
  } catch (const std::bad_alloc&) {
    return Fault{"out of memory"};
  }
}

// The logo's picture as its pixels, at `dpi` or, when given, at the size in `pixels`.
Result<RgbaImage> LogoPixels(const LogoOptions& options, int dpi, PngPixels pixels) {
  const Result<const CairoFiles*> cairo = Cairo();
  if (!cairo) return cairo.Failure();
  const DrawingFileJob job = FileJob(options);
  return (*cairo)->Pixels(job, PictureOf(job.Box, dpi, pixels));
}

}  // namespace

// Asks for one PNG per size, in the order given, and stops at the first that fails, since the icon
// is made from the full set. The pictures come from a callback, so the same assembly serves
// drawings other than the logo.
Result<std::string> IconFileOf(std::span<const int> sizes, const std::function<Result<std::string>(int)>& picture) {
  std::vector<IconPicture> pictures;
  for (const int size : sizes) {
    Result<std::string> png = picture(size);
    if (!png) return png.Failure();
    pictures.push_back({size, std::move(png).Value()});
  }
  std::optional<std::string> icon = IcoFile(pictures);
  // IcoFile gives nothing when it cannot build the file; here that turns into a message for the
  // user.
  if (!icon) return Fault{"the icon's pictures do not fit in an icon file"};
  return std::move(*icon);
}

// An icon shows the mark whatever the options say, so the flag is set on a copy. The settings come
// by value because the lambda rewrites their size for each picture: a size of 32 asks for 32 by 32
// pixels, and a size that the caller had set is ignored.
Result<std::string> IconFile(const LogoOptions& options, RenderSettings settings, std::span<const int> sizes) {
  LogoOptions mark = options;
  mark.Mark = true;
  return IconFileOf(sizes, [&mark, &settings](int size) {
    settings.Pixels = {size, size};
    return PngBytes(mark, settings);
  });
}

// Finds out by loading the module that the format would use, without drawing anything. The
// branches must follow the choices in RenderFile, or a format could be offered and then fail. PNG
// and ICO fall through to cairo at the end.
Result<void> FormatAvailable(FileFormat format) {
  if (IsPostScript(format)) return {};
  // The print file's module sets its letters itself, without cairo's.
  if (format == FileFormat::Pdfx) {
    if (const Result<const PrintFiles*> print = Print(); !print) return print.Failure();
    return {};
  }
  if (format == FileFormat::Pdf || format == FileFormat::Svg) {
    if (const Result<const VectorFiles*> vector = Vector(); !vector) return vector.Failure();
    return {};
  }
  if (const Result<const CairoFiles*> cairo = Cairo(); !cairo) return cairo.Failure();
  return {};
}

// Needs the print module even for a mere check, so a failure can mean either that the module did
// not load or that the profile was refused.
Result<void> CheckPrintProfile(const std::string& path) {
  const Result<const PrintFiles*> print = Print();
  if (!print) return print.Failure();
  return (*print)->CheckProfile(path);
}

// The PostScript page is drawn only if this format uses it; otherwise an empty list is passed
// along.
Result<std::string> RenderLogo(const LogoOptions& options, FileFormat format, const RenderSettings& settings) {
  return RenderFile(options, format, settings, PostScriptDrawing(options, IsPostScript(format)));
}

// Draws the PostScript page once for however many files need it: for ps, eps and pdf there is one
// PostScript drawing, shared by the first two. The results match the formats by position, and one
// that fails does not stop those after it.
std::vector<Result<std::string>> RenderLogoFiles(const LogoOptions& options, std::span<const FileFormat> formats,
                                                 const RenderSettings& settings) {
  const Result<std::vector<std::string>> postScript =
      PostScriptDrawing(options, std::any_of(formats.begin(), formats.end(), IsPostScript));
  std::vector<Result<std::string>> files;
  files.reserve(formats.size());
  for (const FileFormat format : formats) files.push_back(RenderFile(options, format, settings, postScript));
  return files;
}

// The request is brought within its limits before drawing, and the notices of what was changed go
// back with the bytes. On a failure only the failure is returned, without the notices.
Result<RenderedFile> RenderLogo(const LogoRequest& request, FileFormat format, const RenderSettings& settings) {
  LimitedOptions limited = LimitRequest(request);
  Result<std::string> bytes = RenderLogo(limited.Options, format, settings);
  if (!bytes) return bytes.Failure();
  return RenderedFile{std::move(bytes).Value(), std::move(limited.Notices)};
}

// Hands the caller's function straight to the module instead of gathering the file here as
// CollectedPng does, so a large picture need not be held whole by this code.
Result<void> StreamLogoPng(const LogoOptions& options, const RenderSettings& settings,
                           const std::function<Result<void>(std::string_view)>& write) {
  const Result<const CairoFiles*> cairo = Cairo();
  if (!cairo) return cairo.Failure();
  const DrawingFileJob job = FileJob(options, DescriptionOf(options));
  return (*cairo)->StreamPng(job, PictureOf(job.Box, settings.Dpi, settings.Pixels), write);
}

// The drawing comes from the caller, so no logo options are involved. Of the settings only PdfDate
// is used; resolution and pixels have no effect here.
Result<std::string> RenderPagePdf(const CanvasBox& page, const std::function<void(DrawingDestination&)>& draw,
                                  const std::string& title, const RenderSettings& settings) {
  const Result<const VectorFiles*> vector = Vector();
  if (!vector) return vector.Failure();
  return (*vector)->Pdf({page, {title, {}}, draw}, settings.PdfDate);
}

// Unlike PrintFile, this takes the box as given: the sticker and whole-page settings are not read,
// and the ink flag keeps its default. It also passes on a title and a second drawing, for the
// back.
Result<std::string> RenderPagePrintFile(const CanvasBox& page, const std::function<void(DrawingDestination&)>& draw,
                                        const std::function<void(DrawingDestination&)>& back,
                                        const std::string& title, const RenderSettings& settings) {
  const Result<const PrintFiles*> print = Print();
  if (!print) return print.Failure();
  PrintFileJob job;
  job.Box = page;
  job.Draw = draw;
  job.Back = back;
  job.BleedMm = settings.BleedMm;
  job.SpotColours = settings.SpotColours;
  job.OutputProfile = settings.OutputProfile;
  job.Title = title;
  job.Date = settings.PdfDate;
  return (*print)->Pdfx(job);
}

Result<std::string> RenderPagePng(const CanvasBox& page, const std::function<void(DrawingDestination&)>& draw,
                                  LogoGround ground, PngPixels pixels, const std::string& title) {
  // The default resolution fills the place that PictureOf expects; a size given in pixels takes
  // precedence over it.
  return CollectedPng({page, {title, {}}, draw, ground}, PictureOf(page, DefaultDpi, pixels));
}

Result<PrintInks> PrintInksOf(const std::string& path, double red, double green, double blue) {
  const Result<const PrintFiles*> print = Print();
  if (!print) return print.Failure();
  return (*print)->Inks(path, red, green, blue);
}

// The empty pixel size leaves the choice to the resolution; the overload below does the reverse
// and passes the default resolution beside its pixel size.
Result<RgbaImage> RenderLogoPixels(const LogoOptions& options, int dpi) { return LogoPixels(options, dpi, {}); }

Result<RgbaImage> RenderLogoPixels(const LogoOptions& options, PngPixels pixels) {
  return LogoPixels(options, DefaultDpi, pixels);
}

}  // namespace zek
