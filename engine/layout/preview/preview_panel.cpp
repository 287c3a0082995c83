// The panel beside the previewed page: paper size, margins, page number and the two page buttons.
#include "engine/layout/pages/pagination.h"
#include "engine/layout/preview/preview.h"
#include "engine/layout/preview/preview_state.h"
#include "qvrtc/engine_messages.h"
#include "qvrtc/tool_button_group.h"
#include "resources/art_ids.h"
#include "resources/engine_ids.h"
#include "support/dialogs.h"
#include "support/module.h"
#include "support/numbers.h"
#include "support/window.h"

#include <algorithm>

namespace qvrtc {
namespace {

// Both properties are set in InitPanel. WM_COMMAND finds the state through the second one, and
// WM_NCDESTROY takes both off again, as a window must give up its properties before it is gone.
constexpr char kEngineProperty[] = "LOPARAM";
constexpr char kStateProperty[] = "HIPARAM";

// The code of the WM_COMMAND with which an edit item asks for its old value back.
constexpr WORD kRevert = VK_ESCAPE;

// The values serve as index into the button group's items, as the result of BTNM_GETCURRENT and as
// the button number for BTNM_ENABLE, so the order here is the order on the screen.
enum PageButton { PreviousPage, NextPage, PageButtonCount };
constexpr int kButtonBorder = 6;

struct LengthItem {
    int Id;
    int PaperLayout::*Value;
};

// Ties each edit item to the length it shows, so that filling the panel and taking an edit share
// one table. An id that is not listed is ignored by OnCommand.
constexpr LengthItem kLengthItems[] = {
    {IDC_PAPER_WIDTH, &PaperLayout::Width},  {IDC_PAPER_HEIGHT, &PaperLayout::Height},
    {IDC_MARGIN_TOP, &PaperLayout::Top},     {IDC_MARGIN_LEFT, &PaperLayout::Left},
    {IDC_MARGIN_RIGHT, &PaperLayout::Right}, {IDC_MARGIN_BOTTOM, &PaperLayout::Bottom},
};

// Bitmaps go in pairs, enabled then disabled: NextPage is 1 and so takes numbers 2 and 3. The
// state keeps them, since the block carries bare handles. The first bitmap's size sets the size of
// both buttons.
void CreatePageButtons(PreviewState& state) {
    state.Bitmaps = {LoadModuleBitmap(IDB_PAGE_PREVIOUS), LoadModuleBitmap(IDB_PAGE_PREVIOUS_OFF),
                     LoadModuleBitmap(IDB_PAGE_NEXT), LoadModuleBitmap(IDB_PAGE_NEXT_OFF)};
    const SIZE size = BitmapSize(state.Bitmaps[0].Get());
    ButtonGroupBlock<PageButtonCount> block{{PageButtonCount, BTNS_FITITEMS | BTNS_PUSH | BTNS_FOCUSFRAME}};
    block.Group.ItemWidth = size.cx + kButtonBorder;
    block.Group.ItemHeight = size.cy + kButtonBorder;
    for (int button = 0; button < PageButtonCount; ++button) {
        block.Items[button] = {.Flags = BTNI_ENABLED,
                               .EnabledBitmap = state.Bitmaps[2 * button].Get(),
                               .DisabledBitmap = state.Bitmaps[2 * button + 1].Get(),
                               .BitmapPlacement = BTNA_HCENTER | BTNA_VCENTER};
    }
    Send(GetDlgItem(state.PanelWnd, IDC_PAGE_BUTTONS), BTNM_RESET, 0, &block);
}

// PanelWnd has to be set before CreatePageButtons, which finds the button group through it. The
// paper size is shown but cannot be typed into; only the margins can.
void InitPanel(PreviewState& state, HWND panel) {
    state.PanelWnd = panel;
    SetPropA(panel, kEngineProperty, &state.Engine);
    SetPropA(panel, kStateProperty, &state);
    state.PanelFont.Reset(DlgSetChildFonts(panel));
    DlgSubclassEdits(panel, SBPreviewEditWndFn);
    CreatePageButtons(state);
    EnableWindow(GetDlgItem(panel, IDC_PAPER_WIDTH), FALSE);
    EnableWindow(GetDlgItem(panel, IDC_PAPER_HEIGHT), FALSE);
}

// CaretPage counts from 0 and the user from 1, so a CaretPage of 4 is shown as 5.
void ShowPageNumber(const PreviewState& state) {
    SetDlgItemInt(state.PanelWnd, IDC_PAGE_NUMBER, state.Engine.CaretPage + 1, FALSE);
    Send(GetDlgItem(state.PanelWnd, IDC_PAGE_NUMBER), EM_SETSEL, 0, -1);
}

// Takes the page as the user counts it. Self is tested after the move because the preview may have
// been closed meanwhile.
void GoToPage(PreviewState& state, int page) {
    if (page == state.Engine.CaretPage + 1) return;
    const WaitCursor wait;
    PaginateGoToPage(state.Engine, page);
    if (state.Self) PreviewRepaint(state.Engine);
}

void OnPageNumber(PreviewState& state, WORD code) {
    BOOL isNumber = FALSE;
    const UINT typed = GetDlgItemInt(state.PanelWnd, IDC_PAGE_NUMBER, &isNumber, FALSE);
    // The limit keeps the number positive as an int: 4000000000 is a valid UINT but would turn
    // negative. Text that is no number moves nothing, and the caret's page is then written over
    // it.
    if (code != kRevert && isNumber) GoToPage(state, std::min<UINT>(typed, 0xFFFF));
    if (state.Self) ShowPageNumber(state);
}

// Sends the engine what follows from one changed length. False when that would leave no room for text.
bool ApplyPaper(HWND engine, const PaperLayout& paper, int changedItem) {
    // Right and bottom margins have no message of their own, being what the text leaves over. With
    // a width of 8500 and margins of 1000 and 1000 the text has 6500; a left margin of 1500 sends
    // that margin and then a text width of 6000.
    const bool across =
        changedItem == IDC_PAPER_WIDTH || changedItem == IDC_MARGIN_LEFT || changedItem == IDC_MARGIN_RIGHT;
    const int text =
        across ? paper.Width - paper.Left - paper.Right : paper.Height - paper.Top - paper.Bottom;
    // Tested before anything is sent, so a refused length leaves the engine as it was.
    if (text <= 0) return false;
    if (changedItem == IDC_MARGIN_LEFT) Send(engine, SBM_SETLEFTMARGIN, paper.Left);
    if (changedItem == IDC_MARGIN_TOP) Send(engine, SBM_SETTOPMARGIN, paper.Top);
    Send(engine, across ? SBM_SETTEXTWIDTH : SBM_SETTEXTHEIGHT, text);
    return true;
}

void OnLength(PreviewState& state, const LengthItem& item, WORD code) {
    const HWND panel = state.PanelWnd;
    const int typed = NumGetDlgItemThousandths(panel, item.Id);
    // The item shows fewer decimals than are stored, so it is compared with what it showed.
    NumSetDlgItemThousandths(panel, item.Id, state.Paper.*item.Value);
    // If the item shows two decimals, a stored 1234 reads back as 1230. An untouched item
    // therefore equals what was just written and is not taken for an edit to 1230.
    if (code == kRevert || typed == NumGetDlgItemThousandths(panel, item.Id)) return;

    const WaitCursor wait;
    PaperLayout paper = state.Paper;
    paper.*item.Value = typed;
    // Nothing has to be undone on a refusal: the item already shows the old value again, and only
    // the copy was changed.
    if (!ApplyPaper(state.Engine.Window, paper, item.Id)) return;
    Send(state.Engine.Window, SBM_PAGINATE, 0, &state.Panes);
    if (state.Self) PreviewRepaint(state.Engine);
}

void OnCommand(PreviewState& state, int id, WORD code) {
    if (!state.Engine.StateFlags.Editable) return;
    if (id == IDC_PAGE_BUTTONS) {
        const bool forward = Send(GetDlgItem(state.PanelWnd, id), BTNM_GETCURRENT) == NextPage;
        // The current page is CaretPage + 1, so from a CaretPage of 4 the buttons lead to 6 or 4.
        // No range is tested here; PreviewUpdatePanel disables the button that would lead out of
        // the document.
        return GoToPage(state, state.Engine.CaretPage + 1 + (forward ? 1 : -1));
    }
    // While a relayout is due, the items and state.Paper still describe the former paper, and a
    // loss of focus must not send that to the engine.
    if (state.Relayout || (code != EN_KILLFOCUS && code != kRevert)) return;
    if (id == IDC_PAGE_NUMBER) return OnPageNumber(state, code);
    const auto item = std::ranges::find(kLengthItems, id, &LengthItem::Id);
    if (item != std::end(kLengthItems)) OnLength(state, *item, code);
}

// False for a key that is the edit control's own.
bool OnEditKey(HWND edit, WPARAM key) {
    const HWND panel = GetParent(edit);
    if (key == VK_F2 && IsKeyDown(VK_CONTROL)) {
        // The panel's parent is the preview, and the preview's parent is the window that takes the
        // message. The edit control may be gone afterwards, so it is not touched again.
        Send(GetParent(GetParent(panel)), SBM_TOGGLEPREVIEW);
    } else if (key == VK_TAB) {
        SetFocus(GetNextDlgTabItem(panel, edit, IsKeyDown(VK_SHIFT)));
    } else if (key == VK_RETURN || key == VK_ESCAPE) {
        // Return is reported as a loss of focus, which takes the value although the focus stays.
        SendCommandToParent(edit, key == VK_RETURN ? WORD{EN_KILLFOCUS} : kRevert);
        Send(edit, EM_SETSEL, 0, -1);
    } else {
        return false;
    }
    return true;
}

} // namespace

// The returned handle is not needed: InitPanel stores it in the state during WM_INITDIALOG, before
// this call returns.
void PreviewCreatePanel(PreviewState& state, HWND preview) {
    CreateDialogParamA(ModuleInstance(), MAKEINTRESOURCEA(IDD_PREVIEW_PANEL), preview, SBPreviewPanelWndFn,
                       ToParam(&state));
}

void PreviewUpdatePanel(PreviewState& state) {
    EngineRecord& engine = state.Engine;
    const HWND buttons = GetDlgItem(state.PanelWnd, IDC_PAGE_BUTTONS);
    Send(buttons, BTNM_ENABLE, engine.CaretPage > 0, PreviousPage);
    Send(buttons, BTNM_ENABLE, engine.CaretPage + 1 < engine.PageCount, NextPage);
    ShowPageNumber(state);
    // The page number and buttons are brought up to date each time, but the lengths only when a
    // relayout was asked for, so that other updates do not overwrite what is being typed.
    if (!std::exchange(state.Relayout, false)) return;

    const SIZE size = PrnGetPhysPageSize(engine);
    // In the order of PaperLayout's fields. Right and bottom are derived: 8500 wide with a text of
    // 6500 and a left margin of 1000 leaves 1000.
    state.Paper = {size.cx,
                   size.cy,
                   engine.LeftMargin,
                   engine.TopMargin,
                   size.cx - engine.TextWidth - engine.LeftMargin,
                   size.cy - engine.TextHeight - engine.TopMargin};
    for (const LengthItem& item : kLengthItems)
        NumSetDlgItemThousandths(state.PanelWnd, item.Id, state.Paper.*item.Value);
}

INT_PTR CALLBACK SBPreviewPanelWndFn(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        PreviewHandle(FromParam<PreviewState*>(lParam),
                      [&](PreviewState& state) { InitPanel(state, panel); });
        // FALSE keeps the system from giving the focus to the panel's first item.
        return FALSE;
    case WM_COMMAND:
        PreviewHandle(static_cast<PreviewState*>(GetPropA(panel, kStateProperty)),
                      [&](PreviewState& state) { OnCommand(state, LOWORD(wParam), HIWORD(wParam)); });
        return TRUE;
    case WM_NCDESTROY:
        RemovePropA(panel, kEngineProperty);
        RemovePropA(panel, kStateProperty);
        return FALSE;
    case WM_CTLCOLORSTATIC:
        // The paper size is in the system's gray, which cannot be read on the panel's.
        return IsWindowEnabled(FromParam<HWND>(lParam)) ? DlgPaintGray(panel, message, wParam) : FALSE;
    default: return DlgPaintGray(panel, message, wParam);
    }
}

LRESULT CALLBACK SBPreviewEditWndFn(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Posted rather than sent, because a click that brings the focus goes on to place the caret
    // and would undo the selection.
    case WM_SETFOCUS: PostMessageA(edit, EM_SETSEL, 0, -1); break;
    // Keeps dialog handling away from Tab, Return and Escape, so that they arrive as WM_KEYDOWN
    // for OnEditKey.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (OnEditKey(edit, wParam)) return 0;
        break;
    case WM_CHAR:
        // The characters that follow keys already handled; the edit control would beep at them.
        if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE) return 0;
        break;
    }
    // The class still holds the control's own procedure, so the former one need not be stored for
    // each window.
    return CallWindowProcA(FromParam<WNDPROC>(GetClassLongA(edit, GCL_WNDPROC)), edit, message, wParam,
                           lParam);
}

} // namespace qvrtc
