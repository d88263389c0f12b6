#include "logo/render.h"

#include <optional>

#include "cairo/cairo_drawing.h"
#include "logo/composition.h"
#include "platform/failure.h"
#include "platform/headless_backend.h"
#include "platform/services.h"
#include "platform/source_date.h"
#include "postscript/page_completion.h"
#include "postscript/postscript_writer.h"
#include "printfile/pdfx_file.h"

namespace zek {

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace

std::string_view FileNameOf(FileFormat format) {
  switch (format) {
    case FileFormat::Ps: return "ZEK-LOGO.PS";
    case FileFormat::Eps: return "ZEK-LOGO.EPS";
    case FileFormat::Pdf: return "ZEK-LOGO.PDF";
    case FileFormat::Svg: return "ZEK-LOGO.SVG";
    case FileFormat::Png: return "ZEK-LOGO.PNG";
    case FileFormat::Pdfx: return "ZEK-LOGO-CMYK.PDF";
  }
  return "ZEK-LOGO.PS";
}

std::string_view FormatWordOf(FileFormat format) {
  switch (format) {
    case FileFormat::Ps: return "ps";
    case FileFormat::Eps: return "eps";
    case FileFormat::Pdf: return "pdf";
    case FileFormat::Svg: return "svg";
    case FileFormat::Png: return "png";
    case FileFormat::Pdfx: return "pdfx";
  }
  return "ps";
}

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

// For now the drawing still measures its wording through a console of its own.
Result<std::string> RenderLogo(const LogoOptions& options, FileFormat format, const RenderSettings& settings) {
  try {
    HeadlessBackend backend(false, {});
    Services services(backend);
    const EpsBox box = EpsBoundingBox(options.Radius, options.CentreX, options.CentreY);
    if (format == FileFormat::Ps || format == FileFormat::Eps) {
      PostScriptWriter postScript;
      postScript.WriteProlog();
      DrawLogo(options, services, postScript);
      postScript.WriteLine("showpage");
      if (format == FileFormat::Ps) return Joined(postScript.Lines());
      return Joined(EpsFileLines(postScript.Lines(), box, settings.EpsDate));
    }
    if (format == FileFormat::Pdfx) {
      Result<OutputProfile> profile = OutputProfile::Read(
          settings.OutputProfile.empty() ? DefaultOutputProfilePath : settings.OutputProfile);
      if (!profile) return profile.Failure();
      PrintDrawing print(*profile, settings.SpotColours);
      DrawLogo(options, services, print);
      return PdfxFile(print, *profile, {box, settings.BleedMm, "ZEK-LOGO", settings.PdfDate});
    }
    CairoDrawing drawing(box);
    DrawLogo(options, services, drawing);
    if (format == FileFormat::Pdf) return drawing.Pdf(settings.PdfDate);
    if (format == FileFormat::Svg) return drawing.Svg();
    return drawing.Png(settings.Dpi);
  } catch (const FatalError& e) {
    return Fault{e.what()};
  }
}

Result<RenderedFile> RenderLogo(const LogoRequest& request, FileFormat format, const RenderSettings& settings) {
  LimitedOptions limited = LimitRequest(request);
  Result<std::string> bytes = RenderLogo(limited.Options, format, settings);
  if (!bytes) return bytes.Failure();
  return RenderedFile{std::move(bytes).Value(), std::move(limited.Notices)};
}

Result<RgbaImage> RenderLogoPixels(const LogoOptions& options, int dpi) {
  try {
    HeadlessBackend backend(false, {});
    Services services(backend);
    CairoDrawing drawing(EpsBoundingBox(options.Radius, options.CentreX, options.CentreY));
    DrawLogo(options, services, drawing);
    return drawing.Pixels(dpi);
  } catch (const FatalError& e) {
    return Fault{e.what()};
  }
}

}  // namespace zek
