/*
 * Pulls the head of a line up to the end of the line before it, then repairs what depends on the
 * two: ending flags, heights, page count, caret, selection and undo. TextJoinNextLine locks both
 * lines, copies their records as they were, and has TextJoinLines move the text. What came of the
 * move goes into one JoinNotice, by which positions and the undo stack are shifted alike. An
 * emptied source is deleted near the end, because its record and address are read until then.
 */
#include "engine/layout/text/line_join.h"

#include "engine/layout/text/line_metrics.h"
#include "engine/storage/char_classes.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/runs.h"
#include "engine/storage/undo_stack.h"

#include <algorithm>

namespace qvrtc {
namespace {

// A cut beside an object is no soft wrap, unless a space follows the object.
bool AllowsSoftWrap(const EngineRecord& engine, const LineRecord& source, int count) {
    // With no bytes in the source, the index below would come out as -1.
    if (source.UsedLen == 0) return true;
    // When the whole line is taken, its last byte stands in for the one after the cut: of 5 bytes,
    // a count of 5 looks at byte 4, a count of 3 at byte 3.
    const int after = std::min(count, source.UsedLen - 1);
    if (TextFindRun(engine, source, after).IsObject()) return false;
    return LineText(engine, source)[after] == ' ' || !TextFindRunBefore(engine, source, count).IsObject();
}

// Keeps the rest of the view still while the caret goes up by a line.
void RaiseCaret(EngineRecord& engine, int height, int pages) {
    // The page number drops even when the caret is too near the top to rise. With CaretY 40 and a
    // height of 16, CaretY becomes 24 and PageTopOffset grows by 16; with CaretY 10 both stay.
    engine.CaretPage -= pages;
    if (engine.CaretY < height) return;
    engine.CaretY -= height;
    engine.PageTopOffset += height;
}

// The target takes over how the emptied source ended.
void InheritEnding(LineRecord& target, const LineRecord& source) {
    if (source.Has(LineHardEnd)) target.SetBits(LineEndBits, source.Flags);
    if (source.Has(LinePageBreak)) target.SetBits(LinePageBreakBits, LinePageBreak);
    // A first line that takes in the last of its group becomes the whole group; another target
    // becomes the group's last.
    if (source.Kind == KindGroupLast)
        target.Kind = target.Kind == KindGroupFirst ? KindGroupWhole : KindGroupLast;
}

// Returns the joined line, which lies elsewhere when it has become the last.
RecordRef RemoveSource(EngineRecord& engine, const LineLock& target, const LineLock& source) {
    // The last line has a fixed address, kLastLine, so that record cannot be deleted. The two
    // records change places instead, and the emptied one goes from the target's old address. A
    // caret that pointed there must follow to kLastLine first.
    if (source.Ref() != kLastLine) {
        TextDeleteLine(engine, source.Ref());
        return target.Ref();
    }
    target->SetBits(LineEndBits, LineHardEnd);
    TextSwapLines(*target, *source);
    if (engine.CaretLine == target.Ref()) engine.CaretLine = kLastLine;
    TextDeleteLine(engine, target.Ref());
    return kLastLine;
}

} // namespace

bool TextJoinLines(EngineRecord& engine, LineRecord& target, int at, LineRecord& source, int from,
                   int count) {
    // A cut at the very end of the source splits nothing, so the lead byte test is made only when
    // text stays behind. If 4 of 10 bytes are asked for and byte 3 is a lead byte, 3 are moved.
    count = std::min(count, source.UsedLen - from);
    if (from + count < source.UsedLen && IsLeadClass(EditGetCharFlags(engine, source, from + count - 1)))
        --count;
    if (!TextMoveText(engine, target, at, source, from, std::max(count, 0))) return false;
    LineCalcHeight(engine, target);
    LineCalcHeight(engine, source);
    return true;
}

bool TextJoinNextLine(EngineRecord& engine, LineJoin& join) {
    const LineLock target(engine, join.Target);
    if (!target || join.Target == kLastLine) return false;
    const LineLock source(engine, target->Next);
    if (!source) return false;

    // The copies keep the lengths, heights and page ends for the sums below. The soft wrap must be
    // settled before the move as well, because it looks at source text around the cut.
    const LineRecord oldTarget = *target, oldSource = *source;
    const bool softWrap = !join.InsideWord && AllowsSoftWrap(engine, oldSource, join.Count);
    if (!TextJoinLines(engine, *target, target->UsedLen, *source, 0, join.Count)) return false;
    target->Set(LineSoftWrap, softWrap);

    // The number of bytes moved is read from the target's growth, not from join.Count, since fewer
    // may have been taken.
    const JoinNotice notice{join.SourceLineNo, target->UsedLen - oldTarget.UsedLen, oldTarget.UsedLen,
                            source->UsedLen == 0};
    if (notice.WholeLine) InheritEnding(*target, *source);
    // The page break may have been inherited after TextJoinLines measured the target, and it adds
    // to the height. The fields were counted then, so their counts are kept.
    if (target->Has(LinePageBreak)) LineCalcHeight(engine, *target, FieldLines::Keep);
    // If both lines ended a page and the joined line ends one, 1 + 1 - 1 = 1 page is lost.
    const int pagesLost =
        notice.WholeLine ? oldTarget.EndsPage() + oldSource.EndsPage() - target->EndsPage() : 0;
    engine.PageCount -= pagesLost;

    TextPosition caret = engine.Caret();
    Follow(caret, notice);
    // A caret whose text moved up rises by the old height of the target. A caret further down
    // changes its number only because the source goes, so it rises by the source's height.
    if (caret.Line != engine.CaretLineNo && engine.CaretLine == source.Ref()) {
        engine.CaretLine = join.Target;
        RaiseCaret(engine, oldTarget.Height(), oldTarget.EndsPage());
    } else if (caret.Line != engine.CaretLineNo) {
        RaiseCaret(engine, oldSource.Height(), pagesLost);
    }
    engine.CaretLineNo = caret.Line;
    engine.CaretColumn = caret.Column;
    Follow(engine.Sel.Anchor, notice);
    Follow(engine.Sel.End, notice);

    if (notice.WholeLine) join.Target = RemoveSource(engine, target, source);
    UndoAdjustForJoin(engine, notice);
    return true;
}

} // namespace qvrtc
