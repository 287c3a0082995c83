// The protocol of the RTF converter, a hidden child window that knows Rich Text Format and nothing of
// documents. Its parent creates one for a single read or write and destroys it afterwards.
//
// Reading: send IXM_READFILE or IXM_READMEMORY. While that runs, every construct arrives as WM_COMMAND with
// an IXN_ code, and the handler fetches the construct's value with IXM_GETVALUE. Writing: send one writer
// message per construct, in document order, from IXM_BEGINDOC to IXM_ENDDOC.
#pragma once

#include "qvrtc/engine_styles.h"

#include <windows.h>

#include <cstdint>

namespace qvrtc {

inline constexpr char kRtfConverterClass[] = "VOVIV"; // the child id is kRtfConverterId

// Bits of RtfRun::Flags and RtfStyleDef::Flags.
inline constexpr std::uint32_t kRtfItalic = 0x01;
inline constexpr std::uint32_t kRtfBold = 0x02;
inline constexpr std::uint32_t kRtfStrike = 0x04;
inline constexpr std::uint32_t kRtfSmallCaps = 0x08;
inline constexpr std::uint32_t kRtfCaps = 0x10;
inline constexpr std::uint32_t kRtfHidden = 0x20;
inline constexpr std::uint32_t kRtfUnderline = 0x40;

enum class RtfFamily : std::int32_t { None, Swiss, Modern, Roman, Script, Decor, Tech, Nil };
enum class RtfAlignment : std::int32_t { None, Left, Right, Center, Justify };

// The kind of bytes that \loch, \hich and \dbch announce.
enum class RtfCharClass : std::uint16_t { None, Low, High, DoubleByte };

#pragma pack(push, 1)

// Text in one character format. No text in these records ends with a NUL.
struct RtfRun {
    std::uint32_t Flags;
    std::int32_t Font;  // RTF font number, -1 for none
    std::int32_t Size;  // half points
    std::int32_t Color; // index into the colour table
    std::int32_t Raise; // \up, half points
    std::int32_t Lower; // \dn, half points
    const char* Text;   // null for none
    std::uint32_t Length;
    std::uint32_t OmitCharClass; // writer: non-zero leaves out \loch, \hich, \dbch and \af
    std::uint8_t DoubleByte;     // reader: 1 after \dbch, 0 after \hich
    RtfCharClass CharClass;      // reader
};
static_assert(sizeof(RtfRun) == 39);

struct RtfFontDef {
    std::int32_t Number;
    RtfFamily Family;
    std::uint32_t NameLength;
    const char* Name;     // reader: the ";" that closes the name is part of it
    std::int32_t CharSet; // \fcharset; the writer takes the default one for the process's
};
static_assert(sizeof(RtfFontDef) == 20);

struct RtfColorDef {
    std::int32_t Index;
    COLORREF Color;
};
static_assert(sizeof(RtfColorDef) == 8);

struct RtfString {
    std::uint32_t Length;
    const char* Text;
};
static_assert(sizeof(RtfString) == 8);

// The writer leaves out a part that is negative.
struct RtfDate {
    std::int32_t Year, Month, Day, Hour, Minute, Second;
};
static_assert(sizeof(RtfDate) == 24);

struct RtfPicture {
    HBITMAP Bitmap;                     // IXN_BITMAP (valid during the notification) and IXM_WRITEPICT
    HMETAFILE Metafile;                 // IXM_WRITEMETAFILE; stays the sender's
    HGLOBAL MetafileBits;               // IXN_METAFILE; the parent frees it
    std::uint8_t Placeable[22];         // the placeable header that stood before the bits, else zeros
    std::int32_t GoalWidth, GoalHeight; // \picwgoal and \pichgoal, twips
    std::int32_t CropLeft, CropTop, CropRight, CropBottom;
    std::int32_t PicWidth, PicHeight; // \picw and \pich
    std::int32_t Width, Height;       // reader: the bitmap's size, or the metafile's window extent
    std::int32_t ScaleX, ScaleY;      // percent; 0 is not written
    const void* Data;                 // reader: the decoded bytes, placeable header included
    std::uint32_t DataLength;
};
static_assert(sizeof(RtfPicture) == 90);

// A style-sheet entry. The writer leaves out a number that is negative.
struct RtfStyleDef {
    std::int32_t Number;
    std::int32_t Language;
    std::uint32_t Flags;
    RtfAlignment Alignment;
    std::int32_t Font;
    std::int32_t Size; // half points
    std::int32_t BasedOn, Next;
    std::int32_t LeftIndent, RightIndent;
    std::uint32_t NameLength;
    const char* Name;
};
static_assert(sizeof(RtfStyleDef) == 48);

// Bits of RtfBodyContext::Flags.
inline constexpr std::uint16_t kRtfBodyEverything = 0x01; // also hidden lines and invisible fields
inline constexpr std::uint16_t kRtfBodySelectionOnly = 0x02;

// lParam of SBM_WRITERTFBODY: where and how an engine window writes its text.
struct RtfBodyContext {
    HWND Converter;
    const std::uint16_t* FontNumbers; // the RTF font number of each font of the writing window
    std::uint32_t Reserved;
    std::uint16_t Mode; // IXM_MODE_MEMORY or IXM_MODE_FILE
    std::uint16_t Flags;
    std::uint16_t AnchorColumn; // the selection, for kRtfBodySelectionOnly
    std::uint32_t AnchorLine;
    std::uint16_t EndColumn;
    std::uint32_t EndLine;
    std::uint32_t Unused;
};
static_assert(sizeof(RtfBodyContext) == 32);

#pragma pack(pop)

// Reading.
inline constexpr UINT IXM_READFILE = 1025; // lParam: name -> the answer to IXN_OPENFAILED or IXN_NOTRTF, or 0
inline constexpr UINT IXM_GETVALUE = 1026; // -> the value of the last notification that had one
inline constexpr UINT IXM_READMEMORY = 1027; // lParam: NUL-terminated text -> 0

// The answer of both read messages when they had to stop early: memory ran out, the file could not be read,
// or the parent gave this same answer to a notification.
inline constexpr LRESULT kRtfReadAborted = -1;

// wParam of every writer message.
inline constexpr WORD IXM_MODE_MEMORY = 100;
inline constexpr WORD IXM_MODE_FILE = 101;

// lParam of IXM_WRITELANDSCAPE that writes \landscape0.
inline constexpr WORD kRtfLandscapeOff = 102;

// Writing. Each message answers 1, or 0 after IXN_WRITEERROR. The comment gives lParam, where there is one,
// and what is written; u16 and s16 are the low word of lParam, i32 all of it.
inline constexpr UINT IXM_WRITEFONT = 1029;       // RtfFontDef*: a font-table entry
inline constexpr UINT IXM_WRITEFONTTABLE = 1030;  // opens the font table
inline constexpr UINT IXM_ENDFONTTABLE = 1031;    // closes it
inline constexpr UINT IXM_WRITESTYLESHEET = 1032; // opens the style sheet
inline constexpr UINT IXM_ENDSTYLESHEET = 1033;   // closes it
inline constexpr UINT IXM_WRITEINFO = 1034;       // opens the information group
inline constexpr UINT IXM_ENDINFO = 1035;         // closes it
inline constexpr UINT IXM_WRITEPICT = 1036;       // RtfPicture*: its bitmap, as a metafile picture
inline constexpr UINT IXM_WRITEHEADER = 1038;     // opens \header
inline constexpr UINT IXM_ENDHEADER = 1039;       // closes it
inline constexpr UINT IXM_WRITEHEADERL = 1040;    // RtfRun*: a whole \headerl group
inline constexpr UINT IXM_WRITEHEADERR = 1042;    // RtfRun*: a whole \headerr group
inline constexpr UINT IXM_WRITEHEADERF = 1044;    // RtfRun*: a whole \headerf group
inline constexpr UINT IXM_WRITEFOOTER = 1046;     // opens \footer
inline constexpr UINT IXM_ENDFOOTER = 1047;       // closes it
inline constexpr UINT IXM_WRITEFOOTERL = 1048;    // RtfRun*: a whole \footerl group
inline constexpr UINT IXM_WRITEFOOTERR = 1050;    // RtfRun*: a whole \footerr group
inline constexpr UINT IXM_WRITEFOOTERF = 1052;    // RtfRun*: a whole \footerf group
inline constexpr UINT IXM_WRITEVERN = 1054;       // i32: {\vernN}
inline constexpr UINT IXM_WRITETITLE = 1055;      // RtfString*: {\title ...}
inline constexpr UINT IXM_WRITECREATIM = 1056;    // RtfDate*: {\creatim ...}
inline constexpr UINT IXM_WRITEREVTIM = 1057;     // RtfDate*: {\revtim ...}
inline constexpr UINT IXM_WRITEPRINTIM = 1058;    // RtfDate*: {\printim ...}
inline constexpr UINT IXM_WRITESUBJECT = 1059;    // RtfString*: {\subject ...}
inline constexpr UINT IXM_WRITEOPERATOR = 1060;   // RtfString*: {\operator ...}
inline constexpr UINT IXM_WRITEAUTHOR = 1061;     // RtfString*: {\author ...}
inline constexpr UINT IXM_WRITEKEYWORDS = 1062;   // RtfString*: {\keywords ...}
inline constexpr UINT IXM_WRITEDOCCOMM = 1063;    // RtfString*: {\doccomm ...}
inline constexpr UINT IXM_WRITEVERSION = 1064;    // i32: {\versionN}
inline constexpr UINT IXM_WRITEPAPERW = 1065;     // u16: \paperwN
inline constexpr UINT IXM_WRITEPAPERH = 1066;     // u16: \paperhN
inline constexpr UINT IXM_WRITEMARGL = 1067;      // s16: \marglN
inline constexpr UINT IXM_WRITEMARGR = 1068;      // s16: \margrN
inline constexpr UINT IXM_WRITEMARGT = 1069;      // s16: \margtN
inline constexpr UINT IXM_WRITEMARGB = 1070;      // s16: \margbN
inline constexpr UINT IXM_WRITEPGNSTART = 1071;   // u16: \pgnstartN
inline constexpr UINT IXM_WRITELANDSCAPE = 1072;  // kRtfLandscapeOff or other: \landscape0 or \landscape
inline constexpr UINT IXM_WRITEFOOTERY = 1073;    // u16: \footeryN
inline constexpr UINT IXM_WRITEHEADERY = 1074;    // u16: \headeryN
inline constexpr UINT IXM_WRITEDEFTAB = 1075;     // u16: \deftabN
inline constexpr UINT IXM_WRITEPARD = 1076;       // \pard
inline constexpr UINT IXM_WRITESTYLE = 1077;      // u16: \sN
inline constexpr UINT IXM_WRITEQL = 1078;         // \ql
inline constexpr UINT IXM_WRITEQR = 1079;         // \qr
inline constexpr UINT IXM_WRITEQC = 1080;         // \qc
inline constexpr UINT IXM_WRITEQJ = 1081;         // \qj
inline constexpr UINT IXM_WRITELI = 1082;         // s16: \liN
inline constexpr UINT IXM_WRITERI = 1083;         // s16: \riN
inline constexpr UINT IXM_WRITESL = 1084;         // s16: \slN
inline constexpr UINT IXM_WRITETQR = 1085;        // \tqr
inline constexpr UINT IXM_WRITETQC = 1086;        // \tqc
inline constexpr UINT IXM_WRITETQDEC = 1087;      // \tqdec
inline constexpr UINT IXM_WRITETX = 1088;         // s16: \txN
inline constexpr UINT IXM_WRITETEXT = 1090;       // RtfRun*: the run as a group
inline constexpr UINT IXM_ENDCOLORTABLE = 1091;   // closes the colour table
inline constexpr UINT IXM_WRITECOLORTABLE = 1092; // opens it
inline constexpr UINT IXM_WRITECOLOR = 1093; // RtfColorDef*: an entry, after empty ones for skipped indices
inline constexpr UINT IXM_WRITETAB = 1094;   // RtfRun* or 0: the run, then \tab
inline constexpr UINT IXM_WRITEPAR = 1095;   // RtfRun* or 0: the run, then \par
inline constexpr UINT IXM_WRITEFIELD = 1096; // opens \field
inline constexpr UINT IXM_ENDFIELD = 1097;   // closes it
inline constexpr UINT IXM_WRITESTYLEDEF = 1099; // RtfStyleDef*: a style-sheet entry
inline constexpr UINT IXM_BEGINDOC = 1100;      // file name, in file mode: starts the document
inline constexpr UINT IXM_ENDDOC = 1101;        // ends it; in memory mode IXN_MEMORYDONE hands over the text
inline constexpr UINT IXM_WRITEFLDRSLT = 1102;  // RtfRun*: a whole \fldrslt group
inline constexpr UINT IXM_WRITEFLDINST = 1103;  // RtfRun*: a whole \*\fldinst group
inline constexpr UINT IXM_WRITEDEFF = 1104;     // u16: \deffN
inline constexpr UINT IXM_WRITEPAGE = 1105;     // \page
inline constexpr UINT IXM_WRITEFI = 1106;       // s16: \fiN
inline constexpr UINT IXM_WRITEMETAFILE = 1107; // RtfPicture*: its metafile, as a picture
inline constexpr UINT IXM_WRITELINE = 1108;     // RtfRun* or 0: the run, then \line
inline constexpr UINT IXM_WRITETROWD = 1109;    // \trowd
inline constexpr UINT IXM_WRITETRGAPH = 1110;   // s16: \trgaphN
inline constexpr UINT IXM_WRITETRLEFT = 1111;   // s16: \trleftN
inline constexpr UINT IXM_WRITECELLX = 1112;    // s16: \cellxN
inline constexpr UINT IXM_WRITECELL = 1113;     // RtfRun* or 0: the run, then \cell
inline constexpr UINT IXM_WRITEROW = 1114;      // \row
inline constexpr UINT IXM_WRITEINTBL = 1115;    // \intbl
inline constexpr UINT IXM_WRITEFLDMULI = 1116;  // \fldmuli: the input field is multi-line
inline constexpr UINT IXM_WRITEFLDWIDTH = 1117; // s16: \fldwidthN, the input field's width in twips

// Notifications: the high word of WM_COMMAND's wParam. The comment gives the value, where there is one, and
// the cause. An address is good until the handler returns.
inline constexpr UINT IXN_NOTRTF = 2;        // the file is empty or does not begin with {\rtf
inline constexpr UINT IXN_FONT = 3;          // RtfFontDef*: a font-table entry
inline constexpr UINT IXN_FONTTABLE = 4;     // \fonttbl
inline constexpr UINT IXN_ENDFONTTABLE = 5;  // its group closes
inline constexpr UINT IXN_STYLESHEET = 6;    // \stylesheet
inline constexpr UINT IXN_ENDSTYLESHEET = 7; // its group closes
inline constexpr UINT IXN_INFO = 8;          // \info
inline constexpr UINT IXN_ENDINFO = 9;       // its group closes
inline constexpr UINT IXN_PICT = 10;         // \pict
inline constexpr UINT IXN_BITMAP = 11;       // RtfPicture*: a \wbitmap picture
inline constexpr UINT IXN_HEADER = 12;       // \header
inline constexpr UINT IXN_ENDHEADER = 13;    // RtfRun*: its group closes
inline constexpr UINT IXN_HEADERL = 14;      // \headerl
inline constexpr UINT IXN_ENDHEADERL = 15;   // RtfRun*: its group closes
inline constexpr UINT IXN_HEADERR = 16;      // \headerr
inline constexpr UINT IXN_ENDHEADERR = 17;   // RtfRun*: its group closes
inline constexpr UINT IXN_HEADERF = 18;      // \headerf
inline constexpr UINT IXN_ENDHEADERF = 19;   // RtfRun*: its group closes
inline constexpr UINT IXN_FOOTER = 20;       // \footer
inline constexpr UINT IXN_ENDFOOTER = 21;    // RtfRun*: its group closes
inline constexpr UINT IXN_FOOTERL = 22;      // \footerl
inline constexpr UINT IXN_ENDFOOTERL = 23;   // RtfRun*: its group closes
inline constexpr UINT IXN_FOOTERR = 24;      // \footerr
inline constexpr UINT IXN_ENDFOOTERR = 25;   // RtfRun*: its group closes
inline constexpr UINT IXN_FOOTERF = 26;      // \footerf
inline constexpr UINT IXN_ENDFOOTERF = 27;   // RtfRun*: its group closes
inline constexpr UINT IXN_VERN = 28;         // i32: \vernN
inline constexpr UINT IXN_TITLE = 29;        // RtfString*: \title
inline constexpr UINT IXN_CREATIM = 30;      // RtfDate*: \creatim
inline constexpr UINT IXN_REVTIM = 31;       // RtfDate*: \revtim
inline constexpr UINT IXN_PRINTIM = 32;      // RtfDate*: \printim
inline constexpr UINT IXN_SUBJECT = 33;      // RtfString*: \subject
inline constexpr UINT IXN_OPERATOR = 34;     // RtfString*: \operator
inline constexpr UINT IXN_AUTHOR = 35;       // RtfString*: \author
inline constexpr UINT IXN_KEYWORDS = 36;     // RtfString*: \keywords
inline constexpr UINT IXN_DOCCOMM = 37;      // RtfString*: \doccomm
inline constexpr UINT IXN_VERSION = 38;      // i32: \versionN
inline constexpr UINT IXN_PAPERW = 39;       // u16: \paperwN
inline constexpr UINT IXN_PAPERH = 40;       // u16: \paperhN
inline constexpr UINT IXN_MARGL = 41;        // s16: \marglN
inline constexpr UINT IXN_MARGR = 42;        // s16: \margrN
inline constexpr UINT IXN_MARGT = 43;        // s16: \margtN
inline constexpr UINT IXN_MARGB = 44;        // s16: \margbN
inline constexpr UINT IXN_PGNSTART = 45;     // u16: \pgnstartN
inline constexpr UINT IXN_LANDSCAPE = 46;    // 0: \landscape
inline constexpr UINT IXN_FOOTERY = 47;      // u16: \footeryN
inline constexpr UINT IXN_HEADERY = 48;      // u16: \headeryN
inline constexpr UINT IXN_DEFTAB = 49;       // u16: \deftabN
inline constexpr UINT IXN_PARD = 50;         // \pard, after IXN_SL 0 and IXN_QL
inline constexpr UINT IXN_STYLE = 51;        // never sent
inline constexpr UINT IXN_QL = 52;           // \ql
inline constexpr UINT IXN_QR = 53;           // \qr
inline constexpr UINT IXN_QC = 54;           // \qc
inline constexpr UINT IXN_QJ = 55;           // \qj
inline constexpr UINT IXN_LI = 56;           // s16: \liN
inline constexpr UINT IXN_RI = 57;           // s16: \riN, made absolute
inline constexpr UINT IXN_SL = 58;           // s16: \slN
inline constexpr UINT IXN_TQR = 59;          // \tqr
inline constexpr UINT IXN_TQC = 60;          // \tqc
inline constexpr UINT IXN_TQDEC = 61;        // \tqdec
inline constexpr UINT IXN_TX = 62;           // s16: \txN
inline constexpr UINT IXN_TEXT = 64; // RtfRun*: text, in capitals or small letters where its flags say so
inline constexpr UINT IXN_ENDCOLORTABLE = 65; // the colour table closes
inline constexpr UINT IXN_COLORTABLE = 66;    // \colortbl
inline constexpr UINT IXN_COLOR = 67;         // RtfColorDef*: a colour-table entry
inline constexpr UINT IXN_TAB = 68;           // \tab, or a TAB character outside a field
inline constexpr UINT IXN_PAR = 69;           // \par
inline constexpr UINT IXN_FIELD = 70;         // \field
inline constexpr UINT IXN_ENDFIELD = 71;      // its group closes
inline constexpr UINT IXN_STYLEDEF = 73;      // RtfStyleDef*: a style-sheet entry
inline constexpr UINT IXN_PROGRESS = 74;      // u16: percent of the file read, in steps of 5
inline constexpr UINT IXN_WRITEERROR = 75;    // a writer message failed
inline constexpr UINT IXN_FLDINST = 76;       // \fldinst
inline constexpr UINT IXN_ENDFLDINST = 77;    // RtfRun*: its group closes
inline constexpr UINT IXN_FLDRSLT = 78;       // \fldrslt
inline constexpr UINT IXN_ENDFLDRSLT = 79;    // RtfRun*: its group closes
inline constexpr UINT IXN_MEMORYDONE = 80;    // HGLOBAL: the NUL-terminated text written; the parent frees it
inline constexpr UINT IXN_DEFF = 81;          // u16: \deffN
inline constexpr UINT IXN_LINE = 82;          // \line
inline constexpr UINT IXN_PAGE = 84;          // \page
inline constexpr UINT IXN_FI = 85;            // s16: \fiN
inline constexpr UINT IXN_METAFILE = 86;      // RtfPicture*: a \wmetafile picture
inline constexpr UINT IXN_FLDDIRTY = 87;      // \flddirty
inline constexpr UINT IXN_LANG = 88;          // \langN
inline constexpr UINT IXN_OPENFAILED = 89;    // the file cannot be opened
inline constexpr UINT IXN_TROWD = 90;         // \trowd
inline constexpr UINT IXN_TRGAPH = 91;        // s16: \trgaphN
inline constexpr UINT IXN_TRLEFT = 92;        // s16: \trleftN
inline constexpr UINT IXN_CELLX = 93;         // s16: \cellxN
inline constexpr UINT IXN_CELL = 94;          // \cell
inline constexpr UINT IXN_ROW = 95;           // \row
inline constexpr UINT IXN_INTBL = 96;         // \intbl
inline constexpr UINT IXN_IGNORABLE = 97;     // \*
inline constexpr UINT IXN_ENDIGNORABLE = 98;  // its group closes
inline constexpr UINT IXN_ABSW = 99;          // s16: \abswN
inline constexpr UINT IXN_FLDMULI = 100;      // \fldmuli
inline constexpr UINT IXN_FLDWIDTH = 101;     // s16: \fldwidthN
inline constexpr UINT IXN_PNTEXT = 102;       // \pntext
inline constexpr UINT IXN_ENDPNTEXT = 103;    // its group closes
inline constexpr UINT IXN_PAGEBB = 104;       // \pagebb

} // namespace qvrtc
