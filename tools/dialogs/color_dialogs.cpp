/*
 * Lets the user pick colours from swatch grids, one for a text colour and two for a background
 * pair. Each dialog holds a reference to the caller's value, fills its grids from it, and writes
 * it back on OK or a double click, so Cancel leaves it as it was.
 */
#include "tools/dialogs/color_dialogs.h"

#include "qvrtc/tool_dialogs.h"
#include "resources/tools_ids.h"
#include "tools/dialogs/color_grid.h"
#include "tools/dialogs/tool_dialog.h"

namespace qvrtc {
namespace {

// The grids are the only controls here that report double clicks.
bool Confirms(int id, WORD code) {
    return id == IDOK || code == LBN_DBLCLK;
}

class ColorDialog final : public ToolDialog {
public:
    ColorDialog(HWND window, COLORREF& color) : ToolDialog(window), color_(color) {
        // A colour that is not among the swatches is shown as black, so confirming without a new
        // choice stores black.
        FillColorGrid(Item(IDC_COLOR_GRID), color);
    }

private:
    void OnCommand(int id, WORD code) override {
        if (id == IDCANCEL) return End(kColorDialogCancelled);
        if (!Confirms(id, code)) return;
        color_ = SelectedColor(Item(IDC_COLOR_GRID));
        // The result is the swatch's index, where 0 is a valid choice; hence a cancel value of its
        // own instead of kDialogCancelled.
        End(SelectedSwatch(Item(IDC_COLOR_GRID)));
    }

    void OnDrawItem(const DRAWITEMSTRUCT& item) override { DrawSwatch(item); }

    COLORREF& color_;
};

class BackgroundDialog final : public ToolDialog {
public:
    BackgroundDialog(HWND window, BackgroundColors& colors) : ToolDialog(window), colors_(colors) {
        FillColorGrid(Item(IDC_BACKGROUND_TEXT), colors.Text);
        FillColorGrid(Item(IDC_BACKGROUND_FIELD), colors.Field);
    }

private:
    void OnCommand(int id, WORD code) override {
        if (id == IDCANCEL) return End(kDialogCancelled);
        if (!Confirms(id, code)) return;
        // A double click in either grid confirms both colours.
        colors_ = {SelectedColor(Item(IDC_BACKGROUND_TEXT)), SelectedColor(Item(IDC_BACKGROUND_FIELD))};
        End(kDialogConfirmed);
    }

    void OnDrawItem(const DRAWITEMSTRUCT& item) override { DrawSwatch(item); }

    BackgroundColors& colors_;
};

} // namespace

INT_PTR CALLBACK ColorDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return ToolDialogProc<ColorDialog, COLORREF>(dialog, message, wParam, lParam);
}

int WINAPI ColorDialogBox(HWND owner, COLORREF* color) {
    return RunToolDialog(owner, IDD_COLOR, ColorDlgProc, color);
}

int BgColorDialogBox(HWND owner, BackgroundColors& colors) {
    return RunToolDialog(owner, IDD_BACKGROUND, ToolDialogProc<BackgroundDialog, BackgroundColors>, &colors);
}

} // namespace qvrtc
