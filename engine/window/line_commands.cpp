/*
 * Answers questions about the caret's line, edits it in place, and moves the caret to a document
 * end or out of a hidden line. Reads work on a copy of the line record and on a LineText that has
 * to outlive the views cut from it. Writes go through a line lock or WritableLineText.
 * WndTogglePageBreak and WndSetLineHidden also invalidate the pagination from the caret's line on,
 * as they can move page ends.
 */
#include "engine/window/line_commands.h"

#include "engine/layout/edit/breaks.h"
#include "engine/layout/edit/line_edits.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/text/caret_placement.h"
#include "engine/layout/text/caret_state.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/edited_lines.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scroll_bars.h"
#include "engine/layout/view/scrolling.h"
#include "engine/layout/view/status.h"
#include "engine/layout/view/system_caret.h"
#include "engine/storage/char_classes.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/runs.h"
#include "support/dbcs.h"

#include <algorithm>

namespace qvrtc {
namespace {

bool IsPlaceholder(char byte) {
    return byte >= kFieldByte && byte <= kEmbeddedByte;
}

bool CoversObject(const EngineRecord& engine, const LineRecord& line, int from, int to) {
    const LineText text(engine, line);
    for (const PlacedRun& run : RunsOf(engine, line)) {
        // A placeholder byte in a plain text run is ordinary text; it counts only where the run
        // itself is something else.
        const bool special = run.IsObject() || (!run.IsPlainText() && IsPlaceholder(text[run.Start]));
        // Ends are exclusive: a run from 4 to 6 is clear of a write from 6 to 8, but not of one
        // from 5 to 7.
        if (special && run.Start < to && run.End() > from) return true;
    }
    return false;
}

// The caret line's text. The last line's end mark is the engine's own, and no answer hands it out.
std::string_view CaretLineText(const EngineRecord& engine, const LineRecord& line, const LineText& text) {
    return text.View().substr(0, LineTextLength(line, engine.CaretLine));
}

} // namespace

void WndCaretToEnd(EngineRecord& engine, Direction direction) {
    SelDrop(engine);
    if (engine.IsHeld()) return;
    const int oldHOffset = engine.HOffset;
    if (direction == Direction::Forward) {
        CaretToDocEnd(engine);
    } else {
        CaretToDocStart(engine);
        CaretLeaveHiddenLine(engine);
    }
    WndKeepCaretXVisible(engine);
    if (!engine.StateFlags.ScreenValid) return;
    WndRepaint(engine);
    // An offset that went from 120 to 0 is reported as 120, one from 0 to 120 as -120.
    if (engine.HOffset != oldHOffset) WndNotifyHScroll(engine, oldHOffset - engine.HOffset);
    StatusShowPosition(engine);
    ScrollSyncHorzBar(engine);
    ScrollSyncVertBar(engine);
}

void CaretLeaveHiddenLine(EngineRecord& engine) {
    if (LineIsShown(engine, ReadLine(engine, engine.CaretLine))) return;
    ShownLineSearch next = TextFindParagraphEnd(engine, engine.CaretLine, Direction::Forward);
    // A text may end in hidden lines; then the caret goes back to the last line in sight.
    if (!next.Found)
        if (const ShownLineSearch back = TextFindParagraphEnd(engine, engine.CaretLine, Direction::Backward);
            back.Found)
            next = back;
    SelSetActive(engine, false);
    engine.CaretLine = next.Line;
    // Lines and Pages are distances from the old line, so a search backward has to give them as
    // negative numbers or 0.
    engine.CaretLineNo += next.Lines;
    engine.CaretPage += next.Pages;
    engine.CaretColumn = 0;
    CaretUpdateX(engine);
    TextSyncCaretState(engine);
    ScrollUpdatePageViewPos(engine);
}

WORD EditGetCaretChars(const EngineRecord& engine) {
    const LineRecord line = ReadLine(engine, engine.CaretLine);
    const LineText locked(engine, line);
    const std::string_view text = CaretLineText(engine, line, locked);
    const int length = std::ssize(text);
    const char end = line.EndsParagraph() ? '\r' : line.EndsWithLineBreak() ? '\n' : '\0';
    // The end is tested first, so an empty line still reads its own end at column 0. With the text
    // "ab", a paragraph end and the caret at column 2, the answer holds 'b' and CR.
    const auto at = [&](int column) {
        return column == length ? end : column >= 0 && column < length ? text[column] : '\0';
    };
    return MAKEWORD(at(engine.CaretColumn - 1), at(engine.CaretColumn));
}

int WndGetCaretLine(const EngineRecord& engine, int column, std::span<char> buffer) {
    if (buffer.empty()) return 0;
    const LineRecord line = ReadLine(engine, engine.CaretLine);
    const LineText locked(engine, line);
    const std::string_view text = CaretLineText(engine, line, locked);
    // A negative column turns into a huge unsigned one and so, like a column past the end, leaves
    // an empty rest. From "abcdef", column 2 and a buffer of 4 give "cde" with its NUL, and the
    // answer is 4.
    const std::string_view rest = text.substr(std::min<std::size_t>(column, text.size()));
    const std::size_t copied = rest.copy(buffer.data(), buffer.size() - 1);
    buffer[copied] = '\0';
    return rest.empty() ? 0 : static_cast<int>(copied) + 1;
}

int WndLineLength(const EngineRecord& engine, unsigned lineNo) {
    // Relies on LineCount being at least 1, since 0 - 1 would wrap to the largest unsigned number.
    return LineTextLength(engine, TextFindLine(engine, std::min<unsigned>(lineNo, engine.LineCount - 1)));
}

bool WndOverwriteText(EngineRecord& engine, std::string_view text) {
    const LineRecord line = ReadLine(engine, engine.CaretLine);
    const int from = engine.CaretColumn;
    const int room = LineTextLength(line, engine.CaretLine) - from;
    // A negative room has to be caught before the cast, which would make it huge. With 10 bytes of
    // text and the caret at 7, 3 bytes fit and 4 are refused.
    if (room < 0 || text.size() > static_cast<std::size_t>(room)) return false;
    const int count = static_cast<int>(text.size());
    if (CoversObject(engine, line, from, from + count) || std::ranges::any_of(text, IsPlaceholder))
        return false;

    std::ranges::copy(text, WritableLineText(engine, line).Span().begin() + from);
    EditSettleLeadByte(engine, line, from);
    // The new bytes may end in the middle of a double-byte character, so all that follows is looked at again.
    EditSetCharFlags(engine, line, from, room);
    if (engine.StateFlags.SelectionActive)
        engine.Sel = {TextClampPosition(engine, engine.Sel.Anchor),
                      TextClampPosition(engine, engine.Sel.End)};
    PaintEditedLines(engine, EditedLines::One);
    WndMarkModified(engine);
    return true;
}

bool WndBreakAtLineEnd(EngineRecord& engine) {
    SelDrop(engine);
    CaretToLineEnd(engine);
    return EditInsertBreak(engine, Break::Paragraph, Undo::Record, Repaint::Now);
}

bool WndTogglePageBreak(EngineRecord& engine) {
    bool set = false;
    {
        const LineLock line(engine, engine.CaretLine);
        set = !line->Has(LinePageBreak);
        // EndsPage has to be read before the bits change. A break on an ordinary line adds 1, one
        // where a page already ended adds 0, and taking a break away subtracts 1.
        engine.PageCount += set - line->EndsPage();
        line->SetBits(LinePageBreakBits, set ? LinePageBreak : 0);
        LineCalcHeight(engine, *line);
        engine.CaretHeight = line->Height();
    }
    engine.StateFlags.CaretHeightChanged = true;
    PaginateInvalidateFrom(engine, engine.CaretLineNo);
    PaintEditedLines(engine, EditedLines::ToBottom);
    WndUpdateCaret(engine);
    WndMarkModified(engine);
    StatusShowPosition(engine);
    return set;
}

void WndSetAllLineBreaks(EngineRecord& engine, bool hard) {
    for (const PlacedLine& line : LinesOf(engine))
        if (!line.IsLast())
            LineLock(engine, line.Ref)->SetBits(LineEndBits, hard ? LineHardEnd : LineSoftWrap);
    WndMarkModified(engine);
}

void WndSetLineEditable(EngineRecord& engine, bool editable) {
    LineLock(engine, engine.CaretLine)->Set(LineProtected, !editable);
}

void WndSetLineHidden(EngineRecord& engine, bool hidden) {
    // The caret stays on the line even when that is now hidden; moving it away is the work of
    // CaretLeaveHiddenLine.
    LineLock(engine, engine.CaretLine)->Set(LineHiddenPara, hidden);
    PaginateInvalidateFrom(engine, engine.CaretLineNo);
}

} // namespace qvrtc
