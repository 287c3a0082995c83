/*
 * Adjusts a dialog's controls, position and colours, keeping no state between calls. The font and
 * subclassing services both work on the list that ChildrenOfClass gathers, while centring and grey
 * painting stand alone. A font set here must outlive its use by the controls, which do not own it.
 */
#include "support/dialogs.h"

#include "support/dbcs.h"
#include "support/gdi.h"
#include "support/window.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace qvrtc {
namespace {

// Walks direct children only, so the edit box inside a combo box is not found.
std::vector<HWND> ChildrenOfClass(HWND dialog, std::initializer_list<std::string_view> classNames) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[32] = "";
        GetClassNameA(child, name, sizeof name);
        if (std::ranges::any_of(classNames, [&](auto wanted) { return MbEqualsNoCase(name, wanted); }))
            children.push_back(child);
    }
    return children;
}

} // namespace

HFONT DlgSetChildFonts(HWND dialog, const std::function<HFONT(LOGFONTA&)>& createFont) {
    const HWND first = GetWindow(dialog, GW_CHILD);
    const HFONT model = first ? Send<HFONT>(first, WM_GETFONT) : nullptr;
    LOGFONTA description{};
    // A control that draws in the system font answers null, and then nothing is changed.
    if (!model || !GetObjectA(model, sizeof description, &description)) return nullptr;

    description.lfWeight = FW_NORMAL;
    const HFONT font = createFont ? createFont(description) : CreateFontIndirectA(&description);
    if (!font) return nullptr;
    for (const HWND child : ChildrenOfClass(dialog, {"Edit", "Listbox", "Combobox"}))
        Send(child, WM_SETFONT, font, FALSE);
    return font;
}

WNDPROC DlgSubclassEdits(HWND dialog, WNDPROC procedure) {
    // Stays null without an edit box; otherwise it ends as the last one's procedure, so the boxes
    // must have shared one.
    LONG_PTR former = 0;
    for (const HWND edit : ChildrenOfClass(dialog, {"Edit"}))
        former = SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    return reinterpret_cast<WNDPROC>(former);
}

void DlgCenterWindow(HWND reference, HWND window, KeepOnScreen keep) {
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT area{};
    if (!GetWindowRect(reference, &area) || IsRectEmpty(&area)) area = screen;
    RECT frame{};
    GetWindowRect(window, &frame);
    const LONG width = Width(frame);
    const LONG height = Height(frame);

    LONG x = (area.left + area.right) / 2 - width / 2;
    LONG y = (area.top + area.bottom) / 2 - height / 2;
    if (keep == KeepOnScreen::Whole) {
        x = std::min(x, screen.right - width);
        y = std::min(y, screen.bottom - height);
    }
    // Clamping to 0 comes last, so an oversized window keeps its top left corner visible: 1100
    // wide on a 1024 screen, Whole gives -76, then 0.
    MoveWindow(window, std::max(x, 0L), std::max(y, 0L), width, height, FALSE);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
}

INT_PTR DlgPaintGray(HWND dialog, UINT message, WPARAM wParam) {
    const auto dc = FromParam<HDC>(wParam);
    if (message == WM_ERASEBKGND) {
        const RECT client = ClientRect(dialog);
        FillRect(dc, &client, StockBrush(LTGRAY_BRUSH));
        // Returning TRUE only says that the message was handled; its own result goes here. The
        // colour messages below are exceptions and return their brush directly.
        SetWindowLongA(dialog, DWL_MSGRESULT, TRUE);
        return TRUE;
    }
    if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN) return 0;
    SetBkColor(dc, RGB(0xC0, 0xC0, 0xC0));
    return ToParam(StockBrush(LTGRAY_BRUSH));
}

} // namespace qvrtc
