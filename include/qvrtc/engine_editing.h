// The numbers that cross the engine's search and undo messages.
#pragma once

namespace qvrtc {

// The options of SBM_FINDREPLACE.
inline constexpr unsigned kFindIgnoreCase = 0x02;
inline constexpr unsigned kFindWholeWords = 0x04;
inline constexpr unsigned kFindFromCaret = 0x08; // even a new search starts there, not at the document's edge
inline constexpr unsigned kFindBackward = 0x10;
inline constexpr unsigned kFindNewSearch = 0x20; // without it, the last search goes on from the caret

enum class FindResult { NotFound = 0, Found = 1, InvalidText = 2 };

// What SBM_GETUNDOTYPE answers.
enum UndoType {
    UNDO_TYPING = 0,
    UNDO_DELETECHAR = 1,
    UNDO_BREAK = 2,
    UNDO_BACKSPACE = 3,
    UNDO_JOIN = 4,
    UNDO_CUT = 5,
    UNDO_INSERTTEXT = 6,
    UNDO_DELETESEL = 7,
    UNDO_DELETEPICTURE = 8,
};

} // namespace qvrtc
