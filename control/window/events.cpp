#include "control/window/events.h"

#include "control/engine_access.h"
#include "control/host_events.h"
#include "control/operations/binding.h"
#include "control/operations/fields.h"
#include "control/operations/preview.h"
#include "control/operations/tool_bars.h"
#include "control/window/design_time.h"
#include "control/window/message_table.h"
#include "control/window/user_commands.h"
#include "qvrtc/engine_notifications.h"

#include <algorithm>

namespace qvrtc {
namespace {

std::optional<ControlError> ErrorOf(WORD notification) {
    switch (notification) {
    case SBN_LOWMEMORY: return ControlError::LowMemory;
    case SBN_LOWRESOURCES: return ControlError::LowResources;
    case SBN_READONLY: return ControlError::Refused;
    case SBN_OUTOFMEMORY: return ControlError::OutOfMemory;
    case SBN_READERROR: return ControlError::ReadError;
    case SBN_FAILED: return ControlError::Failed;
    case SBN_PRINTERSETUPFAILED: return ControlError::PrinterSetupFailed;
    case SBN_LOADFAILED: return ControlError::LoadFailed;
    case SBN_WRITEERROR: return ControlError::WriteError;
    case SBN_CREATEFAILED: return ControlError::CreateFailed;
    case SBN_SWAPCLOSEFAILED: return ControlError::SwapCloseFailed;
    case SBN_SWAPOPENFAILED: return ControlError::SwapOpenFailed;
    case SBN_SWAPWRITEFAILED: return ControlError::SwapWriteFailed;
    case SBN_SHARINGVIOLATION: return ControlError::SharingViolation;
    default: return std::nullopt;
    }
}

// The copy stays in the pool: a host may keep its address.
LRESULT SendTextEvent(ControlRecord& control, WORD code, std::string_view text) {
    return SendEventToParent(control, code, {ToParam(OrEmpty(PoolText(control, text)))});
}

// 0 outside a field that is bound to a column.
int ColumnAtCaret(const ControlRecord& control) {
    return std::max(RTC_GetFieldColumn(control, FieldAtCaret(control)), 0);
}

// Raises a Gridsheet event whose last argument is a column.
void RaiseColumnEvent(const ControlRecord& control, int event, std::initializer_list<LONG> arguments,
                      int column) {
    const int index = std::ssize(arguments);
    if (column > 0)
        GsSetCurrentColumn(control.hwndControl, index, control.columnList, column);
    else
        GsSetEventArg(control.hwndControl, index, 0);
    RaiseGridsheetEvent(control, event, arguments);
}

void RaiseMouseEvent(const ControlRecord& control, int event, int column) {
    const TextPlace caret = CaretPlace(control);
    RaiseColumnEvent(control, event, {caret.Column, caret.Line, control.currentRow}, column);
}

void FocusColumn(ControlRecord& control, int column) {
    if (std::exchange(control.currentColumn, column) != column)
        RaiseColumnEvent(control, RTCN_GS_COLUMNFOCUS, {control.currentRow}, column);
}

LRESULT OnDoubleClick(ControlRecord& control) {
    SendEngine(control, SBM_SELECTWORD);
    if (control.hosted) RaiseMouseEvent(control, RTCN_GS_DBLCLK, 0);
    return RaiseEvent(control, RTCN_DBLCLK);
}

LRESULT OnFieldDoubleClick(ControlRecord& control) {
    if (!control.hosted || control.painterContext)
        return SendTextEvent(control, RTCN_INPUTFIELDDBLCLK, RTC_GetCurrentFieldName(control));
    FocusColumn(control, ColumnAtCaret(control));
    return 0;
}

LRESULT OnFileExists(ControlRecord& control) {
    return control.hosted ? 0 : SendTextEvent(control, RTCN_FILEEXISTS, control.savedFileName);
}

// A click into an editable column only moves the focus there.
void OnHostedClick(ControlRecord& control) {
    const int column = ColumnAtCaret(control);
    const bool editable = column > 0 && GsColumnEditable(control.columnList, column);
    if (column > 0) FocusColumn(control, column);
    control.currentColumn = column;
    if (!editable) RaiseMouseEvent(control, RTCN_GS_CLICKED, column);
}

LRESULT OnLeftButtonUp(ControlRecord& control) {
    if (control.painterContext)
        ReportPainterClick(control);
    else if (control.hosted)
        OnHostedClick(control);
    else
        return RaiseEvent(control, RTCN_BUTTONUP);
    return 0;
}

LRESULT OnRightButtonDown(ControlRecord& control) {
    if (control.popMenu) return ShowPopupMenu(control);
    ReleaseCapture();
    if (control.hosted) RaiseMouseEvent(control, RTCN_GS_RBUTTONDOWN, ColumnAtCaret(control));
    return RaiseEvent(control, RTCN_RBUTTONDOWN);
}

LRESULT OnKeyDown(ControlRecord& control) {
    const auto key = SendEngine<WORD>(control, SBM_GETNOTIFYWPARAM);
    const LONG modifiers =
        (IsKeyDown(VK_SHIFT) ? kKeyEventShift : 0) | (IsKeyDown(VK_CONTROL) ? kKeyEventCtrl : 0);
    if (control.hosted) RaiseGridsheetEvent(control, RTCN_GS_KEYDOWN, {key, modifiers});
    const LRESULT reply = RaiseEvent(control, RTCN_KEYDOWN, {key, modifiers});
    if (reply == 0 && control.IsAlive()) RunShortcut(control, key);
    return reply;
}

LRESULT OnHorizontalScroll(ControlRecord& control) {
    if (control.hosted)
        RaiseGridsheetEvent(control, RTCN_GS_HSCROLL, {SendEngine(control, SBM_GETNOTIFYHPOS)});
    return RaiseEvent(control, RTCN_HSCROLL);
}

LRESULT OnVerticalScroll(ControlRecord& control) {
    if (!control.sharedGridsheet) return SendEventToParent(control, RTCN_VSCROLL);
    RaiseGridsheetEvent(control, RTCN_GS_VSCROLL);
    RTC_FillComputedFields(control);
    return 0;
}

// A print job keeps the page numbers itself; the preview shows the caret's page.
LRESULT OnPrintBand(ControlRecord& control, WORD event) {
    if (RTC_IsPreview(control)) {
        const PagePosition position = CaretPagePosition(control);
        control.pageCount = PagesOfAllRows(control, position.Count);
        control.currentPage = PagesOfEarlierRows(control, position.Count) + position.Page + 1;
        if (control.hosted && event == RTCN_PRINTHEADER) {
            RTC_FillComputedFields(control);
            return RaiseGridsheetEvent(control, RTCN_GS_PRINTPAGE, {control.currentPage});
        }
    }
    return RaiseEvent(control, event, {control.currentPage, control.pageCount, control.currentRow});
}

LRESULT ValidateField(ControlRecord& control) {
    // The Gridsheet's handler may do something that commits the edit again, and so on without end.
    if (control.validating) return 0;
    const ScopedValue validating(control.validating, true);

    const auto text = SendEngine<HGLOBAL>(control, SBM_GETNOTIFYVALUE);
    const bool accepted = !(control.sharing && control.hosted) ||
                          RTC_WriteFieldToColumn(control, FieldAtCaret(control), GlobalText(text).c_str(),
                                                 ColumnWrite::Validated);
    control.validation = {accepted ? text : nullptr, 0};

    // The record may be gone by the time that the engine reads an answer.
    return control.IsAlive() ? ToParam(&control.validation) : 0;
}

void OnHostedNotification(ControlRecord& control, WORD code) {
    if (code == SBN_FIELDCHANGE) RTC_FillFieldsFromRow(control, Redraw::Now);
    if (code == SBN_CHAR && FieldAtCaret(control)) RaiseGridsheetEvent(control, RTCN_GS_CHAR);
}

} // namespace

LRESULT OnEngineNotification(ControlRecord& control, WORD code) {
    if (const auto error = ErrorOf(code)) return RaiseEvent(control, RTCN_ERROR, {static_cast<LONG>(*error)});
    if (WasPreviewClosedByEngine(control)) PostToSelf(control, kPreviewClosedMessage);
    RefreshToolBars(control, code);
    if (control.hosted) OnHostedNotification(control, code);

    switch (code) {
    case SBN_DBLCLK: return OnDoubleClick(control);
    case SBN_FIELDDBLCLK: return OnFieldDoubleClick(control);
    case SBN_PICTUREDBLCLK: return RaiseEvent(control, RTCN_PICTUREDBLCLK);
    case SBN_LBUTTONDOWN:
    case SBN_MBUTTONDOWN: return RaiseEvent(control, RTCN_BUTTONDOWN);
    case SBN_LBUTTONUP: return OnLeftButtonUp(control);
    case SBN_MBUTTONUP: return RaiseEvent(control, RTCN_BUTTONUP);
    case SBN_RBUTTONDOWN: return OnRightButtonDown(control);
    case SBN_RBUTTONUP: FocusPainter(control); return RaiseEvent(control, RTCN_RBUTTONUP);
    case SBN_MOUSEMOVE: return RaiseEvent(control, RTCN_MOUSEMOVE);
    case SBN_KEYDOWN: return OnKeyDown(control);
    case SBN_SETFOCUS: return RaiseFocusGained(control);
    case SBN_KILLFOCUS: return RaiseFocusLost(control);
    case SBN_HSCROLL: return OnHorizontalScroll(control);
    case SBN_VSCROLL: return OnVerticalScroll(control);
    case SBN_PAGEDOWN: control.pageDownSeen = true; return 0;
    case SBN_DOCCREATED: ++control.documentsMade; return 0;
    case SBN_PRINTHEADER: return OnPrintBand(control, RTCN_PRINTHEADER);
    case SBN_PRINTFOOTER: return OnPrintBand(control, RTCN_PRINTFOOTER);
    case SBN_FILEEXISTS: return OnFileExists(control);
    case SBN_MODIFIED: return RaiseEvent(control, RTCN_MODIFIED);
    case SBN_FIELDVALIDATEQUERY: return TRUE;
    case SBN_FIELDVALIDATE: return ValidateField(control);
    case SBN_OBJECTRESIZE: RedoPainterView(control); return 0;
    default: return 0;
    }
}

LRESULT RaiseFocusGained(ControlRecord& control) {
    if (control.hosted) RaiseGridsheetEvent(control, RTCN_GS_SETFOCUS);
    return RaiseEvent(control, RTCN_SETFOCUS);
}

LRESULT RaiseFocusLost(ControlRecord& control) {
    if (control.hosted) RaiseGridsheetEvent(control, RTCN_GS_KILLFOCUS);
    return RaiseEvent(control, RTCN_KILLFOCUS);
}

} // namespace qvrtc
