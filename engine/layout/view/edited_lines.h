#pragma once

#include "engine/core/record_ref.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

enum class EditedLines { One, ToBottom };

// Paints at once, without WM_PAINT: a line whose top is at `y`, and with ToBottom all that lies below it.
// `clip` defaults to the text rectangle.
void PaintEditedLines(EngineRecord& engine, EditedLines extent, RecordRef line, int lineNo, int y,
                      const RECT* clip = nullptr);

// The same from the caret's line.
void PaintEditedLines(EngineRecord& engine, EditedLines extent);

} // namespace qvrtc
