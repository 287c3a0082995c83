// A real engine window in a visible parent, driven by messages as a host drives it.
#pragma once

#include "engine/core/engine_record.h"
#include "qvrtc/engine_messages.h"
#include "qvrtc/engine_notifications.h"
#include "qvrtc/engine_styles.h"
#include "support/window.h"
#include "tests/harness/held_keys.h"
#include "tests/harness/surroundings.h"

#include <windows.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qvrtc {

std::ostream& operator<<(std::ostream& out, const TextPosition& position);

namespace test {

// What a window shows, row by row.
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<COLORREF> Pixels;

    COLORREF At(int x, int y) const { return Pixels.at(y * Width + x); }
    // The smallest rectangle around all pixels of another colour; empty when there are none.
    RECT Ink(COLORREF background = RGB(255, 255, 255)) const;
    bool operator==(const Picture&) const = default;
};

Picture PictureOf(HDC dc, SIZE size);

class Editor : Pinned {
public:
    static constexpr DWORD kUsualStyle = SBS_NOTIFYINPUT | SBS_UNDO | WS_VSCROLL | WS_HSCROLL;
    static constexpr SIZE kUsualSize{600, 300};

    // The engine has the focus, and a client area of `size`. Notifications holds those of its creation.
    explicit Editor(DWORD style = kUsualStyle, SIZE size = kUsualSize);
    // Checks the consistency of the document, unless the window is gone or the document is not usable.
    ~Editor();

    HWND Window() const { return window_; }
    HWND Parent() const { return parent_; }
    EngineRecord& Engine() const { return *EngineOf(window_); }
    PaneWindows Panes() const;

    template <class Result = LRESULT, class W = WPARAM, class L = LPARAM>
    Result Send(UINT message, W wParam = {}, L lParam = {}) const {
        return qvrtc::Send<Result>(window_, message, wParam, lParam);
    }

    // Keys go to the engine or, when one of them has the focus, to its field editor or pane.
    // Types byte by byte; '\n' presses Enter, '\t' Tab and '\b' Backspace.
    void Type(std::string_view text);
    void Press(int key, unsigned modifiers = Plain, int times = 1);

    // Points are in client coordinates. A drag's moves and its release wait in the queue when the button goes
    // down, as they do for a quick hand.
    void Click(POINT at, unsigned modifiers = Plain);
    void DoubleClick(POINT at);
    void Drag(const std::vector<POINT>& path, unsigned modifiers = Plain);

    // '\n' ends a paragraph.
    void SetText(std::string_view text);
    // The body's bytes as they are stored, with '\n' for a paragraph end and '\v' for a line break. Soft
    // wraps and the end mark add nothing.
    std::string Text() const;
    std::string SelectedText() const;
    // The displayed lines, without any marks.
    std::vector<std::string> Lines() const;

    TextPosition Caret() const { return Engine().Caret(); }
    void MoveTo(TextPosition position);
    // Leaves the caret at `end`.
    void Select(TextPosition anchor, TextPosition end);
    // A point inside the caret's line, at the caret's x.
    POINT CaretPoint() const;

    void Resize(SIZE client);
    // What the screen shows of the client area now, without the caret.
    Picture Screen() const;
    // What a full repaint makes of it.
    Picture Repainted() const;

    int Count(WORD code) const;
    // The notifications since the last call.
    std::vector<WORD> TakeNotifications() { return std::exchange(Notifications, {}); }

    std::vector<WORD> Notifications;
    std::vector<std::string> StatusTexts; // of each SBN_STATUSTEXT
    // The parent's handlers, by code. Without one it answers 0.
    std::map<WORD, std::function<LRESULT()>> On;
    HBRUSH BackBrush = nullptr; // the parent's answer to kBackBrushRequest

private:
    static LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnNotification(HWND sender, WORD code);
    HWND KeyTarget() const;
    std::string TextBetween(TextPosition first, TextPosition last) const;

    HWND parent_ = nullptr;
    HWND window_ = nullptr;
};

} // namespace test
} // namespace qvrtc
