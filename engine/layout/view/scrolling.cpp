/*
 * Keeps the view's place in the document and moves the pixels to match. Most moves first work out
 * where the caret line's top should be, fit it to the view and record it through PutCaretLineAt;
 * ScrollViewBy then shifts the screen by the resulting displacement, frame and field editor
 * included. Page view adds a top line and offset of its own, and ScrollCaretTop hides the
 * difference by telling where the caret's line really is. A positive displacement moves the text
 * down or right.
 */
#include "engine/layout/view/scrolling.h"

#include "engine/layout/text/cells.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/field_editor_window.h"
#include "engine/layout/view/highlight.h"
#include "engine/layout/view/object_frame.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scroll_bars.h"
#include "engine/layout/view/system_caret.h"
#include "support/arithmetic.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace qvrtc {
namespace {

// The top of a view in which the caret's line is at `caretY`. Y is positive when the document starts lower.
TopOfView TopAboveCaret(const EngineRecord& engine, int caretY) {
    // At 0 or above, the caret's line is itself the first that shows, cut off by as much as it
    // sticks out.
    if (caretY <= 0) return {engine.CaretLine, engine.CaretLineNo, caretY};
    // With lines of 20 and caretY at 50, three lines up reach 60, so the top line gets Y -10.
    const HeightWalk walk = TextWalkByHeight(engine, engine.CaretLine, -caretY);
    return {walk.Line, engine.CaretLineNo + walk.Lines, -walk.Overshoot};
}

// The nearest place to `y` at which the caret's line shows whole and leaves no gap above the document.
int FitCaretY(const EngineRecord& engine, std::int64_t y) {
    // A line taller than the view makes this 0 and is shown from its top.
    const int lowest = std::max<int>(engine.TextRect.bottom - ReadLine(engine, engine.CaretLine).Height(), 0);
    const int fitting = static_cast<int>(std::clamp<std::int64_t>(y, 0, lowest));
    // With lines of 20, the document's second line cannot be at 50: the first would start at 30.
    // Taking off that gap gives 20.
    return fitting - std::max(TopAboveCaret(engine, fitting).Y, 0);
}

// Hangs the view from the caret line, which lay at `from` in the old view. Gives the text's displacement.
std::int64_t PutCaretLineAt(EngineRecord& engine, std::int64_t from, int y) {
    const std::int64_t shift = y - from;
    // In page view the frame hangs on CaretY, so this has to be worked out before CaretY changes.
    // In galley view ScrollViewBy moves the frame.
    if (engine.OptionFlags.PageView)
        OffsetRect(&engine.FrameRect, 0, Saturate<std::int16_t>(FrameViewShift(engine) + shift));
    engine.CaretY = y;
    engine.ViewTop = engine.CaretLineNo == 0 ? 0 : std::max<std::int64_t>(engine.ViewTop - shift, 0);
    // Derives the page position from CaretY, and so comes after it is set.
    ScrollUpdatePageViewPos(engine);
    return shift;
}

// For a view from 0 to 300 and a dy of -20, the strip is 280 to 300. Callers move along one axis
// at a time.
RECT UncoveredStrip(RECT view, int dx, int dy) {
    if (dx > 0) view.right = view.left + dx;
    if (dx < 0) view.left = view.right + dx;
    if (dy > 0) view.bottom = view.top + dy;
    if (dy < 0) view.top = view.bottom + dy;
    return view;
}

void ShiftPixels(EngineRecord& engine, int dx, int dy) {
    const RECT& view = engine.TextRect;
    // Parts that still wait to be painted would be carried along as if they were right.
    const bool stale = !engine.DrawTarget && GetUpdateRect(engine.Window, nullptr, FALSE);
    // A shift as large as the view leaves no pixels to keep, so everything is painted anew.
    if (stale || std::abs(dx) >= Width(view) || std::abs(dy) >= Height(view)) {
        WndInvalidateRect(engine, view);
        return;
    }

    const Region uncovered(CreateRectRgn(0, 0, 0, 0));
    {
        // A visible caret would be copied along with the text and leave its image behind.
        const HiddenCaret hidden(engine);
        ScrollDC(ScreenDC(engine), dx, dy, &view, &view, uncovered.Get(), nullptr);
    }
    if (engine.DrawTarget) {
        WndInvalidateRect(engine, UncoveredStrip(view, dx, dy));
    } else {
        // The region also holds what has come out from under other windows.
        InvalidateRgn(engine.Window, uncovered.Get(), FALSE);
        UpdateWindow(engine.Window);
    }
}

} // namespace

