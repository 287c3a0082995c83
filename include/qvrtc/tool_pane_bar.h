// The pane size bar, which the user drags to resize a header or footer pane.
// It reports to its parent with WM_COMMAND, MAKEWPARAM(id, PANEN_ code) and its own handle.
#pragma once

#include <windows.h>

namespace qvrtc {

inline constexpr char kPaneBarClass[] = "QV80ToolsPane";

inline constexpr UINT PANEM_GETPOS = 1025; // -> s16: y of the last drag in the parent's client area

inline constexpr WORD PANEN_MOVED = 1; // a drag has ended

} // namespace qvrtc
