// The ruler: a scale in inches, centimetres or points. Indents and tab stops are the tab bar's.
// It reports to its parent with WM_COMMAND, MAKEWPARAM(id, RLN_ code) and its own handle.
#pragma once

#include <windows.h>

namespace qvrtc {

inline constexpr char kRulerClass[] = "QV80ToolsRuler";

// Window styles. Of two units the earlier one here wins; a ruler without these bits is vertical and metric.
inline constexpr DWORD RLS_CENTIMETRES = 0x0020;
inline constexpr DWORD RLS_INCHES = 0x0010;
inline constexpr DWORD RLS_POINTS = 0x0040;
inline constexpr DWORD RLS_HORIZONTAL = 0x0080;
inline constexpr DWORD RLS_VERTICAL = 0x0100;

inline constexpr UINT RLM_SCROLL = 1025;    // wParam: pixels by which the scale moves along the ruler
inline constexpr UINT RLM_SETOFFSET = 1026; // wParam: non-zero repaints; lParam: pixels scrolled out of view
inline constexpr UINT RLM_SCROLLBY = 1027;  // the same as RLM_SCROLL
inline constexpr UINT RLM_SETUNIT = 1028;   // wParam: 72 points, 1000 inches, 2540 centimetres
inline constexpr UINT RLM_SETWRAP = 1029;   // wParam: the label after which the count restarts, 0 for none
inline constexpr UINT RLM_SETEDGE = 1030;   // wParam: 1 puts the base line at the bottom or right

inline constexpr WORD RLN_DBLCLK = 1;  // double click with the left button
inline constexpr WORD RLN_RDBLCLK = 2; // double click with the right button

} // namespace qvrtc
