// A print job's progress dialog, its abort procedure, and cancelling.
#pragma once

#include "qvrtc/print_blocks.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// SBM_PRINTJOB with a block, and without one. After Cancel the engine's own dialog is gone already, and
// a caller's is left alone unless it is to be closed in any case.
enum class CloseDialog { UnlessCancelled, Always };
void PrintJobStart(EngineRecord& engine, PrintJobBlock job);
void PrintJobEnd(EngineRecord& engine, CloseDialog close);

// SBM_SETPRINTPAGE: the page number that the progress text shows.
void PrintSetPage(EngineRecord& engine, int page);

// The cancel flag holds from Cancel until the next job starts.
bool PrintCancelled();
void PrintClearCancel(const EngineRecord& engine);

// Lets the abort procedure of the window's job run, if there is one.
void PrintPollAbort(EngineRecord& engine);

extern "C" BOOL CALLBACK PrinterAbortProc(HDC dc, int error);
extern "C" INT_PTR CALLBACK PrinterDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace qvrtc
