// The left button: placing the caret, selecting, and dragging the handles of an object's frame.
// Points are in client coordinates. The parent has been told of the message beforehand.
#pragma once

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

void MouseOnLButtonDown(EngineRecord& engine, POINT point);
void MouseOnLButtonUp(EngineRecord& engine);
void MouseOnDblClk(EngineRecord& engine, POINT point);

// When this starts a drag selection, it returns only after the button has been released.
void MouseOnMove(EngineRecord& engine, WPARAM keys, POINT point);

} // namespace qvrtc
