/*
 * Changes flag bits in the lines of the selection, or in the caret's line when there is none, and
 * brings measurements, pages and view into line with them. Each command passes a small change to
 * ParaApplyToSelection, which runs it line by line, gathers the bits that really changed and does
 * only the follow-up work those call for. ShowNewFlags then refreshes the caret and the window.
 * Alignment and spacing widen the range to whole paragraphs first.
 */
#include "engine/layout/edit/paragraph_flags.h"

#include "engine/layout/edit/paragraph_range.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/text/caret_state.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/object_frame.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scrolling.h"
#include "engine/layout/view/system_caret.h"

#include <algorithm>

namespace qvrtc {
namespace {

// A selection that ends at column 0 holds nothing of that line.
LineRange SelectedLines(const EngineRecord& engine) {
    const SelectionState selection =
        engine.StateFlags.SelectionActive ? engine.Sel : SelectionState{engine.Caret(), engine.Caret()};
    const TextPosition first = selection.First();
    const TextPosition last = selection.Last();
    const int lastLineNo = last.Line > first.Line && last.Column == 0 ? last.Line - 1 : last.Line;
    return {PlacedLineAt(engine, first.Line), PlacedLineAt(engine, lastLineNo)};
}

// New flags can move the caret sideways, so its x is worked out before the view is made to hold
// it. The old offset is kept for the scroll report. Without a valid screen only the state is
// brought up to date.
void ShowNewFlags(EngineRecord& engine) {
    const int oldHOffset = engine.HOffset;
    CaretUpdateX(engine);
    TextSyncCaretState(engine, IsObjectType(engine.CaretItemKind) ? Examine::Object : Examine::TextOnly,
                       Attributes::Keep);
    WndKeepCaretXVisible(engine);
    if (!engine.StateFlags.ScreenValid) return;

    ScrollFollowCaret(engine, 0, Repaint::No);
    if (engine.StateFlags2.ObjectFrameShown) FrameComputeRect(engine);
    WndRepaint(engine);
    WndReportHScroll(engine, oldHOffset);
    WndUpdateCaret(engine);
}

// Runs `change` on each line, and measures those again whose spacing it changed.
template <class Change>
void ParaApplyToSelection(EngineRecord& engine, const LineRange& lines, Change change) {
    std::uint16_t changed = 0;
    std::int64_t grownAbove = 0;
    int lineNo = lines.First.Number;
    ForEachLineIn(engine, lines, [&](LineRecord& line) {
        const std::uint16_t before = line.Flags;
        // The change in TotalHeight across one step is what that line grew by, negative when it
        // shrank. Three lines above the caret growing by 20 each move ViewTop by 60.
        const std::int64_t height = engine.TotalHeight;
        change(line);
        if ((line.Flags ^ before) & LineSpacingBits) LineCalcHeight(engine, line, FieldLines::Keep);
        changed |= line.Flags ^ before;
        if (lineNo++ < engine.CaretLineNo) grownAbove += engine.TotalHeight - height;
    });
    // The caret's line keeps its place in the view, so what grows above it takes the view down the document;
    // what shrinks there may leave too little above the caret, which takes the caret up.
    engine.ViewTop += grownAbove;
    // Without a valid screen ShowNewFlags returns before it scrolls, so the lower limit is kept
    // here.
    if (!engine.StateFlags.ScreenValid) engine.ViewTop = std::max<std::int64_t>(engine.ViewTop, 0);

    // Spacing and hidden paragraphs alter what fits on a page; alignment and protection do not.
    // Setting a flag that was already set counts as no change and does not mark the document
    // modified.
    if (changed & (LineSpacingBits | LineHiddenPara)) PaginateInvalidateFrom(engine, lines.First.Number);
    if (changed & LineSpacingBits) ScrollUpdatePageViewPos(engine);
    ShowNewFlags(engine);
    if (changed) WndMarkModified(engine);
}

// Without a selection nothing is touched, so the caret's line is not taken in its place.
bool SetFlagOfSelection(EngineRecord& engine, LineFlag flag, bool on) {
    if (!engine.StateFlags.SelectionActive) return false;
    ParaApplyToSelection(engine, SelectedLines(engine), [=](LineRecord& line) { line.Set(flag, on); });
    return true;
}

} // namespace

void ParaSetAlignment(EngineRecord& engine, Alignment align) {
    ParaApplyToSelection(engine, ParaWiden(engine, SelectedLines(engine)),
                         [=](LineRecord& line) { line.SetAlign(align); });
}

void ParaSetSpacing(EngineRecord& engine, Spacing spacing) {
    ParaApplyToSelection(engine, ParaWiden(engine, SelectedLines(engine)),
                         [=](LineRecord& line) { line.SetSpacing(spacing); });
}

bool ParaSetProtected(EngineRecord& engine, bool isProtected) {
    return SetFlagOfSelection(engine, LineProtected, isProtected);
}

// This sets LineHiddenPara, not LineHidden, and a change of it makes the pages be worked out anew.
bool ParaSetHidden(EngineRecord& engine, bool isHidden) {
    return SetFlagOfSelection(engine, LineHiddenPara, isHidden);
}

} // namespace qvrtc
