#include "engine/layout/text/word_wrap.h"

#include "engine/layout/text/line_join.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/storage/line_text.h"
#include "engine/storage/runs.h"
#include "engine/storage/undo_stack.h"

#include <algorithm>
#include <ranges>

namespace qvrtc {
namespace {

// What a continuation line shares with the line that it continues.
constexpr std::uint16_t kWrapLineFlags = LineAlignBits | LineSpacingBits | LineEndBits | LineHasTabList |
                                         LineShown | LineHidden | LineHiddenPara | LineProtected;

bool LendsText(const LineRecord& line) {
    return line.Kind == KindPlain || line.Kind == KindGroupWhole || line.Kind == KindGroupFirst ||
           line.Kind == KindGroupLast;
}

// The two lines that TextWordDown leaves.
struct WrappedPair {
    RecordRef Head;
    RecordRef Tail;
};

// An empty line for the tail. That of the last line goes in front of it, and the two are swapped later.
std::optional<RecordRef> TextAddWrapLine(EngineRecord& engine, const PlacedLine& line) {
    const RecordRef before = line.IsLast() ? kLastLine : line.Next;
    return TextNewLine(engine, before, Placement::Before, line.TabList, line.Flags & kWrapLineFlags);
}

void HandDownLineEnd(LineRecord& head, LineRecord& tail) {
    tail.Level = head.Level;
    if (head.Kind == KindGroupWhole || head.Kind == KindGroupLast) {
        head.Kind = head.Kind == KindGroupWhole ? KindGroupFirst : KindPlain;
        tail.Kind = KindGroupLast;
    }
    // A page break after a paragraph stays after it.
    if (head.Has(LineHardEnd) && head.Has(LinePageBreak)) {
        head.Clear(LinePageBreakBits);
        tail.Set(LinePageBreak);
    }
}

// The caret goes down in the view while there is room; after that the text goes up instead.
void LowerCaret(EngineRecord& engine, int distance) {
    const int bottom = engine.CaretY + distance + ReadLine(engine, engine.CaretLine).Height();
    if (bottom > engine.TextRect.bottom && !engine.StateFlags.NoReserve) {
        engine.ViewTop += distance;
        return;
    }
    engine.CaretY += distance;
    engine.PageTopOffset -= distance;
}

void FollowWithCaret(EngineRecord& engine, const WrapNotice& wrap, WrappedPair lines) {
    const int oldLineNo = engine.CaretLineNo;
    TextPosition caret = engine.Caret();
    Follow(caret, wrap);
    engine.CaretLineNo = caret.Line;
    engine.CaretColumn = caret.Column;
    if (oldLineNo == wrap.LineNo) engine.CaretLine = caret.Line == oldLineNo ? lines.Head : lines.Tail;
    if (caret.Line == oldLineNo) return;

    const LineRecord passed = ReadLine(engine, oldLineNo == wrap.LineNo ? lines.Head : lines.Tail);
    if (oldLineNo == wrap.LineNo && passed.EndsPage()) ++engine.CaretPage;
    if (LineIsShown(engine, passed)) LowerCaret(engine, passed.Height());
}

// Moves the line's text from the break on to the front of the next line, or into a new one.
bool TextWordDown(EngineRecord& engine, PlacedLine& line, LineBreak at, bool newLine) {
    const WrapNotice wrap{line.Number, at.Offset, line.UsedLen - at.Offset, newLine};
    const std::optional<RecordRef> receiver = newLine ? TextAddWrapLine(engine, line) : line.Next;
    if (!receiver) return false;

    WrappedPair lines{line.Ref, *receiver};
    {
        const LineLock head(engine, lines.Head), tail(engine, lines.Tail);
        if (!head || !tail || !TextMoveText(engine, *tail, 0, *head, wrap.Offset, wrap.Moved)) {
            if (newLine) TextDeleteLine(engine, *receiver);
            return false;
        }
        if (newLine) HandDownLineEnd(*head, *tail);
        head->SetBits(LineEndBits, at.SoftWrap ? LineSoftWrap : 0);
        LineCalcHeight(engine, *head, FieldLines::Keep);
        LineCalcHeight(engine, *tail, FieldLines::Keep);
        if (line.IsLast()) {
            TextSwapLines(*head, *tail);
            std::swap(lines.Head, lines.Tail);
        }
    }
    line = {ReadLine(engine, lines.Head), lines.Head, line.Number};
    FollowWithCaret(engine, wrap, lines);
    Follow(engine.Sel.Anchor, wrap);
    Follow(engine.Sel.End, wrap);
    UndoAdjustForWrap(engine, wrap);
    return true;
}

} // namespace

ReformatResult WordWrapper::Fit(PlacedLine& line) {
    const LineTabs tabs(engine_, line);
    const LineBounds bounds = LineBoundsOf(engine_, tabs.Items(), LineOpensParagraph(engine_, line));
    const int followers = Gather(line, TextFitHorizon(tabs.Items(), bounds));
    const int length = LineTextLength(line, line.Ref);
    const std::optional<LineBreak> end = TextLineFit(engine_, tabs.Items(), cells_, bounds);
    const auto outcome = [](bool done) { return done ? ReformatResult::Changed : ReformatResult::Failed; };

    if (!end) return followers == 0 ? ReformatResult::Unchanged : outcome(TakeLines(line, followers));
    if (end->Offset < length) return outcome(Shed(line, FindBreaks(tabs.Items(), *end, length)));
    if (!TakeBytes(line, end->Offset - length)) return ReformatResult::Failed;
    line.SetBits(LineEndBits, end->SoftWrap ? LineSoftWrap : 0);
    if (line.Flags != ReadLine(engine_, line.Ref).Flags) LineLock(engine_, line.Ref)->Flags = line.Flags;
    return end->Offset > length ? ReformatResult::Changed : ReformatResult::Unchanged;
}

// Fills cells_ with the line and with so much of the lines after it that a break lies within them, unless
// they all fit. Gives the number of those lines.
int WordWrapper::Gather(const PlacedLine& line, int horizon) {
    cells_.clear();
    int width = MeasureText(engine_, line, cells_);
    int followers = 0;
    for (PlacedLine last = line; !last.Has(LineHardEnd) && !last.IsLast(); ++followers) {
        // The cell that overflows may be a space, and then the break is before the one after it.
        const bool decided = cells_.size() > 1 && width - cells_.back().Advance.Printer > horizon;
        if (decided || cells_.size() > kMaxLineLength) break;
        last = {ReadLine(engine_, last.Next), last.Next, last.Number + 1};
        // An empty line at the end of a paragraph is where the user has just been, or is about to type.
        if (!LendsText(last) || (last.UsedLen == 0 && last.EndsParagraph() && !cells_.empty())) break;
        width += MeasureText(engine_, last, cells_);
    }
    return followers;
}

// All the breaks within the line's own text, from the first on.
std::vector<LineBreak> WordWrapper::FindBreaks(std::span<const TabItem> items, LineBreak first,
                                               int length) const {
    const LineBounds bounds = LineBoundsOf(engine_, items, false);
    std::vector<LineBreak> breaks{first};
    while (auto next = TextLineFit(engine_, items, std::span(cells_).subspan(breaks.back().Offset), bounds)) {
        next->Offset += breaks.back().Offset;
        if (next->Offset >= length) break;
        breaks.push_back(*next);
    }
    return breaks;
}

// Working from the last break to the first moves each byte of a long line only once.
bool WordWrapper::Shed(PlacedLine& line, std::span<const LineBreak> breaks) {
    const int tailLength = line.UsedLen - breaks.back().Offset;
    bool newLine = line.Has(LineHardEnd) || line.IsLast() ||
                   ReadLine(engine_, line.Next).UsedLen + tailLength > kMaxLineLength;
    for (const LineBreak& at : breaks | std::views::reverse) {
        if (!TextWordDown(engine_, line, at, std::exchange(newLine, true))) return false;
    }
    return true;
}

bool WordWrapper::TakeBytes(PlacedLine& line, int count) {
    while (count > 0) {
        const int taken = std::min<int>(count, ReadLine(engine_, line.Next).UsedLen);
        if (!Join(line, taken)) return false;
        count -= taken;
    }
    return true;
}

bool WordWrapper::TakeLines(PlacedLine& line, int count) {
    for (; count > 0; --count) {
        const LineRecord next = ReadLine(engine_, line.Next);
        if (!Join(line, next.UsedLen)) return false;
        line.SetBits(LineEndBits, next.Flags);
        LineLock(engine_, line.Ref)->Flags = line.Flags;
    }
    return true;
}

bool WordWrapper::Join(PlacedLine& line, int count) {
    LineJoin join{line.Ref, line.Number + 1, count};
    if (!TextJoinNextLine(engine_, join)) return false;
    line = {ReadLine(engine_, join.Target), join.Target, line.Number};
    return true;
}

} // namespace qvrtc
