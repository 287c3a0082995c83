// Printing, page by page and once for each row of a bound Gridsheet.
#pragma once

#include "control/control_record.h"

namespace qvrtc {

enum class PrintProgress { Dialog, Quiet };

// Prints on the DC, or on the engine's printer for a null one. A job that the user cancels counts as done;
// one that could not be started or finished does not. The process runs one job at a time.
bool RTC_PrintDocument(ControlRecord& control, HDC dc, PrintSpec spec, PrintProgress progress);

// Prints with the control's own settings, which first take over those of the request, if there is one.
bool PrintWithOwnSettings(ControlRecord& control, const PrintSpec* request);

// The printer must not be chosen anew meanwhile: that would delete the job's DC.
bool IsPrintJobRunning();

// Goes back to one collated copy of all pages on the default printer. Name, margins and prompt stay.
void RTC_ResetPrintSpec(ControlRecord& control);

extern "C" {
INT_PTR CALLBACK RTC_PrtAbortDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK RTC_PrtAbortProc(HDC dc, int code);
}

} // namespace qvrtc
