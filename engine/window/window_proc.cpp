/*
 * Takes a window's messages to their handlers by way of the message table. A message without a row
 * goes to DefWindowProcA; one with a row needs the window's EngineRecord, which WM_CREATE makes.
 * Dispatch follows the row's route to the main window, the active pane or all of them, and Passes
 * checks the row's guards before a handler runs here. A std::exception from a handler ends in
 * Recover, and the message then answers 0.
 */
#include "engine/window/window_proc.h"

#include "engine/core/engine_record.h"
#include "engine/core/message_scope.h"
#include "engine/window/life_cycle.h"
#include "engine/window/messages/message_table.h"
#include "engine/window/panes.h"
#include "support/window.h"

#include <exception>

namespace qvrtc {
namespace {

// Ctrl with a letter arrives in WM_CHAR as the letter's place in the alphabet, and S is the 19th.
constexpr WPARAM kCtrlS = 0x13;

bool Passes(const EngineRecord& engine, Guard guards) {
    const auto fails = [&](Guard guard, bool holds) { return Includes(guards, guard) && !holds; };
    // Anytime lifts only the need for a document; the row's other guards still count.
    if (!engine.HasDocument() && !Includes(guards, Guard::Anytime)) return false;
    return !(fails(Guard::Usable, engine.StateFlags.Editable) ||
             fails(Guard::NoFieldEditor, !engine.StateFlags.ReadOnly) ||
             fails(Guard::Unlocked, !engine.OptionFlags.Locked) ||
             fails(Guard::NotDisplayOnly, !engine.OptionFlags.DisplayOnly) ||
             fails(Guard::UndoStack, engine.Store.Undo != nullptr) ||
             fails(Guard::Selection, engine.StateFlags.SelectionActive));
}

LRESULT HandleHere(EngineRecord& engine, const MessageRow& row, const Message& message) {
    // A refused message answers 0 and is not offered to DefWindowProcA.
    return Passes(engine, row.Guards) ? row.Handle(engine, message) : 0;
}

LRESULT Forward(EngineRecord& engine, const MessageRow& row, const Message& message) {
    if (engine.PaneFlags.ActivePane == Pane::Body) return HandleHere(engine, row, message);
    // The guards are not tested here, since the pane tests them against its own record when the
    // message arrives.
    return message.SendTo(ActivePaneWindow(engine));
}

LRESULT Broadcast(EngineRecord& engine, const MessageRow& row, const Message& message) {
    if (!engine.PaneFlags.HasPanes) return Forward(engine, row, message);
    const LRESULT result = [&] {
        // While the main window handles its share, the body counts as active, so that messages the
        // handler sends to its own window are not forwarded to a pane. The former value is back
        // before the panes get theirs, and also when the handler throws. The panes' answers are
        // dropped.
        const ScopedValue body(engine.PaneFlags.ActivePane, Pane::Body);
        return HandleHere(engine, row, message);
    }();
    message.SendTo(engine.HeaderPane);
    message.SendTo(engine.FooterPane);
    return result;
}

LRESULT Dispatch(EngineRecord& engine, const MessageRow& row, const Message& message) {
    switch (row.Routing) {
    case Route::Local: return HandleHere(engine, row, message);
    case Route::Forwarded: return Forward(engine, row, message);
    case Route::Broadcast: return Broadcast(engine, row, message);
    case Route::Notifier:
        // NotifySource is set while the parent hears a notification, so its answer goes to the
        // window that spoke. Without one the message goes the ordinary way.
        if (!engine.NotifySource) return Forward(engine, row, message);
        if (engine.NotifySource == engine.Window) return HandleHere(engine, row, message);
        return message.SendTo(engine.NotifySource);
    }
    return 0;
}

// Memory ran out, or a page of the document could not be read back, at a point where the operation could not
// be finished or taken back. The parent is told once: it may well answer with a message that fails too.
void GiveUpDocument(EngineRecord& engine) try {
    // Editable is cleared before the parent is told, so a second failure during its answer finds
    // the flag down and sends nothing more.
    if (std::exchange(engine.StateFlags.Editable, false)) WndNotifyParent(engine, SBN_FAILED);
} catch (const DocumentReplaced&) {
    // The best answer there is.
}

// A handler was ended half-way, perhaps inside a batch update or a drag.
void Recover(EngineRecord& engine) {
    // The flag is cleared in any case, but the capture is released only if this window still holds
    // it, so that another window does not lose its own.
    if (std::exchange(engine.OptionFlags.MouseCaptured, false) && GetCapture() == engine.Window)
        ReleaseCapture();
    // A batch update cut short would leave the window painting its snapshot and the notifications
    // held back. During the preview both flags are left as they are.
    if (!engine.PreviewWnd) {
        engine.StateFlags.ScreenValid = true;
        engine.StateFlags.NotifySuspended = false;
    }
    // A replaced document only needs painting; otherwise the document at hand is given up.
    if (engine.IsReplaced())
        InvalidateRect(engine.Window, nullptr, TRUE);
    else
        GiveUpDocument(engine);
}

LRESULT HandleWithoutRecord(HWND window, const Message& message) {
    // WM_NCDESTROY is the last message that a window gets. It still goes on to DefWindowProcA
    // afterwards.
    if (message.Id == WM_NCDESTROY) WndLeaveProcess(window);
    if (message.Id >= WM_USER) return 0;
    return DefWindowProcA(window, message.Id, message.WParam, message.LParam);
}

bool EndsFieldEditing(UINT message, WPARAM key) {
    if (message == WM_CHAR) return key == kCtrlS;
    // Enter ends the editing, while Ctrl+Enter stays with the field editor.
    return message == WM_KEYDOWN &&
           (key == VK_ESCAPE || key == VK_TAB || (key == VK_RETURN && !IsKeyDown(VK_CONTROL)));
}

} // namespace

extern "C" LRESULT CALLBACK ScribaneWndFn(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    const Message message{id, wParam, lParam};
    const MessageRow* row = FindMessageRow(id);
    if (!row) return DefWindowProcA(window, id, wParam, lParam);

    EngineRecord* engine = EngineOf(window);
    // Windows sends messages such as WM_NCCREATE before WM_CREATE, and those find no record yet.
    // If none can be made here, the message is handled without one.
    if (!engine && id == WM_CREATE) engine = WndCreateRecord(window);
    if (!engine) return HandleWithoutRecord(window, message);

    // Stands outside the try block, so that the scope is still open while Recover runs.
    const MessageScope scope(*engine);
    try {
        return Dispatch(*engine, *row, message);
    } catch (const std::exception&) {
        Recover(*engine);
        return 0;
    }
}

extern "C" LRESULT CALLBACK ProtectEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!EndsFieldEditing(message, wParam)) return ScribaneWndFn(window, message, wParam, lParam);
    // The parent may close this editor while it handles the key, so nothing touches the window
    // afterwards.
    Send(GetParent(window), message, wParam, lParam);
    return 0;
}

} // namespace qvrtc
