#include "control/operations/tool_bars.h"

#include "control/engine_access.h"
#include "qvrtc/control_messages.h"
#include "qvrtc/engine_notifications.h"
#include "qvrtc/para_format.h"
#include "qvrtc/tool_icon_bar.h"
#include "qvrtc/tool_ruler.h"
#include "qvrtc/tool_tab_bar.h"

namespace qvrtc {
namespace {

constexpr int kIconBarHeight = 32;
constexpr int kRulerHeight = 16;
constexpr int kTabBarHeight = 16;

// Tells whether it created the window.
bool ShowBar(ControlRecord& control, HWND& bar, bool shown, const char* windowClass, int id, DWORD style) {
    if (shown == (bar != nullptr) || !control.IsAlive()) return false;
    if (shown)
        bar = CreateWindowExA(0, windowClass, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                              control.hwndControl, ChildId(id), control.hostInstance, nullptr);
    else
        DestroyWindow(std::exchange(bar, nullptr));
    RTC_LayoutChildren(control);
    return bar != nullptr;
}

// A new bar starts unscrolled, whereas the text may not.
LRESULT ScrolledOutOfView(const ControlRecord& control) {
    return Send(EditingWindow(control), SBM_GETHOFFSET);
}

void RefreshIconBar(const ControlRecord& control, WORD notification) {
    const HWND bar = control.hwndIconBar;
    if (!bar) return;
    switch (notification) {
    case SBN_ALIGNCHANGE: Send(bar, IBM_SETALIGNMENT, SendEngine<BYTE>(control, SBM_GETALIGNMENT)); break;
    case SBN_SPACINGCHANGE: Send(bar, IBM_SETSPACING, SendEngine<BYTE>(control, SBM_GETSPACING)); break;
    case SBN_CHARSTYLECHANGE:
        Send(bar, IBM_SETSTYLE, SendEngine<BYTE>(control, SBM_GETCHARSTYLE));
        Send(bar, IBM_SETCOLOR, 0, SendEngine(control, SBM_GETCOLORENTRY, kCaretEntry));
        break;
    case SBN_FONTFACECHANGE: {
        const FontVariant variant = CaretFontVariant(control);
        if (const auto format = CaretFormat(control, variant))
            Send(bar, IBM_SETFORMAT, variant == FontVariant::Printer, &*format);
        break;
    }
    case SBN_FONTSIZECHANGE:
        if (const auto format = CaretFormat(control, FontVariant::Printer))
            Send(bar, IBM_SETSIZETEXT, format->Size);
        break;
    }
}

void ResetIconBar(const ControlRecord& control) {
    for (const WORD change : {SBN_ALIGNCHANGE, SBN_SPACINGCHANGE, SBN_CHARSTYLECHANGE, SBN_FONTFACECHANGE})
        RefreshIconBar(control, change);
    Send(control.hwndIconBar, IBM_SETSHOWMARKS, SendEngine(control, SBM_GETRETURNSVISIBLE));
}

void ResetTabBar(const ControlRecord& control) {
    if (!control.hwndTabBar) return;
    const GlobalBlock format = CaretParagraphFormat(control);
    if (const GlobalView<const TabList> list(format); list)
        Send(control.hwndTabBar, TABM_SETLIST, TRUE, list.data());
}

} // namespace

void ShowIconBar(ControlRecord& control, bool shown) {
    if (ShowBar(control, control.hwndIconBar, shown, kIconBarClass, kControlIconBarId, WS_CLIPSIBLINGS))
        ResetIconBar(control);
}

void ShowRuler(ControlRecord& control, bool shown) {
    const DWORD scale = SendEngine(control, SBM_GETUNITS) == kUnitsInch ? RLS_INCHES : RLS_CENTIMETRES;
    if (ShowBar(control, control.hwndRuler, shown, kRulerClass, kControlRulerId, RLS_HORIZONTAL | scale))
        Send(control.hwndRuler, RLM_SETOFFSET, TRUE, ScrolledOutOfView(control));
}

void ShowTabBar(ControlRecord& control, bool shown) {
    if (!ShowBar(control, control.hwndTabBar, shown, kTabBarClass, kControlTabBarId, 0)) return;
    Send(control.hwndTabBar, TABM_SETUNIT, SendEngine(control, SBM_GETUNITS));
    if (const LRESULT offset = ScrolledOutOfView(control)) Send(control.hwndTabBar, TABM_SCROLL, -offset);
    ResetTabBar(control);
}

void RTC_LayoutChildren(const ControlRecord& control) {
    const RECT client = ClientRect(control.hwndControl);
    int top = 0;
    for (const auto& [bar, height] :
         {std::pair(control.hwndIconBar, kIconBarHeight), std::pair(control.hwndRuler, kRulerHeight),
          std::pair(control.hwndTabBar, kTabBarHeight)}) {
        if (!bar) continue;
        MoveWindow(bar, 0, top, client.right, height, TRUE);
        top += height;
    }
    MoveWindow(control.hwndEngine, 0, top, client.right, client.bottom - top + 1, TRUE);
    ShowWindow(control.hwndEngine, SW_SHOW);
}

void RefreshToolBars(const ControlRecord& control, WORD notification) {
    if (notification == SBN_HSCROLL) {
        const int distance = SendEngine<SHORT>(control, SBM_GETHSCROLLNOTIFYEXTRA);
        Send(control.hwndTabBar, TABM_SCROLL, distance);
        Send(control.hwndRuler, RLM_SCROLL, distance);
    } else if (notification == SBN_PARAFORMAT && control.hwndTabBar) {
        if (const LRESULT list = SendEngine(control, SBM_GETNOTIFYHANDLE))
            Send(control.hwndTabBar, TABM_SETLIST, TRUE, list);
    } else {
        RefreshIconBar(control, notification);
    }
}

void ResetToolBars(const ControlRecord& control) {
    ResetIconBar(control);
    ResetTabBar(control);
}

} // namespace qvrtc
