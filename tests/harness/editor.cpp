#include "tests/harness/editor.h"

#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "support/module.h"
#include "tests/harness/consistency.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qvrtc {

std::ostream& operator<<(std::ostream& out, const TextPosition& position) {
    return out << "line " << position.Line << ", column " << position.Column;
}

namespace test {
namespace {

constexpr char kParentClass[] = "EditorParent";

LPARAM MousePosition(POINT point) {
    return MAKELPARAM(point.x, point.y);
}

WPARAM MouseKeys(unsigned modifiers) {
    return (modifiers & Shift ? MK_SHIFT : 0) | (modifiers & Ctrl ? MK_CONTROL : 0);
}

} // namespace

RECT Picture::Ink(COLORREF background) const {
    RECT ink{Width, Height, 0, 0};
    for (LONG y = 0; y < Height; ++y)
        for (LONG x = 0; x < Width; ++x)
            if (Pixels[y * Width + x] != background)
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), y + 1};
    return ink.bottom ? ink : RECT{};
}

Picture PictureOf(HDC dc, SIZE size) {
    BITMAPINFO info{{sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32}};
    void* bits = nullptr;
    const Bitmap copy(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    POINT corner{};
    DPtoLP(dc, &corner, 1);
    BitBlt(BitmapDC(dc, copy.Get()), 0, 0, size.cx, size.cy, dc, corner.x, corner.y, SRCCOPY);
    GdiFlush();

    Picture picture{size.cx, size.cy};
    picture.Pixels.reserve(size.cx * size.cy);
    for (const RGBQUAD& pixel : std::span(static_cast<const RGBQUAD*>(bits), size.cx * size.cy))
        picture.Pixels.push_back(RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue));
    return picture;
}

Editor::Editor(DWORD style, SIZE size) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    RegisterWindowClass(instance, {kParentClass, ParentProc, 0, 0, IDC_ARROW, GRAY_BRUSH});
    parent_ = CreateWindowExA(0, kParentClass, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                              size.cx + 40, size.cy + 40, nullptr, nullptr, instance, nullptr);
    SetWindowLongA(parent_, GWL_USERDATA, ToParam(this));
    SetForegroundWindow(parent_);
    window_ = CreateWindowExA(0, kEngineClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | style, 0, 0, 0,
                              0, parent_, ChildId(kEngineId), instance, nullptr);
    Resize(size);
    SetFocus(window_);
    PumpMessages();
}

Editor::~Editor() {
    On.clear();
    if (IsWindow(window_) && EngineOf(window_) && Engine().StateFlags.Editable) {
        EXPECT_EQ(CheckDocument(Engine()), "");
    }
    DestroyWindow(parent_);
}

LRESULT CALLBACK Editor::ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* editor = FromParam<Editor*>(GetWindowLongA(window, GWL_USERDATA));
    if (editor && message == WM_COMMAND)
        return editor->OnNotification(FromParam<HWND>(lParam), HIWORD(wParam));
    if (editor && message == kBackBrushRequest) return ToParam(editor->BackBrush);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT Editor::OnNotification(HWND sender, WORD code) {
    Notifications.push_back(code);
    if (code == SBN_STATUSTEXT) {
        const char* text = qvrtc::Send<const char*>(sender, SBM_GETNOTIFYTEXT);
        StatusTexts.push_back(text ? text : "");
    }
    const auto found = On.find(code);
    if (found == On.end()) return 0;
    const auto handler = found->second; // it may replace itself
    return handler();
}

int Editor::Count(WORD code) const {
    return std::ranges::count(Notifications, code);
}

PaneWindows Editor::Panes() const {
    PaneWindows panes{};
    Send(SBM_GETPANES, 0, &panes);
    return panes;
}

HWND Editor::KeyTarget() const {
    return IsChild(window_, GetFocus()) ? GetFocus() : window_;
}

void Editor::Type(std::string_view text) {
    for (const char byte : text) {
        switch (byte) {
        case '\n': Press(VK_RETURN); break;
        case '\t': Press(VK_TAB); break;
        case '\b': Press(VK_BACK); break;
        default: qvrtc::Send(KeyTarget(), WM_CHAR, static_cast<unsigned char>(byte), 1);
        }
    }
}

