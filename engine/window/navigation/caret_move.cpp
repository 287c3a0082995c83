#include "engine/window/navigation/caret_move.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scroll_bars.h"
#include "engine/layout/view/scrolling.h"
#include "engine/layout/view/system_caret.h"

namespace qvrtc {

bool IsExtending(const EngineRecord& engine, Extend extend) {
    return extend == Extend::AsShiftKey && SelShiftIsDown(engine);
}

CaretMove::CaretMove(EngineRecord& engine, bool extending)
    : engine_(engine), extending_(extending), oldHOffset_(engine.HOffset),
      suspended_(engine.StateFlags.NotifySuspended, true) {
    if (extending) SelBeginExtending(engine);
}

void CaretMove::GoToLine(int lineNo) {
    dy_ += CaretWalkToLine(engine_, lineNo).Height;
}

bool CaretMove::StepToShownLine(Direction direction) {
    const ShownLineSearch shown = TextFindParagraphEnd(engine_, engine_.CaretLine, direction);
    if (shown.Found) GoToLine(engine_.CaretLineNo + shown.Lines);
    return shown.Found;
}

void CaretMove::LeaveHiddenLine(Direction direction) {
    if (LineIsShown(engine_, ReadLine(engine_, engine_.CaretLine)) || StepToShownLine(direction)) return;
    StepToShownLine(direction == Direction::Forward ? Direction::Backward : Direction::Forward);
}

void CaretMove::AimAt(int x) {
    CaretPlaceAtX(engine_, x);
    if (extending_) CaretClampToText(engine_);
}

bool CaretMove::Finish(Examine examine, int topMargin) {
    const bool dropped = !extending_ && engine_.StateFlags.SelectionActive;
    if (dropped) SelSetActive(engine_, false);
    SyncCaretState(examine);

    // A strip that scrolls in is painted with the old selection, which the inversion then brings up to date.
    const bool whole = !KeepXVisible() || dropped;
    const Repaint piecemeal = whole ? Repaint::No : Repaint::Now;
    const bool scrolled = ScrollFollowCaret(engine_, dy_, piecemeal, topMargin);
    if (extending_) SelExtendToCaret(engine_, piecemeal);
    if (!engine_.StateFlags.ScreenValid) return scrolled;

    if (whole) WndRepaint(engine_);
    WndReportHScroll(engine_, oldHOffset_);
    if (dy_ != 0 || scrolled) ScrollSyncVertBar(engine_);
    return scrolled;
}

void CaretMove::FinishWithView(Repaint repaint) {
    if (!extending_) SelSetActive(engine_, false);
    ScrollWithCaret(engine_, dy_);
    SyncCaretState(Examine::Object);
    if (extending_) SelExtendToCaret(engine_, Repaint::No);
    if (repaint == Repaint::No) return;

    KeepXVisible();
    if (!engine_.StateFlags.ScreenValid) return;
    WndRepaint(engine_);
    WndReportHScroll(engine_, oldHOffset_);
    ScrollSyncVertBar(engine_);
}

void CaretMove::SyncCaretState(Examine examine) {
    // Which run lends its format depends on the side of the caret that the selection lies on.
    const ScopedValue end(engine_.Sel.End, engine_.Caret());
    TextSyncCaretState(engine_, extending_ ? Examine::TextOnly : examine);
}

bool CaretMove::KeepXVisible() {
    const int offset = engine_.HOffset;
    const bool visible = WndKeepCaretXVisible(engine_);
    engine_.GoalX += offset - engine_.HOffset;
    return visible;
}

} // namespace qvrtc
