// The window's answers to being painted and sized.
#pragma once

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// WM_PAINT. Given a DC, it paints the whole view there and leaves the window alone.
void WndOnPaint(EngineRecord& engine, HDC given);

// SBM_PAINTTARGET: paints `area`, or all of the view, into the drawing target.
void WndPaintTarget(EngineRecord& engine, const RECT* area);

// SBM_SETDRAWTARGET. The target takes over the view's origin; null gives the window its DC back.
void WndSetDrawTarget(EngineRecord& engine, HDC target);

bool WndOnEraseBackground(EngineRecord& engine, HDC dc);

void WndOnSize(EngineRecord& engine, UINT type, SIZE size);

} // namespace qvrtc
