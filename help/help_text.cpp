// The help text that the help pager shows, ten lines at a time, in a window
// 55 text cells wide. Each line is exactly HelpLineWidth characters, padded
// with spaces on the right, so that a line printed into the window covers
// whatever was under it. The characters are single bytes of the screen's code
// page, CP437, and two of them are not ASCII: the face character, code 2,
// written "\x02" (the pager shows it in its own colour), and the double-line
// character, code 205, written "\xCD", which fills the two separator lines.
// The comment after each line gives its line number, counted from 1.

#include "help/help_text.h"

namespace zek {

constexpr std::array<std::string_view, HelpLineCount> HelpText = {
    "              \x02< WHAT TO DO WITH THE FILES             ",  // 1
    "                                                       ",  // 2
    " This program, zek-logo, runs on the computer it was   ",  // 3
    " built for, today a Linux PC. It makes two files,      ",  // 4
    " ZEK-LOGO.PS and ZEK-LOGO.EPS, in the current folder:  ",  // 5
    " plain text PostScript that draws the logo on any      ",  // 6
    " PostScript printer, sent from any computer. For PDF,  ",  // 7
    " SVG and PNG: zek-logo make --format=pdf,svg,png       ",  // 8
    "                                                       ",  // 9
    " ZEK-LOGO.PS - is a text file of PostScript commands   ",  // 10
    "              that any PostScript printer can print.   ",  // 11
    "              Choice 2 of the menu prints it on this   ",  // 12
    "              computer's own printers. Other ways:     ",  // 13
    "                                                       ",  // 14
    " 1) If you have an IBM-compatible personal computer    ",  // 15
    "    connected by a serial cable from its COM 2 port to ",  // 16
    "    the serial port of the printer, and that port is   ",  // 17
    "    set to 9600 baud, type the following commands at   ",  // 18
    "    the DOS command line:                              ",  // 19
    "                                                       ",  // 20
    "      MODE COM2 96,N,8,1      (Enter)                  ",  // 21
    "      MODE LPT1=COM2          (Enter)                  ",  // 22
    "      COPY ZEK-LOGO.PS PRN    (Enter)                  ",  // 23
    "                                                       ",  // 24
    " 2) If an IBM-compatible computer is connected to a    ",  // 25
    "    NOVELL network, first send all printing through    ",  // 26
    "    LPT1 to the network printer with CAPTURE.EXE, then ",  // 27
    "    type at the DOS command line:                      ",  // 28
    "                                                       ",  // 29
    "      COPY ZEK-LOGO.PS LPT1:      (Enter)              ",  // 30
    "                                                       ",  // 31
    " 3) If you have a MacIntosh computer with the program  ",  // 32
    "    LaserWriter-Verktyg, copy ZEK-LOGO.PS to a 1.44 M  ",  // 33
    "    disk formatted on an IBM-compatible computer, put  ",  // 34
    "    the disk in the Mac and drag the file into the     ",  // 35
    "    program area of Verktyg. Then start Verktyg and    ",  // 36
    "    follow its prompts to print the file.              ",  // 37
    "    LaserWriter-Verktyg S1-7.2 can print ZEK-LOGO.PS as",  // 38
    "    well as a PostScript file written by a word        ",  // 39
    "    processor from a document that contains the logo   ",  // 40
    "    file ZEK-LOGO.EPS.                                 ",  // 41
    "                                                       ",  // 42
    " 4) MacIntosh and IBM-compatible users should also be  ",  // 43
    "    able to use the .PS text files in graphics and     ",  // 44
    "    word-processing programs.                          ",  // 45
    "                                                       ",  // 46
    " ZEK-LOGO.EPS - is a text file of Encapsulated Post-   ",  // 47
    "                Script commands. Several graphics      ",  // 48
    "                programs can read it, and so can the   ",  // 49
    "                WordPerfect word processor, version 5.1",  // 50
    "                and higher. Not every word processor   ",  // 51
    "                may be able to read these .EPS files.  ",  // 52
    "                If yours cannot, print ZEK-LOGO.PS     ",  // 53
    "                as logo stationery instead: print the  ",  // 54
    "                logos first, then load the printed     ",  // 55
    "                sheets into the printer before printing",  // 56
    "                your letters on them.                  ",  // 57
    "                                                       ",  // 58
    " WordPerfect 5.1 users of ZEK-LOGO.EPS:                ",  // 59
    "     Press [Alt]+[F9] to reach the graphics section,   ",  // 60
    "     then choose [1] Figure, [1] Create, [1] Filename  ",  // 61
    "     and type the full path of the file, for example   ",  // 62
    "     C:\\PROGRAMS\\ZEK-LOGO.EPS.                         ",  // 63
    "     To put the logo at the upper left of the page,    ",  // 64
    "     choose [6] Horizontal position and [1] Left.      ",  // 65
    "     Then choose [7] Size and [4] Auto both.           ",  // 66
    "     Before the figure, set the margins to 0 with      ",  // 67
    "     [Shift]+[F8], [5] Margin. The box of the figure   ",  // 68
    "     can be seen in Preview with [Shift]+[F7], [6].    ",  // 69
    "     After the figure, set the margins back again.     ",  // 70
    "     To remove the outline of the box, press           ",  // 71
    "     [Alt]+[F9], [4] Options, [1] Border style and then",  // 72
    "     [1] None, four times.                             ",  // 73
    "     The logo itself is not visible in WP 5.1, but it  ",  // 74
    "     prints on a PostScript printer just like text,    ",  // 75
    "     and in colour when the PostScript printer is a    ",  // 76
    "     colour printer.                                   ",  // 77
    "                                                       ",  // 78
    " COLOR:                                                ",  // 79
    " Most PostScript laser printers print in black and     ",  // 80
    " white or in shades of grey, but this program can also ",  // 81
    " make colour logos in the organisation's green and     ",  // 82
    " brown for colour laser printers, which are expected   ",  // 83
    " to become widely available.                           ",  // 84
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"  // 85
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
    " The logos made by this program are not officially     ",  // 86
    " sanctioned by the organisation's graphics office.     ",  // 87
    " That office recommends an .EPS file of the logo,      ",  // 88
    " but at the time of writing the file could not be      ",  // 89
    " downloaded from the office's web page. The logo       ",  // 90
    " offered there is a bitmap in .TIF format: it looks    ",  // 91
    " ragged, it cannot be resized and it has no shades     ",  // 92
    " of grey. The site also recommends downloading         ",  // 93
    " Adobe Acrobat, a program of 2 MB, just to view a      ",  // 94
    " graphics file of 500K.                                ",  // 95
    "                                                       ",  // 96
    " This program makes logos in either of its two         ",  // 97
    " languages, in COLOR or GRAYSCALE, in files of only    ",  // 98
    " about 11K bytes, and the program itself is small.     ",  // 99
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"  // 100
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
    " More software by the same author is on the Internet:  ",  // 101
    " https://zek.example.org/software                      ",  // 102
    "                                                       ",  // 103
    " ZEK logo maker, 2026                                  ",  // 104
    " The ZEK logo team \x02                                   ",  // 105
    " Department of Design and Print                        ",  // 106
    " ZEK                                                   ",  // 107
    " P.O. Box 123, 12345 Example Town                      ",  // 108
    " Exampleland                                           ",  // 109
    "                                                       ",  // 110
    " E-mail: logo@zek.example.org                          ",  // 111
};

}  // namespace zek
