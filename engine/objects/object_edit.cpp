/*
 * Carries an object into the caret's line in steps that callers run in order: ObjectMakeWay clears
 * the selection, ObjectInsertRun adds the placeholder byte and its run, ObjectRemeasureCaretLine
 * updates the measurements, and ObjectShowInserted wraps and paints. The line's text and its runs
 * must cover the same columns, so each insertion changes both or neither.
 */
#include "engine/objects/object_edit.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/delete_selection.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/text/reformat.h"
#include "engine/layout/view/object_frame.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scroll_bars.h"
#include "engine/storage/blocks.h"
#include "engine/storage/line_text.h"
#include "engine/storage/runs.h"

#include <algorithm>
#include <string>

namespace qvrtc {

bool ObjectMakeWay(EngineRecord& engine) {
    return EditReplaceSelectionForInput(engine, Undo::Skip) == Deletion::Done && !engine.Destroyed;
}

bool ObjectInsertRun(EngineRecord& engine, std::uint16_t type, Bytes record) {
    // The copy is freed on every early return; Release gives it up once a run refers to it.
    OwnedBlock object(engine, MemAllocCopy(engine, record));
    const LineLock line(engine, engine.CaretLine);
    if (!object || !line) return false;

    const int textLength = LineTextLength(*line, line.Ref());
    const int at = std::min(engine.CaretColumn, textLength);
    // With the caret in column 8 of a line of 5 characters, 3 blanks go in at column 5 and the
    // object lands in column 8. The last line gets no blanks, so there the object follows the text
    // directly.
    const int blanks = line.Ref() == kLastLine ? 0 : engine.CaretColumn - at;
    const std::string bytes = std::string(blanks, ' ') + PlaceholderFor(type);
    if (!LineInsertBytes(engine, *line, at, bytes)) return false;

    const bool padded = blanks == 0 || TextGrowRuns(engine, *line, at, blanks);
    if (!padded || !TextInsertRun(engine, *line, at + blanks, MakeObjectRun(type, object.Get()))) {
        // Runs are taken back only if they were grown; the blanks and the placeholder are in the
        // text in either case.
        if (padded) TextDeleteRuns(engine, *line, at, blanks);
        LineEraseBytes(engine, *line, at, blanks + 1);
        return false;
    }
    object.Release();
    engine.CaretColumn = at + blanks;
    return true;
}

void ObjectRemeasureCaretLine(EngineRecord& engine) {
    CaretUpdateX(engine);
    PaginateInvalidateFrom(engine, engine.CaretLineNo);
    CaretRemeasureLine(engine);
    if (engine.StateFlags2.ObjectFrameShown) FrameComputeRect(engine);
}

bool ObjectShowInserted(EngineRecord& engine) {
    // The object is already in, so a control destroyed meanwhile still counts as success.
    if (engine.Destroyed) return true;
    const ReformatResult fit = engine.ViewFlags.WordWrap
                                   ? LayoutReformatAtCaret(engine, ReformatScope::NearCaret)
                                   : ReformatResult::Unchanged;
    // Without word wrap nothing is re-fitted, so the repaint and the scroll bar are left to this
    // branch.
    if (fit == ReformatResult::Unchanged && engine.StateFlags.ScreenValid) {
        WndRepaint(engine);
        ScrollSyncVertBar(engine);
    }
    return fit != ReformatResult::Failed;
}

} // namespace qvrtc
