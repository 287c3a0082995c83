#include "control/operations/properties.h"

#include "control/engine_access.h"
#include "control/operations/pointer.h"
#include "control/operations/tool_bars.h"
#include "qvrtc/control_messages.h"
#include "qvrtc/tool_ruler.h"
#include "qvrtc/tool_tab_bar.h"

#include <algorithm>
#include <limits>

namespace qvrtc {
namespace {

template <UINT Message>
LONG AskEngine(const ControlRecord& control) {
    return SendEngine(control, Message);
}

template <UINT Getter, UINT Setter>
constexpr NumberProperty EngineOption(ScriptField field) {
    return {VmType::Boolean, field, AskEngine<Getter>, [](ControlRecord& control, LONG value) {
                SendEngine(control, Setter, value != 0);
                return true;
            }};
}

// A flag of the record, and what has to follow a change of it.
template <bool ControlRecord::*Flag, void (*Apply)(const ControlRecord&)>
constexpr NumberProperty RecordFlag(ScriptField field) {
    return {VmType::Boolean, field, [](const ControlRecord& control) -> LONG { return control.*Flag; },
            [](ControlRecord& control, LONG value) {
                control.*Flag = value != 0;
                Apply(control);
                return true;
            }};
}

template <HWND ControlRecord::*Window, void (*Show)(ControlRecord&, bool)>
constexpr NumberProperty Bar(ScriptField field) {
    return {VmType::Boolean, field,
            [](const ControlRecord& control) -> LONG { return control.*Window != nullptr; },
            [](ControlRecord& control, LONG value) {
                Show(control, value != 0);
                return true;
            }};
}

// The engine learns of a margin when the document is next printed or previewed.
template <LONG PageMargins::*Side>
constexpr NumberProperty Margin(ScriptField field) {
    return {VmType::Long, field, [](const ControlRecord& control) { return control.printSpec.Margins.*Side; },
            [](ControlRecord& control, LONG value) {
                control.printSpec.Margins.*Side = value;
                return true;
            }};
}

void ApplyNothing(const ControlRecord&) {}

void ApplyDisplayOnly(const ControlRecord& control) {
    SendEngine(control, SBM_SETDISPLAYONLY, control.displayOnly);
}

void ApplyScrollBars(const ControlRecord& control) {
    SetWindowStyle(control.hwndEngine, EngineStyle(control));
}

bool SetBackColor(ControlRecord& control, LONG color) {
    control.backColor = color;
    control.backBrush = Brush(CreateSolidBrush(color));
    RepaintNow(control.hwndEngine);
    if (SendEngine(control, SBM_HASACTIVEPANE)) {
        const PaneWindows panes = Panes(control);
        RepaintNow(panes.Header);
        RepaintNow(panes.Footer);
    }
    return true;
}

bool RTC_SetFieldBackColor(ControlRecord& control, LONG color) {
    SendEngine(control, SBM_SETFIELDBKCOLOR, 0, color);
    SendEngine(control, SBM_SETFIELDSVISIBLE, TRUE);
    return true;
}

bool RTC_SetUndoDepth(ControlRecord& control, LONG depth) {
    SendEngine(control, SBM_SETUNDODEPTH, std::max<LONG>(depth, 0));
    return true;
}

bool SetUnit(ControlRecord& control, LONG unit) {
    if (unit < 1 || unit > std::numeric_limits<SHORT>::max()) return false;
    SendEngine(control, SBM_SETUNITS, unit);
    Send(control.hwndTabBar, TABM_SETUNIT, unit);
    Send(control.hwndRuler, RLM_SETUNIT, unit);
    if (control.hosted && control.IsAlive()) GsSetUnit(control.hwndControl, unit);
    return true;
}

} // namespace

constexpr NumberProperty RTC_PropBackColor{
    VmType::Long, ScriptField::BackColor,
    [](const ControlRecord& control) -> LONG { return control.backColor; }, SetBackColor};
constexpr NumberProperty RTC_PropFieldBackColor{VmType::Long, ScriptField::InputFieldBackColor,
                                                AskEngine<SBM_GETFIELDBKCOLOR>, RTC_SetFieldBackColor};
constexpr NumberProperty RTC_PropUndoDepth{VmType::Int, ScriptField::UndoDepth, AskEngine<SBM_GETUNDODEPTH>,
                                           RTC_SetUndoDepth};
constexpr NumberProperty RTC_PropUnit{VmType::Int, ScriptField::None, AskEngine<SBM_GETUNITS>, SetUnit};

// The panes are made with the window or not at all.
constexpr NumberProperty RTC_PropHeaderFooter{
    VmType::Boolean, ScriptField::HeaderFooter,
    [](const ControlRecord& control) -> LONG { return Panes(control).Header != nullptr; },
    [](ControlRecord&, LONG) { return true; }};

constexpr NumberProperty RTC_PropFieldsVisible =
    EngineOption<SBM_GETFIELDSVISIBLE, SBM_SETFIELDSVISIBLE>(ScriptField::InputFieldsVisible);
constexpr NumberProperty RTC_PropFieldNamesVisible =
    EngineOption<SBM_GETFIELDNAMESVISIBLE, SBM_SETFIELDNAMESVISIBLE>(ScriptField::InputFieldNamesVisible);
constexpr NumberProperty RTC_PropPictureFrame =
    EngineOption<SBM_GETPICTUREFRAMES, SBM_SETPICTUREFRAMES>(ScriptField::PictureFrame);
constexpr NumberProperty RTC_PropReturnsVisible =
    EngineOption<SBM_GETRETURNSVISIBLE, SBM_SETRETURNSVISIBLE>(ScriptField::ReturnsVisible);
constexpr NumberProperty RTC_PropSpacesVisible =
    EngineOption<SBM_GETSPACESVISIBLE, SBM_SETSPACESVISIBLE>(ScriptField::SpacesVisible);
constexpr NumberProperty RTC_PropTabsVisible =
    EngineOption<SBM_GETTABSVISIBLE, SBM_SETTABSVISIBLE>(ScriptField::TabsVisible);
constexpr NumberProperty RTC_PropModified = EngineOption<SBM_GETMODIFY, SBM_SETMODIFY>(ScriptField::Modified);
constexpr NumberProperty RTC_PropWordWrap =
    EngineOption<SBM_GETWORDWRAP, SBM_SETWORDWRAP>(ScriptField::WordWrap);

constexpr NumberProperty RTC_PropDisplayOnly =
    RecordFlag<&ControlRecord::displayOnly, ApplyDisplayOnly>(ScriptField::DisplayOnly);
constexpr NumberProperty RTC_PropHScrollBar =
    RecordFlag<&ControlRecord::hScrollBar, ApplyScrollBars>(ScriptField::HScrollBar);
constexpr NumberProperty RTC_PropVScrollBar =
    RecordFlag<&ControlRecord::vScrollBar, ApplyScrollBars>(ScriptField::VScrollBar);
constexpr NumberProperty RTC_PropPopMenu =
    RecordFlag<&ControlRecord::popMenu, ApplyNothing>(ScriptField::PopMenu);

constexpr NumberProperty RTC_PropRulerBar = Bar<&ControlRecord::hwndRuler, ShowRuler>(ScriptField::RulerBar);
constexpr NumberProperty RTC_PropTabBar = Bar<&ControlRecord::hwndTabBar, ShowTabBar>(ScriptField::TabBar);
constexpr NumberProperty RTC_PropToolBar =
    Bar<&ControlRecord::hwndIconBar, ShowIconBar>(ScriptField::ToolBar);

constexpr NumberProperty RTC_PropMarginLeft = Margin<&PageMargins::Left>(ScriptField::MarginLeft);
constexpr NumberProperty RTC_PropMarginRight = Margin<&PageMargins::Right>(ScriptField::MarginRight);
constexpr NumberProperty RTC_PropMarginTop = Margin<&PageMargins::Top>(ScriptField::MarginTop);
constexpr NumberProperty RTC_PropMarginBottom = Margin<&PageMargins::Bottom>(ScriptField::MarginBottom);

constexpr TextProperty RTC_PropDocumentName{
    ScriptField::DocumentName,
    [](const ControlRecord& control) { return OrEmpty(control.printSpec.DocumentName); },
    [](ControlRecord& control, const char* name) {
        return ReplacePoolText(control, control.printSpec.DocumentName, name);
    }};

constexpr TextProperty RTC_PropPointer{
    ScriptField::Pointer, [](const ControlRecord& control) { return control.pointerName.c_str(); },
    [](ControlRecord& control, const char* name) {
        RTC_SetPointer(control, name);
        return true;
    }};

const NumberProperty* PropertyOfId(WPARAM id) {
    switch (id) {
    case RTCP_WORDWRAP: return &RTC_PropWordWrap;
    case RTCP_RETURNSVISIBLE: return &RTC_PropReturnsVisible;
    case RTCP_SPACESVISIBLE: return &RTC_PropSpacesVisible;
    case RTCP_TABSVISIBLE: return &RTC_PropTabsVisible;
    case RTCP_HEADERFOOTER: return &RTC_PropHeaderFooter;
    case RTCP_INPUTFIELDSVISIBLE: return &RTC_PropFieldsVisible;
    case RTCP_PICTUREFRAME: return &RTC_PropPictureFrame;
    case RTCP_INPUTFIELDNAMESVISIBLE: return &RTC_PropFieldNamesVisible;
    case RTCP_POPMENU: return &RTC_PropPopMenu;
    case RTCP_UNIT: return &RTC_PropUnit;
    case RTCP_BACKCOLOR: return &RTC_PropBackColor;
    case RTCP_INPUTFIELDBACKCOLOR: return &RTC_PropFieldBackColor;
    case RTCP_TABBAR: return &RTC_PropTabBar;
    case RTCP_RULERBAR: return &RTC_PropRulerBar;
    case RTCP_TOOLBAR: return &RTC_PropToolBar;
    case RTCP_DISPLAYONLY: return &RTC_PropDisplayOnly;
    default: return nullptr;
    }
}

COLORREF RTC_HostColorToRGB(DWORD hostColor) {
    if (hostColor & kHostColorWindow) return GetSysColor(COLOR_WINDOW);
    if (hostColor & kHostColorWindowText) return GetSysColor(COLOR_WINDOWTEXT);
    if (hostColor & kHostColorWorkspace) return GetSysColor(COLOR_APPWORKSPACE);
    if (hostColor & kHostColorButtonFace) return GetSysColor(COLOR_BTNFACE);
    if (hostColor & kHostColorSystem) return GetSysColor(hostColor & 0x0F);
    return hostColor & RGB(255, 255, 255);
}

DWORD EngineStyle(const ControlRecord& control) {
    return WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | SBS_NOTIFYINPUT | SBS_UNDO |
           (control.hScrollBar ? WS_HSCROLL : 0) | (control.vScrollBar ? WS_VSCROLL : 0) |
           (control.headerFooter ? SBS_HEADFOOT : 0);
}

} // namespace qvrtc
