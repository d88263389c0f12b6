// Character advance widths for measuring printed text.
//
// Each entry is the advance width of one character at 12 points, in millimetres. The bold
// table follows Helvetica-Bold and the regular table Helvetica, the two faces the printed
// text uses. Both cover character codes 32 to 122, one entry per code in code order.
// Backslash is listed with width 0; it is not an unlisted character.

#include "textcircle/width_tables.h"

namespace zek {
namespace {

constexpr int FirstListedCode = 32;
constexpr int LastListedCode = 122;
constexpr int ListedCodeCount = LastListedCode - FirstListedCode + 1;

constexpr float BoldTable[] = {
    //  32- 39: space ! " # $ % & '
    1.1875f,  1.41875f, 2.0125f,  2.3625f,  2.3625f,  3.775f,   3.0625f,  1.1875f,
    //  40- 47: ( ) * + , - . /
    1.41875f, 1.41875f, 1.65f,    2.4875f,  1.1875f,  1.41875f, 1.1875f,  1.1875f,
    //  48- 55: 0 1 2 3 4 5 6 7
    2.3625f,  2.3625f,  2.3625f,  2.3625f,  2.3625f,  2.3625f,  2.3625f,  2.3625f,
    //  56- 63: 8 9 : ; < = > ?
    2.3625f,  2.3625f,  1.41875f, 1.41875f, 2.4875f,  2.4875f,  2.4875f,  2.5875f,
    //  64- 71: @ A B C D E F G
    4.1625f,  3.0625f,  3.0625f,  3.0625f,  3.0625f,  2.8375f,  2.5875f,  3.3f,
    //  72- 79: H I J K L M N O
    3.0625f,  1.1875f,  2.3625f,  3.0625f,  2.5875f,  3.5375f,  3.0625f,  3.3f,
    //  80- 87: P Q R S T U V W
    2.8375f,  3.3f,     3.0625f,  2.8375f,  2.5875f,  3.0625f,  2.8375f,  4.0125f,
    //  88- 95: X Y Z [ backslash ] ^ _
    2.8375f,  2.8375f,  2.5875f,  1.41875f, 0.0f,     1.41875f, 2.4875f,  2.3625f,
    //  96-103: grave a b c d e f g
    1.1875f,  2.3625f,  2.5875f,  2.3625f,  2.5875f,  2.3625f,  1.41875f, 2.5875f,
    // 104-111: h i j k l m n o
    2.5875f,  1.1875f,  1.1875f,  2.3625f,  1.1875f,  3.775f,   2.5875f,  2.5875f,
    // 112-119: p q r s t u v w
    2.5875f,  2.5875f,  1.65f,    2.3625f,  1.41875f, 2.5875f,  2.3625f,  3.3f,
    // 120-122: x y z
    2.3625f,  2.3625f,  2.125f,
};

constexpr float RegularTable[] = {
    //  32- 39: space ! " # $ % & '
    1.1875f,  1.1875f,  1.5125f,  2.3625f,  2.3625f,  3.775f,   2.8375f,  0.94375f,
    //  40- 47: ( ) * + , - . /
    1.41875f, 1.41875f, 1.65f,    2.4875f,  1.1875f,  1.41875f, 1.1875f,  1.1875f,
    //  48- 55: 0 1 2 3 4 5 6 7
    2.3625f,  2.3625f,  2.3625f,  2.3625f,  2.3625f,  2.3625f,  2.3625f,  2.3625f,
    //  56- 63: 8 9 : ; < = > ?
    2.3625f,  2.3625f,  1.1875f,  1.1875f,  2.4875f,  2.4875f,  2.4875f,  2.3625f,
    //  64- 71: @ A B C D E F G
    4.3125f,  2.8375f,  2.8375f,  3.0625f,  3.0625f,  2.8375f,  2.5875f,  3.3f,
    //  72- 79: H I J K L M N O
    3.0625f,  1.1875f,  2.125f,   2.8375f,  2.3625f,  3.5375f,  3.0625f,  3.3f,
    //  80- 87: P Q R S T U V W
    2.8375f,  3.3f,     3.0625f,  2.8375f,  2.5875f,  3.0625f,  2.8375f,  4.0125f,
    //  88- 95: X Y Z [ backslash ] ^ _
    2.8375f,  2.8375f,  2.5875f,  1.1875f,  0.0f,     1.1875f,  1.99375f, 2.3625f,
    //  96-103: grave a b c d e f g
    0.94375f, 2.3625f,  2.3625f,  2.125f,   2.3625f,  2.3625f,  1.1875f,  2.3625f,
    // 104-111: h i j k l m n o
    2.3625f,  0.94375f, 0.94375f, 2.125f,   0.94375f, 3.5375f,  2.3625f,  2.3625f,
    // 112-119: p q r s t u v w
    2.3625f,  2.3625f,  1.41875f, 2.125f,   1.1875f,  2.3625f,  2.125f,   3.0625f,
    // 120-122: x y z
    2.125f,   2.125f,   2.125f,
};

// A missing or extra entry would shift every later character onto its neighbour's width.
static_assert(sizeof(BoldTable) / sizeof(BoldTable[0]) == ListedCodeCount);
static_assert(sizeof(RegularTable) / sizeof(RegularTable[0]) == ListedCodeCount);

}  // namespace

std::optional<float> CharacterWidth(int fontCode, unsigned char ch) {
    if (ch < FirstListedCode || ch > LastListedCode) {
        return std::nullopt;
    }
    const float* table = (fontCode == 2 || fontCode == 14) ? RegularTable : BoldTable;
    return table[ch - FirstListedCode];
}

}  // namespace zek
