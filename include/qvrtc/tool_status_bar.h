// The status bar: a main text and up to ten panes of fixed width, or one message across the whole bar.
// The module makes none itself; the class is there for the host.
#pragma once

#include <windows.h>

namespace qvrtc {

inline constexpr char kStatusBarClass[] = "QV80ToolsStatus";

inline constexpr UINT STM_SETMINWIDTH = 1025; // wParam: least width of the main area
inline constexpr UINT STM_ADDPANE = 1026; // wParam: width; lParam: non-zero for a frame; added at the left
inline constexpr UINT STM_SETPANETEXT = 1027; // wParam: pane; lParam: text, cut at 19 characters
inline constexpr UINT STM_SHOWMESSAGE = 1028; // wParam: length; lParam: text, cut at 254 characters
inline constexpr UINT STM_ENDMESSAGE = 1029;  // shows the main text and the panes again
inline constexpr UINT STM_GETHEIGHT = 1030;   // -> the height that the bar's font needs
inline constexpr UINT STM_SETTEXT = 1031;     // wParam: length; lParam: main text, cut at 254 characters

} // namespace qvrtc
