/*
 * Wraps a dialog's window handle and looks each control up by id again on every call; no control
 * handle is cached, and the window is not owned.
 */
#pragma once

#include "support/window.h"

#include <windows.h>

#include <string>

namespace qvrtc {

// The controls of a dialog or property page, by id. An id that the dialog lacks is ignored.
class DialogControls {
public:
    explicit DialogControls(HWND window) : window_(window) {}

    HWND Window() const { return window_; }
    HWND Item(int id) const { return GetDlgItem(window_, id); }

    void Enable(int id, bool enable) const { EnableWindow(Item(id), enable); }
    void SetVisible(int id, bool visible) const { ShowWindow(Item(id), visible ? SW_SHOWNA : SW_HIDE); }
    // With TRUE the message takes a window handle instead of a direction; unlike a bare SetFocus
    // it also keeps the default button's border right.
    void Focus(int id) const { Send(window_, WM_NEXTDLGCTL, Item(id), TRUE); }

    std::string Text(int id) const { return WindowText(Item(id)); }
    void SetText(int id, const std::string& text) const { SetDlgItemTextA(window_, id, text.c_str()); }
    void LimitText(int id, std::size_t length) const { Send(Item(id), EM_LIMITTEXT, length); }

    // An indeterminate three-state box counts as not checked.
    bool IsChecked(int id) const { return IsDlgButtonChecked(window_, id) == BST_CHECKED; }
    void Check(int id, bool checked) const {
        CheckDlgButton(window_, id, checked ? BST_CHECKED : BST_UNCHECKED);
    }

private:
    HWND window_;
};

} // namespace qvrtc
