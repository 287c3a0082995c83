// What an edit leaves on the undo stack.
#pragma once

#include "engine/core/edit_options.h"
#include "engine/core/selection_state.h"
#include "engine/storage/object_records.h"
#include "engine/storage/transfer_block.h"
#include "engine/storage/undo_stack.h"
#include "qvrtc/engine_editing.h"
#include "support/gdi.h"
#include "support/global_memory.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qvrtc {

// What the lines of a paragraph have in common.
struct ParagraphLook {
    std::uint16_t Flags = 0; // alignment and spacing
    std::optional<std::vector<TabItem>> Tabs;
};

// Of the paragraphs on either side of a removed paragraph end, which now have one look between them.
struct JoinedLooks {
    ParagraphLook Upper;
    ParagraphLook Lower;
};

// One character, of one byte or two, with the run that it had.
struct RemovedCharacter {
    std::string Bytes;
    RunRecord Run{};
};

struct UndoTyping {
    static constexpr UndoType kType = UNDO_TYPING;
    std::vector<RemovedCharacter> Overwritten;
};

// Unlike other typing, never merged.
struct UndoTypedTab {
    static constexpr UndoType kType = UNDO_TYPING;
};

struct UndoInsertBreak {
    static constexpr UndoType kType = UNDO_BREAK;
};

struct UndoLineInsert {
    static constexpr UndoType kType = UNDO_BREAK;
    int Column = 0; // where the caret stood in the line that was pushed down
};

struct UndoInsertText {
    static constexpr UndoType kType = UNDO_INSERTTEXT;
    std::optional<ParagraphLook> Look; // of the paragraph before a block brought its own
};

struct UndoDeleteChar : RemovedCharacter {
    static constexpr UndoType kType = UNDO_DELETECHAR;
};

struct UndoBackspaceChar : RemovedCharacter {
    static constexpr UndoType kType = UNDO_BACKSPACE;
};

struct UndoJoinLines {
    static constexpr UndoType kType = UNDO_JOIN;
    Direction Key = Direction::Forward;
    std::uint16_t UpperFlags = 0;
    std::uint16_t LowerFlags = 0;
    JoinedLooks Looks;
};

struct UndoDeleteSelection {
    static constexpr UndoType kType = UNDO_DELETESEL;
    TransferBlock Block;
    std::optional<JoinedLooks> Looks;
    bool CaretAtEnd = false;
    bool WasMarked = false;
};

struct UndoCut : UndoDeleteSelection {
    static constexpr UndoType kType = UNDO_CUT;
};

struct UndoDeletePicture {
    static constexpr UndoType kType = UNDO_DELETEPICTURE;
    PictureObject Picture{};
    GlobalBlock Dib;
    qvrtc::Metafile Metafile;
    Direction Key = Direction::Forward;
};

using UndoEdit =
    std::variant<UndoTyping, UndoTypedTab, UndoInsertBreak, UndoLineInsert, UndoInsertText, UndoDeleteChar,
                 UndoBackspaceChar, UndoJoinLines, UndoDeleteSelection, UndoCut, UndoDeletePicture>;

// The caret at the place of an edit.
struct UndoPlace {
    TextPosition From;
    int CaretY = 0;
    CharAttributes Attributes{};
    bool WasProtected = false;
};

// Undoing removes what lies between From and To, blanks that led up to the caret included, and puts back what
// the edit took away.
struct UndoRecord : UndoPlace {
    TextPosition To;
    UndoEdit Edit;
    bool ReplacesPrevious = false; // it took the place of what the record before it deleted
    bool Fitting = false; // an insertion whose lines are still being fitted after the record before it
};

// A caret in the free space after its line counts as standing at the end of the text.
UndoPlace UndoPlaceAtCaret(const EngineRecord& engine);

// Whether UndoAdd would keep a record, for those that are costly to make.
bool UndoIsRecording(const EngineRecord& engine, Undo undo);

// To be called when the edit is made and before lines are fitted again; `to` is the end of what it inserted.
// With Undo::Skip it empties the stack instead.
void UndoAdd(EngineRecord& engine, Undo undo, const UndoPlace& place, TextPosition to, UndoEdit edit);

// An inserted text becomes the newest edit only once its lines are fitted: until then, the wraps and joins of
// the fit keep the edit before it as well. To be called after the fit, whether or not it succeeded.
void UndoInsertionFitted(EngineRecord& engine);

// For an edit that inserted nothing and left the caret at its place.
void UndoAdd(EngineRecord& engine, Undo undo, UndoEdit edit);

} // namespace qvrtc
