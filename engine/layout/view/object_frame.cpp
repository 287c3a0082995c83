/*
 * Computes, shows, removes and hit-tests the sizing frame of the object or sized field at the
 * caret. FrameRect is kept relative to CaretY, and both drawing and hit testing get it through
 * FrameInView, which shifts a copy to where the caret's line really is. Selecting computes the
 * rectangle and the kind of handles before it draws, then swaps the class cursor; deselecting
 * undoes the cursor and repaints the frame's area.
 */
#include "engine/layout/view/object_frame.h"

#include "engine/layout/paint/background.h"
#include "engine/layout/view/highlight.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scrolling.h"
#include "engine/storage/blocks.h"
#include "engine/storage/object_runs.h"
#include "support/window.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>

namespace qvrtc {
namespace {

// Where a handle lies along one axis.
enum class Along { Start, Middle, End };

// X and Y say where the handle sits and also which edges it moves: Middle on an axis means that no
// edge of that axis follows the mouse.
struct Handle {
    FrameHitCode Code;
    Along X, Y;
};

// In a frame so small that handles overlap, the first of them wins.
constexpr std::array<Handle, 9> kAllHandles{{
    {FrameHitCode::TopLeft, Along::Start, Along::Start},
    {FrameHitCode::Top, Along::Middle, Along::Start},
    {FrameHitCode::TopRight, Along::End, Along::Start},
    {FrameHitCode::Left, Along::Start, Along::Middle},
    {FrameHitCode::Centre, Along::Middle, Along::Middle},
    {FrameHitCode::Right, Along::End, Along::Middle},
    {FrameHitCode::BottomLeft, Along::Start, Along::End},
    {FrameHitCode::Bottom, Along::Middle, Along::End},
    {FrameHitCode::BottomRight, Along::End, Along::End},
}};
constexpr std::array<Handle, 1> kWidthHandle{{{FrameHitCode::Right, Along::End, Along::Middle}}};

using Handles = std::span<const Handle>;

Handles HandlesOf(const EngineRecord& engine) {
    return engine.FrameHasOneHandle ? Handles(kWidthHandle) : Handles(kAllHandles);
}

// With a frame from 10 to 110 and handles of 6, Start gives 10, Middle 57 and End 104, so that
// handles lie wholly within the frame.
int HandleStart(Along along, int start, int end) {
    if (along == Along::Middle) return start + (end - start - kFrameHandleSize) / 2;
    return along == Along::Start ? start : end - kFrameHandleSize;
}

// For an End handle of a frame from 10 to 110, a point at 107 gives 3. Adding the distance to a
// later mouse position keeps the edge from jumping to the mouse.
int DistanceToEdge(Along along, int start, int end, int from) {
    if (along == Along::Middle) return 0;
    return (along == Along::Start ? start : end) - from;
}

RECT HandleRect(const RECT& frame, const Handle& handle) {
    const int x = HandleStart(handle.X, frame.left, frame.right);
    const int y = HandleStart(handle.Y, frame.top, frame.bottom);
    return {x, y, x + kFrameHandleSize, y + kFrameHandleSize};
}

// Nothing when page view has scrolled it out of sight.
std::optional<RECT> FrameInView(const EngineRecord& engine) {
    RECT frame = engine.FrameRect;
    OffsetRect(&frame, 0, FrameViewShift(engine));
    // In galley view the frame is returned even when it lies outside the text rectangle.
    const bool gone = engine.OptionFlags.PageView && (frame.bottom < 0 || frame.top > engine.TextRect.bottom);
    return gone ? std::nullopt : std::optional(frame);
}

HCURSOR SwapClassCursor(HWND window, HCURSOR cursor) {
    return FromParam<HCURSOR>(SetClassLongA(window, GCL_HCURSOR, ToParam(cursor)));
}

} // namespace

// The left edge is CaretX, so the caret must already be placed before the object. When the result
// is false, FrameRect keeps its old value.
bool FrameComputeRect(EngineRecord& engine) {
    const LineRecord line = ReadLine(engine, engine.CaretLine);
    const PlacedRun run = RunAtCaret(engine);
    const int left = engine.CaretX;
    if (run.IsObject() && !run.IsField()) {
        const auto box = ReadBlock<BoxObject>(engine, run.Object);
        // An object with less ascent than its line is lowered until the baselines meet: ascents of
        // 40 and 30 put its top 10 below CaretY. One with more ascent starts at CaretY.
        const int top = engine.CaretY + std::max(line.Ascent - box.Ascent, 0);
        engine.FrameRect = {left, top, left + box.Width, top + box.Height()};
        return true;
    }

    if (run.Type < RunFirstInputField) return false;
    const auto field = ReadBlock<FieldObject>(engine, run.Object);
    // A field without a width of its own follows its contents and has no frame.
    if (!field.HasWidth()) return false;
    const int width = ConvertLength(field.Width, kUnitScale, PrnGetSetup(engine).ScaleX);
    engine.FrameRect = {left, engine.CaretY, left + width, engine.CaretY + line.Height()};
    return true;
}

bool FrameSelectObject(EngineRecord& engine) {
    if (!FrameComputeRect(engine)) return false;
    // HandlesOf reads this while drawing, so it has to be set before FrameDraw.
    engine.FrameHasOneHandle = engine.CaretItemKind >= RunFirstInputField;
    if (engine.StateFlags.ScreenValid) {
        const HiddenCaret hidden(engine);
        FrameDraw(engine, ScreenDC(engine));
    }
    engine.StateFlags2.ObjectFrameShown = true;

    const HCURSOR previous = SwapClassCursor(engine.Window, LoadCursorA(nullptr, IDC_ARROW));
    // Only the first selection saves the cursor. On a second one without a deselection between,
    // `previous` is already the arrow, and saving it would lose the cursor of the class.
    if (!std::exchange(engine.StateFlags.ClassCursorChanged, true)) engine.SavedClassCursor = previous;
    return true;
}

void FrameDeselectObject(EngineRecord& engine) {
    if (std::exchange(engine.StateFlags.ClassCursorChanged, false))
        SwapClassCursor(engine.Window, engine.SavedClassCursor);
    // The flag goes down before the invalidation, which paints at once and should find no frame
    // shown.
    if (!std::exchange(engine.StateFlags2.ObjectFrameShown, false)) return;
    if (const auto frame = FrameInView(engine)) WndInvalidateRect(engine, *frame);
}

// In galley view this is 0. In page view, with PageTopOffset at 500 and CaretY at 20, the caret's
// line is really at -500, and the shift is -520.
int FrameViewShift(const EngineRecord& engine) {
    // Far enough to be out of any view, and near enough to add a picture's height to.
    constexpr std::int64_t kFar = 1 << 24;
    // The clamp is done in 64 bits, so the cast to int cannot lose anything.
    return static_cast<int>(std::clamp(ScrollCaretTop(engine) - engine.CaretY, -kFar, kFar));
}

void FrameDraw(const EngineRecord& engine, HDC dc) {
    const auto frame = FrameInView(engine);
    if (!frame) return;
    // Clip region, pen and brush all change below, and the caller's DC gets them back at the end.
    const SavedDC saved(dc);
    // Edges below 0 are raised to 0, which keeps the drawing out of the margins left of and above
    // the logical origin.
    IntersectClipRect(dc, std::max(frame->left, 0L), std::max(frame->top, 0L), std::max(frame->right, 0L),
                      std::max(frame->bottom, 0L));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, frame->left, frame->top, frame->right, frame->bottom);
    for (const Handle& handle : HandlesOf(engine)) {
        const RECT rect = HandleRect(*frame, handle);
        FillRect(dc, &rect, StockBrush(BLACK_BRUSH));
    }
}

void FrameDrawDragOutline(const EngineRecord& engine, HDC dc) {
    if (const auto frame = FrameInView(engine)) PaintDottedFrame(dc, *frame);
}

bool FrameHitTest(const EngineRecord& engine, POINT point) {
    return FrameHitTestHandle(engine, point).Code != FrameHitCode::Outside;
}

FrameHit FrameHitTestHandle(const EngineRecord& engine, POINT point) {
    // A frame out of view becomes an empty rectangle. PtInRect finds no point in that, so the
    // result is Outside.
    const RECT frame = FrameInView(engine).value_or(RECT{});
    if (!PtInRect(&frame, point)) return {};
    // The order of the table decides between overlapping handles, so corners at the top come
    // before the centre.
    for (const Handle& handle : HandlesOf(engine)) {
        const RECT rect = HandleRect(frame, handle);
        if (PtInRect(&rect, point))
            return {handle.Code,
                    {DistanceToEdge(handle.X, frame.left, frame.right, point.x),
                     DistanceToEdge(handle.Y, frame.top, frame.bottom, point.y)}};
    }
    return {FrameHitCode::Inside};
}

} // namespace qvrtc
