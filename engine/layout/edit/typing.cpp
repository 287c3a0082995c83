/*
 * Puts one typed byte or a tab into the text at the caret, records it for undo and updates the
 * display. A keystroke passes the refusal checks, then replaces the selection, makes room on the
 * line, inserts its byte, adds the undo entry and tells the parent, in that order. A double-byte
 * character arrives as two calls, and the lead byte already in the line tells the second call that
 * it completes a pair. TypeAheadCount carries a put-off layout from one call to the next, until a
 * later key or EditFinishTypeAhead settles it.
 */
#include "engine/layout/edit/typing.h"

#include "engine/layout/edit/breaks.h"
#include "engine/layout/edit/delete_selection.h"
#include "engine/layout/edit/edit_display.h"
#include "engine/layout/edit/line_edits.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/held_notifications.h"
#include "engine/storage/char_classes.h"
#include "engine/storage/font_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/undo_record.h"

namespace qvrtc {
namespace {

// Bounds how long waiting keys can put off the fit: after 100 such keystrokes the next one calls
// ShowWindow, even if more are queued.
constexpr int kMaxTypeAhead = 100;

// True while a pair is half typed. The flags must equal kClassLeadByte exactly, so a lead byte
// that also carries a group does not count.
bool AwaitsTrailByte(const EngineRecord& engine) {
    const LineRecord line = ReadLine(engine, engine.CaretLine);
    return EditGetCharFlags(engine, line, engine.CaretColumn - 1) == kClassLeadByte;
}

// A symbol font's bytes are laid out one by one, which would part the halves of a double-byte character
// typed beside symbols; the character goes in a font for text instead.
void TakeFontForTypedPair(EngineRecord& engine, char typed) {
    // The second half stays in the font its lead byte went in with, even when its own value could
    // also be a lead byte.
    if (!MbIsLeadByte(typed) || AwaitsTrailByte(engine)) return;
    if (const auto font = FontForDoubleByteText(engine, engine.CurFont)) engine.CurFont = *font;
}

// A full line is broken at the caret. Typing goes on in the first half, unless that is the full one.
bool MakeRoomAtCaret(EngineRecord& engine, Undo undo) {
    const bool lineIsFull = ReadLine(engine, engine.CaretLine).UsedLen == kMaxLineLength;
    // A trail byte may use the last of the line where RoomAtCaret is already negative, because a
    // break here would part it from its lead byte. Only a line of kMaxLineLength bytes forces the
    // break.
    if (RoomAtCaret(engine) >= 0 || (AwaitsTrailByte(engine) && !lineIsFull)) return true;

    const TextPosition caret = engine.Caret();
    if (!EditBreakAtCaret(engine, Break::Paragraph, undo)) return false;
    // The saved position is now the end of the first half. Without room there, the caret stays
    // where the break has put it.
    if (LineRoom(caret.Column) >= 0) CaretGoTo(engine, caret);
    return true;
}

// Overtyping replaces characters, but not objects, and a pair's second half replaces nothing more.
std::vector<RemovedCharacter> Overwritten(const EngineRecord& engine) {
    // Typing a pair over "ab" thus costs only the "a": the lead byte replaces it, and the trail
    // byte leaves the "b".
    if (engine.ViewFlags.InsertMode || AwaitsTrailByte(engine)) return {};
    const LineRecord line = ReadLine(engine, engine.CaretLine);
    // Past the end of the text there is nothing to replace, so overtyping there appends.
    if (engine.CaretColumn >= LineTextLength(line, engine.CaretLine)) return {};
    if (TextFindRun(engine, line, engine.CaretColumn).IsObject()) return {};
    return {LineCharacterAt(engine, line, engine.CaretColumn)};
}

// What the byte replaces goes only once it is in, so that a failure changes nothing.
bool PutByte(EngineRecord& engine, char byte, std::uint16_t runType,
             std::span<const RemovedCharacter> replaced = {}) {
    if (!PadToCaret(engine)) return false;
    const LineLock line(engine, engine.CaretLine);
    const RunRecord run = MakeTextRun(engine.CurAttributes(), 1, runType);
    if (!LineInsertRun(engine, *line, engine.CaretColumn, {&byte, 1}, run)) return false;
    // With the caret past the new byte, the replaced text begins right at the caret. Each erase
    // draws the following text up to that column, so the loop keeps it fixed: "x" typed over "ab"
    // gives "xab", then "xb".
    ++engine.CaretColumn;
    for (const RemovedCharacter& character : replaced)
        LineErase(engine, *line, engine.CaretColumn, std::ssize(character.Bytes));
    LineCalcHeight(engine, *line, FieldLines::Keep);
    return true;
}

// Tells the parent in what the run just begun differs from the one before it.
void ReportNewRun(EngineRecord& engine, std::uint16_t oldType, CharAttributes old, std::uint16_t newType) {
    const CharAttributes now = engine.CurAttributes();
    // Both fonts go to WndNotifyFontChange, while style, color and run type share a single
    // SBN_CHARSTYLECHANGE, however many of them differ.
    WndNotifyFontChange(engine, FontGetEntry(engine, old.Font), FontGetEntry(engine, now.Font));
    if (old.Style != now.Style || old.Color != now.Color || oldType != newType)
        WndNotifyParent(engine, SBN_CHARSTYLECHANGE);
}

// PM_NOREMOVE leaves the key in the queue, so the message loop still receives it.
bool KeyIsWaiting(const EngineRecord& engine) {
    MSG waiting;
    return PeekMessageA(&waiting, engine.Window, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE);
}

// Half a pair asks for no display, a key with others behind it only updates the caret, and any
// other key brings the display up to date.
bool ShowTyping(EngineRecord& engine, EditDisplay& display) {
    if (AwaitsTrailByte(engine)) return true;
    if (engine.TypeAheadCount < kMaxTypeAhead && KeyIsWaiting(engine)) {
        ++engine.TypeAheadCount;
        CaretUpdateX(engine);
        return true;
    }
    // A count above 0 means that earlier keys left the paragraph unfitted, so showing the caret
    // line alone would not do. After three put-off keys the fourth finds 3, resets it and calls
    // ShowWindow; a lone key finds 0.
    if (std::exchange(engine.TypeAheadCount, 0) > 0) return display.ShowWindow(ReformatScope::NearCaret);
    return display.ShowCaretLine();
}

} // namespace

bool EditTypeChar(EngineRecord& engine, char typed, Undo undo) {
    const LineRecord caretLine = ReadLine(engine, engine.CaretLine);
    // Taken before the selection goes, since deleting it can change CaretItemKind. Typing within
    // marked text is let through on a protected line, and its byte becomes marked text too.
    const bool inStretch = engine.CaretItemKind == RunMarkedText;
    if ((LineIsProtected(engine, caretLine) && !inStretch) || LineTakesNoTyping(engine, caretLine))
        return EditRefuse();

    const Deletion replaced = EditReplaceSelectionForInput(engine, undo);
    if (replaced == Deletion::Failed) return false;
    if (replaced == Deletion::Refused || CaretIsOutOfReach(engine)) return EditRefuse();

    EditDisplay display(engine, CaretItem::AsTyped);
    if (!MakeRoomAtCaret(engine, undo)) return false;
    // Place and neighbour are read after MakeRoomAtCaret, which can move the caret to another
    // line, and before PutByte, which advances it.
    const UndoPlace place = UndoPlaceAtCaret(engine);
    const PlacedRun neighbour =
        TextFindRunBefore(engine, ReadLine(engine, engine.CaretLine), place.From.Column);
    const CharAttributes neighbourAttributes = RunAttributes(engine, neighbour);
    const std::uint16_t runType = inStretch ? RunMarkedText : RunText;
    // Kept so that a failed insert can undo the change of font made for a pair.
    const std::uint16_t chosenFont = engine.CurFont;
    TakeFontForTypedPair(engine, typed);

    UndoTyping edit{Overwritten(engine)};
    const bool put = PutByte(engine, typed, runType, edit.Overwritten);
    // After a failed insert Undo::Skip takes the place of the caller's choice, as there is no
    // typed byte to take back.
    UndoAdd(engine, put ? undo : Undo::Skip, place, engine.Caret(), std::move(edit));
    if (!put) {
        engine.CurFont = chosenFont;
        return false;
    }
    engine.CaretItemKind = runType; // a deleted selection may have left it at the object that follows
    ReportNewRun(engine, neighbour.Type, neighbourAttributes, runType);
    return ShowTyping(engine, display);
}

bool EditFinishTypeAhead(EngineRecord& engine) {
    // The count is cleared before Editable is tested, so an engine that is not editable does no
    // fit here and keeps no count.
    if (std::exchange(engine.TypeAheadCount, 0) == 0 || !engine.StateFlags.Editable) return true;
    return EditDisplay(engine, CaretItem::AsTyped).ShowWindow(ReformatScope::NearCaret);
}

// Follows the steps of EditTypeChar without those for pairs, overtyping and type-ahead: a tab
// overwrites nothing, and its line is shown at once.
bool EditInsertTab(EngineRecord& engine, KindCheck check, Undo undo) {
    const bool refused =
        check == KindCheck::On && LineTakesNoTyping(engine, ReadLine(engine, engine.CaretLine));
    if (refused || CaretIsOutOfReach(engine)) return EditRefuse();
    SelDrop(engine);

    EditDisplay display(engine, CaretItem::AsTyped);
    if (!MakeRoomAtCaret(engine, undo)) return false;
    const UndoPlace place = UndoPlaceAtCaret(engine);
    const bool put = PutByte(engine, '\t', RunTab);
    UndoAdd(engine, put ? undo : Undo::Skip, place, engine.Caret(), UndoTypedTab{});
    return put && display.ShowCaretLine();
}

} // namespace qvrtc
