/*
 * Moves the caret for Home and End and either extends the selection or clears it. Both keys share
 * two routines, one for moves within the line and one for moves through the document, which take
 * the actual move as a function. Each notes the horizontal offset before moving and compares or
 * passes it on afterwards, so the view is redrawn for the right scroll change.
 */
#include "engine/window/editing/home_end_keys.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/line_edits.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/text/caret_placement.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/scrolling.h"
#include "engine/layout/view/system_caret.h"
#include "engine/window/line_commands.h"
#include "support/window.h"

namespace qvrtc {
namespace {

using Move = void (*)(EngineRecord&);

void CaretToFirstShownLine(EngineRecord& engine) {
    CaretToDocStart(engine);
    CaretLeaveHiddenLine(engine);
}

// A selection may not begin or end inside an outline's group.
bool MaySelectToEnd(const EngineRecord& engine) {
    // Numbering starts at 0 with the caret's line, so the skipped line is the caret's own. The
    // first line below it that is not ordinary decides, and only KindLevel permits the selection.
    for (const PlacedLine& line : LinesOf(engine, engine.CaretLine, 0)) {
        if (line.Number == 0) continue;
        if (engine.CaretItemKind == RunMarkedText) return false;
        if (!LineIsOrdinary(line)) return line.Kind == KindLevel;
    }
    return true;
}

bool MaySelectToStart(const EngineRecord& engine) {
    if (!engine.StateFlags2.LineKindRules) return true;
    // The walk upward starts with the caret's own line and stops on reaching the document's first
    // line, which is not tested. The first line found that is not ordinary decides, here by
    // KindFixed.
    for (LineRecord line = ReadLine(engine, engine.CaretLine); !line.IsFirst();
         line = ReadLine(engine, line.Prev)) {
        if (!LineIsOrdinary(line)) return line.Kind == KindFixed;
    }
    return true;
}

void MoveInLine(EngineRecord& engine, Move move) {
    ScrollReturnToCaret(engine);
    const bool extend = SelShiftIsDown(engine);
    const int oldHOffset = engine.HOffset;
    // Has to come before the move, while the caret still marks the fixed end of the selection.
    if (extend) SelBeginExtending(engine);
    move(engine);
    WndKeepCaretXVisible(engine);

    // Worked out before the selection is cleared below, since an active one has to be wiped from
    // the screen. If the whole view is to be refreshed, extending must not paint as well.
    const bool repaint = engine.HOffset != oldHOffset || (!extend && engine.StateFlags.SelectionActive);
    if (extend)
        SelExtendToCaret(engine, repaint ? Repaint::No : Repaint::Now);
    else
        SelSetActive(engine, false);
    if (repaint) WndRefreshView(engine, oldHOffset);
}

void MoveInDocument(EngineRecord& engine, Move move, bool (*maySelect)(const EngineRecord&)) {
    const bool extend = SelShiftIsDown(engine);
    // Tested before anything moves, so a refusal leaves caret and selection as they were.
    if (extend && !maySelect(engine)) {
        EditRefuse();
        return;
    }
    const int oldHOffset = engine.HOffset;
    if (extend) SelBeginExtending(engine);
    move(engine);
    if (extend)
        SelExtendToCaret(engine, Repaint::No);
    else
        SelSetActive(engine, false);
    WndKeepCaretXVisible(engine);
    WndRefreshView(engine, oldHOffset);
}

} // namespace

void KeyHome(EngineRecord& engine) {
    // If the caret cannot leave an open editor, the key does nothing more.
    if (!CaretLeaveEditors(engine)) return;
    if (IsKeyDown(VK_CONTROL))
        MoveInDocument(engine, CaretToFirstShownLine, MaySelectToStart);
    else
        MoveInLine(engine, CaretToLineStart);
}

void KeyEnd(EngineRecord& engine) {
    if (!CaretLeaveEditors(engine)) return;
    if (IsKeyDown(VK_CONTROL))
        MoveInDocument(engine, CaretToDocEnd, MaySelectToEnd);
    else
        MoveInLine(engine, CaretToLineEnd);
}

} // namespace qvrtc
