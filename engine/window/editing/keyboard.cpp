/*
 * Turns key and character messages into edits, caret moves and notifications. Keys are looked up
 * in two tables, of commands that can fail and of moves that cannot; characters go through
 * KeyOnChar, which acts by what stands at the caret. Typed characters may wait in a type-ahead, so
 * EditFinishTypeAhead has to run before other work on the document, and at the latest when the key
 * is released. In the ReadOnly state Enter, Escape and Ctrl+Tab serve the field editor instead of
 * the text.
 */
#include "engine/window/editing/keyboard.h"

#include "engine/layout/edit/breaks.h"
#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/clipboard_owner.h"
#include "engine/layout/edit/delete_selection.h"
#include "engine/layout/edit/deletion.h"
#include "engine/layout/edit/line_edits.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/edit/typing.h"
#include "engine/layout/view/held_notifications.h"
#include "engine/layout/view/status.h"
#include "engine/layout/view/system_caret.h"
#include "engine/objects/fields/field_editor.h"
#include "engine/objects/fields/field_locate.h"
#include "engine/window/clipboard/paste.h"
#include "engine/window/editing/home_end_keys.h"
#include "engine/window/editing/undo.h"
#include "engine/window/navigation/arrow_keys.h"
#include "engine/window/navigation/page_keys.h"
#include "support/window.h"

#include <algorithm>

