#include "control/operations/scrolling.h"

#include "control/engine_access.h"
#include "control/operations/binding.h"

#include <cstdlib>

namespace qvrtc {
namespace {

void Scroll(const ControlRecord& control, WORD code) {
    SendEngine(control, WM_VSCROLL, code);
}

// Tells whether the end of the document was reached. From the last line the engine neither moves nor reports.
bool PageDown(ControlRecord& control) {
    const LONG line = CaretPlace(control).Line;
    control.pageDownSeen = false;
    Scroll(control, SB_PAGEDOWN);
    return control.pageDownSeen || CaretPlace(control).Line == line;
}

bool ShowRow(ControlRecord& control, LONG row) {
    if (!CommitFieldEdit(control)) return false;
    ScrollToTop(control);
    control.currentRow = row;
    return RTC_FillFieldsFromRow(control, Redraw::Now);
}

LONG StepRow(ControlRecord& control, LONG step) {
    if (!control.FollowsRows()) return kRefused;
    const LONG previous = control.currentRow;
    ShowRow(control, previous + step);
    if (control.hosted && control.currentRow != previous) RaiseRowChanged(control);
    return control.currentRow;
}

LONG PagingAnswer(const ControlRecord& control) {
    return control.FollowsRows() ? control.currentRow : 1;
}

} // namespace

void RTC_ScrollLines(const ControlRecord& control, int lines) {
    for (int count = std::abs(lines); count > 0; --count)
        Scroll(control, lines > 0 ? SB_LINEDOWN : SB_LINEUP);
}

void ScrollToTop(const ControlRecord& control) {
    Scroll(control, SB_THUMBPOSITION);
}

LONG RTC_ScrollNextPage(ControlRecord& control) {
    Paginate(control);
    const RedrawSuspended suspended(control);
    if (PageDown(control)) RTC_ScrollNextRow(control);
    return PagingAnswer(control);
}

LONG RTC_ScrollPriorPage(ControlRecord& control) {
    Paginate(control);
    if (control.FollowsRows() && control.currentRow > 1 && CaretPlace(control).Line == 0) {
        RTC_ScrollPriorRow(control);
        const RedrawSuspended suspended(control);
        while (!PageDown(control)) continue;
        Scroll(control, SB_PAGEUP);
    } else {
        Scroll(control, SB_PAGEUP);
    }
    return PagingAnswer(control);
}

LONG RTC_ScrollNextRow(ControlRecord& control) {
    return StepRow(control, 1);
}

LONG RTC_ScrollPriorRow(ControlRecord& control) {
    return StepRow(control, -1);
}

bool RTC_ScrollToRow(ControlRecord& control, LONG row) {
    if (!control.FollowsRows() || row < 0 || !ShowRow(control, row)) return false;
    if (control.hosted) RaiseRowChanged(control);
    return true;
}

} // namespace qvrtc
