// Which window handles a message, when it is refused, and what it does: all three are data.
#pragma once

#include <windows.h>

#include <span>

namespace qvrtc {

struct EngineRecord;

struct Message {
    UINT Id;
    WPARAM WParam;
    LPARAM LParam;

    // A window that does not exist answers 0.
    LRESULT SendTo(HWND window) const { return window ? SendMessageA(window, Id, WParam, LParam) : 0; }
};

enum class Route {
    Local,     // the window that it was sent to
    Forwarded, // the active pane, or the body while none is
    Broadcast, // the body, whose answer counts, and then both panes
    Notifier,  // the window whose notification is being handled; otherwise as Forwarded
};

// What must hold for a message to be handled; otherwise it answers 0. Unless it is marked Anytime, it also
// needs the window to have a document.
enum class Guard : unsigned {
    None = 0,
    Usable = 1,
    NoFieldEditor = 2,
    Unlocked = 4,
    NotDisplayOnly = 8,
    UndoStack = 16,
    Selection = 32,
    Anytime = 64,

    NotHeld = NoFieldEditor | Unlocked,
    Editing = Usable | NotHeld,
    Typing = Editing | NotDisplayOnly,
};

constexpr Guard operator|(Guard a, Guard b) {
    return static_cast<Guard>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr bool Includes(Guard guards, Guard guard) {
    return (static_cast<unsigned>(guards) & static_cast<unsigned>(guard)) != 0;
}

using MessageHandler = LRESULT(EngineRecord& engine, const Message& message);

struct MessageRow {
    UINT Id;
    Route Routing;
    Guard Guards;
    MessageHandler* Handle;
};

std::span<const MessageRow> WindowsMessages(); // below WM_USER
std::span<const MessageRow> EngineMessages();

// Null for a message that is left to Windows.
const MessageRow* FindMessageRow(UINT id);

} // namespace qvrtc
