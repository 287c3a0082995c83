// The pictures that stand for tabs, line breaks and page breaks.
#pragma once

#include "engine/storage/records.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// Note the sizes of the two mark bitmaps in the record.
void BmpGetTabMarkSize(EngineRecord& engine);
void BmpGetGlyphSize(EngineRecord& engine);

// Make the record's pattern bitmaps, one pixel high and as wide as the view.
void BmpMakeDottedLine(EngineRecord& engine);
void BmpMakeDashedLine(EngineRecord& engine);

// `cell` is the room of the tab, or begins where the line ends; both are as high as the line.
void PaintTabMark(const EngineRecord& engine, HDC dc, const RECT& cell);
void PaintGlyph(const EngineRecord& engine, HDC dc, const RECT& cell);

// Underlines a line that ends a page: dotted for the user's break, dashed for pagination's.
void PaintPatternLine(EngineRecord& engine, HDC dc, const RECT& clip, const LineRecord& line, int y);

} // namespace qvrtc
