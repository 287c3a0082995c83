// The dialog procedure of the property pages that the stand-in modules supply.
#pragma once

#include "qvrtc/host_pages.h"
#include "support/dialog_controls.h"

#include <windows.h>

namespace qvrtc::host {

// A page whose parameter is a `Block`: `fill` shows it, and `apply` stores the user's changes.
template <class Block>
INT_PTR RunStandInPage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                       void (*fill)(const DialogControls&, const Block&),
                       void (*apply)(const DialogControls&, Block&)) {
    if (message == WM_INITDIALOG)
        VmPageAttach(window, FromParam<void*>(FromParam<PROPSHEETPAGEA*>(lParam)->lParam));
    auto* block = static_cast<Block*>(VmPageEnter(window));
    const bool applying = message == WM_NOTIFY && FromParam<NMHDR*>(lParam)->code == PSN_APPLY;
    if (message == WM_INITDIALOG) fill(DialogControls(window), *block);
    if (applying && VmPageChanged(window)) apply(DialogControls(window), *block);
    if (message == WM_INITDIALOG || applying) Send(GetParent(window), PSM_UNCHANGED, window);
    const INT_PTR handled = message == WM_INITDIALOG || VmPageDefProc(window, message, wParam, lParam);
    VmPageLeave(window, message);
    return handled;
}

} // namespace qvrtc::host
