// An engine window from WM_CREATE to WM_NCDESTROY.
#pragma once

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// Counts the window in and gives it an empty record. Null, after SBN_CREATEFAILED, when memory has run out;
// the window then lives on without one.
EngineRecord* WndCreateRecord(HWND window);

// A failure leaves a window without a document, and the parent is told.
void WndOnCreate(EngineRecord& engine, const CREATESTRUCTA& creation);

// Scroll bars may come and go after creation.
void WndOnStyleChanged(EngineRecord& engine, int which, const STYLESTRUCT& change);

void WndOnEndSession(EngineRecord& engine, bool ending);
void WndOnDestroy(EngineRecord& engine);

// Parts the record from its window. It is freed when no handler uses it any longer.
void WndOnNcDestroy(EngineRecord& engine);

// Counts the window out.
void WndLeaveProcess(HWND window);

} // namespace qvrtc
