#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "base/rgba_image.h"
#include "logo/logo_options.h"
#include "logo/option_rules.h"
#include "printfile/print_file.h"

namespace zek {

// The logo's files, rendered in memory from the options alone: no console, screen or
// file is touched, and nothing is shared between calls but the fonts, which are loaded
// once and may be used by several threads at once. So any number of threads may render
// at the same time. The PostScript files are made here; the others by the modules that
// the first call for them loads (base/module.h): the PDF and the SVG by the vector module,
// the PNG by the cairo module, the print file by the print file's, and a module that cannot be loaded is the
// reason that the file cannot be made.

// Pdfx is the print shop's CMYK file; Ico the mark as an icon of several sizes.
enum class FileFormat { Ps, Eps, Pdf, Svg, Png, Pdfx, Ico };

// In the order that a run writes and names them.
inline constexpr std::array<FileFormat, 7> AllFileFormats = {FileFormat::Ps,  FileFormat::Eps,  FileFormat::Pdf,
                                                             FileFormat::Svg, FileFormat::Png,  FileFormat::Pdfx,
                                                             FileFormat::Ico};

// "ZEK-LOGO.PS", "ZEK-LOGO.EPS", "ZEK-LOGO.PDF", "ZEK-LOGO.SVG", "ZEK-LOGO.PNG",
// "ZEK-LOGO-CMYK.PDF", "ZEK-LOGO.ICO".
const char* FileNameOf(FileFormat format);
// The same with another base of the name in place of "ZEK-LOGO": "BASE.PS", "BASE-CMYK.PDF".
std::string FileNameOf(FileFormat format, std::string_view base);
// "ps", "eps", "pdf", "svg", "png", "pdfx", "ico": the word that --format takes.
std::string_view FormatWordOf(FileFormat format);

// The sizes in pixels of the icon's pictures, each the mark N x N.
inline constexpr std::array<int, 4> IconSizes = {16, 32, 48, 256};


// What a file depends on besides the options.
struct RenderSettings {
  int Dpi = DefaultDpi;  // the PNG's
  PngPixels Pixels;      // the PNG's size, when chosen instead of the resolution
  std::string EpsDate;   // the EPS file's %%CreationDate, mm-dd-yyyy
  std::string PdfDate;   // the PDF's creation date in ISO 8601; empty: the moment it is made
  // The print file's: its bleed in mm, the emblem in spot colours, and the path of the
  // press's ICC profile (empty: DefaultOutputProfilePath).
  double BleedMm = 0;
  bool SpotColours = false;
  std::string OutputProfile;
  // The print file as a whole page of the paper (the options' Paper, or the original
  // page) with the logo where its centre puts it, rather than the logo's own box.
  bool WholePage = false;
  // The print file as a round sticker's: a white disc under the logo, the cut on the
  // circle of StickerCutRadius as a CutContour line, and StickerBleedMm of bleed beyond
  // the cut (in place of BleedMm and WholePage).
  bool Sticker = false;
};

// Sticker printers cut within a millimetre or two of the line: nothing that must not be cut
// lies within StickerSafeZoneMm inside it.
inline constexpr double StickerSafeZoneMm = 3, StickerBleedMm = 2;
// The sticker's cut line, in cm from the logo's centre: StickerSafeZoneMm beyond the
// wording, whose letters reach up to 2 % of the radius outside the logo's circle.
constexpr double StickerCutRadius(double radius) { return radius * 1.02 + StickerSafeZoneMm / 10; }

// The settings' dates for SOURCE_DATE_EPOCH's count of seconds (the day in UTC, and that
// moment), or, when it is not set, for today in the local time zone.
RenderSettings SettingsOfDate(const std::int64_t* sourceDateEpoch, int dpi = DefaultDpi);

// One file's bytes, byte for byte what `zek-logo make` writes for the same options and
// settings. A file that cannot be made (no font, a picture too large) gives the reason.
Result<std::string> RenderLogo(const LogoOptions& options, FileFormat format, const RenderSettings& settings);

// An icon file of the mark at each of `sizes` (the icon format's are IconSizes), whatever
// the options' choice of the logo or the mark.
Result<std::string> IconFile(const LogoOptions& options, RenderSettings settings, std::span<const int> sizes);
// An icon file of the PNGs that `picture` makes, one for each of `sizes` (in pixels).
Result<std::string> IconFileOf(std::span<const int> sizes, const std::function<Result<std::string>(int)>& picture);

// The files of `formats`, in their order, each as RenderLogo gives it; the page is drawn
// once for both PostScript files.
std::vector<Result<std::string>> RenderLogoFiles(const LogoOptions& options, std::span<const FileFormat> formats,
                                                 const RenderSettings& settings);

// The same from the options as given, limited first as `make` limits them.
struct RenderedFile {
  std::string Bytes;
  std::vector<std::string> Notices;  // of the values limited, as LimitRequest gives them
};
Result<RenderedFile> RenderLogo(const LogoRequest& request, FileFormat format, const RenderSettings& settings);

// The PNG, byte for byte RenderLogo's, handed to `write` piece by piece as it is made
// (always on the calling thread), so that it is never held whole. A PNG that cannot be
// made gives the reason; a fault of `write` stops the rendering and is given as it is.
Result<void> StreamLogoPng(const LogoOptions& options, const RenderSettings& settings,
                           const std::function<Result<void>(std::string_view)>& write);

// Whether the modules that make files of `format` can be loaded, and if not why.
Result<void> FormatAvailable(FileFormat format);

// Whether the print file can be made with the press's profile in `path` (empty: the
// default one), and if not why: `make` asks before it touches any file.
Result<void> CheckPrintProfile(const std::string& path);

// A page of `page` (points from the lower-left page corner) drawn by `draw`, as a PDF
// made as the logo's PDF is, with `title`: for sheets that show the logo among other
// things, each drawn with DrawLogo into the same destination.
Result<std::string> RenderPagePdf(const CanvasBox& page, const std::function<void(DrawingDestination&)>& draw,
                                  const std::string& title, const RenderSettings& settings);

// A print file of `page` (points from the lower-left page corner, its trim box) drawn by
// `draw`, and a second page as large drawn by `back` when it is given, made as the logo's
// print file is with the settings' bleed, profile and date: for print work that shows the
// logo among other things (a business card).
Result<std::string> RenderPagePrintFile(const CanvasBox& page, const std::function<void(DrawingDestination&)>& draw,
                                        const std::function<void(DrawingDestination&)>& back,
                                        const std::string& title, const RenderSettings& settings);

// A picture of `page` (points from the lower-left page corner) drawn by `draw` on `ground`,
// as a PNG of `pixels` made as the logo's PNG is: for pictures that place the logo on a
// ground of their own (a post, a video meeting's background).
Result<std::string> RenderPagePng(const CanvasBox& page, const std::function<void(DrawingDestination&)>& draw,
                                  LogoGround ground, PngPixels pixels, const std::string& title);

// What the print file's profile (`path`, empty: the default one) makes of an sRGB colour
// (components 0 to 1), and the profile's name.
Result<PrintInks> PrintInksOf(const std::string& path, double red, double green, double blue);

// The PNG's picture as its pixels, for the window's icon; or at the PNG's size in pixels,
// the drawing scaled to fit it, for icons composed of it.
Result<RgbaImage> RenderLogoPixels(const LogoOptions& options, int dpi);
Result<RgbaImage> RenderLogoPixels(const LogoOptions& options, PngPixels pixels);

}  // namespace zek