void Editor::Press(int key, unsigned modifiers, int times) {
    const HeldKeys held(modifiers);
    for (int i = 0; i < times; ++i) {
        qvrtc::Send(KeyTarget(), WM_KEYDOWN, key, 1);
        qvrtc::Send(KeyTarget(), WM_KEYUP, key, 1);
    }
}

void Editor::Click(POINT at, unsigned modifiers) {
    Drag({at}, modifiers);
}

void Editor::DoubleClick(POINT at) {
    Click(at);
    PostMessageA(window_, WM_LBUTTONUP, 0, MousePosition(at));
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MousePosition(at));
    PumpMessages();
}

void Editor::Drag(const std::vector<POINT>& path, unsigned modifiers) {
    PumpMessages();
    const HeldKeys held(modifiers);
    const WPARAM keys = MouseKeys(modifiers);
    SetKeyDown(VK_LBUTTON, true);
    for (const POINT point : std::span(path).subspan(1))
        PostMessageA(window_, WM_MOUSEMOVE, keys | MK_LBUTTON, MousePosition(point));
    PostMessageA(window_, WM_LBUTTONUP, keys, MousePosition(path.back()));
    Send(WM_LBUTTONDOWN, keys | MK_LBUTTON, MousePosition(path.front()));
    PumpMessages();
}

void Editor::SetText(std::string_view text) {
    std::string converted;
    for (const char byte : text) converted += byte == '\n' ? "\r\n" : std::string(1, byte);
    Send(WM_SETTEXT, 0, converted.c_str());
}

std::string Editor::TextBetween(TextPosition first, TextPosition last) const {
    std::string text;
    for (const PlacedLine& line : LinesOf(Engine())) {
        if (line.Number < first.Line || line.Number > last.Line) continue;
        const int length = LineTextLength(line, line.Ref);
        const int from = line.Number == first.Line ? std::min(first.Column, length) : 0;
        const int to = line.Number == last.Line ? std::min(last.Column, length) : length;
        text += LineText(Engine(), line).View().substr(from, to - from);
        if (line.Number < last.Line && line.Has(LineHardEnd)) text += line.EndsParagraph() ? '\n' : '\v';
    }
    return text;
}

std::string Editor::Text() const {
    return TextBetween({0, 0}, {Engine().LineCount - 1, kMaxLineLength});
}

std::string Editor::SelectedText() const {
    const EngineRecord& engine = Engine();
    return engine.StateFlags.SelectionActive ? TextBetween(engine.Sel.First(), engine.Sel.Last()) : "";
}

std::vector<std::string> Editor::Lines() const {
    std::vector<std::string> lines;
    for (const PlacedLine& line : LinesOf(Engine()))
        lines.emplace_back(LineText(Engine(), line).View().substr(0, LineTextLength(line, line.Ref)));
    return lines;
}

void Editor::MoveTo(TextPosition position) {
    Send(SBM_SETCARETPOS, position.Column, position.Line);
}

void Editor::Select(TextPosition anchor, TextPosition end) {
    MoveTo(end);
    const int lines = anchor.Line - end.Line;
    // SBM_EXTENDSEL counts columns from the caret on its own line, and from the end of a line above.
    const int origin = lines == 0 ? end.Column : lines < 0 ? Send(SBM_LINELENGTH, 0, anchor.Line) : 0;
    Send(SBM_EXTENDSEL, anchor.Column - origin, lines);
}

POINT Editor::CaretPoint() const {
    return {Engine().CaretX, Engine().CaretY + Engine().CaretHeight / 2};
}

void Editor::Resize(SIZE client) {
    const DWORD style = GetWindowLongA(window_, GWL_STYLE);
    const int width = client.cx + (style & WS_VSCROLL ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    const int height = client.cy + (style & WS_HSCROLL ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    MoveWindow(parent_, 0, 0, width + 20, height + 20, TRUE);
    MoveWindow(window_, 0, 0, width, height, TRUE);
}

Picture Editor::Screen() const {
    const RECT client = ClientRect(window_);
    const bool hidden = HideCaret(nullptr);
    const HDC dc = GetDCEx(window_, nullptr, DCX_CACHE);
    Picture picture = PictureOf(dc, {client.right, client.bottom});
    ReleaseDC(window_, dc);
    if (hidden) ShowCaret(nullptr);
    return picture;
}

Picture Editor::Repainted() const {
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return Screen();
}

} // namespace test
} // namespace qvrtc
