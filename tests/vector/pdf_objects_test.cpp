/*
 * Checks how names and text strings are escaped, then builds a three-object PDF in memory and
 * reads its bytes back. Expected strings are spelled out in full, so a change in spacing or key
 * order in the writer fails here too.
 */
#include "vector/pdf_objects.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace zek::test {
namespace {

TEST(PdfObjects, NamesAndTextStringsHoldAnyBytes) {
  struct Case {
    std::string in, name, text;
  };
  // Any byte beyond ASCII turns the whole text string into UTF-16BE hex after FEFF; U+1F5A8 needs
  // the surrogate pair D83D DDA8.
  const Case cases[] = {
      {"CutContour", "/CutContour", "(CutContour)"},
      {"ZEK Dark Green", "/ZEK#20Dark#20Green", "(ZEK Dark Green)"},
      {"a/b#c(d)", "/a#2Fb#23c#28d#29", "(a/b#c\\(d\\))"},
      {"Tr\xC3\xB8ndelag", "/Tr#C3#B8ndelag", "<FEFF0054007200F8006E00640065006C00610067>"},
      {"\xF0\x9F\x96\xA8", "/#F0#9F#96#A8", "<FEFFD83DDDA8>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PdfName(c.in), c.name) << c.in;
    EXPECT_EQ(PdfTextString(c.in), c.text) << c.in;
  }
}

// The cross-reference table points at each object, whatever order they were written in,
// and the identifier is the file's own: the same objects give the same one, others another.
TEST(PdfObjects, TheTableFindsEveryObjectAndTheIdentifierIsTheFiles) {
  const auto file = [](const std::string& title) {
    PdfObjects pdf("1.3");
    // Numbers are handed out as 1, 2, 3 here, while the objects are written 3, 2, 1, so offsets
    // cannot match by accident.
    const int catalog = pdf.Reserve(), info = pdf.Reserve(), stream = pdf.Reserve();
    pdf.Stream(stream, "/N 4", "bytes");
    pdf.Object(info, "<< /Title " + PdfTextString(title) + " >>");
    pdf.Object(catalog, "<< /Type /Catalog >>");
    return pdf.Finished(catalog, info, true);
  };
  const std::string bytes = file("A");
  ASSERT_EQ(bytes.rfind("%PDF-1.3\n", 0), 0u);
  const size_t table = bytes.find("xref\n0 4\n");
  ASSERT_NE(table, std::string::npos);
  for (int number = 1; number <= 3; ++number) {
    // The 9 skips "xref\n0 4\n"; entries take 20 bytes, entry 0 comes first, so object 1's
    // ten-digit offset starts at table + 29.
    const size_t offset = std::stoul(bytes.substr(table + 9 + 20 * number, 10));
    EXPECT_EQ(bytes.compare(offset, 8, std::to_string(number) + " 0 obj\n"), 0) << number;
  }
  // The data goes in unchanged under FlateDecode, so callers pass bytes already compressed.
  EXPECT_NE(bytes.find("<< /N 4 /Filter /FlateDecode /Length 5 >>\nstream\nbytes\nendstream"), std::string::npos);
  std::smatch id;
  ASSERT_TRUE(std::regex_search(bytes, id, std::regex("/ID \\[<([0-9a-f]{32})> <([0-9a-f]{32})>\\]")));
  EXPECT_EQ(id[1], id[2]);
  EXPECT_EQ(file("A"), bytes);
  EXPECT_EQ(file("B").find(id[1].str()), std::string::npos);
  EXPECT_NE(bytes.find("startxref\n" + std::to_string(table) + "\n%%EOF\n"), std::string::npos);
}

}  // namespace
}  // namespace zek::test
