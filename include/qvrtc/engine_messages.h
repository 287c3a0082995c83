// The messages of an engine window (class QV80RichTextEdit).
//
// In a window with header and footer panes, messages about the text, the caret or the selection reach the
// active pane; settings reach the body and both panes; the rest is answered by the window itself. A message
// that is refused (no usable document, the field editor or the preview open) answers 0 and changes nothing.
// The blocks named here are in engine_blocks.h, para_format.h, char_format.h, object_blocks.h and
// print_blocks.h.
#pragma once

#include <windows.h>

namespace qvrtc {

inline constexpr WORD kCaretEntry = 0xFFFF; // as a font or colour index: the one at the caret

// Files; the modes are in native_modes.h. All answer non-zero on success; failures are told by notification.
inline constexpr UINT SBM_LOADTEXT = 1155;           // lParam: path of a plain text; replaces the document
inline constexpr UINT SBM_LOADTEXTALT = 1157;        // as SBM_LOADTEXT: neither converts any byte
inline constexpr UINT SBM_LOADDOCUMENT = 1156;       // wParam: SBD_MODE_ bits, lParam: path of a native file
inline constexpr UINT SBM_LOADRTF = 1287;            // lParam: path; replaces the document
inline constexpr UINT SBM_INSERTTEXT = 1044;         // lParam: path of a plain text; inserts at the caret
inline constexpr UINT SBM_INSERTTEXTALT = 1046;      // as SBM_INSERTTEXT
inline constexpr UINT SBM_INSERTDOCUMENT = 1045;     // wParam: SBD_MODE_ bits, lParam: path of a native file
inline constexpr UINT SBM_INSERTRTF = 1288;          // lParam: path; inserts at the caret
inline constexpr UINT SBM_SAVETEXT = 1214;           // wParam: kCreateFileMode, lParam: path
inline constexpr UINT SBM_SAVETEXTALT = 1216;        // as SBM_SAVETEXT
inline constexpr UINT SBM_SAVEDOCUMENT = 1215;       // wParam: kCreateFileMode, lParam: path of a native file
inline constexpr UINT SBM_SAVEDOCUMENTEX = 1266;     // wParam: SBD_MODE_ bits, lParam: path of a native file
inline constexpr UINT SBM_SAVERTF = 1289;            // lParam: path
inline constexpr UINT SBM_SAVEDOCUMENTPART = 1601;   // lParam: HGLOBAL* that receives the native data
inline constexpr UINT SBM_GETSAVEDSIZE = 1406;       // -> bytes of the last native write
inline constexpr UINT SBM_LOADDOCUMENTPART = 1602;   // lParam: HGLOBAL of native data; replaces the document
inline constexpr UINT SBM_INSERTDOCUMENTPART = 1611; // lParam: HGLOBAL of native data; inserts at the caret
inline constexpr UINT SBM_LOADDOCUMENTDATA = 1612;   // as SBM_LOADDOCUMENT, but only fills unset fields

// The document.
inline constexpr UINT SBM_NEWDOCUMENT = 1174;  // replaces the document by an empty one
inline constexpr UINT SBM_GETMODIFY = 1164;    // -> 1 when the body or a pane has changed
inline constexpr UINT SBM_SETMODIFY = 1294;    // wParam: modified; 0 clears the body and both panes
inline constexpr UINT SBM_GETDOCINFO = 1318;   // lParam: DocInfoBlock* to fill -> 1, or 0 when a copy failed
inline constexpr UINT SBM_SETDOCINFO = 1319;   // lParam: const DocInfoTexts* -> 1, or 0 when a copy failed
inline constexpr UINT SBM_GETLINECOUNT = 1102; // -> number of lines
inline constexpr UINT SBM_LINELENGTH = 1154;   // lParam: line number -> its length in bytes
inline constexpr UINT SBM_REFORMATALL = 1085;  // wraps the whole document anew
inline constexpr UINT SBM_SETALLLINEBREAKS = 1084; // wParam: non-zero hardens every line end, 0 softens them

// Text and editing.
inline constexpr UINT SBM_REPLACESEL = 1208; // wParam: length (0: up to the NUL), lParam: text -> 1 when done
inline constexpr UINT SBM_OVERWRITETEXT = 1194; // wParam: length, lParam: text for the caret line -> 1
inline constexpr UINT SBM_GETCARETLINE = 1101;  // wParam: buffer size, lParam: buffer -> bytes with the NUL
inline constexpr UINT SBM_GETCARETLINETAIL = 1128; // as SBM_GETCARETLINE, from the caret on
inline constexpr UINT SBM_GETCARETCHARS = 1095;    // -> MAKEWORD(byte before the caret, byte at the caret)
inline constexpr UINT SBM_GETCARETRUNTYPE = 1106;  // -> below 5 text, 6 a picture, else a field
inline constexpr UINT SBM_INSERTTAB = 1335;        // inserts a tab at the caret
inline constexpr UINT SBM_REFITCARET = 1333;       // inserts a paragraph break at the end of the caret line
inline constexpr UINT SBM_FINDREPLACE = 1218;      // wParam: options, lParam: text -> 1 found, 2 invalid
inline constexpr UINT SBM_CHAR = 1605;       // wParam, lParam: as WM_CHAR, without the offer to the parent
inline constexpr UINT SBM_KEYDOWN = 1606;    // wParam, lParam: as WM_KEYDOWN, likewise
inline constexpr UINT SBM_SYSCHAR = 1607;    // wParam, lParam: as WM_SYSCHAR, likewise
inline constexpr UINT SBM_SYSKEYDOWN = 1608; // wParam, lParam: as WM_SYSKEYDOWN, likewise
inline constexpr UINT SBM_SYSKEYUP = 1609;   // wParam, lParam: as WM_SYSKEYUP, likewise

// Undo.
inline constexpr UINT SBM_UNDO = 1352;         // wParam: n; undoes n + 1 steps -> result of the last
inline constexpr UINT SBM_CANUNDO = 1353;      // -> 1 when there is something to undo
inline constexpr UINT SBM_GETUNDOTYPE = 1354;  // wParam: record number -> its type, or -1
inline constexpr UINT SBM_GETUNDODEPTH = 1448; // -> number of steps kept
inline constexpr UINT SBM_SETUNDODEPTH = 1449; // wParam: number of steps to keep, at least 1
inline constexpr UINT SBM_EMPTYUNDO = 1450;    // forgets all steps

// Caret and selection. Lines, columns and pages count from 0.
inline constexpr UINT SBM_GETCARETPOS = 1097;  // -> const ResultPair* {column, line}
inline constexpr UINT SBM_SETCARETPOS = 1225;  // wParam: column, lParam: line; clears the selection
inline constexpr UINT SBM_MOVECARET = 2021;    // wParam: columns, lParam: lines to move by
inline constexpr UINT SBM_CARETTOEND = 1069;   // clears the selection and goes to the end of the document
inline constexpr UINT SBM_CARETTOSTART = 1070; // clears the selection and goes to the start of the document
inline constexpr UINT SBM_GETCARETCOLUMNCHARS = 1339; // -> the caret's x in document units
inline constexpr UINT SBM_GETCARETLINEHEIGHT = 1357;  // -> height of the caret line
inline constexpr UINT SBM_GETCARETPAGEOFFSET = 1358;  // -> height of the page above the caret line, or -1
inline constexpr UINT SBM_GETPAGEPOS = 1124;          // -> MAKELONG(caret page, page count), at most 0xFFFF
inline constexpr UINT SBM_SELECTALL = 1219;           // selects the whole text
inline constexpr UINT SBM_SELECTWORD = 1221;          // selects the word at the caret
inline constexpr UINT SBM_EXTENDSEL = 1242;   // wParam: column, lParam: lines from the caret -> 1 when marked
inline constexpr UINT SBM_GETSELSTART = 1362; // -> const ResultPair* {column, line} of the anchor, or 0
inline constexpr UINT SBM_GETSELEXTENT = 1126;  // -> const ResultPair* {columns, lines}, or 0
inline constexpr UINT SBM_ISBLOCKMARKED = 1409; // -> 1 when the selection is a marked block
inline constexpr UINT SBM_PUSHVIEWSTATE = 1383; // saves caret, selection and scroll position
inline constexpr UINT SBM_POPVIEWSTATE = 1384;  // restores the newest saved view, without repainting

// Clipboard and transfer blocks. The receiver frees the handles it is given.
inline constexpr UINT SBM_CANCUT = 1280;      // -> 1 with a selection or on a picture
inline constexpr UINT SBM_CANPASTE = 1281;    // -> 1 when the clipboard holds a format that the engine reads
inline constexpr UINT SBM_GETSELTEXT = 1131;  // lParam: HGLOBAL* that receives the selected text -> 1
inline constexpr UINT SBM_COPYSELTEXT = 1277; // lParam: TransferHandles* to fill -> lParam, or 0
inline constexpr UINT SBM_INSERTBLOCK = 1278; // wParam: record undo, lParam: const TransferHandles*
inline constexpr UINT SBM_GETSELRTF = 1453;   // -> HGLOBAL of the selection as RTF, or 0
inline constexpr UINT SBM_PASTERTF = 1454;    // lParam: HGLOBAL of RTF to insert at the caret
inline constexpr UINT SBM_GETCLIPHANDLES = 1610; // lParam: TransferHandles* to fill, on loan -> lParam

// Character formats. A font index of kCaretEntry means the font at the caret.
inline constexpr UINT SBM_GETCHARSTYLE = 1105;  // -> style bits at the caret
inline constexpr UINT SBM_GETTEXTCOLOR = 1096;  // -> colour index at the caret
inline constexpr UINT SBM_GETFONTINDEX = 1321;  // -> font index at the caret
inline constexpr UINT SBM_GETCOLORENTRY = 1323; // wParam: colour index or kCaretEntry -> COLORREF, or -1
inline constexpr UINT SBM_GETFONTENTRY = 1320;  // wParam: index, lParam: CharFormat* -> 0 past the end
inline constexpr UINT SBM_GETFONT = 1098; // wParam: font index, lParam: 1 for the printer -> a new HFONT
inline constexpr UINT SBM_GETFONTPIXELFLAG = 1429;  // wParam: font index -> 1 when its height is in pixels
inline constexpr UINT SBM_GETSCREENFACENAME = 1430; // wParam: index, lParam: CharFormat* of the screen font
inline constexpr UINT SBM_SETFONT = 1322;           // wParam: mask of what changes, lParam: const CharFormat*
inline constexpr UINT SBM_SETCHARFORMAT = 1244;     // wParam: style (255: keep), lParam: COLORREF (-1: keep)
inline constexpr UINT SBM_SETDEFAULTFONT = 1363;    // wParam: HFONT, lParam: MAKELONG(redraw, height unit)

// Paragraphs and lines.
inline constexpr UINT SBM_GETALIGNMENT = 1094;     // -> Alignment at the caret
inline constexpr UINT SBM_SETALIGNMENT = 1222;     // wParam: Alignment of the selected paragraphs
inline constexpr UINT SBM_GETSPACING = 1127;       // -> Spacing at the caret
inline constexpr UINT SBM_SETSPACING = 1234;       // wParam: Spacing of the selected paragraphs
inline constexpr UINT SBM_GETPARAFORMAT = 1391;    // lParam: HGLOBAL* that receives a TabList to free
inline constexpr UINT SBM_SETPARAFORMAT = 1245;    // lParam: const TabList* for the selected paragraphs
inline constexpr UINT SBM_SETINDENTS = 1166;       // lParam: IndentChange*
inline constexpr UINT SBM_ADDTABSTOP = 1141;       // wParam: position, lParam: TabKind -> device position
inline constexpr UINT SBM_MOVETABSTOP = 1165;      // lParam: TabStopMove*
inline constexpr UINT SBM_DELETETABSTOP = 1075;    // lParam: device position
inline constexpr UINT SBM_NOTIFYPARAFORMAT = 1619; // sends SBN_PARAFORMAT for the caret paragraph
inline constexpr UINT SBM_GETDEFAULTTAB = 1270;    // -> default tab width
inline constexpr UINT SBM_SETDEFAULTTAB = 1247;    // wParam: default tab width, 0 for 1500
inline constexpr UINT SBM_GETPAGEBREAK = 1334;     // -> 1 when a manual page break follows the caret line
inline constexpr UINT SBM_TOGGLEPAGEBREAK = 1086; // sets or removes it and moves down a line -> the new state
inline constexpr UINT SBM_GETLINEBREAKFLAG = 1442; // -> 1 when the caret line ends with a hard break
inline constexpr UINT SBM_GETLINEFEEDFLAG = 1443;  // -> 1 when the paragraph goes on after the caret line
inline constexpr UINT SBM_GETLINEEDITABLE = 1338;  // -> 1 when the caret line is not protected
inline constexpr UINT SBM_SETLINEEDITABLE = 1337;  // wParam: 0 protects the caret line
inline constexpr UINT SBM_SETPARAPROTECTED = 1388; // wParam: 0 protects the selected lines, 1 frees them
inline constexpr UINT SBM_GETLINEHIDDEN = 1400;    // -> 1 when the caret line is in a hidden paragraph
inline constexpr UINT SBM_SETLINEHIDDEN = 1399;    // wParam: hide the caret line
inline constexpr UINT SBM_SETPARAHIDDEN = 1403;    // wParam: hide the selected lines

// Page layout, in document units.
inline constexpr UINT SBM_GETUNITS = 1327;      // -> document units per inch
inline constexpr UINT SBM_SETUNITS = 1326;      // wParam: document units per inch; rescales the page values
inline constexpr UINT SBM_GETMARGINS = 1272;    // -> MAKELONG(left, top)
inline constexpr UINT SBM_SETMARGINS = 1271;    // lParam: MAKELONG(left, top)
inline constexpr UINT SBM_SETLEFTMARGIN = 1231; // wParam: left margin
inline constexpr UINT SBM_SETTOPMARGIN = 1250;  // wParam: top margin
inline constexpr UINT SBM_GETRIGHTBOTTOMMARGINS = 1365; // -> MAKELONG(right, bottom)
inline constexpr UINT SBM_SETRIGHTBOTTOMMARGINS = 1364; // lParam: MAKELONG(right, bottom)
inline constexpr UINT SBM_GETTEXTAREA = 1275;           // -> MAKELONG(width, height)
inline constexpr UINT SBM_SETTEXTAREA = 1274;  // lParam: MAKELONG(width, height); a height of 0 keeps it
inline constexpr UINT SBM_GETTEXTWIDTH = 1132; // -> text width
inline constexpr UINT SBM_SETTEXTWIDTH = 1249; // wParam: text width, 0 for the window's
inline constexpr UINT SBM_SETTEXTWIDTHPIXELS = 1604; // wParam: the same in screen pixels
inline constexpr UINT SBM_SETTEXTHEIGHT = 1248;      // wParam: text height of a page
inline constexpr UINT SBM_GETPAGESIZE = 1273;        // -> MAKELONG(width, height) of the paper
inline constexpr UINT SBM_GETPRINTABLESIZE = 1283;   // -> MAKELONG(width, height) of the printable area
inline constexpr UINT SBM_GETPRINTOFFSET = 1282;     // -> MAKELONG(x, y) of the printable area

// Options. A setter takes 0 or 1 in wParam, and its getter answers the same.
inline constexpr UINT SBM_GETTYPINGMODE = 1099;        // -> 1 when typing inserts
inline constexpr UINT SBM_SETWORDWRAP = 1233;          // only sets the option; nothing is wrapped anew
inline constexpr UINT SBM_GETWORDWRAP = 1304;          // -> the option
inline constexpr UINT SBM_SETGRAYBACKGROUND = 1228;    // a grey page
inline constexpr UINT SBM_GETGRAYBACKGROUND = 1305;    // -> the option
inline constexpr UINT SBM_SETTABSVISIBLE = 1246;       // marks for tabs
inline constexpr UINT SBM_GETTABSVISIBLE = 1307;       // -> the option
inline constexpr UINT SBM_SETRETURNSVISIBLE = 1226;    // marks for breaks
inline constexpr UINT SBM_GETRETURNSVISIBLE = 1308;    // -> the option
inline constexpr UINT SBM_SETSPACESVISIBLE = 1243;     // dots for spaces
inline constexpr UINT SBM_GETSPACESVISIBLE = 1309;     // -> the option
inline constexpr UINT SBM_SETFIELDSVISIBLE = 1238;     // fields have a background of their own
inline constexpr UINT SBM_GETFIELDSVISIBLE = 1306;     // -> the option
inline constexpr UINT SBM_SETFIELDNAMESVISIBLE = 1239; // fields show their names
inline constexpr UINT SBM_GETFIELDNAMESVISIBLE = 1310; // -> the option
inline constexpr UINT SBM_SETFIELDFRAMES = 1293;       // fields have a dotted frame
inline constexpr UINT SBM_GETFIELDFRAMES = 1311;       // -> the option
inline constexpr UINT SBM_SETFIELDSTATEBIT = 1373;     // fields show their attribute byte
inline constexpr UINT SBM_GETFIELDSTATEBIT = 1374;     // -> the option
inline constexpr UINT SBM_SETPICTUREFRAMES = 1419;     // pictures have a frame
inline constexpr UINT SBM_GETPICTUREFRAMES = 1420;     // -> the option
inline constexpr UINT SBM_SETSHOWHIDDENTEXT = 1295;    // hidden text is shown
inline constexpr UINT SBM_GETSHOWHIDDENTEXT = 1312;    // -> the option
inline constexpr UINT SBM_SETSHOWHIDDENPARAS = 1401;   // hidden paragraphs keep their height
inline constexpr UINT SBM_GETSHOWHIDDENPARAS = 1402;   // -> the option
inline constexpr UINT SBM_SETDISPLAYBIT10 = 1404;      // a bit kept for the embedder
inline constexpr UINT SBM_GETDISPLAYBIT10 = 1405;      // -> the option
inline constexpr UINT SBM_SETDISPLAYONLY = 1329;       // the text cannot be edited
inline constexpr UINT SBM_GETDISPLAYONLY = 1330;       // -> the option
inline constexpr UINT SBM_SETDISPLAYONLYCARET = 1376;  // display-only mode keeps caret and selection
inline constexpr UINT SBM_GETDISPLAYONLYCARET = 1377;  // -> the option
inline constexpr UINT SBM_SETEDITPROTECTED = 1386;     // protected lines may be edited
inline constexpr UINT SBM_GETEDITPROTECTED = 1387;     // -> the option
inline constexpr UINT SBM_SETTYPEREPLACESSEL = 1462;   // input replaces the selection
inline constexpr UINT SBM_GETTYPEREPLACESSEL = 1463;   // -> the option
inline constexpr UINT SBM_SETCUTONREPLACE = 1407;      // a replaced selection goes to the clipboard
inline constexpr UINT SBM_GETCUTONREPLACE = 1408;      // -> the option
inline constexpr UINT SBM_SETPAGEVIEW = 1380;          // scrolling leaves the caret where it is
inline constexpr UINT SBM_GETPAGEVIEW = 1381;          // -> the option
inline constexpr UINT SBM_SETSCROLLPOSBOX = 1410;      // a box shows the position while the thumb is dragged
inline constexpr UINT SBM_GETSCROLLPOSBOX = 1411;      // -> the option
inline constexpr UINT SBM_SETPIXELFONTS = 1427;        // font heights are pixels, not points
inline constexpr UINT SBM_GETPIXELFONTS = 1428;        // -> the option
inline constexpr UINT SBM_SETAUTOSIZE = 1224;          // a field editor fits its width to its text
inline constexpr UINT SBM_SETMULTILINE = 1361;         // a field editor fits its height to its text

// The view.
inline constexpr UINT SBM_SETPARAMARK = 1360;      // wParam: the printable character that ends the document
inline constexpr UINT SBM_GETPARAMARK = 1359;      // -> that character
inline constexpr UINT SBM_SETFIELDBKCOLOR = 1355;  // lParam: COLORREF behind fields
inline constexpr UINT SBM_GETFIELDBKCOLOR = 1356;  // -> COLORREF behind fields
inline constexpr UINT SBM_SETBKBITMAP = 1375;      // wParam: HBITMAP, copied and drawn behind the text
inline constexpr UINT SBM_SETCURSOR = 1236;        // wParam: HCURSOR over the text -> the previous one
inline constexpr UINT SBM_SETVIEWORIGIN = 1237;    // wParam: repaint, lParam: MAKELONG(x, y) in pixels
inline constexpr UINT SBM_GETHOFFSET = 1421;       // -> horizontal scroll offset in pixels
inline constexpr UINT SBM_SETHSCROLLPOS = 1241;    // lParam: horizontal scroll offset in pixels
inline constexpr UINT SBM_SETPARENTHSCROLL = 1251; // wParam: non-zero when the parent owns the horizontal bar
inline constexpr UINT SBM_SETPARENTVSCROLL = 1252; // wParam: non-zero when the parent owns the vertical bar
inline constexpr UINT SBM_SETSTATUSWINDOW = 1253;  // wParam: HWND, lParam: StatusLayout*, kept by the caller
inline constexpr UINT SBM_SNAPSHOT = 1301;         // wParam: thaw, lParam: MAKELONG(repaint, keep image)
inline constexpr UINT SBM_DRAGRECT =
    1370; // lParam: const RECT* to invert, bottom being its height; 0 erases it
inline constexpr UINT SBM_SETDRAWTARGET = 1594; // wParam: HDC to paint into instead of the window, or 0
inline constexpr UINT SBM_GETDRAWTARGET = 1596; // -> that HDC
inline constexpr UINT SBM_PAINTTARGET = 1595;   // lParam: const RECT* or 0; paints into that HDC

// Header and footer panes.
inline constexpr UINT SBM_LAYOUTPANES = 1415;     // wParam: 1 shows, 0 hides them -> 0 when there are none
inline constexpr UINT SBM_HASACTIVEPANE = 1416;   // -> 1 while a pane is active or the panes are shown
inline constexpr UINT SBM_SETACTIVEPANE = 1417;   // wParam: Pane -> the previous one
inline constexpr UINT SBM_GETACTIVEPANE = 1418;   // -> Pane
inline constexpr UINT SBM_GETPANES = 1422;        // lParam: PaneWindows* to fill -> lParam
inline constexpr UINT SBM_REPAINTPANES = 2020;    // repaints both panes
inline constexpr UINT SBM_SHAREFIELDTABLE = 2022; // to a pane. wParam: size, lParam: the field table
inline constexpr UINT SBM_FIELDTABLEGROWN = 2023; // accepted; the panes see the shared table grow

// Pictures. Sizes and offsets are in document units; the picture meant is the one at the caret.
inline constexpr UINT SBM_INSERTBITMAP = 1134;       // wParam: HBITMAP
inline constexpr UINT SBM_INSERTPICTURE = 1392;      // wParam: PictureSizeMode, lParam: path of a .BMP file
inline constexpr UINT SBM_GETPICTURESIZEMODE = 1398; // -> PictureSizeMode, or kNoPictureSizeMode
inline constexpr UINT SBM_SETPICTURESIZEMODE = 1397; // wParam: PictureSizeMode -> 0 without a picture
inline constexpr UINT SBM_GETPICTURESIZE = 1425;     // -> MAKELONG(width, height), or kNoPictureMeasure
inline constexpr UINT SBM_SETPICTURESIZE = 1423;     // lParam: MAKELONG(width, height)
inline constexpr UINT SBM_GETPICTUREOFFSET = 1426;   // -> MAKELONG(x, y), or kNoPictureMeasure
inline constexpr UINT SBM_SETPICTUREOFFSET = 1424;   // lParam: MAKELONG(x, y)

// The field table. An id list is a count and that many ids: 16-bit each, or bytes for the messages ending in
// B.
inline constexpr UINT SBM_ADDFIELD = 1324;          // wParam: id, lParam: name -> 1 when added
inline constexpr UINT SBM_GETFIELDCOUNT = 1413;     // -> number of entries
inline constexpr UINT SBM_GETFIELDID = 1412;        // wParam: entry number, from 1 -> its id
inline constexpr UINT SBM_SETFIELDTEXT = 1065;      // wParam: id, lParam: its value; null empties it
inline constexpr UINT SBM_LOCKFIELD = 1159;         // wParam: id, lParam: 0 value, 1 name -> its address
inline constexpr UINT SBM_UNLOCKFIELD = 1264;       // unlocks it; the document is usable again
inline constexpr UINT SBM_LOCATEFIELD = 1348;       // wParam: FieldLocateFlags << 8, lParam: id list -> id
inline constexpr UINT SBM_LOCATEFIELDB = 1175;      // as SBM_LOCATEFIELD
inline constexpr UINT SBM_SETFIELDFLAGS = 1349;     // wParam: FieldAttr bits to assign, lParam: id list
inline constexpr UINT SBM_SETFIELDFLAGSB = 1223;    // wParam: bits to assign << 8, lParam: id list
inline constexpr UINT SBM_ADDFIELDFLAGS = 1350;     // wParam: bits to set << 8, lParam: id list
inline constexpr UINT SBM_ADDFIELDFLAGSB = 1298;    // as SBM_ADDFIELDFLAGS
inline constexpr UINT SBM_REMOVEFIELDFLAGS = 1351;  // wParam: bits to clear << 8, lParam: id list
inline constexpr UINT SBM_REMOVEFIELDFLAGSB = 1299; // wParam: bits to clear, not shifted, lParam: id list
inline constexpr UINT SBM_SETFIELDWIDTHS = 1369;    // wParam: width in document units, lParam: id list
inline constexpr UINT SBM_SETFIELDWIDTHSB = 1368;   // as SBM_SETFIELDWIDTHS

// The field at the caret.
inline constexpr UINT SBM_INSERTFIELD = 1347;         // lParam: InsertFieldBlock*; the caret steps over it
inline constexpr UINT SBM_INSERTFIELD2 = 1138;        // wParam: MAKEWORD(id, flags), lParam: name; likewise
inline constexpr UINT SBM_DELETEFIELD = 1074;         // wParam: 256 to repaint
inline constexpr UINT SBM_GETFIELDTEXT = 1103;        // lParam: buffer -> bytes (a value has a NUL), or -1
inline constexpr UINT SBM_GETFIELDTEXTLENGTH = 1125;  // -> length of its text, or -1
inline constexpr UINT SBM_FILLFIELDWITHCHAR = 1331;   // wParam: character that fills its width
inline constexpr UINT SBM_GETCURFIELDFLAGS = 1104;    // -> its FieldAttr bits, or kNoFieldAttributes
inline constexpr UINT SBM_SETCURFIELDFLAGS = 1240;    // wParam: flags to assign
inline constexpr UINT SBM_ADDCURFIELDFLAGS = 1296;    // wParam: flags to set
inline constexpr UINT SBM_REMOVECURFIELDFLAGS = 1297; // wParam: flags to clear
inline constexpr UINT SBM_GETFIELDBYTE = 1371;        // -> its value byte, or kNoFieldByte
inline constexpr UINT SBM_SETFIELDBYTE = 1372;        // wParam: value byte; input fields refuse
inline constexpr UINT SBM_GETFIELDWIDTH = 1366;       // -> its width in document units, or -1
inline constexpr UINT SBM_SETFIELDWIDTH = 1367;       // wParam: width in document units
inline constexpr UINT SBM_NOTIFYFIELDTEXT = 1599;     // describes the line being printed with SBN_FIELDQUERY
inline constexpr UINT SBM_GETREADONLY = 1291;         // -> 1 while the field editor is open
inline constexpr UINT SBM_COMMITFIELDEDIT = 1292;     // wParam: repaint the panes too -> 0 if refused
inline constexpr UINT SBM_FIELDEDITRESIZED = 1621; // from the field editor. wParam: change of the caret's y

// The printer.
inline constexpr UINT SBM_SETPRINTER = 1431;   // lParam: const PrinterPair*, or 0 for the default -> 1 or 0
inline constexpr UINT SBM_GETPRINTER = 1433;   // lParam: PrinterPair* to fill -> lParam
inline constexpr UINT SBM_APPLYPRINTER = 1432; // lays the document out for the selected printer
inline constexpr UINT SBM_GETPRINTERDC = 1123; // -> the printer's HDC, which stays the engine's
inline constexpr UINT SBM_GETPRINTERIC = 1302; // -> the printer's information context, likewise
inline constexpr UINT SBM_RELEASEPRINTERDC = 1452; // deletes both -> 1, or 0 while printing

// Pages, printing and preview. Rectangles are in printer device units.
inline constexpr UINT SBM_PAGINATE = 1303; // lParam: const PaneWindows*, or 0 for the window's own panes
inline constexpr UINT SBM_PAGINATETO =
    1379; // wParam: page, from 1; paginates that far and puts the caret there
inline constexpr UINT SBM_PAGINATESTEP = 1600; // one step of background pagination; posts the next itself
inline constexpr UINT SBM_SETPAGEBODYHEIGHT = 1603; // lParam: MAKELONG(header height, footer height)
inline constexpr UINT SBM_GETTEXTHEIGHT = 1130;     // -> height of all lines, or -1
inline constexpr UINT SBM_GETPAGERECT = 1597;       // wParam: MAKEWORD(DC, screen), lParam: PrintPageBlock*
inline constexpr UINT SBM_SPLITPAGERECT = 1598;     // lParam: PrintPageBlock* to divide among the panes
inline constexpr UINT SBM_GETHEADERRECT = 1107;     // -> const RECT*
inline constexpr UINT SBM_GETFOOTERRECT = 1108;     // -> const RECT*
inline constexpr UINT SBM_GETPAGESTARTPOS = 1332;   // -> const ResultPair* {column, line} being formatted
inline constexpr UINT SBM_LAYOUTPAGE = 1451;        // -> x at the end of the caret line, alignment left out
inline constexpr UINT SBM_PRINT = 1185;             // wParam: mode 0 to 7, lParam: PrintPageBlock* or 0
inline constexpr UINT SBM_FORMATPAGES = 1129;       // -> the next drawing item of the page being printed
inline constexpr UINT SBM_DRAWPAGE = 1186;          // lParam: PrintPageBlock* or 0; draws the current item
inline constexpr UINT SBM_PRINTJOB = 1389;          // lParam: PrintJobBlock* starts a job, 0 ends it
inline constexpr UINT SBM_SETPRINTPAGE = 1390;      // wParam: page number for the progress text
inline constexpr UINT SBM_TOGGLEPREVIEW = 1184;     // opens or closes the print preview
inline constexpr UINT SBM_PREVIEW = 1336;           // the same, with the preview's parameters in lParam
inline constexpr UINT SBM_ISPREVIEW = 1328;         // -> 1 while the preview is open

// RTF conversion, from a main window to its panes.
inline constexpr UINT SBM_WRITERTFBODY = 1615;   // lParam: RtfBodyContext*
inline constexpr UINT SBM_BEGINRTFIMPORT = 1616; // wParam: the converter window
inline constexpr UINT SBM_ENDRTFIMPORT = 1617;   // lParam: flags of the import
inline constexpr UINT SBM_RTFIMPORTITEM = 1618;  // wParam: the converter's IXN_ code

// Details of the notification being handled.
inline constexpr UINT SBM_GETNOTIFYWPARAM = 1341;      // -> low word of an input event's wParam
inline constexpr UINT SBM_GETNOTIFYWPARAM2 = 1345;     // the same
inline constexpr UINT SBM_GETNOTIFYLPARAM = 1342;      // -> an input event's lParam
inline constexpr UINT SBM_GETNOTIFYHANDLE = 1109;      // -> const TabList* of SBN_PARAFORMAT
inline constexpr UINT SBM_GETNOTIFYTEXT = 1121;        // -> const char* of SBN_STATUSTEXT
inline constexpr UINT SBM_GETNOTIFYTEXTLENGTH = 1122;  // -> length of a status or field text
inline constexpr UINT SBM_GETNOTIFYTEXTLENGTH2 = 1314; // the same
inline constexpr UINT SBM_GETNOTIFYVALUE = 1112;       // -> a field's value
inline constexpr UINT SBM_GETNOTIFYPOS = 1378;         // -> const ResultPair* {0, a printed field's position}
inline constexpr UINT SBM_GETFIELDUPDATEDATA = 1114;   // -> width of SBN_FIELDUPDATE
inline constexpr UINT SBM_GETFIELDQUERYDATA = 1313;    // -> first value of SBN_FIELDQUERY
inline constexpr UINT SBM_GETFIELDQUERYDATA2 = 1315;   // -> extra value of SBN_FIELDQUERY
inline constexpr UINT SBM_GETNOTIFYPAGECOUNT = 1344;   // -> page count
inline constexpr UINT SBM_GETNOTIFYPAGECOUNT2 = 1385;  // the same
inline constexpr UINT SBM_GETNOTIFYHRANGE = 1117;      // -> range of the horizontal bar
inline constexpr UINT SBM_GETNOTIFYHPOS = 1118;        // -> MAKELONG(position, width of the view)
inline constexpr UINT SBM_GETHSCROLLNOTIFYEXTRA = 1116; // -> 16-bit change of the horizontal offset
inline constexpr UINT SBM_GETNOTIFYVRANGE = 1119;       // -> range of the vertical bar
inline constexpr UINT SBM_GETNOTIFYVPOS = 1120;         // -> MAKELONG(position, second value of SBN_VSCROLL)
inline constexpr UINT SBM_GETVSCROLLNOTIFYEXTRA = 1115; // -> third value of SBN_VSCROLL

// Accepted without effect.
inline constexpr UINT SBM_RESERVED1 = 1071; // -> 0
inline constexpr UINT SBM_RESERVED2 = 1230; // -> 0
inline constexpr UINT SBM_RESERVED3 = 1290; // -> 1

} // namespace qvrtc
