/*
 * Saves the view on a stack kept in the engine's store and restores it later, even when the text
 * has changed in between. ViewMembers is the single list of what is copied whole, used by both
 * push and pop. The caret and the selection are kept as line numbers and columns, and ClampToText
 * brings them inside the present text. A pop writes the members back first, because the repairs to
 * caret, selection and page top work on the restored values. Pushes and pops nest, the last one
 * saved coming back first.
 */
#include "engine/window/view_stack.h"

#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/batch_update.h"
#include "engine/storage/char_classes.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/object_runs.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace qvrtc {
namespace {

// The members that are saved and restored as they are. Lines are kept by number, since they may go meanwhile.
auto ViewMembers(EngineRecord& e) {
    // A tuple of references: copying from it reads the members, and assigning to it writes them
    // back. A member added here is saved and restored without further change, since ViewState
    // takes its types from this list. References cannot bind to bit-fields, so the flags named
    // here must not be any.
    return std::tie(e.Search, e.Sel, e.Held,                                                               //
                    e.HOffset, e.SavedHOffset, e.ViewTop, e.PageTopLineNo, e.PageTopOffset, e.PageTopSkip, //
                    e.CaretPage, e.CaretY, e.CaretItemKind, e.CaretItemWidth,                              //
                    e.CurStyle, e.CurColor, e.CurFont, e.CurAlign, e.CurSpacing,                           //
                    e.FrameRect, e.FrameHandleHit, e.FrameHasOneHandle, e.DragRect,                        //
                    e.StateFlags.SelectionActive, e.StateFlags.BlockMarked, e.StateFlags.Modified,         //
                    e.StateFlags.NotifySuspended, e.StateFlags2.ObjectFrameShown,
                    e.OptionFlags.PositionPending);
}

template <class... Member>
std::tuple<Member...> ValuesOf(std::tuple<Member&...> members) {
    // The conversion copies each value. A stored tuple of references would only point back into
    // the record and save nothing.
    return members;
}

struct ViewState {
    decltype(ValuesOf(ViewMembers(std::declval<EngineRecord&>()))) Members;
    TextPosition Caret;
    int Overhang; // columns that the caret stood beyond its line's text
};

// The nearest place in the text as it now is.
TextPosition ClampToText(const EngineRecord& engine, TextPosition position, int overhang = 0) {
    const bool lineIsGone = position.Line >= engine.LineCount;
    const RecordRef ref = TextFindLine(engine, position.Line);
    const LineRecord line = ReadLine(engine, ref);
    // A caret at column 10 of an 8-column text has an overhang of 2. If the text shrinks to 5
    // columns, the limit is 7 and the caret goes there. The last line allows no overhang.
    const int limit = LineTextLength(line, ref) + (ref == kLastLine ? 0 : overhang);
    const int column = lineIsGone ? limit : std::min(position.Column, limit);
    // A column in the middle of a double-byte character steps back to the character's start.
    return {std::min(position.Line, engine.LineCount - 1),
            column - (IsTrailClass(EditGetCharFlags(engine, line, column)) ? 1 : 0)};
}

void RestoreCaret(EngineRecord& engine, const ViewState& state) {
    const TextPosition caret = ClampToText(engine, state.Caret, state.Overhang);
    engine.CaretLine = TextFindLine(engine, caret.Line);
    engine.CaretLineNo = caret.Line;
    engine.CaretColumn = caret.Column;
    // The inner maximum keeps the upper bound at 0 when there are no pages, as the clamp needs
    // bounds in order.
    engine.CaretPage = std::clamp(engine.CaretPage, 0, std::max(engine.PageCount - 1, 0));
    engine.CaretHeight = ReadLine(engine, engine.CaretLine).Height();
    engine.StateFlags.CaretHeightChanged = true;
    CaretUpdateX(engine);
    WndCorrectCaretY(engine);
    // If the object that was selected is no longer at the caret, its frame would surround
    // something else, so the caret goes back to plain text.
    if (IsObjectType(engine.CaretItemKind) && RunAtCaret(engine).Type != engine.CaretItemKind) {
        engine.CaretItemKind = RunText;
        engine.StateFlags2.ObjectFrameShown = false;
    }
}

void RestoreSelection(EngineRecord& engine) {
    if (!engine.StateFlags.SelectionActive) return;
    const SelectionState saved = engine.Sel;
    engine.Sel = {ClampToText(engine, saved.Anchor), ClampToText(engine, saved.End)};
    // Ends at columns 2 and 9 both become 2 when the line is cut to 2 columns; nothing selected is
    // left, so the selection goes. One that was already empty when saved stays active.
    if (engine.Sel.Anchor == engine.Sel.End && saved.Anchor != saved.End)
        engine.StateFlags.SelectionActive = engine.StateFlags.BlockMarked = false;
}

} // namespace

struct ViewStateStack : std::vector<ViewState> {};

void ViewStackPush(EngineRecord& engine) try {
    auto& stack = engine.Store.ViewStack;
    // The stack is made at the first push, so an engine that never saves its view carries none.
    if (!stack) stack = MakeOpaque<ViewStateStack>();
    const int overhang = std::max(engine.CaretColumn - LineTextLength(engine, engine.CaretLine), 0);
    stack->push_back({ViewMembers(engine), engine.Caret(), overhang});
} catch (const std::bad_alloc&) {
    // Nothing is saved, and the document is none the worse for it.
}

void ViewStackPop(EngineRecord& engine) {
    const auto& stack = engine.Store.ViewStack;
    if (!stack || stack->empty()) return;
    // Taken off the stack before anything is restored, so an exception further down does not leave
    // the entry to be used a second time.
    const ViewState state = std::move(stack->back());
    stack->pop_back();

    ViewMembers(engine) = state.Members;
    RestoreCaret(engine, state);
    RestoreSelection(engine);
    // The number is brought into range first, and the line's reference is then looked up from it,
    // because the saved one could be stale.
    engine.PageTopLineNo = std::min(engine.PageTopLineNo, engine.LineCount - 1);
    engine.PageTopLine = TextFindLine(engine, engine.PageTopLineNo);
}

} // namespace qvrtc
