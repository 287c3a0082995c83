// What the user can do besides typing: the popup menu, the Ctrl shortcuts and the three bars.
// In display-only mode, whatever would change the document is skipped.
#pragma once

#include "control/control_record.h"

namespace qvrtc {

// At the place of the right click that the engine is reporting.
LRESULT ShowPopupMenu(const ControlRecord& control);
LRESULT RunMenuCommand(ControlRecord& control, WORD id);

void RunShortcut(ControlRecord& control, WORD key);

void OnIconBarCommand(ControlRecord& control, WORD code);
void OnRulerCommand(const ControlRecord& control, WORD code);
void OnTabBarCommand(const ControlRecord& control, WORD code);

// The commands that are control messages too.
LRESULT DeleteAtCaret(const ControlRecord& control);
LRESULT PasteAtCaret(ControlRecord& control);
bool ShowSheetAtCaret(ControlRecord& control);

void RTC_FontDialog(const ControlRecord& control);
void ShowParagraphDialog(const ControlRecord& control);

} // namespace qvrtc