namespace qvrtc {
namespace {

// Ctrl with a letter types the letter's place in the alphabet, and N is the fourteenth.
// Ctrl+Backspace types 127, which a test for codes below the space would miss.
constexpr char kCtrlN = 14;
constexpr char kCtrlBackspace = 127;

// Takes away the character that the key being handled was translated to.
void DropCharacter(const EngineRecord& engine) {
    MSG character;
    // The character is already in the queue when the key arrives. Left there, it would come in as
    // typed input after the key had done its work. With none waiting, nothing happens.
    PeekMessageA(&character, engine.Window, WM_CHAR, WM_CHAR, PM_REMOVE);
}

bool CaretIsInText(const EngineRecord& engine) {
    return !IsObjectType(engine.CaretItemKind);
}

bool RemoveSelection(EngineRecord& engine) {
    const auto remove = EditKeyCutsToClipboard(engine) ? ClipCut : EditDeleteSelection;
    // Only a real failure counts as one; a removal that was refused still means that the key was
    // dealt with.
    return remove(engine, Undo::Record) != Deletion::Failed;
}

bool OnBackspace(EngineRecord& engine) {
    DropCharacter(engine);
    // Display-only engines swallow the key without a refusal, so this test comes first.
    if (engine.OptionFlags.DisplayOnly) return true;
    if (!CaretIsInText(engine) || !engine.CanEdit()) return EditRefuse();
    return engine.StateFlags.SelectionActive ? RemoveSelection(engine) : EditBackspace(engine, Undo::Record);
}

bool OnDelete(EngineRecord& engine) {
    if (engine.OptionFlags.DisplayOnly) return true;
    if (!engine.CanEdit()) return EditRefuse();
    if (engine.StateFlags.SelectionActive) return RemoveSelection(engine);
    // Delete also takes a picture at the caret, which Backspace refuses.
    if (!CaretIsInText(engine) && engine.CaretItemKind != RunPicture) return EditRefuse();
    // With Shift or Ctrl and no selection nothing is deleted, and the key counts as done.
    return IsKeyDown(VK_SHIFT) || IsKeyDown(VK_CONTROL) || EditDeleteChar(engine, Undo::Record);
}

std::optional<TextPosition> NeighbouringField(EngineRecord& engine) {
    // Shift searches backward, as the zero leaves out the forward flag.
    const FieldLocateFlags direction = IsKeyDown(VK_SHIFT) ? 0 : FieldLocateForward;
    const auto field =
        FieldLocate(engine, std::nullopt, direction | FieldLocateEditableOnly | FieldLocateVisibleOnly);
    if (!field) return std::nullopt;
    return TextPosition{field->LineNo, field->Column};
}

// The field's new text may move the fields after it, so the next one is looked for again at the end.
void EditNeighbouringField(EngineRecord& engine) {
    // Looks for a neighbour before closing anything: without one, the current field's editor stays
    // open.
    if (!FieldEditTakeText(engine) || !NeighbouringField(engine)) return;
    FieldEditClose(engine);
    FieldEditRepaintLine(engine);
    const auto field = NeighbouringField(engine);
    // The space comes back as a typed character, for which KeyOnChar opens the editor of the field
    // now at the caret.
    if (field && EditMoveCaretTo(engine, *field) && !CaretIsInText(engine)) Send(engine.Window, WM_CHAR, ' ');
}

// What changes at the caret meanwhile is held, and reported when the key is released.
bool OnTab(EngineRecord& engine) {
    if (engine.StateFlags.ReadOnly && !engine.OptionFlags.DisplayOnly) {
        // Set directly and not through a ScopedValue, so it outlasts this call, unlike the one
        // further down.
        engine.StateFlags.NotifySuspended = true;
        if (IsKeyDown(VK_CONTROL)) EditNeighbouringField(engine);
        return true;
    }
    DropCharacter(engine);
    if (engine.OptionFlags.DisplayOnly) return true;

    const ScopedValue held(engine.StateFlags.NotifySuspended, true);
    if (IsKeyDown(VK_CONTROL)) {
        if (const auto field = NeighbouringField(engine)) EditMoveCaretTo(engine, *field);
        return true;
    }
    // Shift+Tab has no meaning in the text and is refused, like a Tab on an object.
    if (!engine.CanEdit() || !CaretIsInText(engine) || IsKeyDown(VK_SHIFT)) return EditRefuse();
    return EditInsertTab(engine, KindCheck::On, Undo::Record);
}

bool OnEnter(EngineRecord& engine) {
    const bool ctrl = IsKeyDown(VK_CONTROL);
    // Plain Enter commits the open field editor. Its character is not dropped on this path.
    if (engine.StateFlags.ReadOnly && !ctrl) {
        FieldEditCommit(engine);
        return true;
    }
    // Ctrl+Enter in the text is allowed only with FitHeight.
    if (ctrl && !engine.StateFlags.ReadOnly && !engine.OptionFlags.FitHeight) return EditRefuse();

    DropCharacter(engine);
    // Enter on a picture or an input field is reported like a double click on it. The second test
    // relies on the input field types being numbered from RunFirstInputField upward.
    if (engine.CaretItemKind == RunPicture)
        WndNotifyParent(engine, SBN_PICTUREDBLCLK);
    else if (engine.CaretItemKind >= RunFirstInputField)
        WndNotifyParent(engine, SBN_FIELDDBLCLK);
    else if (CaretIsInText(engine) && engine.CanEdit() && !engine.OptionFlags.DisplayOnly)
        return EditInsertBreak(engine, IsKeyDown(VK_SHIFT) ? Break::Line : Break::Paragraph, Undo::Record,
                               Repaint::Now);
    return true;
}

bool OnEscape(EngineRecord& engine) {
    if (engine.StateFlags.ReadOnly) {
        FieldEditClose(engine);
        FieldEditRepaintLine(engine);
    }
    if (engine.OptionFlags.Locked) CaretEndInPlaceEdit(engine);
    return true;
}

bool OnInsert(EngineRecord& engine) {
    if (!engine.StateFlags.Editable) return true;
    if (IsKeyDown(VK_SHIFT) && !engine.OptionFlags.DisplayOnly) {
        // The result is ignored on purpose: passing on false would make KeyOnKeyDown send
        // SBN_FAILED a second time.
        ClipPaste(engine); // reports its own failure
    } else if (IsKeyDown(VK_CONTROL)) {
        if (!SelIsAllowed(engine)) return true;
        // A picture at the caret can be copied without a selection, as in ClipCopySelText. With
        // neither, the parent is told by SBN_READONLY.
        if (engine.StateFlags.SelectionActive || engine.CaretItemKind == RunPicture) return ClipCopy(engine);
        WndNotifyParent(engine, SBN_READONLY);
    } else if (!engine.OptionFlags.DisplayOnly) {
        WndNotifyParent(engine, SBN_INSERTKEY);
    }
    return true;
}

struct KeyCommand {
    WPARAM Key;
    // A false here ends as SBN_FAILED to the parent when the key came through KeyOnKeyDown.
    bool (*Run)(EngineRecord&); // false when it failed
};

constexpr KeyCommand kKeyCommands[] = {
    {VK_BACK, OnBackspace}, {VK_TAB, OnTab},       {VK_RETURN, OnEnter},
    {VK_ESCAPE, OnEscape},  {VK_INSERT, OnInsert}, {VK_DELETE, OnDelete},
};

struct KeyMove {
    WPARAM Key;
    void (*Run)(EngineRecord&);
};

constexpr KeyMove kKeyMoves[] = {
    {VK_PRIOR, [](EngineRecord& engine) { KeyPageUp(engine); }},
    {VK_NEXT, [](EngineRecord& engine) { KeyPageDown(engine); }},
    {VK_END, KeyEnd},
    {VK_HOME, KeyHome},
    {VK_LEFT, KeyCharLeft},
    {VK_UP, [](EngineRecord& engine) { KeyLineUp(engine); }},
    {VK_RIGHT, KeyCharRight},
    {VK_DOWN, [](EngineRecord& engine) { KeyLineDown(engine); }},
};

void ShowCaretPosition(EngineRecord& engine) {
    // Handling a key can notify the parent, which may destroy the window meanwhile; then there is
    // no caret or status left to show.
    if (engine.Destroyed) return;
    WndUpdateCaret(engine);
    StatusShowPosition(engine);
}

void OpenLine(EngineRecord& engine) {
    // Characters still waiting have to reach the document before the new line opens, or they would
    // land after it. If either step fails, the document is closed for editing.
    if (EditFinishTypeAhead(engine) && EditInsertLine(engine, Undo::Record)) return ShowCaretPosition(engine);
    engine.StateFlags.Editable = false;
    WndNotifyParent(engine, SBN_FAILED);
}

void TypeCharacter(EngineRecord& engine, char typed) {
    // A character that fails is reported, but unlike a failure in OpenLine it does not switch off
    // Editable here.
    if (!EditTypeChar(engine, typed, Undo::Record)) WndNotifyParent(engine, SBN_FAILED);
    ShowCaretPosition(engine);
    engine.OptionFlags.PositionPending = false;
}

} // namespace

KeyResult KeyHandleKey(EngineRecord& engine, WPARAM key) {
    const KeyCommand* command = std::ranges::find(kKeyCommands, key, &KeyCommand::Key);
    const KeyMove* move = std::ranges::find(kKeyMoves, key, &KeyMove::Key);
    // Unknown keys leave before the type-ahead is finished, so pressing Shift, for example, does
    // not break up a run of typing.
    if (command == std::end(kKeyCommands) && move == std::end(kKeyMoves)) return KeyResult::Unknown;
    // Commands and moves need the document and the caret as they are after all the typed
    // characters.
    if (!EditFinishTypeAhead(engine)) return KeyResult::Failed;

    if (command != std::end(kKeyCommands)) return command->Run(engine) ? KeyResult::Done : KeyResult::Failed;
    move->Run(engine);
    return KeyResult::Done;
}

void KeyOnKeyDown(EngineRecord& engine, WPARAM key) {
    const KeyResult result = KeyHandleKey(engine, key);
    // Unknown keys lead to neither branch, as nothing has changed.
    if (result == KeyResult::Done) ShowCaretPosition(engine);
    if (result == KeyResult::Failed) WndNotifyParent(engine, SBN_FAILED);
}

void KeyOnKeyUp(EngineRecord& engine) {
    // Without waiting characters the release of a key costs nothing, not even a caret update.
    if (engine.TypeAheadCount == 0) return;
    if (!EditFinishTypeAhead(engine)) WndNotifyParent(engine, SBN_FAILED);
    ShowCaretPosition(engine);
}

bool KeyOnChar(EngineRecord& engine, WPARAM character) {
    if (!engine.StateFlags.Editable || engine.OptionFlags.DisplayOnly || engine.OptionFlags.Locked) {
        // Leaves the character that was not taken in the notification data. The false tells the
        // caller that it was not handled.
        engine.Notify.WParam = LOWORD(character);
        return false;
    }
    const char typed = static_cast<char>(character);
    // In the ReadOnly state Ctrl+N falls through to the next test, which turns it away as a
    // control code.
    if (typed == kCtrlN && !engine.StateFlags.ReadOnly) {
        // Reports its own failure, so the character counts as handled either way.
        OpenLine(engine);
    } else if (LOBYTE(character) < ' ' || typed == kCtrlBackspace) {
        return false;
    } else if (CaretIsInText(engine)) {
        TypeCharacter(engine, typed);
    } else if (IsFieldType(engine.CaretItemKind)) {
        // The character that opens the field's editor is handed to it, so it is not lost.
        FieldEditOpen(engine, typed);
    } else if (engine.CaretItemKind == RunEmbedded) {
        // An embedded object takes no typing; the character is used up and only the notifications
        // are flushed.
        WndFlushNotifications(engine);
    } else {
        return false;
    }
    return true;
}

LRESULT KeyOnSysKeyDown(EngineRecord& engine, WPARAM key, LPARAM lParam) {
    if (key == VK_BACK) {
        if (UndoCanUndo(engine) && !engine.OptionFlags.DisplayOnly) {
            UndoRun(engine, 0);
            // Returning here keeps the undone Alt+Backspace from the default handling; a refused
            // one still goes there.
            return 0;
        }
        EditRefuse();
    }
    return DefWindowProcA(engine.Window, WM_SYSKEYDOWN, key, lParam);
}

LRESULT KeyOnSysKeyUp(EngineRecord& engine, WPARAM key, LPARAM lParam) {
    return DefWindowProcA(engine.Window, WM_SYSKEYUP, key, lParam);
}

LRESULT KeyOnSysChar(EngineRecord& engine, WPARAM character, LPARAM lParam) {
    // Alt+Backspace was dealt with when the key went down. Passed on, its character would be
    // looked up as a menu shortcut.
    return character == '\b' ? 0 : DefWindowProcA(engine.Window, WM_SYSCHAR, character, lParam);
}

} // namespace qvrtc
