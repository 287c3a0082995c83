// Small conveniences for talking to windows.
#pragma once

#include "support/unique_handle.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <type_traits>

namespace qvrtc {

using OwnedWindow = UniqueHandle<HWND, DestroyWindow>;

// A pointer, handle, enumerator or number as a message parameter or result.
template <class T>
LPARAM ToParam(T value) {
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
        return reinterpret_cast<LPARAM>(value);
    else
        return static_cast<LPARAM>(value);
}

// The way back: FromParam<const CharFormat*>(lParam), FromParam<HFONT>(wParam).
template <class T>
T FromParam(LPARAM param) {
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<T>(param);
    else
        return static_cast<T>(param);
}

// SendMessageA without the casts: Send<HGLOBAL>(engine, SBM_GETSELRTF).
template <class Result = LRESULT, class W = WPARAM, class L = LPARAM>
Result Send(HWND window, UINT message, W wParam = {}, L lParam = {}) {
    return FromParam<Result>(SendMessageA(window, message, ToParam(wParam), ToParam(lParam)));
}

// Sends the parent WM_COMMAND with the child's id and `code`, and returns its answer.
inline LRESULT SendCommandToParent(HWND child, WORD code) {
    return Send(GetParent(child), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(child), code), child);
}

inline HMENU ChildId(int id) {
    return reinterpret_cast<HMENU>(id);
}

// The signed position that a mouse message carries.
inline POINT PointOf(LPARAM lParam) {
    return {static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
}

inline bool IsKeyDown(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

inline RECT ClientRect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

// A child's frame in its parent's client coordinates.
inline RECT RectInParent(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Changes the style and lets the frame follow.
inline void SetWindowStyle(HWND window, DWORD style) {
    SetWindowLongA(window, GWL_STYLE, style);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

inline std::string WindowText(HWND window) {
    std::string text(GetWindowTextLengthA(window), '\0');
    text.resize(GetWindowTextA(window, text.data(), text.size() + 1));
    return text;
}

} // namespace qvrtc
