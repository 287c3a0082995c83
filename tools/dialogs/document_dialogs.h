// Dialogs for the document of an engine window. They apply their changes themselves.
#pragma once

#include <windows.h>

namespace qvrtc {

// Both answer 1 for OK and 0 for Cancel.

// The page size, the margins and the default tab.
int DocFormatDialogBox(HWND owner, HWND engine);

// The title, author and the like, with the dates and versions for reading.
int DocInfoDialogBox(HWND owner, HWND engine);

} // namespace qvrtc
