/*
 * Breaks the caret's line in two or opens an empty line above it. After a split the caret's line
 * is the lower half, and the reference returned by SplitCaretLine is the upper one.
 * EditInsertBreak adds the protection test, the selection and the display around EditBreakAtCaret,
 * while EditRestoreBreak makes the same split, gives both halves prepared looks and records no
 * undo.
 */
#include "engine/layout/edit/breaks.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/edit_display.h"
#include "engine/layout/edit/line_edits.h"
#include "engine/layout/edit/paragraph_look.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/view/scrolling.h"
#include "engine/storage/line_text.h"

namespace qvrtc {
namespace {

// Both lines have the kind of the line that was broken.
void DivideKind(LineRecord& upper, LineRecord& lower) {
    // A group keeps one first and one last line: breaking its first line leaves that mark on the
    // upper half, breaking its last leaves it on the lower. In the default case the upper half
    // keeps its kind and the lower becomes a block line.
    switch (lower.Kind) {
    case KindPlain: break;
    case KindGroupWhole:
        upper.Kind = KindGroupFirst;
        lower.Kind = KindGroupLast;
        break;
    case KindGroupFirst: lower.Kind = KindPlain; break;
    case KindGroupLast: upper.Kind = KindPlain; break;
    default: lower.Kind = KindBlock;
    }
}

// An empty line above a level line belongs to the level outside it.
void SetOpenedKind(LineRecord& opened, const LineRecord& below) {
    // Above a KindLevel line of level 2 the new line becomes KindBlock at level 1; above one of
    // level 0 it becomes plain.
    opened.Level = below.Kind == KindPlain ? 0 : below.Level;
    opened.Kind = below.Kind == KindPlain || below.Kind == KindGroupLast ? KindPlain : KindBlock;
    if (below.Kind != KindLevel && below.Kind != KindGroupLevel) return;
    if (below.Level > 0)
        --opened.Level;
    else
        opened.Kind = KindPlain;
}

} // namespace

bool EditBreakAtCaret(EngineRecord& engine, Break kind, Undo undo, TabsAfterBreak tabs) {
    // Taken before the split, which moves the caret; the undo entry runs from here to the caret's
    // new place.
    const UndoPlace place = UndoPlaceAtCaret(engine);
    const auto upperRef = SplitCaretLine(engine);
    if (!upperRef) return false;
    const LineLock upper(engine, *upperRef);
    const LineLock lower(engine, engine.CaretLine);
    DivideKind(*upper, *lower);
    LineSetEnd(engine, *upperRef, kind == Break::Paragraph ? LineHardEnd : LineEndBits);
    // The look is applied again with the flags alone, which leaves the tab list out.
    if (kind == Break::Paragraph && tabs == TabsAfterBreak::None && lower->TabList)
        ParaApplyLook(engine, lower.Ref(), {.Flags = lower->Flags});
    ScrollFollowCaret(engine, upper->Height(), Repaint::No);
    UndoAdd(engine, undo, place, engine.Caret(), UndoInsertBreak{});
    return true;
}

std::optional<RecordRef> EditRestoreBreak(EngineRecord& engine, Break kind, PreparedLook& upper,
                                          PreparedLook& lower) {
    const auto upperRef = SplitCaretLine(engine);
    if (!upperRef) return std::nullopt;
    {
        const LineLock head(engine, *upperRef);
        DivideKind(*head, *LineLock(engine, engine.CaretLine));
        head->SetBits(LineEndBits, kind == Break::Paragraph ? LineHardEnd : LineEndBits);
        ScrollFollowCaret(engine, head->Height(), Repaint::No);
    }
    upper.Apply(*upperRef);
    lower.Apply(engine.CaretLine);
    return upperRef;
}

bool EditInsertBreak(EngineRecord& engine, Break kind, Undo undo, Repaint repaint, TabsAfterBreak tabs) {
    // Comes before SelDrop, so a refused break leaves the selection as it was.
    if (LineIsProtected(engine, ReadLine(engine, engine.CaretLine))) return EditRefuse();
    SelDrop(engine);

    EditDisplay display(engine, CaretItem::AsTyped);
    const bool overtyping = !engine.ViewFlags.InsertMode;
    // When overtyping, the key only moves to the start of the next line. The last line has no
    // next, so the caret goes to its end and the break adds an empty line there.
    if (overtyping && engine.CaretLine != kLastLine) {
        CaretGoTo(engine, {engine.CaretLineNo + 1, 0});
    } else {
        if (overtyping) engine.CaretColumn = LineTextLength(engine, kLastLine);
        if (!EditBreakAtCaret(engine, kind, undo, tabs)) return false;
    }
    return repaint == Repaint::No || display.ShowWindow(ReformatScope::NearCaret);
}

bool EditInsertLine(EngineRecord& engine, Undo undo) {
    // The line opens between the caret's line and the one before it; the ring makes the last line the
    // first one's Prev, but nothing lies before the first.
    const LineRecord caretLine = ReadLine(engine, engine.CaretLine);
    // Refuses only when the lines on both sides of the gap are protected.
    if (LineIsProtected(engine, caretLine) && !caretLine.IsFirst() &&
        LineIsProtected(engine, ReadLine(engine, caretLine.Prev)))
        return EditRefuse();
    SelSetActive(engine, false);

    EditDisplay display(engine, CaretItem::AsTyped);
    // Column and x are saved now, because the steps below move the caret.
    const UndoLineInsert edit{engine.CaretColumn};
    const int x = engine.CaretX;
    const auto opened = AddLineAboveCaret(engine);
    if (!opened) return false;
    {
        const LineLock line(engine, *opened);
        // Of these four bits only LineShown ends up set, so the new line is unprotected even
        // beside a protected one.
        line->SetBits(LineShown | LineHidden | LineProtected | LineHiddenPara, LineShown);
        SetOpenedKind(*line, ReadLine(engine, engine.CaretLine));
    }
    ParaEndAt(engine, *opened);

    const TextPosition below{engine.CaretLineNo, 0};
    CaretWalkToLine(engine, below.Line - 1);
    engine.CaretColumn = 0;
    UndoAdd(engine, undo, UndoPlaceAtCaret(engine), below, edit);
    // Follows UndoAdd, whose place must be column 0 of the opened line.
    CaretPlaceAtX(engine, x);
    return display.ShowLines(below.Line - 1, below.Line);
}

} // namespace qvrtc
