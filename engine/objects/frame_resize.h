#pragma once

namespace qvrtc {

struct EngineRecord;

// Gives the object at the caret the rectangle that its frame was dragged to. False if it cannot be sized.
bool FrameResizeObject(EngineRecord& engine);

} // namespace qvrtc
