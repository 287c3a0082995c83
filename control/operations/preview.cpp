/*
 * Opens and closes the engine's print preview and saves around it what the control showed.
 * control.preview holds the margins and bars from before and exists from OpenPreview to
 * RestoreView. As the engine can leave the preview by itself, its own state and this record may
 * disagree, and RTC_Preview clears up such a remainder before it does what was asked.
 */
#include "control/operations/preview.h"

#include "control/engine_access.h"
#include "control/host_events.h"
#include "control/operations/binding.h"
#include "control/operations/formatting.h"
#include "control/operations/tool_bars.h"

namespace qvrtc {
namespace {

PageMargins PrintMargins(const ControlRecord& control) {
    if (!control.hosted) return control.printSpec.Margins;
    PrintSpec spec{};
    GsGetPrintSpec(control.hwndControl, &spec);
    return spec.Margins;
}

void KeepPrintMargins(ControlRecord& control) {
    if (!control.IsAlive()) return;
    PageMargins margins = RTC_GetMargins(control);

    // Two of the engine's margins are what its text leaves of the paper, and without a printer there is none.
    if (!SendEngine(control, SBM_GETPAGESIZE)) {
        const PageMargins kept = PrintMargins(control);
        margins.Right = kept.Right;
        margins.Bottom = kept.Bottom;
    }
    if (control.hosted)
        GsSetPrintSpec(control.hwndControl, &margins);
    else
        control.printSpec.Margins = margins;
}

void ShowBars(ControlRecord& control, const PreviewState& bars) {
    ShowTabBar(control, bars.TabBar);
    ShowIconBar(control, bars.ToolBar);
    ShowRuler(control, bars.RulerBar);
}

void RestoreView(ControlRecord& control) {
    // The record is emptied first, so that FitTextToWindow below fits the text instead of noting
    // the request in it.
    const std::optional<PreviewState> saved = std::exchange(control.preview, std::nullopt);
    if (!saved) return;
    RTC_SetMargins(control, saved->Margins);
    if (saved->Resized) FitTextToWindow(control);
    ShowBars(control, *saved);
}

bool OpenPreview(ControlRecord& control) {
    if (!CommitFieldEdit(control)) return false;
    const bool panesShown = IsWindowVisible(Panes(control).Header);
    // Has to be taken before the margins and bars are changed below.
    control.preview = {RTC_GetMargins(control), control.hwndTabBar != nullptr, control.hwndIconBar != nullptr,
                       control.hwndRuler != nullptr};
    RTC_SetMargins(control, PrintMargins(control));
    ShowBars(control, {});
    Paginate(control);
    SendEngine(control, SBM_LAYOUTPANES, TRUE);
    SendEngine(control, SBM_TOGGLEPREVIEW);
    // Only now may Watched be set: earlier, while the engine is not yet in the preview,
    // WasPreviewClosedByEngine would take that for a close.
    if (RTC_IsPreview(control) && control.preview) return control.preview->Watched = true;

    SendEngine(control, SBM_LAYOUTPANES, panesShown);
    RestoreView(control);
    return false;
}

void ClosePreview(ControlRecord& control) {
    if (control.preview) control.preview->Watched = false;
    if (RTC_IsPreview(control)) SendEngine(control, SBM_TOGGLEPREVIEW);
    // The engine still has the preview's margins here; RestoreView puts the old ones over them.
    KeepPrintMargins(control);
    RestoreView(control);
}

} // namespace

bool RTC_IsPreview(const ControlRecord& control) {
    return SendEngine<bool>(control, SBM_ISPREVIEW);
}

bool RTC_Preview(ControlRecord& control, bool open) {
    if (WasPreviewClosedByEngine(control) || (!open && RTC_IsPreview(control))) ClosePreview(control);
    if (open && !RTC_IsPreview(control) && !OpenPreview(control)) return false;

    if (control.hosted && control.IsAlive()) {
        // The host is told even if the preview already was as asked.
        GsPreviewChanged(control.hwndControl, open);
        if (open)
            RaiseGridsheetEvent(control, RTCN_GS_PRINTSTART,
                                {PagesOfAllRows(control, CaretPagePosition(control).Count)});
    }
    return true;
}

void RTC_ShowHeadFoot(ControlRecord& control, bool shown) {
    if (shown && (control.preview || RTC_IsPreview(control))) RTC_Preview(control, false);
    SendEngine(control, SBM_LAYOUTPANES, shown);
    // Hiding the panes does not close a preview, and while one is there the width of the panes is
    // left alone.
    if (control.preview) return;
    const PaneWindows panes = Panes(control);
    Send(panes.Header, SBM_SETTEXTWIDTH, 0);
    Send(panes.Footer, SBM_SETTEXTWIDTH, 0);
}

bool WasPreviewClosedByEngine(const ControlRecord& control) {
    return control.preview && control.preview->Watched && !RTC_IsPreview(control);
}

} // namespace qvrtc
