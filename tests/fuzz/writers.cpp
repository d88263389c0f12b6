// The writers' round trip: any option set that the option reader takes (the query's form
// of make's options, read by ReadLogoQuery and limited as make limits them) gives files
// that their readers take. The PostScript files pass a syntax check of their own (comments,
// strings, hex strings, procedures, arrays and dictionaries each closed, in order); the
// SVG is well-formed XML with an <svg> root (expat); each PDF's cross-reference table
// points every object in use at "N G obj"; the PNG decodes (libpng) at the size asked for;
// the icon's directory lies in the file and each of its pictures decodes at its size; the
// print file also as a whole page and as a sticker. And the query that the page writes for
// the options reads back as the same options.
// Resolutions are held low (at most kMaxDpi, pixels at most kMaxPixels) so that each input
// takes milliseconds; the sizes are not what is fuzzed.
#include <expat.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "logo/option_rules.h"
#include "logo/render.h"
#include "serve/query.h"
#include "tests/fuzz/fuzz_check.h"

namespace zek {
namespace {

constexpr int kMaxDpi = 40;
constexpr long kMaxPixels = 320 * 320;

// What is wrong with the PostScript's syntax, or "".
std::string PostScriptFault(std::string_view ps) {
  std::string open;  // the brackets not yet closed: { [ and d for <<
  for (size_t i = 0; i < ps.size(); ++i) {
    const char c = ps[i];
    if (c == '%') {
      while (i < ps.size() && ps[i] != '\n' && ps[i] != '\r') ++i;
    } else if (c == '(') {
      int depth = 1;
      while (depth > 0) {
        if (++i >= ps.size()) return "a string without its \")\"";
        if (ps[i] == '\\') ++i;
        else if (ps[i] == '(') ++depth;
        else if (ps[i] == ')') --depth;
      }
    } else if (c == '<' && i + 1 < ps.size() && ps[i + 1] == '<') {
      open += 'd', ++i;
    } else if (c == '>' && i + 1 < ps.size() && ps[i + 1] == '>') {
      if (open.empty() || open.back() != 'd') return "\">>\" at byte " + std::to_string(i) + " closes no dictionary";
      open.pop_back(), ++i;
    } else if (c == '<') {
      const size_t end = ps.find('>', i);
      if (end == std::string_view::npos) return "a hex string without its \">\"";
      if (ps.substr(i + 1, end - i - 1).find_first_not_of("0123456789abcdefABCDEF \t\r\n") != std::string_view::npos)
        return "a hex string with other characters at byte " + std::to_string(i);
      i = end;
    } else if (c == '{' || c == '[') {
      open += c;
    } else if (c == '}' || c == ']') {
      if (open.empty() || open.back() != (c == '}' ? '{' : '[')) return std::string("\"") + c + "\" at byte " + std::to_string(i) + " closes nothing open";
      open.pop_back();
    } else if (c == ')' || c == '>') {
      return std::string("a stray \"") + c + "\" at byte " + std::to_string(i);
    }
  }
  return open.empty() ? "" : "\"" + open + "\" left open at the end";
}

// The PostScript's syntax; the EPS file's comments name it and give a box that is one.
void CheckPostScript(const std::string& ps, bool eps) {
  ZEK_FUZZ_CHECK(ps.starts_with("%!"), ps.substr(0, 40));
  const std::string fault = PostScriptFault(ps);
  ZEK_FUZZ_CHECK(fault.empty(), fault);
  if (!eps) return;
  ZEK_FUZZ_CHECK(ps.starts_with("%!PS-Adobe-") && ps.substr(0, ps.find('\n')).find(" EPSF-") != std::string::npos,
                 ps.substr(0, 40));
  const size_t box = ps.find("\n%%BoundingBox:");
  ZEK_FUZZ_CHECK(box != std::string::npos, "an EPS file without its box");
  int left = 0, bottom = 0, right = 0, top = 0;
  const bool read = std::sscanf(ps.c_str() + box, "\n%%%%BoundingBox: %d %d %d %d", &left, &bottom, &right, &top) == 4;
  ZEK_FUZZ_CHECK(read && left < right && bottom < top, ps.substr(box, 40));
}

void CheckSvg(const std::string& svg) {
  const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr), XML_ParserFree);
  std::string root;
  XML_SetUserData(parser.get(), &root);
  XML_SetStartElementHandler(parser.get(), [](void* data, const XML_Char* name, const XML_Char**) {
    std::string& first = *static_cast<std::string*>(data);
    if (first.empty()) first = name;
  });
  const bool parsed = XML_Parse(parser.get(), svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
  ZEK_FUZZ_CHECK(parsed, std::string("the SVG is not XML: ") + XML_ErrorString(XML_GetErrorCode(parser.get())) +
                             " at line " + std::to_string(XML_GetCurrentLineNumber(parser.get())));
  ZEK_FUZZ_CHECK(root == "svg", root);
}

// The classic cross-reference table that startxref points at: every object in use at an
// offset where "N G obj" begins.
void CheckPdf(const std::string& pdf) {
  ZEK_FUZZ_CHECK(pdf.starts_with("%PDF-1."), pdf.substr(0, 10));
  const size_t startxref = pdf.rfind("startxref");
  ZEK_FUZZ_CHECK(startxref != std::string::npos, "no startxref");
  const size_t xref = std::strtoull(pdf.c_str() + startxref + 9, nullptr, 10);
  ZEK_FUZZ_CHECK(xref < pdf.size() && pdf.compare(xref, 4, "xref") == 0, "startxref points at no xref table");
  size_t at = pdf.find_first_not_of("\r\n ", xref + 4);
  while (at < pdf.size() && pdf[at] >= '0' && pdf[at] <= '9') {  // each subsection: FIRST COUNT, then its lines
    char* end = nullptr;
    const unsigned long first = std::strtoul(pdf.c_str() + at, &end, 10);
    const unsigned long count = std::strtoul(end, &end, 10);
    at = pdf.find_first_not_of("\r\n ", end - pdf.c_str());
    for (unsigned long n = first; n < first + count; ++n, at += 20) {
      ZEK_FUZZ_CHECK(at + 20 <= pdf.size(), "the xref table runs past the file");
      const std::string line = pdf.substr(at, 20);
      ZEK_FUZZ_CHECK(line[10] == ' ' && line[16] == ' ' && (line[17] == 'n' || line[17] == 'f'), line);
      if (line[17] != 'n') continue;
      const size_t offset = std::strtoull(line.c_str(), nullptr, 10);
      const unsigned long generation = std::strtoul(line.c_str() + 11, nullptr, 10);
      const std::string object = std::to_string(n) + " " + std::to_string(generation) + " obj";
      ZEK_FUZZ_CHECK(pdf.compare(offset, object.size(), object) == 0,
                     "object " + std::to_string(n) + " is not at " + std::to_string(offset));
    }
  }
  ZEK_FUZZ_CHECK(pdf.compare(at, 7, "trailer") == 0, "the xref table is not followed by its trailer");
}

// The PNG's size, decoded whole; 0 x 0 when libpng refuses it.
std::pair<unsigned, unsigned> DecodedPng(std::string_view png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {0, 0};
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
  png_image_free(&image);
  return read ? std::pair{image.width, image.height} : std::pair{0u, 0u};
}

unsigned Little(std::string_view bytes, size_t at, int size) {
  unsigned value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[at + i]);
  return value;
}

