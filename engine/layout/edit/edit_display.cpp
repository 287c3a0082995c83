/*
 * Brings layout, caret, scroll bars and window back in step after an edit of the text. The
 * constructor prepares the engine and records the view; the caller then changes lines and calls
 * one of the Show methods. These sync the caret, reformat if word wrap is on, and end in Finish,
 * which compares the present view with the recorded one to decide how much to repaint.
 */
#include "engine/layout/edit/edit_display.h"

#include "engine/layout/pages/pagination.h"
#include "engine/layout/text/caret_state.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/edited_lines.h"
#include "engine/layout/view/field_editor_window.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scroll_bars.h"
#include "engine/layout/view/scrolling.h"
#include "engine/layout/view/system_caret.h"
#include "engine/storage/char_classes.h"

namespace qvrtc {

EditDisplay::EditDisplay(EngineRecord& engine, CaretItem item) : engine_(engine), item_(item) {
    WndMarkModified(engine);
    ScrollReturnToCaret(engine);
    // While no caret shows, nothing keeps a program from putting it inside a double-byte character.
    const CharClass atCaret =
        EditGetCharFlags(engine, ReadLine(engine, engine.CaretLine), engine.CaretColumn);
    if (IsTrailClass(atCaret)) ++engine.CaretColumn;
    // Taken last, so that the scroll back to the caret and the step off a trail byte don't count
    // as effects of the edit.
    before_ = CurrentView();
}

bool EditDisplay::ShowCaretLine() {
    // An edit that left line number, line count, heights and offsets as they were gets the narrow
    // scope; any difference widens it.
    const auto scope = CurrentView() == before_ ? ReformatScope::CaretLineEdited : ReformatScope::NearCaret;
    return Finish(Fit(scope), engine_.CaretLineNo, true);
}

bool EditDisplay::ShowWindow(ReformatScope scope) {
    return Finish(Fit(scope), engine_.CaretLineNo, false);
}

bool EditDisplay::ShowLines(int firstLineNo, int lastLineNo) {
    SyncCaret();
    const ReformatResult fitted = engine_.ViewFlags.WordWrap
                                      ? LayoutReformatLines(engine_, firstLineNo, lastLineNo)
                                      : ReformatResult::Unchanged;
    // Pages are invalidated from the first changed line, which may lie well above the caret's.
    return Finish(fitted, firstLineNo, false);
}

EditDisplay::View EditDisplay::CurrentView() const {
    return {engine_.CaretLineNo, engine_.LineCount,   engine_.CaretY,
            engine_.HOffset,     engine_.TotalHeight, engine_.ViewTop};
}

void EditDisplay::SyncCaret() {
    CaretUpdateX(engine_);
    TextSyncCaretState(engine_, item_ == CaretItem::Examined ? Examine::Object : Examine::TextOnly,
                       item_ == CaretItem::AsTyped ? Attributes::Keep : Attributes::Refresh);
}

ReformatResult EditDisplay::Fit(ReformatScope scope) {
    SyncCaret();
    return engine_.ViewFlags.WordWrap ? LayoutReformatAtCaret(engine_, scope) : ReformatResult::Unchanged;
}

bool EditDisplay::Finish(ReformatResult fitted, int firstLineNo, bool onlyCaretLine) {
    if (fitted == ReformatResult::Failed) return false;
    // Counts as success, but none of the steps below may run on a destroyed engine.
    if (engine_.Destroyed) return true;
    PaginateInvalidateFrom(engine_, firstLineNo);

    const bool inFieldEditor = engine_.StateFlags.NoReserve;
    if (inFieldEditor && engine_.OptionFlags.FitHeight) FieldEditFitHeight(engine_);
    if (inFieldEditor && engine_.StateFlags2.FitWidth) FieldEditFitWidth(engine_);

    const bool scrolled = ScrollFollowCaret(engine_, 0, Repaint::No);
    // The scroll above was told not to repaint, so that is made up for here, and then one line is
    // not enough.
    if (fitted == ReformatResult::Unchanged || scrolled) Paint(onlyCaretLine && !scrolled);
    if (engine_.StateFlags.ScreenValid && CurrentView() != before_) ScrollSyncVertBar(engine_);
    // A frame that stays may now belong around another picture.
    if (engine_.StateFlags2.ObjectFrameShown) engine_.StateFlags.CaretHeightChanged = true;
    WndUpdateCaret(engine_);
    // ViewTop going from 100 to 140 reports -40.
    ScrollReportVertical(engine_, before_.ViewTop - engine_.ViewTop);
    return true;
}

void EditDisplay::Paint(bool onlyCaretLine) {
    const int oldHOffset = engine_.HOffset;
    if (onlyCaretLine && CurrentView() == before_ && engine_.CaretX >= 0 && engine_.StateFlags.ScreenValid) {
        PaintEditedLines(engine_, EditedLines::One);
        // The right edge itself lies outside the text area, so an overshoot of 0 already scrolls
        // by 1; CaretX 405 with right 400 scrolls by 6.
        const int overshoot = engine_.CaretX - engine_.TextRect.right;
        if (overshoot >= 0) ScrollViewSideways(engine_, Direction::Forward, overshoot + 1);
        return;
    }
    WndKeepCaretXVisible(engine_);
    ScrollUpdatePageViewPos(engine_);
    // The positions above are kept current even while the screen is invalid; only drawing and the
    // report are left out.
    if (!engine_.StateFlags.ScreenValid) return;
    WndRepaint(engine_);
    WndReportHScroll(engine_, oldHOffset);
}

EditWaitCursor::EditWaitCursor(const EngineRecord& engine) {
    if (!engine.StateFlags.NoReserve) cursor_.emplace();
}

} // namespace qvrtc
