// What a hosting Gridsheet sends its control.
#include "control/operations/binding.h"
#include "control/operations/fields.h"
#include "control/operations/printing.h"
#include "control/operations/scrolling.h"
#include "control/window/message_table.h"
#include "qvrtc/gridsheet.h"

namespace qvrtc {
namespace {

LRESULT PassOn(ControlRecord& control, const ControlMessage& message) {
    return CallWindowProcA(GsWndProc, control.hwndControl, message.Id, message.wParam, message.lParam);
}

template <void (*Operation)(ControlRecord&)>
LRESULT PassOnThen(ControlRecord& control, const ControlMessage& message) {
    const LRESULT answer = PassOn(control, message);
    Operation(control);
    return answer;
}

LRESULT Unsupported(ControlRecord&, const ControlMessage&) {
    return kRefused;
}

// The answer tells the Gridsheet only that there was a DC: unless it was a given one, it is gone.
LRESULT OnPrint(ControlRecord& control, const ControlMessage& message) {
    const auto dc = FromParam<HDC>(PassOn(control, message));
    PrintSpec spec{};
    GsGetPrintSpec(control.hwndControl, &spec);
    {
        const OwnedDC owner(spec.GivenContext ? nullptr : dc);
        RTC_PrintDocument(control, dc, spec,
                          message.wParam || message.lParam ? PrintProgress::Quiet : PrintProgress::Dialog);
    }
    if (control.IsAlive()) GsAfterPrintDC(control.hwndControl);
    return ToParam(dc);
}

void RepaintPreview(const ControlRecord& control) {
    if (!control.hwndEngine) return;
    if (const HWND preview = FindWindowExA(control.hwndEngine, nullptr, kPreviewClass, nullptr))
        RepaintNow(FindWindowExA(preview, nullptr, kPreviewMonitorClass, nullptr));
}

LRESULT OnRetrieve(ControlRecord& control, const ControlMessage& message) {
    const LRESULT rows = PassOn(control, message);
    ++control.rowOrder;
    if (rows <= 0 || !control.IsAlive()) return rows;
    control.syncPending = GsItemFocusChanged(control.hwndControl);
    RTC_ShareData(control, control.hwndControl, Binding::Fill);
    RepaintPreview(control);
    return rows;
}

// An open edit has to reach its row before the rows change places.
void OnReorder(ControlRecord& control, const ControlMessage& message) {
    CommitFieldEdit(control);
    PassOn(control, message);
    ++control.rowOrder;
    RTC_ScrollToRow(control, 1);
}

LRESULT OnSetRow(ControlRecord& control, const ControlMessage& message) {
    return OneOrRefused(RTC_GoToRow(control, message.lParam));
}

LRESULT OnInsertRow(ControlRecord& control, const ControlMessage& message) {
    return RTC_InsertRow(control, message.lParam);
}

LRESULT OnGetColumn(ControlRecord& control, const ControlMessage& message) {
    const FieldId id = FieldAtCaret(control);
    if (!id || message.wParam > 1) return 0;
    return message.wParam == 0 ? RTC_GetFieldColumn(control, id)
                               : ToParam(PoolText(control, ScriptFieldName(control, id)));
}

LRESULT OnIsCurrentRow(ControlRecord& control, const ControlMessage& message) {
    return message.lParam == control.currentRow;
}

void AcceptText(const ControlRecord& control) {
    if (FieldAtCaret(control)) SendEngine(control, WM_KEYDOWN, VK_RETURN);
}

HWND OwnWindow(const ControlRecord& control) {
    return control.hwndControl;
}

constexpr ControlMessageEntry kMessages[] = {
    {GSM_PRINT, OnPrint},
    {GSM_RETRIEVE, OnRetrieve},
    {GSM_SETROW, OnSetRow},
    {GSM_SORT, Run<OnReorder>},
    {GSM_FILTER, Run<OnReorder>},
    {GSM_INSERTROW, OnInsertRow},
    {GSM_GETROW, Run<CurrentRow>},
    {GSM_GETCLICKEDROW, Run<CurrentRow>},
    {GSM_GETSELECTEDROW, Run<CurrentRow>},
    {GSM_GETCOLUMN, OnGetColumn},
    {GSM_GETCLICKEDCOLUMN, OnGetColumn},
    {GSM_SCROLLTOROW, OnScrollToRow},
    {GSM_SCROLLNEXTROW, Run<RTC_ScrollNextRow>},
    {GSM_SCROLLPRIORROW, Run<RTC_ScrollPriorRow>},
    {GSM_SCROLLNEXTPAGE, Run<RTC_ScrollNextPage>},
    {GSM_SCROLLPRIORPAGE, Run<RTC_ScrollPriorPage>},
    {GSM_GETROWCOUNT, PassOn},
    {GSM_RESET, PassOnThen<RTC_ClearFields>},
    {GSM_COLUMNSCHANGED, PassOnThen<RTC_SyncGridsheetFields>},
    {GSM_ISCURRENTROW, OnIsCurrentRow},
    {GSM_ACCEPTTEXT, Run<AcceptText>},
    {GSM_GETWINDOW, Run<OwnWindow>},
    {GSM_TESTCOLUMNS, Run<RTC_AnyColumnPasses>},

    // The meaning of the rest is the Gridsheet's own business.
    {0x518, PassOn},
    {0x519, PassOn},
    {0x51D, PassOn},
    {0x51F, PassOn},
    {0x529, PassOn},
    {0x52A, PassOn},
    {0x52B, PassOn},
    {0x530, PassOn},
    {0x53B, PassOn},
    {0x53C, PassOn},
    {0x53D, PassOn},
    {0x53F, Unsupported},
    {0x540, Unsupported},
    {0x541, Unsupported},
};

} // namespace

std::span<const ControlMessageEntry> GridsheetMessages() {
    return kMessages;
}

} // namespace qvrtc
