/*
 * Shows modal dialogs, centres them and asks for a file to open, all by way of the system's own
 * dialog functions.
 */
#include "qvrtc/host_vm.h"

#include <commdlg.h>

#include <algorithm>

namespace qvrtc {

INT_PTR WINAPI VmDialogBox(HINSTANCE instance, int templateId, HWND parent, DLGPROC procedure,
                           LPARAM parameter) {
    return DialogBoxParamA(instance, MAKEINTRESOURCEA(templateId), parent, procedure, parameter);
}

// Centres the dialog over its owner, and keeps it on the screen.
void WINAPI VmDialogInit(HWND dialog) {
    // A property page is a child window; what has to move is the sheet around it.
    if (GetWindowLongA(dialog, GWL_STYLE) & WS_CHILD) dialog = GetAncestor(dialog, GA_ROOT);
    RECT screen, own;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
    GetWindowRect(dialog, &own);
    // Without an owner the dialog is centred in the work area.
    RECT owner = screen;
    if (const HWND window = GetWindow(dialog, GW_OWNER)) GetWindowRect(window, &owner);

    const auto centre = [](LONG ownerStart, LONG ownerEnd, LONG size, LONG screenStart, LONG screenEnd) {
        // An owner from 800 to 1000 and a size of 400 give 700, which a screen ending at 1024
        // pulls back to 624. The outer max wins for a dialog larger than the screen, so its start
        // stays visible.
        return std::max(screenStart, std::min((ownerStart + ownerEnd - size) / 2, screenEnd - size));
    };
    SetWindowPos(dialog, nullptr,
                 centre(owner.left, owner.right, own.right - own.left, screen.left, screen.right),
                 centre(owner.top, owner.bottom, own.bottom - own.top, screen.top, screen.bottom), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL WINAPI VmFileDialog(void* openFileName) {
    auto* request = static_cast<OPENFILENAMEA*>(openFileName);
    request->Flags |= OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    return GetOpenFileNameA(request);
}

} // namespace qvrtc
