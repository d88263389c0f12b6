#include "logo/render.h"

#include <exception>
#include <new>

#include "base/failure.h"
#include "base/source_date.h"
#include "cairo/cairo_drawing.h"
#include "logo/composition.h"
#include "logo/eps_box.h"
#include "postscript/eps_file.h"
#include "postscript/postscript_writer.h"
#include "printfile/pdfx_file.h"

namespace zek {

const char* FileNameOf(FileFormat format) {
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

namespace {

// "ZEK logo: " and the wording, and a sentence on what the picture shows.
CairoDrawing::Description DescriptionOf(const LogoOptions& options) {
  const std::string wording(WordingName(options.Language));
  CairoDrawing::Description description;
  description.title = wording.empty() ? "ZEK logo" : "ZEK logo: " + wording;
  description.subject = "The round logo of ZEK" + (wording.empty() ? std::string() : ", " + wording + " along its circle,") +
                        " with the letters ZEK and a two-part emblem, in " +
                        (options.ColourScheme == LogoColours::Colours ? "colours" : "grey levels");
  return description;
}

}  // namespace

Result<std::string> RenderLogo(const LogoOptions& options, FileFormat format, const RenderSettings& settings) {
  try {
    const EpsBox box = EpsBoundingBox(options);
    if (format == FileFormat::Ps || format == FileFormat::Eps) {
      PostScriptWriter postScript;
      postScript.WriteProlog();
      DrawLogo(options, postScript);
      postScript.WriteLine("showpage");
      if (format == FileFormat::Ps) return TextFileBytes(PostScriptFileLines(postScript.Lines(), options.Paper));
      return TextFileBytes(EpsFileLines(postScript.Lines(), box, settings.EpsDate, options.Paper));
    }
    if (format == FileFormat::Pdfx) {
      Result<OutputProfile> profile = OutputProfile::ReadOrDefault(settings.OutputProfile);
      if (!profile) return profile.Failure();
      PrintDrawing print(*profile, settings.SpotColours);
      DrawLogo(options, print);
      return PdfxFile(print, *profile, {box, settings.BleedMm, "ZEK-LOGO", settings.PdfDate});
    }
    if (format == FileFormat::Png) {
      std::string bytes;
      const Result<void> made =
          StreamLogoPng(options, settings, [&bytes](std::string_view piece) { bytes.append(piece); });
      if (!made) return made.Failure();
      return bytes;
    }
    CairoDrawing drawing(box, DescriptionOf(options));
    DrawLogo(options, drawing);
    if (format == FileFormat::Pdf) return drawing.Pdf(settings.PdfDate);
    return drawing.Svg();
  } catch (const FatalError& e) {
    return Fault{e.what()};
  } catch (const std::bad_alloc&) {
    return Fault{"out of memory"};
  }
}

Result<RenderedFile> RenderLogo(const LogoRequest& request, FileFormat format, const RenderSettings& settings) {
  LimitedOptions limited = LimitRequest(request);
  Result<std::string> bytes = RenderLogo(limited.Options, format, settings);
  if (!bytes) return bytes.Failure();
  return RenderedFile{std::move(bytes).Value(), std::move(limited.Notices)};
}

Result<void> StreamLogoPng(const LogoOptions& options, const RenderSettings& settings,
                           const std::function<void(std::string_view)>& write) {
  // What `write` throws passes the rendering's own failures by unchanged.
  struct WriteFailure {
    std::exception_ptr error;
  };
  try {
    CairoDrawing drawing(EpsBoundingBox(options), DescriptionOf(options));
    DrawLogo(options, drawing);
    drawing.StreamPng(settings.Dpi, [&write](std::string_view bytes) {
      try {
        write(bytes);
      } catch (...) {
        throw WriteFailure{std::current_exception()};
      }
    });
    return {};
  } catch (const WriteFailure& failure) {
    std::rethrow_exception(failure.error);
  } catch (const FatalError& e) {
    return Fault{e.what()};
  } catch (const std::bad_alloc&) {
    return Fault{"out of memory"};
  }
}

Result<RgbaImage> RenderLogoPixels(const LogoOptions& options, int dpi) {
  try {
    CairoDrawing drawing(EpsBoundingBox(options));
    DrawLogo(options, drawing);
    return drawing.Pixels(dpi);
  } catch (const FatalError& e) {
    return Fault{e.what()};
  } catch (const std::bad_alloc&) {
    return Fault{"out of memory"};
  }
}

}  // namespace zek
