#include "fonts/pdf_font.h"

#include <zlib.h>

#include <atomic>
#include <utility>
#include <vector>
#include <cstdint>
#include <memory>
#include <mutex>

#include "base/failure.h"
#include "base/recent_values.h"
#include "fonts/font_faces.h"
#include "fonts/font_files.h"
#include "fonts/glyph_outlines.h"
#include FT_TRUETYPE_TABLES_H

namespace zek {

namespace {

constexpr int kFonts = static_cast<int>(Font::CourierBoldOblique) + 1;

std::uint32_t Big32(const std::string& b, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// The bytes of the OpenType font's CFF table, or none.
std::string CffTable(const std::string& font) {
  if (font.size() < 12) return {};
  const size_t tables = static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
  for (size_t i = 0; i < tables && 12 + 16 * (i + 1) <= font.size(); ++i) {
    const size_t entry = 12 + 16 * i;
    if (font.compare(entry, 4, "CFF ") != 0) continue;
    const size_t offset = Big32(font, entry + 8), length = Big32(font, entry + 12);
    if (offset > font.size() || length > font.size() - offset) return {};
    return font.substr(offset, length);
  }
  return {};
}

std::string Deflated(const std::string& bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw FatalError("zlib cannot compress the font");
  out.resize(size);
  return out;
}

std::unique_ptr<PdfFont> ReadFont(Font font) {
  auto pdf = std::make_unique<PdfFont>();
  pdf->name = FontPostScriptName(font);
  const std::string cff = CffTable(FontFileBytes(font));
  if (cff.empty()) throw FatalError(std::string("the font ") + pdf->name + " has no CFF outlines");
  pdf->cff = cff;
  const FontGlyphs& glyphs = GlyphsOf(font);
  const double thousandths = 1000 / glyphs.unitsPerEm;
  for (int code = 0; code < 256; ++code) pdf->widths[code] = glyphs.glyphs[code].advance * thousandths;
  const FacePtr owned = NewFace(font);
  const FT_Face face = owned.get();
  for (unsigned code = 0; code < 256; ++code) pdf->glyphs[code] = FT_Get_Char_Index(face, code);
  pdf->bbox[0] = static_cast<double>(face->bbox.xMin) * thousandths;
  pdf->bbox[1] = static_cast<double>(face->bbox.yMin) * thousandths;
  pdf->bbox[2] = static_cast<double>(face->bbox.xMax) * thousandths;
  pdf->bbox[3] = static_cast<double>(face->bbox.yMax) * thousandths;
  pdf->ascent = static_cast<double>(face->ascender) * thousandths;
  pdf->descent = static_cast<double>(face->descender) * thousandths;
  pdf->capHeight = pdf->ascent;
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->sCapHeight > 0)
    pdf->capHeight = static_cast<double>(os2->sCapHeight) * thousandths;
  if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)))
    pdf->italicAngle = static_cast<double>(post->italicAngle) / 65536;
  // Non-symbolic, and italic or fixed-pitch where the font is.
  pdf->flags = 32 | (pdf->italicAngle != 0 ? 64 : 0) | (FT_IS_FIXED_WIDTH(face) ? 1 : 0);
  if (face->style_flags & FT_STYLE_FLAG_BOLD) pdf->stemV = 140;
  return pdf;
}

struct Fonts {
  std::mutex lock;  // held while a font is read
  std::array<std::atomic<const PdfFont*>, kFonts> fonts{};
};

}  // namespace

const PdfFont& PdfFontOf(Font font) {
  const int index = static_cast<int>(font);
  if (index < 0 || index >= kFonts) throw FatalError("no such font");
  static Fonts fonts;
  if (const PdfFont* known = fonts.fonts[index].load(std::memory_order_acquire)) return *known;
  const std::lock_guard<std::mutex> held(fonts.lock);
  if (const PdfFont* known = fonts.fonts[index].load(std::memory_order_relaxed)) return *known;
  // Kept for the rest of the run, as the fonts' bytes are.
  const PdfFont* read = ReadFont(font).release();
  fonts.fonts[index].store(read, std::memory_order_release);
  return *read;
}

