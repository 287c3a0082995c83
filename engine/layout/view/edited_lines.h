#pragma once

#include "engine/core/record_ref.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

enum class EditedLines { One, ToBottom };

// Paints what `area` holds of a line whose top is at `y`, and with ToBottom of all that lies below it.
void PaintLinesDown(EngineRecord& engine, HDC dc, const RECT& area, EditedLines extent, RecordRef line,
                    int lineNo, int y);

// The same into the view, at once and without WM_PAINT. `clip` defaults to the text rectangle.
void PaintEditedLines(EngineRecord& engine, EditedLines extent, RecordRef line, int lineNo, int y,
                      const RECT* clip = nullptr);

// The same from the caret's line.
void PaintEditedLines(EngineRecord& engine, EditedLines extent);

} // namespace qvrtc
