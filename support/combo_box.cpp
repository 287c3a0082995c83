/*
 * Wraps combo box messages so that CB_ERR turns into an empty optional or string, and finds items
 * by reading each one back and comparing it exactly.
 */
#include "support/combo_box.h"

#include "support/window.h"

namespace qvrtc {

std::optional<int> ComboSelection(HWND box) {
    const int index = Send<int>(box, CB_GETCURSEL);
    return index == CB_ERR ? std::nullopt : std::optional(index);
}

std::optional<LRESULT> ComboSelectedData(HWND box) {
    const std::optional<int> index = ComboSelection(box);
    return index ? std::optional(Send(box, CB_GETITEMDATA, *index)) : std::nullopt;
}

std::string ComboItemText(HWND box, int index) {
    const int length = Send<int>(box, CB_GETLBTEXTLEN, index);
    // CB_ERR is negative, so a bad index and an empty item both end here.
    if (length <= 0) return "";
    std::string text(length, '\0');
    Send(box, CB_GETLBTEXT, index, text.data());
    // The reported length may exceed the real one, so the text is cut at its first NUL.
    return text.c_str();
}

std::optional<int> ComboFindExact(HWND box, std::string_view text) {
    const int count = Send<int>(box, CB_GETCOUNT);
    for (int index = 0; index < count; ++index)
        if (ComboItemText(box, index) == text) return index;
    return std::nullopt;
}

void ComboShowText(HWND box, const std::string& text) {
    // Selecting CB_ERR clears the box's text, so the text is written afterwards. Among duplicates
    // the first is selected.
    Send(box, CB_SETCURSEL, ComboFindExact(box, text).value_or(CB_ERR));
    SetWindowTextA(box, text.c_str());
}

void ComboFill(HWND box, const std::vector<std::string>& items) {
    // Switching drawing on again would show a hidden box.
    const bool visible = IsWindowVisible(box);
    if (visible) Send(box, WM_SETREDRAW, FALSE);
    Send(box, CB_RESETCONTENT);
    for (const std::string& item : items) Send(box, CB_ADDSTRING, 0, item.c_str());
    if (visible) Send(box, WM_SETREDRAW, TRUE);
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

} // namespace qvrtc
