// The clipboard, replacing text, and undo.
#pragma once

#include "control/control_record.h"

namespace qvrtc {

// These answer the length of the selection, and do nothing without one.
LONG RTC_Clear(const ControlRecord& control);
LONG RTC_Copy(const ControlRecord& control);
LONG RTC_Cut(const ControlRecord& control);

// Answers the length of the clipboard's plain text, whichever format was pasted; kRefused when it has none.
LONG RTC_Paste(const ControlRecord& control);

// Answers the length of the text, or kRefused.
LONG RTC_ReplaceSel(const ControlRecord& control, const char* text);

bool RTC_CanUndo(const ControlRecord& control);
LONG RTC_Undo(const ControlRecord& control);
LONG RTC_GetUndoType(const ControlRecord& control); // of the newest record; -1 when there is none

} // namespace qvrtc
