// The windows in which a document's header and footer are kept: engine windows of their own, children of the
// main one, which share its heap and its field table.
#pragma once

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

bool IsPaneWindow(HWND window);

// Creates both panes, hidden and with the main window's settings. One that cannot be created is missing,
// and the parent hears SBN_FAILED.
void PaneCreate(EngineRecord& engine);

// False when a pane that the window should have is missing, or has given up its text.
bool PanesAreUsable(const EngineRecord& engine);

// While the panes cover the main window, it does without its border and its scroll bars.
void PaneRemoveFrame(EngineRecord& engine);
void PaneRestoreFrame(EngineRecord& engine);

} // namespace qvrtc
