// The small raised box that shows a percentage beside the vertical thumb while that is dragged. The screen's
// column under it is kept in a bitmap, so that moving it paints no text.
#pragma once

namespace qvrtc {

struct EngineRecord;

bool PaintPosBoxIsShown(const EngineRecord& engine);

void PaintPosBoxCreate(EngineRecord& engine);

// Draws the box level with the thumb's position. These two do nothing when there is no box.
void PaintPosBoxMove(EngineRecord& engine, int thumb, int percent);
void PaintPosBoxRemove(EngineRecord& engine);

} // namespace qvrtc
