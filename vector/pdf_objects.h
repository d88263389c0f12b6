#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zek {

// The program's one PDF writer, for every PDF it makes (the PDF of the logo, the kit's
// pages, the print file): a file of numbered objects and streams written in order into
// its bytes, with the cross-reference table and trailer that point at them, and the
// pieces of PDF syntax that the files' dictionaries are made of. It knows nothing of
// what the objects say.
class PdfObjects {
 public:
  // A file of that version ("1.4"): its header, and the comment of four bytes beyond
  // ASCII that marks it binary.
  explicit PdfObjects(std::string_view version);

  // The number of a new object, written later by Object or Stream.
  int Reserve();
  void Object(int number, std::string_view body);
  // A stream of `compressed` bytes (FlateDecode), with the other entries of its
  // dictionary, if any ("/N 4").
  void Stream(int number, std::string_view dictionary, std::string_view compressed);

  // The file's bytes, with the trailer naming `root` and `info` and, with `identified`,
  // the file identifier (/ID) that some readers ask for: two equal strings of 16 bytes
  // made from the file's own bytes (each stream's by its CRC-32 and length, as hashing
  // a colour profile byte by byte would cost more than writing the file), so the same
  // file always has the same one. The writer is spent.
  std::string Finished(int root, int info, bool identified = false);

  // "12 0 R".
  static std::string Ref(int number);

 private:
  void Begin(int number);

  std::string out_;
  std::string digest_;  // the bytes written but the streams', and each stream's CRC-32
  std::size_t digested_ = 0;  // how much of out_ the digest has taken
  std::size_t count_ = 0;
  std::vector<std::size_t> offsets_;
};

// `bytes` as a literal string: as they are, with the delimiters and the bytes beyond
// ASCII escaped.
void AppendPdfString(std::string& out, std::string_view bytes);

// A text string (of the document's information, an output condition): literal where the
// UTF-8 it is given is printable ASCII, else UTF-16 with its byte order mark.
std::string PdfTextString(std::string_view utf8);

// A name, "/ZEK#20Dark#20Green" for "ZEK Dark Green": the bytes that a name cannot hold
// as they are written as # and two hexadecimal digits.
std::string PdfName(std::string_view name);

// The numbers with blanks between, each at most `places` decimal places
// (decimal_text.h's form).
std::string PdfNumbers(std::initializer_list<double> values, int places = 3);

}  // namespace zek
