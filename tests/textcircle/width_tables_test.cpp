/*
 * Pins the bold and regular character widths to numbers written out as rows of a width and its
 * codes. ExpectTableMatches looks up each code of a set of rows through CharacterWidth, then
 * checks that the rows cover the whole listed range. The remaining tests settle which font codes
 * choose which table, what lies outside the range and how widths add up over a word.
 */
#include "textcircle/width_tables.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace zek {
namespace {

// One published width and every character code that has it.
struct WidthRow {
    // Compared for exact equality, so a width changed in the tables must be changed here to the
    // same float.
    float width;
    std::vector<int> codes;
};

// Expected for font code 4. "L" (76) is 2.5875 here but 2.3625 in RegularRows, while "O" and "G"
// are 3.3 in both.
const std::vector<WidthRow> BoldRows = {
    {0.0f, {92}},
    {1.1875f, {32, 39, 44, 46, 47, 73, 96, 105, 106, 108}},
    {1.41875f, {33, 40, 41, 45, 58, 59, 91, 93, 102, 116}},
    {1.65f, {42, 114}},
    {2.0125f, {34}},
    {2.125f, {122}},
    {2.3625f, {35, 36, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 74, 95, 97, 99, 101, 107, 115,
               118, 120, 121}},
    {2.4875f, {43, 60, 61, 62, 94}},
    {2.5875f, {63, 70, 76, 84, 90, 98, 100, 103, 104, 110, 111, 112, 113, 117}},
    {2.8375f, {69, 80, 83, 86, 88, 89}},
    {3.0625f, {38, 65, 66, 67, 68, 72, 75, 78, 82, 85}},
    {3.3f, {71, 79, 81, 119}},
    {3.5375f, {77}},
    {3.775f, {37, 109}},
    {4.0125f, {87}},
    {4.1625f, {64}},
};

const std::vector<WidthRow> RegularRows = {
    {0.0f, {92}},
    {0.94375f, {39, 96, 105, 106, 108}},
    {1.1875f, {32, 33, 44, 46, 47, 58, 59, 73, 91, 93, 102, 116}},
    {1.41875f, {40, 41, 45, 114}},
    {1.5125f, {34}},
    {1.65f, {42}},
    {1.99375f, {94}},
    {2.125f, {74, 99, 107, 115, 118, 120, 121, 122}},
    {2.3625f, {35, 36, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 63, 76, 95, 97, 98, 100, 101,
               103, 104, 110, 111, 112, 113, 117}},
    {2.4875f, {43, 60, 61, 62}},
    {2.5875f, {70, 84, 90}},
    {2.8375f, {38, 65, 66, 69, 75, 80, 83, 86, 88, 89}},
    {3.0625f, {67, 68, 72, 78, 82, 85, 119}},
    {3.3f, {71, 79, 81}},
    {3.5375f, {77, 109}},
    {3.775f, {37}},
    {4.0125f, {87}},
    {4.3125f, {64}},
};

// Checks every row against the table that fontCode selects, and that the rows name each
// listed code exactly once, so no code escapes the check.
void ExpectTableMatches(int fontCode, const std::vector<WidthRow>& rows) {
    std::set<int> seen;
    for (const WidthRow& row : rows) {
        for (int code : row.codes) {
            // insert reports false in second when the code is already in the set, which exposes a
            // code put in two rows.
            EXPECT_TRUE(seen.insert(code).second) << "code " << code << " listed twice";
            std::optional<float> width = CharacterWidth(fontCode, static_cast<unsigned char>(code));
            // Stops this helper before an empty optional is read; the test that called it has then
            // failed.
            ASSERT_TRUE(width.has_value()) << "code " << code;
            EXPECT_EQ(*width, row.width) << "code " << code;
        }
    }
    std::set<int> listed;
    for (int code = 32; code <= 122; ++code) {
        listed.insert(code);
    }
    // Comparing whole sets catches a code missing from the rows as well as one outside 32 to 122.
    EXPECT_EQ(seen, listed);
}

// Adds bare character widths with no gap between letters. An unlisted character makes value()
// throw std::bad_optional_access, which fails the test.
float MeasureMillimetres(int fontCode, const std::string& text) {
    float total = 0.0f;
    for (char ch : text) {
        total += CharacterWidth(fontCode, static_cast<unsigned char>(ch)).value();
    }
    return total;
}

TEST(WidthTables, BoldTableHoldsPublishedWidths) {
    ExpectTableMatches(4, BoldRows);
}

TEST(WidthTables, RegularTableHoldsPublishedWidths) {
    ExpectTableMatches(2, RegularRows);
}

TEST(WidthTables, BackslashIsListedWithZeroWidth) {
    for (int fontCode : {2, 4}) {
        std::optional<float> width = CharacterWidth(fontCode, '\\');
        // Having a value of zero differs from having none: an empty result would mark the
        // backslash as unlisted.
        ASSERT_TRUE(width.has_value()) << "font code " << fontCode;
        EXPECT_EQ(*width, 0.0f) << "font code " << fontCode;
    }
}

TEST(WidthTables, CodesOutsideTheTablesAreUnlisted) {
    for (int fontCode : {2, 4}) {
        // 31 and 123 sit just outside the two ends of the listed range; 0 and 255 are the extremes
        // of an unsigned char.
        for (int code : {0, 31, 123, 124, 126, 200, 255}) {
            EXPECT_FALSE(CharacterWidth(fontCode, static_cast<unsigned char>(code)).has_value())
                << "font code " << fontCode << ", code " << code;
        }
    }
}

TEST(WidthTables, OnlyFontCodesTwoAndFourteenSelectTheRegularTable) {
    for (int code = 32; code <= 122; ++code) {
        const auto ch = static_cast<unsigned char>(code);
        EXPECT_EQ(CharacterWidth(14, ch), CharacterWidth(2, ch)) << "code " << code;
        // The neighbours of 2 and 14 are included, so a range test in place of two exact matches
        // would fail here.
        for (int fontCode : {-1, 0, 1, 3, 5, 13, 15, 20}) {
            EXPECT_EQ(CharacterWidth(fontCode, ch), CharacterWidth(4, ch))
                << "font code " << fontCode << ", code " << code;
        }
    }
}

TEST(WidthTables, LogoWordMeasuresItsKnownWidths) {
    // 2.5875 for "L" plus three times 3.3 gives 12.4875; the regular "L" brings it to 12.2625. The
    // float comparison allows for rounding in the running sum.
    EXPECT_FLOAT_EQ(MeasureMillimetres(4, "LOGO"), 12.4875f);
    EXPECT_FLOAT_EQ(MeasureMillimetres(2, "LOGO"), 12.2625f);
}

}  // namespace
}  // namespace zek
