#include "control/pages/page.h"

#include "support/combo_box.h"
#include "support/dbcs.h"
#include "support/module.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qvrtc {
namespace {

constexpr std::size_t kMaxLengthText = 6;

INT_PTR OnLeavePage(const PageBehaviour& behaviour, const PropertyPage& page, bool apply) {
    if (!IsWindowVisible(page.Sheet())) return FALSE;
    const bool changed = VmPageChanged(page.Window());
    const bool valid = (!changed && page.Data.Applied) || behaviour.ReadBack(page);
    if (valid && apply && changed) {
        if (const PageUpdate update = page.Data.*behaviour.Update) update(&page.Data);
        if (behaviour.AfterUpdate) behaviour.AfterUpdate(page);
        Send(page.Sheet(), PSM_UNCHANGED, page.Window());
    }
    SetWindowLongPtrA(page.Window(), DWLP_MSGRESULT, valid ? PSNRET_NOERROR : PSNRET_INVALID);
    return TRUE;
}

INT_PTR OnNotify(const PageBehaviour& behaviour, const PropertyPage& page, UINT code) {
    if (code == PSN_KILLACTIVE || code == PSN_APPLY) return OnLeavePage(behaviour, page, code == PSN_APPLY);
    if (code != PSN_HELP) return FALSE;
    const auto showHelp = page.Control.painter.QV_HelpForDialogEx;
    if (showHelp && page.Data.Help) showHelp(page.Data.Help, behaviour.HelpId);
    return TRUE;
}

INT_PTR OnPageMessage(const PageBehaviour& behaviour, const PropertyPage& page, UINT message, WPARAM wParam,
                      LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        behaviour.Fill(page);
        Send(page.Sheet(), PSM_UNCHANGED, page.Window());
        return TRUE;
    case WM_COMMAND:
        VmPageDefProc(page.Window(), message, wParam, lParam);
        return behaviour.OnClick && HIWORD(wParam) == BN_CLICKED ? behaviour.OnClick(page, LOWORD(wParam))
                                                                 : FALSE;
    default: return OnNotify(behaviour, page, FromParam<const NMHDR*>(lParam)->code);
    }
}

} // namespace

void PropertyPage::Offer(int id, std::initializer_list<UINT> stringIds, int selection) const {
    std::vector<std::string> texts;
    for (const UINT stringId : stringIds) texts.push_back(LoadText(stringId));
    ComboFill(Item(id), texts);
    Send(Item(id), CB_SETCURSEL, selection);
}

INT_PTR RunPage(const PageBehaviour& behaviour, HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
    auto* data = static_cast<PropPageData*>(VmPageEnter(window));
    const ScopeExit leave([&] { VmPageLeave(window, message); });
    switch (message) {
    // Only the colour boxes are owner-drawn.
    case WM_MEASUREITEM:
        VmMeasureColorItem(window, FromParam<MEASUREITEMSTRUCT*>(lParam));
        return VmPageDefProc(window, message, wParam, lParam);
    case WM_DRAWITEM:
        VmDrawColorItem(FromParam<const DRAWITEMSTRUCT*>(lParam));
        return VmPageDefProc(window, message, wParam, lParam);
    case WM_INITDIALOG:
        data = static_cast<PropPageData*>(
            VmPageAttach(window, FromParam<void*>(FromParam<const PROPSHEETPAGEA*>(lParam)->lParam)));
        break;
    case WM_COMMAND:
    case WM_NOTIFY: break;
    default: return FALSE;
    }
    // The control may be destroyed while its sheet is open.
    const ControlRef control = data ? RTC_GetRecord(data->Control) : nullptr;
    return control
               ? OnPageMessage(behaviour, {DialogControls(window), *control, *data}, message, wParam, lParam)
               : FALSE;
} catch (const std::exception&) {
    return FALSE;
}

void MarkDesignChanged(const ControlRecord& control) {
    CallPainter(control, &PainterFunctions::QGS_RTE_SetNeedSave);
}

void RTC_SetThousandthsText(const PropertyPage& page, int id, LONG value) {
    char separator[10] = "";
    GetProfileStringA("intl", "sDecimal", ".", separator, sizeof separator);
    char text[32];
    std::snprintf(text, sizeof text, "%s%ld%s%03ld", value < 0 ? "-" : "", std::labs(value / 1000), separator,
                  std::labs(value % 1000));
    page.SetText(id, text);
    page.LimitText(id, kMaxLengthText);
}

WORD RTC_GetThousandthsText(const PropertyPage& page, int id) {
    char text[12];
    MbCopy(text, page.Text(id));
    VmPrepareNumberText(text, text);
    // Rounding to tenths first keeps 1.001 from becoming 1000.999... and so 1000.
    const double thousandths = std::round(std::atof(text) * 10000) / 10;
    return thousandths > 0 ? static_cast<WORD>(std::min<double>(thousandths, UINT16_MAX)) : 0;
}

} // namespace qvrtc
