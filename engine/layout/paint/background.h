// The document's background, and the inverted feedback that is drawn over it.
#pragma once

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// Fills with the background bitmap if there is one, else with the brush.
void PaintFillBackground(const EngineRecord& engine, HDC dc, const RECT& rect, HBRUSH brush);

// These invert, so drawing again removes them. The bar includes its right edge, and `bottom` is its height.
void PaintDottedFrame(HDC dc, const RECT& rect);
void PaintInvertBar(HDC dc, const RECT& bar);

// SBM_DRAGRECT: moves the bar, or with null takes it away.
void PaintDragRect(EngineRecord& engine, const RECT* bar);

} // namespace qvrtc
