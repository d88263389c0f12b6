/*
 * Builds a PDF in one string and notes the byte offset where each object begins, from which
 * Finished writes the cross-reference table. Numbers are reserved before their objects are
 * written, so that objects can refer to each other in either direction. Every reserved number must
 * be written before Finished, which counts the reservations but lists the noted offsets. The free
 * functions below write strings, names and numbers in PDF syntax.
 */
#include "vector/pdf_objects.h"

#include <cstdint>
#include <cstdio>
#include <utility>

#include "base/deflate.h"
#include "base/fnv_hash.h"
#include "vector/decimal_text.h"

namespace zek {

PdfObjects::PdfObjects(std::string_view version) {
  out_ = "%PDF-";
  out_ += version;
  out_ += "\n%\xb5\xed\xae\xfb\n";
}

int PdfObjects::Reserve() { return static_cast<int>(++count_); }

void PdfObjects::Begin(int number) {
  // Objects may be written in any order: the table grows to the highest number so far, and a
  // skipped one holds 0 until its turn. Object 1 sits at index 0.
  if (offsets_.size() < static_cast<size_t>(number)) offsets_.resize(number);
  offsets_[number - 1] = out_.size();
  out_ += std::to_string(number) + " 0 obj\n";
}

void PdfObjects::Object(int number, std::string_view body) {
  Begin(number);
  out_ += body;
  out_ += "\nendobj\n";
}

void PdfObjects::Stream(int number, std::string_view dictionary, std::string_view compressed) {
  Begin(number);
  out_ += "<< ";
  if (!dictionary.empty()) {
    out_ += dictionary;
    out_ += ' ';
  }
  out_ += "/Filter /FlateDecode /Length " + std::to_string(compressed.size()) + " >>\nstream\n";
  // Takes all text since the last stream, this dictionary included, so it must run before the data
  // is appended. Setting digested_ past the data afterwards keeps those bytes out of the digest.
  digest_.append(out_, digested_, std::string::npos);
  digest_ += std::to_string(Crc32(compressed));
  out_ += compressed;
  digested_ = out_.size();
  out_ += "\nendstream\nendobj\n";
}

std::string PdfObjects::Finished(int root, int info, bool identified) {
  // Taken before the table is appended, as startxref must give the offset of the word xref itself.
  const size_t xref = out_.size();
  out_ += "xref\n0 " + std::to_string(count_ + 1) + "\n0000000000 65535 f \n";
  char entry[24];
  for (const size_t offset : offsets_) {
    // Each entry is exactly 20 bytes, its blank and newline included, because readers find an
    // entry by multiplying its number.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    out_ += entry;
  }
  out_ += "trailer\n<< /Size " + std::to_string(count_ + 1) + " /Root " + Ref(root) + " /Info " + Ref(info);
  if (identified) {
    // The hash of the bytes so far, and the hash of them again after it.
    digest_.append(out_, digested_, std::string::npos);
    const std::uint64_t first = FnvHash(digest_), second = FnvHash(digest_, first);
    char id[40];
    std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(first),
                  static_cast<unsigned long long>(second));
    out_ += "\n/ID [<" + std::string(id) + "> <" + std::string(id) + ">]";
  }
  out_ += " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  // A member is not moved on return by itself; without the move the whole file would be copied.
  return std::move(out_);
}

std::string PdfObjects::Ref(int number) { return std::to_string(number) + " 0 R"; }

void AppendPdfString(std::string& out, std::string_view bytes) {
  out += '(';
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += c;
    } else if (code < 32 || code > 126) {
      out += '\\';
      // Three octal digits are written even for small codes, so a digit that follows cannot be
      // read as part of the escape. Byte 229 gives 3, 4 and 5: \345.
      out += static_cast<char>('0' + (code >> 6));
      out += static_cast<char>('0' + ((code >> 3) & 7));
      out += static_cast<char>('0' + (code & 7));
    } else {
      out += c;
    }
  }
  out += ')';
}

std::string PdfTextString(std::string_view utf8) {
  bool plain = true;
  for (const char c : utf8) plain = plain && static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127;
  std::string out;
  if (plain) {
    AppendPdfString(out, utf8);
    return out;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  out = "<FEFF";
  for (size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    unsigned code = byte;
    int more = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    // Keeps the payload bits of the lead byte: five, four or three for one, two or three bytes to
    // follow. For C3 B8 that is 3, then 3 * 64 + 56 = F8, written 00F8.
    if (more > 0) code = byte & (0x3F >> more);
    ++i;
    for (; more > 0 && i < utf8.size(); --more, ++i) code = code << 6 | (static_cast<unsigned char>(utf8[i]) & 0x3Fu);
    const auto unit = [&out](unsigned u) {
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 15];
    };
    if (code >= 0x10000) {
      // Beyond 16 bits a character takes a surrogate pair: 1F600 leaves F600, whose upper part 3D
      // gives D83D and lower part 200 gives DE00.
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(code);
    }
  }
  out += '>';
  return out;
}

std::string PdfName(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "/";
  for (const char c : name) {
    const auto code = static_cast<unsigned char>(c);
    // The # is among them because it opens an escape: a plain one has to become #23.
    const bool delimiter = std::string_view("()<>[]{}/%#").find(c) != std::string_view::npos;
    if (code <= 32 || code >= 127 || delimiter) {
      out += '#';
      out += kHex[code >> 4];
      out += kHex[code & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string PdfNumbers(std::initializer_list<double> values, int places) {
  std::string out;
  for (const double v : values) {
    // AppendDecimal writes at least one digit, so the text is empty only before the first number.
    if (!out.empty()) out += ' ';
    AppendDecimal(out, v, places);
  }
  return out;
}

}  // namespace zek
