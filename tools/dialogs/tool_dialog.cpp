/*
 * Ties a C++ object to a dialog window and routes the window's messages to it. RunToolDialog hands
 * the caller's parameter to Windows, WM_INITDIALOG passes it to the factory, and the share that
 * comes back waits in DWLP_USER for the later messages until WM_NCDESTROY deletes it. Messages
 * that arrive before WM_INITDIALOG find no object there, so the handlers that need one test for it
 * first.
 */
#include "tools/dialogs/tool_dialog.h"

#include "qvrtc/host_vm.h"
#include "support/dialogs.h"
#include "support/module.h"
#include "tools/drawing.h"
#include "tools/number_text.h"
#include "tools/tool_record.h"

#include <exception>

namespace qvrtc {
namespace {

constexpr int kDialogFailed = -1;

using Slot = std::shared_ptr<ToolDialog>;

// The brush fills the control's ground and the two colours serve its text. A stock brush needs no
// deleting.
INT_PTR GreyBackground(HDC dc) {
    SetTextColor(dc, kToolInk);
    SetBkColor(dc, kToolFace);
    return ToParam(StockBrush(LTGRAY_BRUSH));
}

// Of all lists only the colour grids have columns.
bool IsColorGrid(HWND list) {
    return WindowStyle(list) & LBS_MULTICOLUMN;
}

} // namespace

ToolDialog::ToolDialog(HWND window)
    : DialogControls(window),
      inputFont_(DlgSetChildFonts(window, [](LOGFONTA& font) { return VmCreateFont(&font); })) {}

INT_PTR ToolDialog::Dispatch(Factory create, HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
    // A share of its own, as the dialog may be destroyed under a command.
    const auto* slot = FromParam<Slot*>(GetWindowLongPtrA(window, DWLP_USER));
    const Slot dialog = slot ? *slot : nullptr;
    switch (message) {
    case WM_INITDIALOG:
        SetPropA(window, kParameterProperty, FromParam<HANDLE>(lParam));
        // When the factory throws, nothing has been stored: DWLP_USER stays 0 and the handler
        // below ends the dialog with -1.
        SetWindowLongPtrA(window, DWLP_USER, ToParam(new Slot(create(window, lParam))));
        DlgCenterWindow(GetParent(window), window, KeepOnScreen::Whole);
        return TRUE;
    case WM_COMMAND:
        if (dialog) dialog->OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_DRAWITEM:
        if (dialog) dialog->OnDrawItem(*FromParam<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_MEASUREITEM: MeasureListItem(*FromParam<MEASUREITEMSTRUCT*>(lParam)); return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: return GreyBackground(FromParam<HDC>(wParam));
    case WM_CTLCOLORLISTBOX:
        return IsColorGrid(FromParam<HWND>(lParam)) ? GreyBackground(FromParam<HDC>(wParam)) : FALSE;
    case WM_NCDESTROY:
        RemovePropA(window, kParameterProperty);
        // The slot is emptied before the share goes, so a message sent during the deletion finds
        // no object. After a failed start this deletes null, which does nothing.
        delete FromParam<Slot*>(SetWindowLongPtrA(window, DWLP_USER, 0));
        return FALSE;
    default: return FALSE;
    }
} catch (const std::exception&) {
    // Exceptions stop here instead of unwinding through Windows. After the start the dialog stays
    // open and the message counts as not handled.
    if (message == WM_INITDIALOG) EndDialog(window, kDialogFailed);
    return FALSE;
}

bool ToolDialog::Toggle(int id) const {
    Check(id, !IsChecked(id));
    return IsChecked(id);
}

void ToolDialog::NormalizeLength(int id) const {
    ToolDlgSetThousandths(Window(), id, ToolDlgGetThousandths(Window(), id));
}

int RunToolDialog(HWND owner, int templateId, DLGPROC procedure, void* parameter) {
    // For an owner that is no window, Windows answers 0, which would pass for a result.
    if (!parameter || (owner && !IsWindow(owner))) return kDialogFailed;
    return DialogBoxParamA(ModuleInstance(), MAKEINTRESOURCEA(templateId), owner, procedure,
                           ToParam(parameter));
}

} // namespace qvrtc
