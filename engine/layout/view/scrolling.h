// Moving the view over the document. In galley view it hangs from the caret, whose line is at CaretY; in page
// view it has a position of its own, and the caret may be anywhere in or out of it.
#pragma once

#include "engine/core/edit_options.h"
#include "engine/storage/lines.h"

#include <cstdint>
#include <optional>

namespace qvrtc {

// The first line that shows. Y is its top: 0, or negative when part of it is cut off.
struct TopOfView {
    RecordRef Line;
    int Number;
    int Y;
};

TopOfView ScrollTopOfView(const EngineRecord& engine);

// The number of the line at a height in the view. Above and below the document it is the nearest line.
int ScrollLineAtY(const EngineRecord& engine, int y);

// Takes `count` steps along the lines. The result's Height counts only those that show.
LineWalk ScrollMeasureLines(const EngineRecord& engine, RecordRef start, int count);

// Where the caret line's top really is, whichever the view.
std::int64_t ScrollCaretTop(const EngineRecord& engine);

// SBM_SETPAGEVIEW.
void ScrollSetPageView(EngineRecord& engine, bool on);

// In page view, hangs the view from the caret as in galley view. Nothing is painted.
void ScrollUpdatePageViewPos(EngineRecord& engine);

// In page view, puts a line at the top of the view with `skip` pixels cut off. Nothing is painted. Gives the
// distance that the view went down the document.
std::int64_t ScrollSetPageTop(EngineRecord& engine, int lineNo, int skip);

// In page view, makes CaretY true again after scrolling; a caret that was out of sight gets its view back.
void ScrollReturnToCaret(EngineRecord& engine);

// SBM_SETHSCROLLPOS.
void ScrollSetHorzPos(EngineRecord& engine, int offset);

// Shifts the pixels of the text along one axis and paints the strip that comes into view, for a record that
// already describes the new view. Frame and field editor move along, and the parent is told.
void ScrollViewBy(EngineRecord& engine, int dx, int dy);

// SBN_VSCROLL, when the text has moved down the window by `dy`, or up for a negative one.
void ScrollReportVertical(EngineRecord& engine, std::int64_t dy);

// Scrolls a third of the width, or `minStep` if that is more; Forward raises HOffset. The caret stays on
// its character and the bar follows. Does nothing in a batch update.
void ScrollViewSideways(EngineRecord& engine, Direction direction, int minStep = 0);

// After the caret has gone to a line whose top is `dy` below that of the line it left: sets CaretY, and moves
// the view as little as shows the line whole. True when the view moved; with Repaint::No the caller paints.
// A line that comes in at the top keeps `topMargin` pixels of the text above it in view; one that would end
// below the view goes to `belowY` when that is given, else flush with the bottom.
bool ScrollFollowCaret(EngineRecord& engine, std::int64_t dy, Repaint repaint, int topMargin = 0,
                       std::optional<std::int64_t> belowY = {});

// After the same kind of move: the view goes with the caret, whose line stays at CaretY where it can.
// Nothing is painted.
void ScrollWithCaret(EngineRecord& engine, std::int64_t dy);

} // namespace qvrtc
