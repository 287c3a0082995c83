#include "control/pages/page.h"
#include "control/pages/page_procedures.h"
#include "control/pages/property_sheets.h"
#include "control/pages/sheet.h"
#include "qvrtc/control_messages.h"
#include "qvrtc/engine_styles.h"
#include "resources/pages_ids.h"
#include "support/combo_box.h"
#include "support/dbcs.h"

#include <algorithm>
#include <span>

namespace qvrtc {
namespace {

constexpr int kHelpId = 247;
constexpr char kDefaultPointer[] = "ARROW!";
constexpr char kPointerProperty[] = "gridsheet.pointer";

struct Switch {
    int CheckBox;
    UINT Property;
    BOOL PropPageData::*Value;
};

// In the order in which they are applied.
constexpr Switch kSwitches[] = {
    {IDC_GENERAL_WORD_WRAP, RTCP_WORDWRAP, &PropPageData::WordWrap},
    {IDC_GENERAL_POPUP_MENU, RTCP_POPMENU, &PropPageData::PopMenu},
    {IDC_GENERAL_DISPLAY_ONLY, RTCP_DISPLAYONLY, &PropPageData::DisplayOnly},
    {IDC_GENERAL_PICTURE_FRAME, RTCP_PICTUREFRAME, &PropPageData::PictureFrame},
    {IDC_GENERAL_HEADER_FOOTER, RTCP_HEADERFOOTER, &PropPageData::HeaderFooter},
    {IDC_GENERAL_FIELD_NAMES, RTCP_INPUTFIELDNAMESVISIBLE, &PropPageData::FieldNamesVisible},
    {IDC_GENERAL_TABS, RTCP_TABSVISIBLE, &PropPageData::TabsVisible},
    {IDC_GENERAL_SPACES, RTCP_SPACESVISIBLE, &PropPageData::SpacesVisible},
    {IDC_GENERAL_RETURNS, RTCP_RETURNSVISIBLE, &PropPageData::ReturnsVisible},
    {IDC_GENERAL_RULER, RTCP_RULERBAR, &PropPageData::RulerBar},
    {IDC_GENERAL_TAB_BAR, RTCP_TABBAR, &PropPageData::TabBar},
    {IDC_GENERAL_TOOL_BAR, RTCP_TOOLBAR, &PropPageData::ToolBar},
};

// The bars come after all other settings, and so find the text as it will stay.
constexpr std::size_t kBarSwitches = 3;

LRESULT Setting(const PropPageData& data, UINT property) {
    return Send(data.Control, RTCM_GETPROPERTY, property);
}

// Some setters do more than store their value, so only a change is passed on.
void ChangeSetting(const PropPageData& data, UINT property, LRESULT value) {
    if (Setting(data, property) != value) Send(data.Control, RTCM_SETPROPERTY, property, value);
}

void LoadSettings(const ControlRecord& control, PropPageData& data) {
    for (const Switch& each : kSwitches) data.*each.Value = Setting(data, each.Property);
    data.FieldsVisible = Setting(data, RTCP_INPUTFIELDSVISIBLE);
    data.Unit = Setting(data, RTCP_UNIT);
    data.FieldBackColor = Setting(data, RTCP_INPUTFIELDBACKCOLOR);
    data.BackColor = Setting(data, RTCP_BACKCOLOR);
    // At design time the painter's values count.
    CallPainter(control, &PainterFunctions::QGS_RTE_GeneralInit, &data.WordWrap, &data.PopMenu,
                &data.HeaderFooter, &data.FieldNamesVisible, &data.FieldsVisible, &data.TabsVisible,
                &data.PictureFrame, &data.SpacesVisible, &data.ReturnsVisible, &data.RulerBar, &data.TabBar,
                &data.ToolBar, &data.DisplayOnly, &data.Unit, &data.FieldBackColor, &data.BackColor);
}

void StoreSettings(const ControlRecord& control, const PropPageData& data) {
    if (!data.RunMode)
        return CallPainter(control, &PainterFunctions::QGS_RTE_GeneralUpdate, data.WordWrap, data.PopMenu,
                           data.HeaderFooter, data.FieldNamesVisible, data.FieldsVisible, data.TabsVisible,
                           data.PictureFrame, data.SpacesVisible, data.ReturnsVisible, data.RulerBar,
                           data.TabBar, data.ToolBar, data.DisplayOnly, data.Unit, data.FieldBackColor,
                           data.BackColor);
    const std::span switches(kSwitches);
    for (const Switch& each : switches.first(switches.size() - kBarSwitches))
        ChangeSetting(data, each.Property, data.*each.Value);
    ChangeSetting(data, RTCP_UNIT, data.Unit);
    ChangeSetting(data, RTCP_BACKCOLOR, data.BackColor);
    ChangeSetting(data, RTCP_INPUTFIELDBACKCOLOR, data.FieldBackColor);
    // The page has no box for this one, but a new field colour has just switched it on.
    ChangeSetting(data, RTCP_INPUTFIELDSVISIBLE, data.FieldsVisible);
    for (const Switch& each : switches.last(kBarSwitches))
        ChangeSetting(data, each.Property, data.*each.Value);
}

void FillPage(const PropertyPage& page) {
    const PropPageData& data = page.Data;
    for (const Switch& each : kSwitches) page.Check(each.CheckBox, data.*each.Value);
    page.Enable(IDC_GENERAL_HEADER_FOOTER, !data.RunMode);
    page.Check(data.Unit == kUnitsInch ? IDC_GENERAL_INCHES : IDC_GENERAL_CENTIMETRES, true);
    VmFillColorCombo(data.Help, page.Item(IDC_GENERAL_FIELD_COLOR), data.FieldBackColor, 0);
    VmFillColorCombo(data.Help, page.Item(IDC_GENERAL_BACK_COLOR), data.BackColor, 0);
}

bool RTC_GeneralReadBack(const PropertyPage& page) {
    PropPageData& data = page.Data;
    for (const Switch& each : kSwitches) data.*each.Value = page.IsChecked(each.CheckBox);
    // A unit that is neither of the two stays until the user picks another.
    const bool inches = page.IsChecked(IDC_GENERAL_INCHES);
    if (inches != (data.Unit == kUnitsInch)) data.Unit = inches ? kUnitsInch : kUnitsMetric;
    data.FieldBackColor = ComboSelectedData(page.Item(IDC_GENERAL_FIELD_COLOR)).value_or(data.FieldBackColor);
    data.BackColor = ComboSelectedData(page.Item(IDC_GENERAL_BACK_COLOR)).value_or(data.BackColor);
    MarkDesignChanged(page.Control);
    return true;
}

// The Gridsheet answers a quoted name, or a question mark when it has none.
std::string GridsheetPointer(HWND gridsheet) {
    const std::string_view answer = OrEmpty(GsDescribe(gridsheet, kPointerProperty));
    return answer.size() < 2 || answer.starts_with('?') ? ""
                                                        : std::string(answer.substr(1, answer.size() - 2));
}

// A hosted control stands for its Gridsheet even before its fields are bound.
HWND HostingGridsheet(const PropPageData& data) {
    return data.Gridsheet ? data.Gridsheet : data.Control;
}

std::string PointerName(const ControlRecord& control, const PropPageData& data) {
    const std::string name = !data.RunMode ? OrEmpty(CallPainter(control, &PainterFunctions::QGS_RTE_PtrGet))
                             : data.Hosted ? GridsheetPointer(HostingGridsheet(data))
                                           : control.pointerName;
    return name.empty() ? kDefaultPointer : name;
}

// An assignment has no way to escape these, and a quote would end the name and start another assignment.
bool CanBeQuoted(std::string_view name) {
    return std::ranges::none_of(name, [](unsigned char c) { return c == '"' || c < ' ' || c == 0x7F; });
}

void StorePointer(const ControlRecord& control, const PropPageData& data, const std::string& name) {
    if (!data.RunMode) return CallPainter(control, &PainterFunctions::QGS_RTE_PtrUpdate, name.c_str());
    Send(data.Control, RTCM_SETPOINTERNAME, 0, name.c_str());
    if (data.Hosted && CanBeQuoted(name))
        GsModify(HostingGridsheet(data), (kPointerProperty + ("=\"" + name + '"')).c_str());
}

constexpr PageBehaviour kGeneralPage{kHelpId, &PropPageData::GeneralUpdate, FillPage, RTC_GeneralReadBack};

} // namespace

bool RTC_GeneralSheet(ControlRecord& control) {
    ControlSheet sheet(control);
    sheet.Data.GeneralUpdate = RTC_GeneralUpdate;
    sheet.Data.PrintSpecUpdate = RTC_PrintSpecUpdate;
    LoadSettings(control, sheet.Data);
    LoadPrintSettings(control, sheet.Data);
    sheet.AddPage(IDD_PAGE_GENERAL, RTC_DlgGeneralProc);
    sheet.AddPointerPage(PointerName(control, sheet.Data));
    sheet.AddPage(IDD_PAGE_PRINT, RTC_DlgPrintSpecProc);
    return sheet.Run(IDS_SHEET_GENERAL);
}

INT_PTR CALLBACK RTC_DlgGeneralProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunPage(kGeneralPage, page, message, wParam, lParam);
}

void WINAPI RTC_GeneralUpdate(PropPageData* data) {
    ApplyToControl(*data, [&](const ControlRecord& control) { StoreSettings(control, *data); });
}

void WINAPI RTC_PropPtrUpdate(PointerPageData* page) {
    ApplyToControl(*page->Sheet, [&](const ControlRecord& control) {
        StorePointer(control, *page->Sheet, std::string(StrFromBuffer(page->Name)));
    });
}

} // namespace qvrtc
