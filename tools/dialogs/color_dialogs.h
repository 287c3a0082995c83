// The background colour dialog. Its sibling for the text colour is exported: see qvrtc/tool_dialogs.h.
#pragma once

#include <windows.h>

namespace qvrtc {

struct BackgroundColors {
    COLORREF Text;
    COLORREF Field;
};

// 1 for OK, which stores both colours, and 0 for Cancel.
int BgColorDialogBox(HWND owner, BackgroundColors& colors);

} // namespace qvrtc
