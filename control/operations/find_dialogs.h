// The Find and Replace dialogs, and the commands that repeat their search.
#pragma once

#include "control/control_record.h"

namespace qvrtc {

void RTC_FindDialog(ControlRecord& control); // searches once the dialog is closed with OK
void RTC_ReplaceDialog(ControlRecord& control);

// With the text and options of the last dialog, whatever its scope was.
void FindNextMatch(ControlRecord& control);
void FindPreviousMatch(ControlRecord& control);

// Both take the control's record as the dialog's parameter.
extern "C" {
INT_PTR CALLBACK RTC_Find_Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RTC_Replace_Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}

} // namespace qvrtc