namespace {

// A CFF INDEX: its items' places in the font's bytes.
struct CffIndex {
  size_t start = 0, end = 0;  // of the whole INDEX
  std::vector<size_t> offsets;  // of each item's start, and of the last item's end
};

bool ReadIndex(const std::string& cff, size_t at, CffIndex& index) {
  if (at + 2 > cff.size()) return false;
  const size_t count = static_cast<unsigned char>(cff[at]) << 8 | static_cast<unsigned char>(cff[at + 1]);
  index.start = at;
  index.offsets.clear();
  if (count == 0) {
    index.end = at + 2;
    return true;
  }
  if (at + 3 > cff.size()) return false;
  const size_t size = static_cast<unsigned char>(cff[at + 2]);
  if (size < 1 || size > 4 || at + 3 + (count + 1) * size > cff.size()) return false;
  const size_t data = at + 2 + (count + 1) * size;  // the byte before the first item
  for (size_t i = 0; i <= count; ++i) {
    size_t offset = 0;
    for (size_t b = 0; b < size; ++b) offset = offset << 8 | static_cast<unsigned char>(cff[at + 3 + i * size + b]);
    if (offset < 1 || data + offset > cff.size()) return false;
    index.offsets.push_back(data + offset);
  }
  index.end = index.offsets.back();
  return true;
}

// The operands and operators of the Top DICT that the cutting needs: where CharStrings
// and the Private DICT are, and where the Private DICT's offset is written (as a five-byte
// integer, which the cutting rewrites in place).
struct TopDict {
  long charStrings = -1, privateSize = -1, privateOffset = -1;
  size_t privateOffsetAt = 0;
  bool privateOffsetFixed = false;
};

bool ReadTopDict(const std::string& cff, size_t start, size_t end, TopDict& top) {
  std::vector<long> operands;
  std::vector<size_t> places;
  std::vector<bool> fixed;
  for (size_t i = start; i < end;) {
    const auto b = static_cast<unsigned char>(cff[i]);
    if (b <= 21) {
      const int op = b == 12 ? 1200 + (i + 1 < end ? static_cast<unsigned char>(cff[i + 1]) : 0) : b;
      i += b == 12 ? 2 : 1;
      if (op == 17 && operands.size() == 1) top.charStrings = operands[0];
      if (op == 18 && operands.size() == 2) {
        top.privateSize = operands[0], top.privateOffset = operands[1];
        top.privateOffsetAt = places[1], top.privateOffsetFixed = fixed[1];
      }
      operands.clear(), places.clear(), fixed.clear();
      continue;
    }
    places.push_back(i);
    fixed.push_back(b == 29);
    if (b == 28 && i + 3 <= end) {
      operands.push_back(static_cast<short>(static_cast<unsigned char>(cff[i + 1]) << 8 | static_cast<unsigned char>(cff[i + 2])));
      i += 3;
    } else if (b == 29 && i + 5 <= end) {
      operands.push_back(static_cast<std::int32_t>(Big32(cff, i + 1)));
      i += 5;
    } else if (b == 30) {  // a real number, of no offset
      operands.push_back(0);
      for (++i; i < end; ++i)
        if ((static_cast<unsigned char>(cff[i]) & 15) == 15 || (static_cast<unsigned char>(cff[i]) >> 4) == 15) break;
      ++i;
    } else if (b >= 32 && b <= 246) {
      operands.push_back(b - 139), i += 1;
    } else if (b >= 247 && b <= 250 && i + 2 <= end) {
      operands.push_back((b - 247) * 256 + static_cast<unsigned char>(cff[i + 1]) + 108), i += 2;
    } else if (b >= 251 && b <= 254 && i + 2 <= end) {
      operands.push_back(-(b - 251) * 256 - static_cast<unsigned char>(cff[i + 1]) - 108), i += 2;
    } else {
      return false;
    }
  }
  return true;
}

// The CFF with the charstrings of the glyphs not in `keep` emptied (an endchar each), or
// none when its layout is not the one that allows it: the CharStrings INDEX after
// everything else but the Private DICT and its subroutines, which come last.
std::string CutCff(const std::string& cff, const std::vector<bool>& keep) {
  if (cff.size() < 4) return {};
  CffIndex names, tops, index;
  if (!ReadIndex(cff, static_cast<unsigned char>(cff[2]), names) || !ReadIndex(cff, names.end, tops) ||
      tops.offsets.size() != 2)
    return {};
  TopDict top;
  if (!ReadTopDict(cff, tops.offsets[0], tops.offsets[1], top) || top.charStrings <= 0 || top.privateOffset <= 0 ||
      !top.privateOffsetFixed || !ReadIndex(cff, static_cast<size_t>(top.charStrings), index) ||
      index.end != static_cast<size_t>(top.privateOffset) ||
      static_cast<size_t>(top.privateOffset + top.privateSize) > cff.size())
    return {};
  const size_t count = index.offsets.size() - 1;
  std::string charStrings;
  std::vector<size_t> offsets{1};
  for (size_t g = 0; g < count; ++g) {
    if (g < keep.size() && keep[g])
      charStrings.append(cff, index.offsets[g], index.offsets[g + 1] - index.offsets[g]);
    else
      charStrings += '';  // endchar
    offsets.push_back(charStrings.size() + 1);
  }
  std::string out = cff.substr(0, index.start);
  out += static_cast<char>(count >> 8);
  out += static_cast<char>(count & 0xFF);
  out += '';  // four bytes an offset
  for (const size_t offset : offsets)
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((offset >> shift) & 0xFF);
  out += charStrings;
  const size_t privateAt = out.size();
  out.append(cff, static_cast<size_t>(top.privateOffset), std::string::npos);
  for (int b = 0; b < 4; ++b) out[top.privateOffsetAt + 1 + b] = static_cast<char>((privateAt >> (24 - 8 * b)) & 0xFF);
  return out;
}

// The font cut down to the glyphs of the characters `used`, as PdfSubsetOf gives it.
std::shared_ptr<const PdfFontSubset> Subset(const PdfFont& font, const std::array<bool, 256>& used) {
  std::vector<bool> keep(1, true);  // .notdef
  std::uint64_t hash = 1469598103934665603u;
  for (unsigned code = 0; code < 256; ++code) {
    if (!used[code]) continue;
    const unsigned glyph = font.glyphs[code];
    if (keep.size() <= glyph) keep.resize(glyph + 1);
    keep[glyph] = true;
    hash = (hash ^ code) * 1099511628211u;
  }
  auto subset = std::make_shared<PdfFontSubset>();
  std::string cut = CutCff(font.cff, keep);
  if (cut.empty()) {
    subset->name = font.name;
    subset->deflatedCff = Deflated(font.cff);
  } else {
    // The subset's tag: six capitals of the characters' hash.
    for (int i = 0; i < 6; ++i, hash /= 26) subset->name += static_cast<char>('A' + hash % 26);
    subset->name += "+" + font.name;
    subset->deflatedCff = Deflated(cut);
  }
  return subset;
}

}  // namespace

std::shared_ptr<const PdfFontSubset> PdfSubsetOf(const PdfFont& font, const std::array<bool, 256>& used) {
  static RecentValues<std::pair<const PdfFont*, std::array<bool, 256>>, PdfFontSubset, 8> subsets;
  return subsets.Get(std::make_pair(&font, used), [&font, &used] { return Subset(font, used); });
}

}  // namespace zek
