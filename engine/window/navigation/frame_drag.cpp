#include "engine/window/navigation/frame_drag.h"

#include "engine/core/engine_record.h"
#include "engine/layout/view/object_frame.h"
#include "engine/objects/frame_resize.h"

#include <algorithm>

namespace qvrtc {
namespace {

// There is one mouse, and so one drag at a time.
struct HandleDrag {
    HWND Window = nullptr;
    FrameHit Grip;
    POINT Last{};
} drag;

bool IsDragging(const EngineRecord& engine) {
    return drag.Window == engine.Window && engine.OptionFlags.MouseCaptured &&
           engine.StateFlags2.ObjectFrameShown;
}

void MoveEdges(RECT& frame, FrameHitCode handle, POINT to) {
    using enum FrameHitCode;
    if (handle == Top || handle == TopLeft || handle == TopRight)
        frame.top = std::min(to.y, frame.bottom - kFrameHandleSize);
    if (handle == Bottom || handle == BottomLeft || handle == BottomRight)
        frame.bottom = std::max(to.y, frame.top + kFrameHandleSize);
    if (handle == Left || handle == TopLeft || handle == BottomLeft)
        frame.left = std::min(to.x, frame.right - kFrameHandleSize);
    if (handle == Right || handle == TopRight || handle == BottomRight)
        frame.right = std::max(to.x, frame.left + kFrameHandleSize);
}

} // namespace

void FrameDragBegin(EngineRecord& engine, POINT point) {
    const FrameHit hit = FrameHitTestHandle(engine, point);
    engine.FrameHandleHit = static_cast<std::int16_t>(hit.Code);
    drag = {};
    if (!IsFrameHandle(hit.Code)) return;
    drag = {engine.Window, hit, point};
    FrameDrawDragOutline(engine, ScreenDC(engine));
}

void FrameDragTo(EngineRecord& engine, POINT point) {
    if (!IsDragging(engine)) return;
    const ScreenDC dc(engine);
    FrameDrawDragOutline(engine, dc);
    if (drag.Grip.Code == FrameHitCode::Centre)
        OffsetRect(&engine.FrameRect, point.x - drag.Last.x, point.y - drag.Last.y);
    else
        MoveEdges(engine.FrameRect, drag.Grip.Code,
                  {point.x + drag.Grip.ToEdge.x, point.y + drag.Grip.ToEdge.y - FrameViewShift(engine)});
    drag.Last = point;
    FrameDrawDragOutline(engine, dc);
}

void FrameDragEnd(EngineRecord& engine) {
    const bool dragging = IsDragging(engine);
    drag = {};
    if (!dragging) return;
    FrameDrawDragOutline(engine, ScreenDC(engine));
    FrameResizeObject(engine);
}

} // namespace qvrtc
