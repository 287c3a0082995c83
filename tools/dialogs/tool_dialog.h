// What the tool dialogs share: their life cycle and their grey looks.
#pragma once

#include "support/dialog_controls.h"
#include "support/gdi.h"
#include "support/window.h"

#include <windows.h>

#include <memory>

namespace qvrtc {

inline constexpr int kDialogCancelled = 0;
inline constexpr int kDialogConfirmed = 1;

// One object for each open dialog. Its constructor fills the controls; then the dialog is centred and shown.
class ToolDialog : protected DialogControls, Pinned {
public:
    using Factory = std::shared_ptr<ToolDialog> (*)(HWND window, LPARAM parameter);

    virtual ~ToolDialog() = default;
    static INT_PTR Dispatch(Factory create, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    explicit ToolDialog(HWND window);

    virtual void OnCommand(int id, WORD code) = 0;
    virtual void OnDrawItem(const DRAWITEMSTRUCT&) {}

    void End(int result) const { EndDialog(Window(), result); }

    // For a check box that does not toggle by itself. Gives the new state.
    bool Toggle(int id) const;

    // Writes a length field back in its normal form.
    void NormalizeLength(int id) const;

private:
    Font inputFont_;
};

// The procedure of a dialog whose class is constructed from the window and a `Parameter&`.
template <class Dialog, class Parameter>
INT_PTR CALLBACK ToolDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto create = [](HWND dialog, LPARAM parameter) -> std::shared_ptr<ToolDialog> {
        return std::make_shared<Dialog>(dialog, *FromParam<Parameter*>(parameter));
    };
    return ToolDialog::Dispatch(create, window, message, wParam, lParam);
}

// The dialog's result; -1 without a parameter or when the dialog cannot be created.
int RunToolDialog(HWND owner, int templateId, DLGPROC procedure, void* parameter);

} // namespace qvrtc
