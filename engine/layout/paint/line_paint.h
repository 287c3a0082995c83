// Painting one line of the document.
#pragma once

#include "engine/core/record_ref.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// Readies the DC for a run of PaintLines: text without a background, placed by its top left, and `backColor`
// behind what must show one. The caller saves the DC around the run.
void PaintLinesPrepareDC(HDC dc, COLORREF backColor);

// Paints the line with its top at `y`, marks and selection included, as far as it lies in `clip`. All of that
// part is covered, the blank stretches with the background. The DC is readied by PaintLinesPrepareDC.
void PaintLines(EngineRecord& engine, HDC dc, const RECT& clip, RecordRef line, int lineNo, int y,
                HBRUSH backBrush, COLORREF backColor);

} // namespace qvrtc
