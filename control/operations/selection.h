// The caret, the selection and the text around them. Lines and columns count from 1 here, as in scripts.
#pragma once

#include "control/control_record.h"

#include <string>

namespace qvrtc {

// Both ends are inclusive. Without a selection the end is 0, 0.
struct ScriptRange {
    LONG Line = 0;
    LONG Column = 0;
    LONG EndLine = 0;
    LONG EndColumn = 0;
};

LONG RTC_GetLineCount(const ControlRecord& control);
LONG RTC_GetCaretLine(const ControlRecord& control);
LONG RTC_GetCaretColumn(const ControlRecord& control);
LONG RTC_GetCaretLineLength(const ControlRecord& control);
std::string RTC_GetCaretLineText(const ControlRecord& control);

// A bound document is counted once for each row.
LONG RTC_GetCaretPage(const ControlRecord& control);
LONG RTC_GetPageCount(const ControlRecord& control);
LONG RTC_GetCurrentPage(const ControlRecord& control); // from 0 when not bound

std::string SelectedText(const ControlRecord& control);
std::string RTC_GetSelText(const ControlRecord& control); // converted for a script
LONG RTC_GetSelLength(const ControlRecord& control);
LONG RTC_GetSelStart(const ControlRecord& control); // the anchor's column

// With two arguments a script asks for the caret; with more, for the selection from its anchor.
ScriptRange RTC_GetPosition(const ControlRecord& control, int argumentCount);

bool RTC_SetCaretPos(const ControlRecord& control, LONG column, LONG line);
void ClearSelection(const ControlRecord& control);

// These take the focus, and answer the length of what they selected, or kRefused.
LONG RTC_ExtendSel(const ControlRecord& control, LONG column, LONG linesDown); // on one line, a count
LONG RTC_SelectAll(const ControlRecord& control);
LONG RTC_SelectLine(const ControlRecord& control);
LONG RTC_SelectWord(const ControlRecord& control);
LONG SelectRange(const ControlRecord& control, ScriptRange range); // without an end it only places the caret

} // namespace qvrtc
