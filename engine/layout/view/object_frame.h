// The sizing frame around the object at the caret. The mouse handling drags it; FrameResizeObject, among
// the objects, applies the result.
#pragma once

#include <windows.h>

#include <cstdint>

namespace qvrtc {

struct EngineRecord;

// The side of a handle, and so the least width and height that a frame can be dragged to.
inline constexpr int kFrameHandleSize = 6;

enum class FrameHitCode : std::int16_t {
    Outside,
    Top,
    Right,
    Bottom,
    Left,
    TopRight,
    BottomRight,
    BottomLeft,
    TopLeft,
    Centre, // moves the frame
    Inside, // on no handle
};

constexpr bool IsFrameHandle(FrameHitCode code) {
    return code != FrameHitCode::Outside && code != FrameHitCode::Inside;
}

struct FrameHit {
    FrameHitCode Code = FrameHitCode::Outside;
    POINT ToEdge{}; // from the point to the edges that the handle moves
};

// Sets FrameRect. False when the caret is not on something that has a frame.
bool FrameComputeRect(EngineRecord& engine);

// Shows the frame, with the arrow as the class cursor.
bool FrameSelectObject(EngineRecord& engine);

// Takes the frame away, and gives the class back the cursor that it had.
void FrameDeselectObject(EngineRecord& engine);

// What to add to FrameRect's top and bottom to get view coordinates; not 0 in page view only.
int FrameViewShift(const EngineRecord& engine);

void FrameDraw(const EngineRecord& engine, HDC dc);

// The dotted outline of a drag. It inverts, so drawing it again removes it.
void FrameDrawDragOutline(const EngineRecord& engine, HDC dc);

bool FrameHitTest(const EngineRecord& engine, POINT point);
FrameHit FrameHitTestHandle(const EngineRecord& engine, POINT point);

} // namespace qvrtc