TopOfView ScrollTopOfView(const EngineRecord& engine) {
    // While the view hangs from the caret, that is the surer way: edits keep the caret's line valid.
    if (ScrollCaretTop(engine) == engine.CaretY) return TopAboveCaret(engine, engine.CaretY);
    // PageTopSkip counts the pixels cut off, which puts the line's top that far above 0.
    return {engine.PageTopLine, engine.PageTopLineNo, -engine.PageTopSkip};
}

int ScrollLineAtY(const EngineRecord& engine, int y) {
    const TopOfView top = ScrollTopOfView(engine);
    if (y < top.Y) return top.Number + TextWalkByHeight(engine, top.Line, y - top.Y).Lines;
    // The extra pixel makes the walk include the line that holds `y`: with lines of 20 from 0, y
    // 19 walks 20 pixels and gives the first line, y 20 walks 21 and gives the second.
    return top.Number + std::max(TextWalkByHeight(engine, top.Line, y - top.Y + 1).Lines - 1, 0);
}

// Going down counts the line being left, going up the line being entered, so Height is the
// distance between the two tops, negative upwards. The walk stops at either end of the document,
// and Lines then tells how many steps were really taken.
LineWalk ScrollMeasureLines(const EngineRecord& engine, RecordRef start, int count) {
    LineWalk walk{start};
    LineRecord line = ReadLine(engine, start);
    const auto pass = [&](int sign) {
        walk.Lines += sign;
        if (line.EndsPage()) walk.Pages += sign;
        if (LineIsShown(engine, line)) walk.Height += sign * line.Height();
    };
    while (walk.Lines < count && walk.Line != kLastLine) {
        pass(1);
        line = ReadLine(engine, walk.Line = line.Next);
    }
    while (walk.Lines > count && !line.IsFirst()) {
        line = ReadLine(engine, walk.Line = line.Prev);
        pass(-1);
    }
    return walk;
}

std::int64_t ScrollCaretTop(const EngineRecord& engine) {
    return engine.OptionFlags.PageView ? -engine.PageTopOffset : engine.CaretY;
}

void ScrollSetPageView(EngineRecord& engine, bool on) {
    if (on) {
        // Page view keeps its own place when it is asked for again.
        if (!std::exchange(engine.OptionFlags.PageView, true)) ScrollUpdatePageViewPos(engine);
    } else {
        // Runs while PageView is still set, because it needs the page's offset to know where the
        // caret's line really is.
        ScrollWithCaret(engine, 0);
        engine.OptionFlags.PageView = false;
        WndRepaint(engine);
        engine.StateFlags.CaretHeightChanged = true;
        engine.StateFlags.CaretShown = engine.StateFlags2.HasFocus;
        WndUpdateCaret(engine);
    }
    ScrollSyncVertBar(engine);
}

void ScrollUpdatePageViewPos(EngineRecord& engine) {
    if (!engine.OptionFlags.PageView) return;
    const TopOfView top = TopAboveCaret(engine, engine.CaretY);
    engine.PageTopLine = top.Line;
    engine.PageTopLineNo = top.Number;
    engine.PageTopSkip = std::max(-top.Y, 0);
    // From here ScrollCaretTop gives CaretY again, which marks the view as hanging from the caret.
    engine.PageTopOffset = -engine.CaretY;
}

std::int64_t ScrollSetPageTop(EngineRecord& engine, int lineNo, int skip) {
    const TopOfView top = ScrollTopOfView(engine);
    const LineWalk walk = ScrollMeasureLines(engine, top.Line, lineNo - top.Number);
    // From a top line at -5, two lines of 20 further with a skip of 3 is -5 + 40 + 3 = 38 down.
    const std::int64_t distance = top.Y + walk.Height + skip;
    engine.PageTopLine = walk.Line;
    // Counts the steps taken, so a `lineNo` past the end records the line actually reached. CaretY
    // is left alone, and the caret's line may now be out of view.
    engine.PageTopLineNo = top.Number + walk.Lines;
    engine.PageTopSkip = skip;
    engine.PageTopOffset += distance;
    engine.ViewTop = std::max<std::int64_t>(engine.ViewTop + distance, 0);
    return distance;
}

