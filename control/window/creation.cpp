#include "control/window/creation.h"

#include "control/engine_access.h"
#include "control/operations/documents.h"
#include "control/operations/pointer.h"
#include "control/operations/printing.h"
#include "control/operations/properties.h"
#include "control/operations/scrolling.h"
#include "control/operations/tool_bars.h"
#include "control/window/design_time.h"
#include "resources/control_ids.h"
#include "support/module.h"

namespace qvrtc {
namespace {

constexpr int kDefaultTabInch = 500;
constexpr int kDefaultTabMetric = 1500;

std::int16_t SettleUnit(std::int16_t unit) {
    if (unit == kUnitsInch || unit == kUnitsMetric) return unit;
    return GetProfileIntA("intl", "iMeasure", 1) == 1 ? kUnitsInch : kUnitsMetric;
}

void TakeSettings(ControlRecord& control, const ControlCreateParams& params) {
    control.computeList = params.ComputeList;
    control.columnList = params.ColumnList;
    control.painterContext = params.Painter;
    control.hosted = params.Hosted;
    control.keepTextWidth = params.KeepTextWidth;
    control.hScrollBar = params.HScrollBar;
    control.vScrollBar = params.VScrollBar;
    control.headerFooter = params.HeaderFooter;
    if (control.painterContext) RTC_LoadPainterFunctions(control);

    // A Gridsheet and the painter keep the print settings themselves.
    if (control.hosted || control.painterContext) return;
    ReplacePoolText(control, control.printSpec.DocumentName, params.DocumentName);
    control.printSpec.Margins = {.Left = params.MarginLeft,
                                 .Right = params.MarginRight,
                                 .Top = params.MarginTop,
                                 .Bottom = params.MarginBottom};
    RTC_ResetPrintSpec(control);
}

bool CreateChildren(ControlRecord& control, const ControlCreateParams& params) {
    const HWND engine =
        CreateWindowExA(0, kEngineClass, "", EngineStyle(control), 0, 0, 0, 0, control.hwndControl,
                        ChildId(kEngineId), control.hostInstance, nullptr);
    if (!engine || !control.IsAlive()) return false;
    control.hwndEngine = engine;

    // The bars take their scale from the engine.
    SendEngine(control, SBM_SETUNITS, params.Unit);
    ShowTabBar(control, params.TabBar);
    ShowRuler(control, params.RulerBar);
    ShowIconBar(control, params.ToolBar);
    RTC_LayoutChildren(control);
    control.menu.Reset(LoadMenuA(ModuleInstance(), MAKEINTRESOURCEA(IDM_POPUP)));
    return true;
}

void ApplyViewProperties(ControlRecord& control, const ControlCreateParams& params) {
    RTC_PropWordWrap.Set(control, params.WordWrap);
    RTC_PropPictureFrame.Set(control, params.PictureFrame);
    RTC_PropTabsVisible.Set(control, params.TabsVisible);
    RTC_PropReturnsVisible.Set(control, params.ReturnsVisible);
    RTC_PropSpacesVisible.Set(control, params.SpacesVisible);
    RTC_PropFieldsVisible.Set(control, params.InputFieldsVisible);
    RTC_PropBackColor.Set(control, params.BackColor);
    RTC_PropUndoDepth.Set(control, params.UndoDepth);
    RTC_PropPopMenu.Set(control, params.PopMenu);
    RTC_PropDisplayOnly.Set(control, params.DisplayOnly);
    RTC_SetPointer(control, params.Pointer);
}

void LoadBand(ControlRecord& control, const char* rtf, Band band) {
    if (!*OrEmpty(rtf)) return;
    RTC_PasteRTF(control, rtf, band);
    ScrollToTop(control);
}

void LoadContents(ControlRecord& control, const ControlCreateParams& params) {
    if (*OrEmpty(params.DocumentFile)) {
        RTC_InsertDocument(control, params.DocumentFile, DocumentType::Rtf, InsertMode::Replace);
        // A new document starts with the engine's own idea of these two.
        RTC_PropWordWrap.Set(control, params.WordWrap);
        RTC_PropUndoDepth.Set(control, params.UndoDepth);
    }
    LoadBand(control, params.BodyText, Band::Body);
    if (!control.headerFooter) return;
    LoadBand(control, params.HeaderText, Band::Header);
    LoadBand(control, params.FooterText, Band::Footer);
}

void FinishView(ControlRecord& control, const ControlCreateParams& params) {
    SendEngine(control, SBM_SETDEFAULTTAB, params.Unit == kUnitsInch ? kDefaultTabInch : kDefaultTabMetric);
    RTC_PropFieldBackColor.Set(control, params.InputFieldBackColor);
    RTC_PropFieldNamesVisible.Set(control, params.InputFieldNamesVisible);
    SendEngine(control, SBM_SETSCROLLPOSBOX, FALSE);
    SendEngine(control, SBM_SETPIXELFONTS, TRUE);
    ResetToolBars(control);
    RTC_Refresh(control);
    RTC_PropModified.Set(control, params.Modified);
}

} // namespace

bool RTC_OnCreate(HWND window, const CREATESTRUCTA& creation) {
    auto* const params = static_cast<ControlCreateParams*>(creation.lpCreateParams);
    const ControlRef control = params ? AttachRecord(window) : nullptr;
    if (!control) return false;
    ScopeExit abandon([&] { TearDown(*control); });
    control->hostInstance = creation.hInstance;

    // The host reads these three back.
    params->Unit = SettleUnit(params->Unit);
    params->BackColor = RTC_HostColorToRGB(params->BackColor);
    params->InputFieldBackColor = RTC_HostColorToRGB(params->InputFieldBackColor);

    TakeSettings(*control, *params);
    if (!CreateChildren(*control, *params)) return false;
    ApplyViewProperties(*control, *params);
    LoadContents(*control, *params);
    FinishView(*control, *params);
    abandon.Dismiss();
    return control->IsAlive();
}

void TearDown(ControlRecord& control) {
    for (HWND* child : {&control.hwndEngine, &control.hwndTabBar, &control.hwndRuler, &control.hwndIconBar})
        if (*child) DestroyWindow(std::exchange(*child, nullptr));
    if (!control.IsAlive()) return;
    WithdrawClickRecord(control);
    control.sharedGridsheet = nullptr;
    RTC_RemoveRecordProp(control);
}

} // namespace qvrtc
