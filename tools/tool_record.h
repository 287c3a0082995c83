// What all tool windows share: a record that lives in the window's first extra slot.
#pragma once

#include "support/window.h"

#include <windows.h>

#include <exception>
#include <memory>

namespace qvrtc {

// The window property in which a dialog keeps its parameter, and the face list its fonts.
inline constexpr char kParameterProperty[] = "LOPARAM";

// The record of a tool window; null before WM_CREATE.
template <class Record>
std::shared_ptr<Record> RecordOf(HWND window) {
    const auto* slot = FromParam<std::shared_ptr<Record>*>(GetWindowLongPtrA(window, 0));
    return slot ? *slot : nullptr;
}

// The body of a tool's window procedure. The record is made from the window at WM_CREATE, and from then on
// its Handle gets every message. Each message holds a share of it, since a notification may destroy the
// window.
template <class Record>
LRESULT DispatchToRecord(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
    using Slot = std::shared_ptr<Record>;
    if (message == WM_CREATE)
        SetWindowLongPtrA(window, 0, ToParam(new Slot(std::make_shared<Record>(window))));
    const Slot record = RecordOf<Record>(window);
    if (message == WM_NCDESTROY) delete FromParam<Slot*>(SetWindowLongPtrA(window, 0, 0));
    return record ? record->Handle(message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
} catch (const std::exception&) {
    return message == WM_CREATE ? -1 : 0;
}

inline DWORD WindowStyle(HWND window) {
    return GetWindowLongA(window, GWL_STYLE);
}

} // namespace qvrtc
