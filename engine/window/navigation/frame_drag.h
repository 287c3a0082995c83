// Dragging a handle of the sizing frame. An inverted outline follows the pointer, and the object takes its
// shape when the button is released. Points are logical.
#pragma once

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// Takes hold of the handle at the point, if there is one.
void FrameDragBegin(EngineRecord& engine, POINT point);

// These two do nothing unless a handle is held.
void FrameDragTo(EngineRecord& engine, POINT point);
void FrameDragEnd(EngineRecord& engine);

} // namespace qvrtc