void CheckIcon(const std::string& ico) {
  ZEK_FUZZ_CHECK(ico.size() >= 6 && Little(ico, 0, 2) == 0 && Little(ico, 2, 2) == 1, "no icon directory");
  const unsigned count = Little(ico, 4, 2);
  ZEK_FUZZ_CHECK(count == IconSizes.size() && 6 + 16 * count <= ico.size(), std::to_string(count));
  for (unsigned i = 0; i < count; ++i) {
    const size_t entry = 6 + 16 * i;
    const unsigned side = std::uint8_t(ico[entry]) == 0 ? 256 : std::uint8_t(ico[entry]);
    const size_t length = Little(ico, entry + 8, 4), offset = Little(ico, entry + 12, 4);
    ZEK_FUZZ_CHECK(side == unsigned(IconSizes[i]) && offset + length <= ico.size(), std::to_string(side));
    const auto [width, height] = DecodedPng(std::string_view(ico).substr(offset, length));
    ZEK_FUZZ_CHECK(width == side && height == side, "an icon's picture does not decode at its size");
  }
}

}  // namespace
}  // namespace zek

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace zek;
  const Result<LogoQuery> query = ReadLogoQuery(fuzz::Bytes(data, size), kMaxDpi);
  if (!query) {
    ZEK_FUZZ_CHECK(fuzz::IsOneLineReason(query.Message()), query.Message());
    return 0;
  }
  // The query that the page writes for these options reads back as the same options.
  const std::string written = QueryOf(*query);
  const Result<LogoQuery> reread = ReadLogoQuery(written, kMaxDpi);
  ZEK_FUZZ_CHECK(reread && QueryOf(*reread) == written, written + (reread ? " reads as " + QueryOf(*reread) : ": " + reread.Message()));
  if (long(query->Pixels.Width) * query->Pixels.Height > kMaxPixels) return 0;
  const std::int64_t epoch = 1700000000;
  RenderSettings settings = SettingsOfDate(&epoch, query->Dpi);
  settings.Pixels = query->Pixels;
  settings.BleedMm = query->BleedMm;
  settings.SpotColours = query->Spot;
  const LogoOptions options = LimitRequest(query->Logo).Options;
  const std::vector<Result<std::string>> files = RenderLogoFiles(options, AllFileFormats, settings);
  for (size_t i = 0; i < AllFileFormats.size(); ++i) {
    const Result<std::string>& file = files[i];
    ZEK_FUZZ_CHECK(file.Ok(), std::string(FormatWordOf(AllFileFormats[i])) + ": " + file.Message());
    switch (AllFileFormats[i]) {
      case FileFormat::Ps: CheckPostScript(*file, false); break;
      case FileFormat::Eps: CheckPostScript(*file, true); break;
      case FileFormat::Svg: CheckSvg(*file); break;
      case FileFormat::Pdf:
      case FileFormat::Pdfx: CheckPdf(*file); break;
      case FileFormat::Png: {
        const auto [width, height] = DecodedPng(*file);
        ZEK_FUZZ_CHECK(width > 0 && height > 0, "the PNG does not decode");
        if (settings.Pixels.Given())
          ZEK_FUZZ_CHECK(int(width) == settings.Pixels.Width && int(height) == settings.Pixels.Height,
                         std::to_string(width) + " x " + std::to_string(height));
        break;
      }
      case FileFormat::Ico: CheckIcon(*file); break;
    }
  }
  // The print file's other forms, which make's --whole-page and the sticker's route ask for.
  for (const bool sticker : {false, true}) {
    RenderSettings other = settings;
    other.WholePage = !sticker;
    other.Sticker = sticker;
    const Result<std::string> pdfx = RenderLogo(options, FileFormat::Pdfx, other);
    ZEK_FUZZ_CHECK(pdfx.Ok(), std::string(sticker ? "sticker: " : "whole page: ") + pdfx.Message());
    CheckPdf(*pdfx);
  }
  return 0;
}