void ScrollReturnToCaret(EngineRecord& engine) {
    if (ScrollCaretTop(engine) != engine.CaretY && ScrollFollowCaret(engine, 0, Repaint::Now))
        ScrollSyncVertBar(engine);
}

void ScrollSetHorzPos(EngineRecord& engine, int offset) {
    offset = std::clamp(offset, 0, kFarthest);
    if (offset == engine.HOffset) return;
    engine.HOffset = offset;
    if (engine.IsHeld() || engine.StateFlags.SelectionActive) {
        // The caret's column is what the editor or the selection hangs on.
        CaretUpdateX(engine);
    } else {
        // Otherwise the caret stays near its place in the window and moves to the character now
        // found there, with CaretX set to that character's edge.
        const LineHit hit = LineXToChar(engine, engine.CaretLine, engine.CaretX);
        engine.CaretColumn = hit.Column;
        engine.CaretX = hit.X;
    }
    WndRepaint(engine);
    ScrollSyncHorzBar(engine);
}

void ScrollViewBy(EngineRecord& engine, int dx, int dy) {
    if (!engine.StateFlags.ScreenValid || (dx == 0 && dy == 0)) return;
    // In page view the frame is kept relative to the caret's line, and so moves up and down by itself.
    if (engine.StateFlags2.ObjectFrameShown)
        OffsetRect(&engine.FrameRect, dx, engine.OptionFlags.PageView ? 0 : dy);
    ShiftPixels(engine, dx, dy);
    if (engine.StateFlags.ReadOnly) FieldEditMove(engine, dx, dy);

    // HOffset is already the new one; adding `dx` gives the offset from before the scroll.
    if (dx != 0) WndReportHScroll(engine, engine.HOffset + dx);
    ScrollReportVertical(engine, dy);
}

void ScrollReportVertical(EngineRecord& engine, std::int64_t dy) {
    if (dy == 0 || !engine.StateFlags.ScreenValid) return;
    engine.Notify.VPos = LOWORD(engine.TextRect.top);
    engine.Notify.VPos2 = LOWORD(engine.TextRect.bottom);
    // Larger distances are held at the 16-bit limit, so they cannot wrap round and change
    // direction.
    engine.Notify.VExtra = LOWORD(Saturate<std::int16_t>(dy));
    WndNotifyParent(engine, SBN_VSCROLL);
}

void ScrollViewSideways(EngineRecord& engine, Direction direction, int minStep) {
    if (!engine.StateFlags.ScreenValid) return;
    const int step = std::max(Width(engine.TextRect) / 3, minStep);
    // With a width of 300, Forward moves the text 100 left and raises HOffset by 100. Going back
    // stops at offset 0: with HOffset at 40, only 40 are moved.
    const int dx = direction == Direction::Forward ? -step : std::min(step, engine.HOffset);
    // HOffset and CaretX change first, since ScrollViewBy expects them to describe the new view.
    engine.HOffset -= dx;
    engine.CaretX += dx;
    ScrollViewBy(engine, dx, 0);
}

bool ScrollFollowCaret(EngineRecord& engine, std::int64_t dy, Repaint repaint, int topMargin,
                       std::optional<std::int64_t> belowY) {
    // Where the new line would lie if the view stayed put.
    const std::int64_t top = ScrollCaretTop(engine) + dy;
    std::int64_t y = top < 0 ? topMargin : top;
    if (belowY && top + ReadLine(engine, engine.CaretLine).Height() > engine.TextRect.bottom) y = *belowY;
    // In a view of 300 with lines of 20, going one line down from 280 gives a top of 300. That is
    // fitted back to 280, and the text moves by -20. A line already in view gives 0.
    const std::int64_t shift = PutCaretLineAt(engine, top, FitCaretY(engine, y));
    if (repaint == Repaint::Now) ScrollViewBy(engine, 0, Saturate<std::int16_t>(shift));
    return shift != 0;
}

void ScrollWithCaret(EngineRecord& engine, std::int64_t dy) {
    // Moving one line of 20 down from CaretY 100 takes the new line from 120 to 100, so the view
    // goes 20 down the document.
    PutCaretLineAt(engine, ScrollCaretTop(engine) + dy, FitCaretY(engine, engine.CaretY));
}

} // namespace qvrtc
