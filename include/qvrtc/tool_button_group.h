// The button group: a row or grid of bitmap buttons that act as push, check or radio buttons.
// It reports to its parent with WM_COMMAND, MAKEWPARAM(id, BTNN_ code) and its own handle.
#pragma once

#include <windows.h>

#include <cstdint>

namespace qvrtc {

inline constexpr char kButtonGroupClass[] = "QV80ToolsButton";

// Window style: start without items, whatever the creation parameter is. For dialog templates.
inline constexpr DWORD kButtonGroupStartsEmpty = 0x0010;

inline constexpr UINT BTNM_SETTEXT = 1025;    // wParam: item, -1 for all; lParam: text
inline constexpr UINT BTNM_SETBITMAP = 1026;  // wParam: item, -1 for all; lParam: HBITMAP; no repaint
inline constexpr UINT BTNM_GETCURRENT = 1027; // -> the item pressed last, -1 for none
inline constexpr UINT BTNM_GETPRESSED = 1028; // wParam: item -> 1 when it is down
inline constexpr UINT BTNM_SETPRESSED = 1029; // wParam: item; lParam: non-zero for down; notifies nobody
inline constexpr UINT BTNM_RESET = 1030;      // lParam: ButtonGroupParams*; replaces all items
inline constexpr UINT BTNM_SETFONT = 1032;    // wParam: HFONT, which the group takes over
inline constexpr UINT BTNM_ENABLE = 1033;     // wParam: non-zero enables; lParam: item

inline constexpr WORD BTNN_CLICKED = 1; // an item was clicked or chosen by key

// ButtonGroupParams::Style
inline constexpr std::uint16_t BTNS_FITITEMS = 0x0001;      // items keep their size and are spread out
inline constexpr std::uint16_t BTNS_FILLGRID = 0x0002;      // equal cells; wins over BTNS_FITITEMS
inline constexpr std::uint16_t BTNS_RADIO = 0x0004;         // one item is down
inline constexpr std::uint16_t BTNS_CHECK = 0x0008;         // every item toggles by itself
inline constexpr std::uint16_t BTNS_RADIOOPTIONAL = 0x0010; // at most one item is down
inline constexpr std::uint16_t BTNS_PUSH = 0x0020;          // down only while held
inline constexpr std::uint16_t BTNS_DEEPFRAME = 0x0040;     // a second highlight and shadow line
inline constexpr std::uint16_t BTNS_NOAUTOLAYOUT = 0x0080;  // WM_SIZE leaves the items where they are
inline constexpr std::uint16_t BTNS_FOCUSFRAME = 0x0100;    // a black frame around the focused item
inline constexpr std::uint16_t BTNS_NOFOCUSRECT = 0x0200;   // no dotted focus rectangle

// ButtonItemParams::Flags
inline constexpr std::uint16_t BTNI_PRESSED = 0x0001;
inline constexpr std::uint16_t BTNI_ENABLED = 0x0002;

// Where an item's bitmap or text stands. Without bits a bitmap is top left and a text bottom right.
inline constexpr std::uint16_t BTNA_LEFT = 0x0001;
inline constexpr std::uint16_t BTNA_RIGHT = 0x0002;
inline constexpr std::uint16_t BTNA_TOP = 0x0004;
inline constexpr std::uint16_t BTNA_BOTTOM = 0x0008;
inline constexpr std::uint16_t BTNA_HCENTER = 0x0010;
inline constexpr std::uint16_t BTNA_VCENTER = 0x0020;
inline constexpr std::uint16_t BTNA_SINGLELINE = 0x0040; // text only: no word wrap

#pragma pack(push, 1)

// The bitmaps stay the creator's and must outlive the group.
struct ButtonItemParams {
    std::uint16_t Flags;
    char Text[30]; // '&' marks the mnemonic
    HBITMAP EnabledBitmap;
    HBITMAP DisabledBitmap;
    std::uint16_t BitmapPlacement;
    std::uint16_t TextPlacement;
};
static_assert(sizeof(ButtonItemParams) == 44);

// The head of a creation block; Count ButtonItemParams follow it directly.
struct ButtonGroupParams {
    std::uint16_t Count;
    std::uint16_t Style;
    std::uint16_t ItemWidth;
    std::uint16_t ItemHeight;
};
static_assert(sizeof(ButtonGroupParams) == 8);

// A whole creation block with room for Capacity items, for CreateWindow or BTNM_RESET.
template <int Capacity>
struct ButtonGroupBlock {
    ButtonGroupParams Group;
    ButtonItemParams Items[Capacity];
};

#pragma pack(pop)

} // namespace qvrtc
