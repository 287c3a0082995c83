// Showing the header and footer panes over the main window, and what passes between them and it.
#pragma once

#include "qvrtc/engine_blocks.h"
#include "qvrtc/engine_styles.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// Null while the body is active, and when the active pane does not exist.
HWND ActivePaneWindow(const EngineRecord& engine);

// SBM_LAYOUTPANES. False without panes, and when a field editor, the main window's or a pane's, refuses to
// close.
bool PaneShow(EngineRecord& engine, bool show);

// Has the field editors open in the panes take their values. False when one refuses.
bool PaneCommitEditors(const EngineRecord& engine);

// Divides the client area between the header, the size bar and the footer.
void PaneLayout(EngineRecord& engine);

// Gives the focus to the pane that had it last.
void PaneTakeFocus(const EngineRecord& engine);

// A notification from a pane or from the size bar. The parent hears a pane's as if it were the main window's.
LRESULT PaneOnCommand(EngineRecord& engine, WORD id, WORD code, HWND child);

void PaneRepaintBoth(const EngineRecord& engine);

// A change to the header or the footer is a change to the document.
bool WndGetModified(const EngineRecord& engine);
void WndSetModified(EngineRecord& engine, bool modified);

} // namespace qvrtc
