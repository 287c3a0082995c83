#include "control/operations/editing.h"

#include "control/engine_access.h"
#include "control/operations/selection.h"
#include "support/clipboard.h"
#include "support/dbcs.h"

namespace qvrtc {
namespace {

LONG SendForSelection(const ControlRecord& control, UINT message) {
    const LONG length = RTC_GetSelLength(control);
    if (length > 0) SendEngine(control, message);
    return length;
}

} // namespace

LONG RTC_Clear(const ControlRecord& control) {
    return SendForSelection(control, WM_CLEAR);
}

LONG RTC_Copy(const ControlRecord& control) {
    return SendForSelection(control, WM_COPY);
}

LONG RTC_Cut(const ControlRecord& control) {
    return SendForSelection(control, WM_CUT);
}

LONG RTC_Paste(const ControlRecord& control) {
    SendEngine(control, WM_PASTE);
    const OpenedClipboard clipboard(control.hwndControl);
    if (!clipboard) return kRefused;
    const GlobalView<const char> text(GetClipboardData(CF_TEXT));
    return text ? std::ssize(StrFromBuffer(text)) : kRefused;
}

LONG RTC_ReplaceSel(const ControlRecord& control, const char* text) {
    return text && SendEngine(control, SBM_REPLACESEL, 0, text) ? lstrlenA(text) : kRefused;
}

bool RTC_CanUndo(const ControlRecord& control) {
    return SendEngine<bool>(control, SBM_CANUNDO);
}

LONG RTC_Undo(const ControlRecord& control) {
    return SendEngine(control, SBM_UNDO);
}

LONG RTC_GetUndoType(const ControlRecord& control) {
    return SendEngine(control, SBM_GETUNDOTYPE);
}

} // namespace qvrtc
