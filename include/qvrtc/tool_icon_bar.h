// The icon bar: face and size boxes and the formatting buttons. It knows nothing of the engine: its parent
// hears of a change by WM_COMMAND, MAKEWPARAM(id, IBN_ code), and reads the new value back.
#pragma once

#include <windows.h>

namespace qvrtc {

inline constexpr char kIconBarClass[] = "QV80IconBar";

inline constexpr UINT IBM_SETSTYLE = 1025;       // wParam: character style bits
inline constexpr UINT IBM_GETSTYLE = 1026;       // -> character style bits
inline constexpr UINT IBM_SETALIGNMENT = 1027;   // wParam: 0 left, 1 right, 2 centred, 3 justified
inline constexpr UINT IBM_GETALIGNMENT = 1028;   // -> alignment
inline constexpr UINT IBM_SETSPACING = 1029;     // wParam: 0 single, 1 one and a half, 2 double
inline constexpr UINT IBM_GETSPACING = 1030;     // -> line spacing
inline constexpr UINT IBM_GETCOLOR = 1031;       // -> COLORREF of the text
inline constexpr UINT IBM_GETSHOWMARKS = 1032;   // -> state of the marks button
inline constexpr UINT IBM_SETSHOWMARKS = 1033;   // wParam: non-zero presses the marks button
inline constexpr UINT IBM_GETFORMAT = 1036;      // lParam: CharFormat* to fill
inline constexpr UINT IBM_SETFORMAT = 1037;      // wParam: 1 printer font, 0 screen font; lParam: CharFormat*
inline constexpr UINT IBM_SETSIZETEXT = 1038;    // wParam: size in quarter points, shown in the size box
inline constexpr UINT IBM_CLOSEDROPDOWNS = 1039; // closes the lists of both boxes
inline constexpr UINT IBM_GETTABKIND = 1040;     // -> 0 left, 1 right, 2 decimal, 3 centred
inline constexpr UINT IBM_SETTABKIND = 1041;     // wParam: tab kind
inline constexpr UINT IBM_SETFONTMODE = 1042;    // wParam: the pixel-font mode; rebuilds the font lists
inline constexpr UINT IBM_GETFACEFLAG = 1043;    // -> 1 when only the screen has the current face
inline constexpr UINT IBM_NAMEKEY = 1044;        // from the face box. wParam: its id; lParam: IconBarBoxKey*
inline constexpr UINT IBM_SIZEKEY = 1045;        // from the size box. wParam: its id; lParam: IconBarBoxKey*
inline constexpr UINT IBM_SETCOLOR = 1055;       // lParam: COLORREF of the text

inline constexpr WORD IBN_STYLE = 1;     // read IBM_GETSTYLE
inline constexpr WORD IBN_ALIGNMENT = 2; // read IBM_GETALIGNMENT
inline constexpr WORD IBN_SPACING = 3;   // read IBM_GETSPACING
inline constexpr WORD IBN_COLOR = 4;     // read IBM_GETCOLOR
inline constexpr WORD IBN_SHOWMARKS = 5; // read IBM_GETSHOWMARKS
inline constexpr WORD IBN_FACE = 6;      // read IBM_GETFORMAT and IBM_GETFACEFLAG
inline constexpr WORD IBN_SIZE = 7;      // read IBM_GETFORMAT and IBM_GETFACEFLAG
inline constexpr WORD IBN_DBLCLK = 8;    // the bar itself was double-clicked
inline constexpr WORD IBN_TABKIND = 9;   // read IBM_GETTABKIND

// Child ids inside the bar: seven button groups and two combo boxes.
inline constexpr int kIconBarStyleGroup = 3232;
inline constexpr int kIconBarAlignmentGroup = 3233;
inline constexpr int kIconBarSpacingGroup = 3234;
inline constexpr int kIconBarScriptGroup = 3235;
inline constexpr int kIconBarMarksGroup = 3236;
inline constexpr int kIconBarColorGroup = 3237;
inline constexpr int kIconBarTabKindGroup = 3238;
inline constexpr int kIconBarFaceBox = 3239;
inline constexpr int kIconBarSizeBox = 3240;

// Tab, Enter or Escape was released in one of the boxes.
struct IconBarBoxKey {
    HWND Box;
    UINT Key;
};
static_assert(sizeof(IconBarBoxKey) == 8);

} // namespace qvrtc
