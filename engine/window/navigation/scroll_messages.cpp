#include "engine/window/navigation/scroll_messages.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/field_editor_window.h"
#include "engine/layout/view/held_notifications.h"
#include "engine/layout/view/object_frame.h"
#include "engine/layout/view/position_box.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scroll_bars.h"
#include "engine/layout/view/scrolling.h"
#include "engine/layout/view/status.h"
#include "engine/layout/view/system_caret.h"
#include "engine/window/navigation/caret_move.h"
#include "engine/window/navigation/page_keys.h"
#include "support/arithmetic.h"

#include <algorithm>

namespace qvrtc {
namespace {

constexpr int kPageViewStep = 32; // pixels

bool PrepareToScroll(EngineRecord& engine) {
    // An embedded object that is being edited does its own scrolling.
    if (!engine.HasDocument() || (engine.CaretItemKind == RunEmbedded && engine.OptionFlags.Locked))
        return false;
    if (!engine.StateFlags2.HasFocus && !engine.DrawTarget) SetFocus(engine.Window);
    return !engine.Destroyed && (engine.OptionFlags.PageView || CaretLeaveEditors(engine));
}

// A line step shifts what the screen shows. In a batch update there is nothing to shift, and the end of the
// batch shows the view where it was left.
bool WaitsForScreen(const EngineRecord& engine, int code) {
    static_assert(SB_LINEUP == SB_LINELEFT && SB_LINEDOWN == SB_LINERIGHT);
    return !engine.StateFlags.ScreenValid && (code == SB_LINEUP || code == SB_LINEDOWN);
}

void ShowCaretAfterScroll(EngineRecord& engine) {
    if (engine.Destroyed) return;
    // While the thumb is dragged, the screen still shows the text that the caret has left.
    if (!PaintPosBoxIsShown(engine)) WndUpdateCaret(engine);
    StatusShowPosition(engine);
}

int LineAtThumb(const EngineRecord& engine, int thumb) {
    return static_cast<int>(std::int64_t{engine.LineCount - 1} * thumb / kVScrollRange);
}

int PercentAt(const EngineRecord& engine, int lineNo) {
    return static_cast<int>(std::int64_t{lineNo + 1} * 100 / engine.LineCount);
}

// The first message of a drag only brings up the box, with the place that the drag starts from.
bool OpenPositionBox(EngineRecord& engine, int thumb, int lineNo) {
    if (engine.PosBoxImage || !engine.PaneFlags.ScrollPosBox) return false;
    WndDestroyCaret(engine);
    engine.StateFlags.NotifySuspended = true;
    PaintPosBoxCreate(engine);
    PaintPosBoxMove(engine, thumb, PercentAt(engine, lineNo));
    return true;
}

void ClosePositionBox(EngineRecord& engine) {
    if (!engine.PosBoxImage) return;
    PaintPosBoxRemove(engine);
    engine.StateFlags.NotifySuspended = false;
    engine.StateFlags.CaretHeightChanged = true;
    engine.StateFlags.CaretShown = engine.StateFlags2.HasFocus;
}

void MoveCaretToThumb(EngineRecord& engine, int thumb, Repaint repaint) {
    CaretMove move(engine, SelShiftIsDown(engine));
    const int x = engine.CaretX;
    move.GoToLine(LineAtThumb(engine, thumb));
    move.LeaveHiddenLine(Direction::Forward);
    move.AimAt(x);
    move.FinishWithView(repaint);
}

void HoldGoalX(EngineRecord& engine) {
    if (!engine.PaneFlags.GoalXValid) engine.GoalX = engine.CaretX;
    engine.PaneFlags.GoalXValid = true;
}

// The caret walks to the edge of the view and pushes it on by a line.
void ScrollByLine(EngineRecord& engine, bool (*keyLine)(EngineRecord&, Extend)) {
    HoldGoalX(engine);
    while (keyLine(engine, Extend::No)) continue;
}

void ScrollGalley(EngineRecord& engine, int code, int thumb) {
    switch (code) {
    case SB_LINEUP: return ScrollByLine(engine, KeyLineUp);
    case SB_LINEDOWN: return ScrollByLine(engine, KeyLineDown);
    case SB_PAGEUP: HoldGoalX(engine); return KeyPageUp(engine, Extend::No);
    case SB_PAGEDOWN: HoldGoalX(engine); return KeyPageDown(engine, Extend::No);
    case SB_THUMBTRACK:
        if (OpenPositionBox(engine, thumb, engine.CaretLineNo)) return;
        if (LineAtThumb(engine, thumb) != engine.CaretLineNo) MoveCaretToThumb(engine, thumb, Repaint::No);
        return PaintPosBoxMove(engine, thumb, PercentAt(engine, LineAtThumb(engine, thumb)));
    case SB_THUMBPOSITION:
        engine.PaneFlags.GoalXValid = false;
        ClosePositionBox(engine);
        MoveCaretToThumb(engine, thumb, Repaint::Now);
        // The parent hears where the caret went now: not every bar follows the release with SB_ENDSCROLL.
        return WndFlushNotifications(engine);
    }
}

// A step shows the rest of the top line, or a part of it when that would be too much at once.
std::int64_t StepPageTop(EngineRecord& engine, Direction direction) {
    const TopOfView top = ScrollTopOfView(engine);
    const int skip = std::max(-top.Y, 0);
    if (direction == Direction::Backward && skip > 0)
        return ScrollSetPageTop(engine, top.Number, std::max(skip - kPageViewStep, 0));

    const ShownLineSearch next = TextFindParagraphEnd(engine, top.Line, direction);
    if (!next.Found) return 0;
    if (direction == Direction::Backward)
        return ScrollSetPageTop(engine, top.Number + next.Lines,
                                std::max(ReadLine(engine, next.Line).Height() - kPageViewStep, 0));
    if (ReadLine(engine, top.Line).Height() - skip > kPageViewStep)
        return ScrollSetPageTop(engine, top.Number, skip + kPageViewStep);
    return ScrollSetPageTop(engine, top.Number + next.Lines, 0);
}

void JumpPageTop(EngineRecord& engine, int lineNo) {
    const std::int64_t distance = ScrollSetPageTop(engine, lineNo, 0);
    if (engine.StateFlags.ReadOnly) FieldEditMove(engine, 0, Saturate<std::int16_t>(-distance));
    WndRepaint(engine);
}

void ScrollPageView(EngineRecord& engine, int code, int thumb) {
    const int height = engine.TextRect.bottom;
    const int topLineNo = ScrollTopOfView(engine).Number;
    switch (code) {
    case SB_LINEUP:
    case SB_LINEDOWN:
        ScrollViewBy(engine, 0,
                     -StepPageTop(engine, code == SB_LINEUP ? Direction::Backward : Direction::Forward));
        break;
    case SB_PAGEUP: JumpPageTop(engine, ScrollLineAtY(engine, -height)); break;
    case SB_PAGEDOWN: JumpPageTop(engine, std::max(ScrollLineAtY(engine, height - 1), topLineNo + 1)); break;
    case SB_THUMBPOSITION:
        ClosePositionBox(engine);
        JumpPageTop(engine, LineAtThumb(engine, thumb));
        WndFlushNotifications(engine);
        break;
    case SB_THUMBTRACK:
        if (!OpenPositionBox(engine, thumb, topLineNo))
            PaintPosBoxMove(engine, thumb, PercentAt(engine, LineAtThumb(engine, thumb)));
        return;
    default: return;
    }
    ScrollSyncVertBar(engine);
}

void EndScroll(EngineRecord& engine) {
    // A drag that was broken off has had no SB_THUMBPOSITION.
    if (engine.PosBoxImage) {
        ClosePositionBox(engine);
        WndRefreshView(engine, engine.HOffset);
    }
    engine.PaneFlags.GoalXValid = false;
    WndFlushNotifications(engine);
}

std::optional<int> HOffsetFor(const EngineRecord& engine, int code, int thumb) {
    const int width = engine.TextRect.right;
    const int step = code == SB_LINELEFT || code == SB_LINERIGHT ? width / 3 : width;
    switch (code) {
    case SB_LINELEFT:
    case SB_PAGELEFT: return std::max(engine.HOffset - step, 0);
    case SB_LINERIGHT: return std::max(std::min(engine.HOffset + step, engine.HScrollMax), engine.HOffset);
    case SB_PAGERIGHT: return std::min(engine.HOffset + step, engine.HScrollMax);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return std::min(thumb, engine.HScrollMax);
    default: return std::nullopt;
    }
}

// The text goes by under the caret, except where something depends on the caret's column.
void ShiftHOffset(EngineRecord& engine, int offset, int code) {
    const int x = engine.CaretX;
    engine.CaretX += engine.HOffset - offset;
    engine.HOffset = offset;
    if (engine.OptionFlags.PageView || engine.IsHeld()) return;

    CaretPlaceAtX(engine, x);
    // Rounding to a character at every message of a drag would add up.
    if (code == SB_THUMBTRACK) engine.CaretX = x;
    TextSyncCaretState(engine);
}

void ScrollSideways(EngineRecord& engine, int code, int offset) {
    const int dx = engine.HOffset - offset;
    if (code == SB_LINELEFT || code == SB_LINERIGHT) {
        if (dx == 0) return;
        SelDrop(engine);
        ShiftHOffset(engine, offset, code);
        ScrollViewBy(engine, dx, 0);
        return;
    }

    SelSetActive(engine, false);
    if (dx != 0 || code == SB_THUMBPOSITION) ShiftHOffset(engine, offset, code);
    if (engine.StateFlags2.ObjectFrameShown) OffsetRect(&engine.FrameRect, dx, 0);
    if (engine.StateFlags.ReadOnly) FieldEditMove(engine, dx, 0);
    WndNotifyHScroll(engine, dx);
    if (code == SB_THUMBTRACK) return;
    WndRepaint(engine);
    ScrollSyncHorzBar(engine);
}

} // namespace

void ScrollOnVScroll(EngineRecord& engine, int code, int thumb) {
    if (!PrepareToScroll(engine)) return;
    if (engine.StateFlags2.ObjectFrameShown) FrameDeselectObject(engine);
    thumb = std::clamp(thumb, 0, kVScrollRange);
    if (WaitsForScreen(engine, code)) return;
    if (code == SB_ENDSCROLL)
        EndScroll(engine);
    else if (engine.OptionFlags.PageView)
        ScrollPageView(engine, code, thumb);
    else
        ScrollGalley(engine, code, thumb);
    ShowCaretAfterScroll(engine);
}

void ScrollOnHScroll(EngineRecord& engine, int code, int thumb) {
    if (!PrepareToScroll(engine) || WaitsForScreen(engine, code)) return;
    if (const std::optional<int> offset = HOffsetFor(engine, code, thumb))
        ScrollSideways(engine, code, *offset);
    ShowCaretAfterScroll(engine);
}

} // namespace qvrtc
