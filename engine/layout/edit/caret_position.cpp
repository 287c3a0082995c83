#include "engine/layout/edit/caret_position.h"

#include "engine/layout/edit/selection.h"
#include "engine/layout/text/caret_state.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/field_editor_window.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scroll_bars.h"
#include "engine/layout/view/scrolling.h"
#include "engine/layout/view/status.h"
#include "engine/layout/view/system_caret.h"
#include "engine/storage/char_classes.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"

#include <algorithm>
#include <optional>

namespace qvrtc {
namespace {

// The column itself, unless it lies beyond the end mark or inside a double-byte character.
int ValidColumn(const EngineRecord& engine, int column) {
    const LineRecord line = ReadLine(engine, engine.CaretLine);
    column = std::max(column, 0);
    if (engine.CaretLine == kLastLine) column = std::min(column, LineTextLength(line, kLastLine));
    return IsTrailClass(EditGetCharFlags(engine, line, column)) ? column + 1 : column;
}

// In a batch update the caret keeps its height in the view, so that an excursion which ends where it began
// leaves the view as it was. The end of the batch closes any gap above the document.
void CarryViewAlong(EngineRecord& engine, std::int64_t dy) {
    const int lowest = engine.TextRect.bottom - ReadLine(engine, engine.CaretLine).Height();
    const int y = std::max(std::min(engine.CaretY, lowest), 0);
    engine.ViewTop = std::max<std::int64_t>(engine.ViewTop + ScrollCaretTop(engine) + dy - y, 0);
    engine.CaretY = y;
    ScrollUpdatePageViewPos(engine);
}

// Where a line below the view comes to rest when the caret goes down to it: each shown line passed takes
// the caret down by its height while its new place stays in the view, and a line that then ends below the
// view goes up by its own height. Nothing when the line is above the caret's.
std::optional<std::int64_t> RestBelowView(const EngineRecord& engine, int lineNo) {
    if (lineNo < engine.CaretLineNo) return {};
    const int bottom = engine.TextRect.bottom;
    std::int64_t y = ScrollCaretTop(engine);
    for (const PlacedLine& line : LinesOf(engine, engine.CaretLine, engine.CaretLineNo)) {
        const bool shown = LineIsShown(engine, line);
        if (line.Number == lineNo || line.IsLast()) {
            if (shown && y + line.Height() > bottom) y -= line.Height();
            break;
        }
        if (shown && y + line.Height() < bottom) y += line.Height();
    }
    return std::max<std::int64_t>(y, 0);
}

} // namespace

bool EditMoveCaretTo(EngineRecord& engine, TextPosition target) {
    if (engine.IsHeld()) return false;
    const int oldHOffset = engine.HOffset;
    bool repaint = engine.StateFlags.SelectionActive;
    SelSetActive(engine, false);

    const std::optional<std::int64_t> rest = RestBelowView(engine, target.Line);
    const LineWalk walk = CaretWalkToLine(engine, target.Line);
    if (engine.StateFlags.ScreenValid)
        repaint |= ScrollFollowCaret(engine, walk.Height, Repaint::No, 0, rest);
    else
        CarryViewAlong(engine, walk.Height);
    CaretSetColumn(engine, ValidColumn(engine, target.Column));
    repaint |= !WndKeepCaretXVisible(engine);
    TextSyncCaretState(engine);
    if (!engine.StateFlags.ScreenValid) return true;

    WndReportHScroll(engine, oldHOffset);
    if (repaint) WndRepaint(engine);
    WndUpdateCaret(engine);
    StatusShowPosition(engine);
    ScrollSyncVertBar(engine);
    return true;
}

LineWalk CaretWalkToLine(EngineRecord& engine, int lineNo) {
    const LineWalk walk =
        ScrollMeasureLines(engine, engine.CaretLine, std::max(lineNo, 0) - engine.CaretLineNo);
    engine.CaretLine = walk.Line;
    engine.CaretLineNo += walk.Lines;
    engine.CaretPage = engine.CaretLineNo == 0 ? 0 : std::max(engine.CaretPage + walk.Pages, 0);
    return walk;
}

void CaretSetColumn(EngineRecord& engine, int column) {
    engine.CaretColumn = column;
    CaretUpdateX(engine);
}

void CaretClampToText(EngineRecord& engine) {
    const int length = LineTextLength(engine, engine.CaretLine);
    if (engine.CaretColumn > length) CaretSetColumn(engine, length);
}

void CaretPlaceAtX(EngineRecord& engine, int x) {
    const LineHit hit = LineXToChar(engine, engine.CaretLine, x);
    engine.CaretColumn = hit.Column;
    engine.CaretX = hit.X;
}

void CaretEndInPlaceEdit(EngineRecord& engine) {
    if (!engine.OptionFlags.Locked) return;
    const int oldHOffset = engine.HOffset;
    engine.OptionFlags.Locked = false;
    engine.StateFlags.CaretHeightChanged = true;
    engine.StateFlags.CaretShown = true;
    CaretUpdateX(engine);
    CaretRemeasureLine(engine);
    WndNotifyParent(engine, SBN_FONTFACECHANGE);
    if (!WndKeepCaretXVisible(engine)) WndRefreshView(engine, oldHOffset);
    SetFocus(engine.Window);
}

bool CaretLeaveEditors(EngineRecord& engine) {
    if (engine.StateFlags.ReadOnly && !FieldEditRequestCommit(engine)) return false;
    CaretEndInPlaceEdit(engine);
    return !engine.Destroyed;
}

void CaretRemeasureLine(EngineRecord& engine) {
    LineCalcHeight(engine, *LineLock(engine, engine.CaretLine));
    TextSyncCaretState(engine);
}

} // namespace qvrtc
