// The tab bar: a paragraph's indent markers and tab stops, placed, dragged and removed with the mouse.
// It reports to its parent with WM_COMMAND, MAKEWPARAM(id, TABN_ code * 256 + kind) and its own handle;
// kinds are those of a TabList item.
#pragma once

#include <windows.h>

#include <cstdint>

namespace qvrtc {

inline constexpr char kTabBarClass[] = "QV80ToolsTab";

inline constexpr UINT TABM_CLEARLEFTINDENT = 1025;    // removes the left and first-line markers
inline constexpr UINT TABM_CLEARLEFTINDENTALT = 1026; // the same as TABM_CLEARLEFTINDENT
inline constexpr UINT TABM_CLEARRIGHTINDENT = 1027;   // removes the right marker
inline constexpr UINT TABM_GETLEFTINDENT = 1028;      // -> const TabBarResult*
inline constexpr UINT TABM_GETRIGHTINDENT = 1029;     // -> const TabBarResult*
inline constexpr UINT TABM_GETCURRENT = 1030;         // -> const TabBarResult* of the entry last handled
inline constexpr UINT TABM_SETLEFTINDENT = 1033;      // lParam: position in pixels
inline constexpr UINT TABM_SETLEFTINDENTALT = 1034;   // the same as TABM_SETLEFTINDENT
inline constexpr UINT TABM_SETRIGHTINDENT = 1035;     // lParam: position in pixels
inline constexpr UINT TABM_PLACE = 1036;      // wParam: 1 drops all stops first; lParam: position in pixels
inline constexpr UINT TABM_SETLIST = 1037;    // wParam: 1 clears all entries first; lParam: TabList*
inline constexpr UINT TABM_SETORIGIN = 1038;  // wParam: non-zero repaints; lParam: client x of position 0
inline constexpr UINT TABM_SETMARKER = 1039;  // lParam: TabBarMarker*; answers a TABN_ADD or TABN_MOVE
inline constexpr UINT TABM_SCROLL = 1040;     // wParam: pixels by which the entries move to the right
inline constexpr UINT TABM_GETSCROLL = 1041;  // -> pixels scrolled out of view
inline constexpr UINT TABM_SETUNIT = 1042;    // wParam: document units per inch
inline constexpr UINT TABM_GETDRAGPOS = 1043; // -> x of the drag in pixels
inline constexpr UINT TABM_GETKIND = 1044;    // -> kind of the entry last handled
inline constexpr UINT TABM_SETKIND = 1045;    // wParam: kind of the stops that clicks place
inline constexpr UINT TABM_GETDEFTAB = 1046;  // -> default tab distance in document units
inline constexpr UINT TABM_SETDEFTAB = 1047;  // wParam: default tab distance in document units
inline constexpr UINT TABM_GETFIRSTINDENT = 1048; // -> const TabBarResult*

// The high byte of the notification word.
inline constexpr BYTE TABN_ADD = 1;       // a stop was placed
inline constexpr BYTE TABN_MOVE = 2;      // an entry was dragged to a new position
inline constexpr BYTE TABN_REMOVE = 3;    // a stop was dragged off; TABM_GETCURRENT still answers for it
inline constexpr BYTE TABN_DRAGGING = 4;  // the pointer moved; the kind is kTabBarNoKind with no button down
inline constexpr BYTE TABN_SCROLLED = 7;  // the bar was scrolled while a button was down
inline constexpr BYTE TABN_REFUSED = 255; // a placement or move was refused

inline constexpr BYTE kTabBarNoKind = 255;

// Lives in the bar, until the next message that answers with one.
struct TabBarResult {
    std::int32_t Position; // in document units
    std::int32_t Value;    // the owner's word for the entry: the engine's device position
};
static_assert(sizeof(TabBarResult) == 8);

// New values for the entry last handled and, after a left indent or lower bound, for its companion.
struct TabBarMarker {
    std::int32_t Value;
    std::int32_t CompanionValue;
};
static_assert(sizeof(TabBarMarker) == 8);

} // namespace qvrtc
