/*
 * Keeps the selection as an anchor and an end, where the end follows the caret and a state flag
 * says whether the pair counts. Commands put the caret in place first, then call
 * SelectFromCaretTo, and then either invert the highlight of the stretch that changed or repaint.
 * Display-only documents refuse selecting unless they allow a caret.
 */
#include "engine/layout/edit/selection.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/insert_text.h"
#include "engine/layout/edit/line_edits.h"
#include "engine/layout/edit/words.h"
#include "engine/layout/text/caret_placement.h"
#include "engine/layout/text/caret_state.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/highlight.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scroll_bars.h"
#include "engine/layout/view/status.h"
#include "engine/layout/view/system_caret.h"
#include "engine/storage/line_text.h"
#include "support/window.h"

#include <algorithm>

namespace qvrtc {
namespace {

// An anchor at the caret selects nothing and leaves the selection inactive.
void SelectFromCaretTo(EngineRecord& engine, TextPosition anchor) {
    engine.Sel = {anchor, engine.Caret()};
    SelSetActive(engine, anchor != engine.Caret());
}

// Where SelMark's counts lead; nothing when that is before the start of the document or of a line, or past
// the end of the document or of the caret's own line.
std::optional<TextPosition> MarkTarget(const EngineRecord& engine, int column, int lines) {
    if (lines < -engine.CaretLineNo || lines >= engine.LineCount - engine.CaretLineNo) return std::nullopt;
    const int lineNo = engine.CaretLineNo + lines;
    const int length = LineTextLength(engine, TextFindLine(engine, lineNo));
    // Going up, columns count from the end of the target line: -3 in a line of 20 gives column 17.
    // Going down they count from its start, and within the caret's line from the caret. Too large
    // a column is refused only in the caret's own line and cut to the length elsewhere.
    if (lines < 0) column += length;
    if (lines == 0) column += std::min(engine.CaretColumn, length);
    if (column < 0 || (lines == 0 && column > length)) return std::nullopt;
    return TextPosition{lineNo, std::min(column, length)};
}

} // namespace

// A block mark does not outlive its selection.
void SelSetActive(EngineRecord& engine, bool on) {
    engine.StateFlags.SelectionActive = on;
    if (!on) engine.StateFlags.BlockMarked = false;
}

void SelDrop(EngineRecord& engine) {
    // This is read before the flag is cleared, since only a highlight on a valid screen needs
    // painting over.
    const bool shown = engine.StateFlags.SelectionActive && engine.StateFlags.ScreenValid;
    SelSetActive(engine, false);
    if (shown) WndRepaint(engine);
}

bool SelIsAllowed(const EngineRecord& engine) {
    return !engine.OptionFlags.DisplayOnly || engine.OptionFlags.DisplayOnlyCaret;
}

bool SelShiftIsDown(const EngineRecord& engine) {
    return SelIsAllowed(engine) && IsKeyDown(VK_SHIFT);
}

// An anchor already set stays, so that repeated extending grows one selection. It counts as active
// even while empty, until SelExtendToCaret settles that.
void SelBeginExtending(EngineRecord& engine) {
    CaretClampToText(engine);
    if (!engine.StateFlags.SelectionActive) engine.Sel = {engine.Caret(), engine.Caret()};
    SelSetActive(engine, true);
}

// Only the stretch between the old end and the new one is inverted. Going from column 10 to 14
// highlights four columns; going back to 12 inverts the last two again and so clears them.
void SelExtendToCaret(EngineRecord& engine, Repaint repaint) {
    const TextPosition oldEnd = engine.Sel.End;
    SelectFromCaretTo(engine, engine.Sel.Anchor);
    if (repaint == Repaint::Now) HiliteInvertSelection(engine, oldEnd, engine.Sel.End);
}

// The old selection goes even when the counts then lead nowhere; two zeros do no more than that.
bool SelMark(EngineRecord& engine, int column, int lines) {
    if (!SelIsAllowed(engine)) return false;
    SelDrop(engine);
    if (column == 0 && lines == 0) return true;
    const std::optional<TextPosition> target = MarkTarget(engine, column, lines);
    if (!target) return false;

    CaretClampToText(engine);
    // The target becomes the anchor and the caret stays where it is. Clamping keeps the anchor
    // from splitting a double-byte character.
    SelectFromCaretTo(engine, TextClampPosition(engine, *target));
    HiliteInvertSelection(engine, engine.Sel.Anchor, engine.Sel.End);
    TextSyncCaretState(engine, Examine::TextOnly, Attributes::Keep);
    return true;
}

bool SelSelectAll(EngineRecord& engine) {
    if (!SelIsAllowed(engine) || !CaretLeaveEditors(engine)) return false;
    const int oldHOffset = engine.HOffset;
    SelSetActive(engine, false);
    CaretToDocStart(engine);
    // The caret usually steps over a field without width at the start, but all means that field too.
    engine.CaretColumn = 0;
    WndKeepCaretXVisible(engine);

    // The anchor goes to the end of the document and the caret stays at the start, so the view
    // shows the start. In an empty document the two meet, and the answer is false.
    SelectFromCaretTo(engine, {engine.LineCount - 1, LineTextLength(engine, kLastLine)});
    TextSyncCaretState(engine, Examine::TextOnly, Attributes::Keep);
    WndRefreshView(engine, oldHOffset);
    WndUpdateCaret(engine);
    return engine.StateFlags.SelectionActive;
}

bool CaretSelectWord(EngineRecord& engine) {
    if (!SelIsAllowed(engine)) return false;
    // The word is looked for before anything changes, so a failure leaves the old selection alone.
    const std::optional<ColumnRange> word = WordAround(engine, engine.CaretLine, engine.CaretColumn);
    if (!word) return false;
    const int oldHOffset = engine.HOffset;
    const bool hadSelection = engine.StateFlags.SelectionActive;

    SelSetActive(engine, false);
    CaretSetColumn(engine, word->End);
    const bool scrolled = !WndKeepCaretXVisible(engine);
    TextSyncCaretState(engine, Examine::TextOnly);
    SelectFromCaretTo(engine, {engine.CaretLineNo, word->Start});
    if (!engine.StateFlags.ScreenValid) return true;

    // Inverting is enough only when nothing was highlighted before and the view has not moved.
    if (hadSelection || scrolled)
        WndRepaint(engine);
    else
        HiliteInvertSelection(engine, engine.Sel.Anchor, engine.Sel.End);
    WndReportHScroll(engine, oldHOffset);
    WndUpdateCaret(engine);
    StatusShowPosition(engine);
    ScrollSyncVertBar(engine);
    return true;
}

const ResultPair* SelGetExtent(EngineRecord& engine) {
    if (!engine.StateFlags.SelectionActive) return nullptr;
    const TextPosition first = engine.Sel.First();
    const TextPosition last = engine.Sel.Last();
    engine.ResultBuf.Column = first.Line == last.Line ? last.Column - first.Column : last.Column;
    engine.ResultBuf.Line = last.Line - first.Line;
    return &engine.ResultBuf;
}

int SelCaretColumnChars(const EngineRecord& engine) {
    // Adding the view's offset turns the caret's place in the window into one in the document.
    const int x = engine.HOffset + engine.CaretX;
    return DeviceToDocX(engine, ConvertLength(x, PrnGetSetup(engine).ScaleX, kUnitScale));
}

bool EditReplaceSelection(EngineRecord& engine, std::string_view text) {
    if (!engine.CanEdit()) return false;
    if (EditInsertText(engine, text, Undo::Record)) return true;
    // An insertion that fails turns editing off and tells the parent; a document that cannot be
    // edited in the first place gives false without either.
    engine.StateFlags.Editable = false;
    WndNotifyParent(engine, SBN_FAILED);
    return false;
}

} // namespace qvrtc
