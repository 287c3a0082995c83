#pragma once

#include "engine/core/edit_options.h"
#include "engine/core/heap_handle.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// Draws the lines of a DrawingObject in black, with its top left corner at `origin`.
void PaintLineDrawing(const EngineRecord& engine, HDC dc, HeapHandle drawing, POINT origin, Device device);

} // namespace qvrtc
