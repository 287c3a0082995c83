#include "control/operations/binding.h"

#include "control/engine_access.h"
#include "control/host_events.h"
#include "control/operations/fields.h"
#include "control/operations/formatting.h"
#include "qvrtc/gridsheet.h"
#include "support/dbcs.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace qvrtc {
namespace {

constexpr int kMinimumValueBuffer = 256;

// A copy, because setting a field raises events, whose handlers may change the table.
std::vector<InputFieldEntry> Entries(const ControlRecord& control) {
    return control.fieldTable.Entries;
}

// The text is copied first: it may lie in a buffer that the Gridsheet uses again during an event.
void SetFieldText(const ControlRecord& control, FieldId id, const char* text) {
    const std::string value = OrEmpty(text);
    if (SendEngine(control, SBM_SETFIELDTEXT, id, value.c_str()) || value.size() < kFieldDataLimit) return;

    // Better the start of a value that is too long for a field than the value of the row before.
    SendEngine(control, SBM_SETFIELDTEXT, id, std::string(MbTruncate(value, kFieldDataLimit - 1)).c_str());
}

void ColorFields(const ControlRecord& control, FieldId id, COLORREF color) {
    const FieldId ids[] = {id};
    for (bool found = GoToFirstField(control, ids); found;
         found = GoToField(control, ids, FieldLocateForward | FieldLocateNoWrap))
        RTC_SetTextColor(control, color);
    MoveCaret(control, {});
}

std::string RTC_FormatItemText(HWND gridsheet, LONG row, int column) {
    const int length = GsFormatLength(gridsheet, row, column, 0, FALSE);
    if (length <= 0) return {};
    std::string text(std::max(length, kMinimumValueBuffer) + 1, '\0');
    GsFormatValue(gridsheet, row, column, text.data(), std::ssize(text), 0, FALSE);
    return text.c_str();
}

void RTC_FillFieldFromItem(const ControlRecord& control, FieldId id, int column) {
    const HWND gridsheet = control.sharedGridsheet;
    if (!gridsheet) return;
    if (!control.hosted)
        return SetFieldText(control, id, RTC_FormatItemText(gridsheet, control.currentRow, column).c_str());

    COLORREF color = 0;
    SetFieldText(control, id,
                 GsItemValue(gridsheet, RTC_GetFieldColumnHandle(control, id), column, control.currentRow - 1,
                             &color));
    if (color) ColorFields(control, id, color);
}

void FillComputedField(const ControlRecord& control, FieldId id, GsCompute* compute) {
    if (compute && control.sharedGridsheet && control.currentRow > 0)
        SetFieldText(control, id, GsGetItemText(control.sharedGridsheet, compute, control.currentRow - 1));
}

GsCompute* ComputeOf(const InputFieldEntry& entry) {
    return entry.Column == 0 && entry.Compute ? entry.Compute->Handle : nullptr;
}

// Answers the fields that had a column.
std::vector<FieldId> ClearColumnBindings(ControlRecord& control) {
    std::vector<FieldId> cleared;
    for (InputFieldEntry& entry : control.fieldTable.Entries) {
        if (std::exchange(entry.Column, 0)) cleared.push_back(entry.Id);
        entry.ColumnReference = nullptr;
    }
    return cleared;
}

// A hosted control binds only the fields that its document has.
bool BindColumns(ControlRecord& control, HWND gridsheet, Binding binding) {
    const int count = std::atoi(OrEmpty(GsDescribe(gridsheet, "gridsheet.column.count")));
    for (int column = 1; column <= count && control.IsAlive(); ++column) {
        const std::string name =
            OrEmpty(GsDescribe(gridsheet, ('#' + std::to_string(column) + ".name").c_str()));
        if (name.empty()) continue;
        const FieldId id =
            RTC_LookupInputField(control, name, control.hosted ? MissingField::Skip : MissingField::Add);
        if (!id && control.hosted) continue;
        if (!id) return false;
        RTC_SetFieldColumn(control, id, column, GsColumnByNumber(gridsheet, column));
        SendEngine(control, SBM_ADDFIELD, id, BracedFieldName(name).c_str());
        if (binding == Binding::Fill) RTC_FillFieldFromItem(control, id, column);
    }
    return true;
}

bool BindComputedFields(ControlRecord& control, HWND gridsheet, Binding binding) {
    for (GsCompute* compute = control.computeList; compute && control.IsAlive();
         compute = GsComputeNext(compute)) {
        ComputeInfo info{};
        GsComputeInfo(gridsheet, compute, &info);
        const std::string name = OrEmpty(info.Name);
        const FieldId id = RTC_LookupInputField(control, name, MissingField::Add);
        if (!id) return false;
        RTC_SetFieldCompute(control, id, {OrEmpty(info.Expression), info.Compute});
        SendEngine(control, SBM_ADDFIELD, id, BracedFieldName(name).c_str());
        if (binding == Binding::Fill) FillComputedField(control, id, compute);
    }
    return true;
}

// Takes a ColumnInfo or a ComputeInfo.
template <class Info>
bool ApplyAttributes(ControlRecord& control, const Info& info) {
    const FieldId ids[] = {RTC_LookupInputField(control, OrEmpty(info.Name), MissingField::Add)};
    if (!ids[0]) return false;
    const std::vector<FieldId> list = FieldIdList(ids);
    for (const Pane pane : {Pane::Header, Pane::Footer, Pane::Body}) {
        if (!SelectPane(control, pane)) continue;
        SendEngine(control, SBM_SETFIELDFLAGS, info.Flags, list.data());
        if (info.Flags & FieldAttrOwnWidth) SendEngine(control, SBM_SETFIELDWIDTHS, info.Width, list.data());
    }
    RTC_SetFieldColumnHandle(control, ids[0], info.Column);
    return true;
}

// Rows that have been retrieved but not yet counted are counted first when the row lies beyond the others.
LONG RowsReaching(ControlRecord& control, LONG row) {
    LONG rows = GridsheetRowCount(control);
    if (rows > 0 && row > rows && control.syncPending) {
        GsSync(control.hwndControl);
        rows = GridsheetRowCount(control);
    }
    return rows;
}

bool ClampCurrentRow(ControlRecord& control) {
    const LONG rows = RowsReaching(control, control.currentRow);
    control.currentRow = rows > 0 ? std::clamp<LONG>(control.currentRow, 1, rows) : 0;
    return rows > 0;
}

LONG PagesOfRows(LONG rows, LONG pagesPerRow) {
    return static_cast<LONG>(
        std::min<std::int64_t>(std::int64_t{rows} * pagesPerRow, std::numeric_limits<LONG>::max() / 2));
}

} // namespace

bool RTC_BindGridsheet(ControlRecord& control, HWND gridsheet) {
    control.shareData = true;
    return RTC_ShareData(control, gridsheet, Binding::Fill);
}

bool RTC_ShareData(ControlRecord& control, HWND gridsheet, Binding binding) {
    const std::vector<FieldId> formerlyBound = ClearColumnBindings(control);
    ++control.rowOrder;
    control.sharedGridsheet = gridsheet;
    control.sharing = gridsheet != nullptr;
    if (!gridsheet) {
        control.shareData = false;
        control.currentRow = 0;
        return false;
    }

    const RedrawSuspended suspended(control);
    const LONG rows = GridsheetRowCount(control);
    control.currentRow = rows >= 0 ? 1 : 0;
    if (rows >= 0 && control.hosted && binding == Binding::Fill) RaiseRowChanged(control);

    if (rows <= 0) binding = Binding::Quiet;
    if (!BindColumns(control, gridsheet, binding)) return false;
    for (const FieldId id : formerlyBound)
        if (binding == Binding::Quiet || RTC_GetFieldColumn(control, id) <= 0)
            SetFieldText(control, id, kUnsetFieldValue);
    return control.shareData || BindComputedFields(control, gridsheet, binding);
}

void RTC_SyncGridsheetFields(ControlRecord& control) {
    const auto active = SendEngine<Pane>(control, SBM_GETACTIVEPANE);
    const ScopeExit restore([&] { SelectPane(control, active); });
    for (GsColumn* column = control.columnList; column && control.IsAlive(); column = GsColumnNext(column)) {
        ColumnInfo info{};
        GsColumnInfo(control.hwndControl, column, &info);
        if (!ApplyAttributes(control, info)) return;
    }
    for (GsCompute* compute = control.computeList; compute && control.IsAlive();
         compute = GsComputeNext(compute)) {
        ComputeInfo info{};
        GsComputeInfo(control.hwndControl, compute, &info);
        if (!ApplyAttributes(control, info)) return;
    }
}

bool RTC_FillFieldsFromRow(ControlRecord& control, Redraw redraw) {
    SendEngine(control, WM_SETREDRAW, FALSE);
    const ScopeExit resume([&] {
        if (redraw == Redraw::Now) SendEngine(control, WM_SETREDRAW, TRUE);
    });
    if (!ClampCurrentRow(control)) return false;
    for (const InputFieldEntry& entry : Entries(control)) {
        if (entry.Column > 0) RTC_FillFieldFromItem(control, entry.Id, entry.Column);
        FillComputedField(control, entry.Id, ComputeOf(entry));
    }
    return true;
}

void RTC_FillComputedFields(const ControlRecord& control) {
    if (GridsheetRowCount(control) == 0) return;
    for (const InputFieldEntry& entry : Entries(control))
        FillComputedField(control, entry.Id, ComputeOf(entry));
}

void RTC_ClearFields(ControlRecord& control) {
    ++control.rowOrder;
    control.currentRow = 0;
    const RedrawSuspended suspended(control);
    for (const InputFieldEntry& entry : Entries(control)) SetFieldText(control, entry.Id, kUnsetFieldValue);
    RaiseRowChanged(control);
}

bool RTC_GoToRow(ControlRecord& control, LONG row) {
    const LONG rows = Send(control.hwndControl, GSM_GETROWCOUNT);
    if (row == 0) row = control.currentRow;
    if (rows == 0 || row < 0 || row > rows) return false;
    if (!CommitFieldEdit(control) || GsScrollToRow(control.sharedGridsheet, row) < 0) return false;
    control.currentRow = row;
    RTC_FillFieldsFromRow(control, Redraw::Now);
    RaiseRowChanged(control);
    return true;
}

LONG RTC_InsertRow(ControlRecord& control, LONG row) {
    if (!control.sharedGridsheet) RTC_ShareData(control, control.hwndControl, Binding::Quiet);
    const LONG inserted = CommitFieldEdit(control) ? GsInsertRow(control.hwndControl, row) : kRefused;
    if (inserted < 0) return kRefused;
    ++control.rowOrder;
    control.currentRow = inserted;

    const RedrawSuspended suspended(control);
    for (const InputFieldEntry& entry : Entries(control)) {
        const char* const preset =
            entry.Column > 0 ? GsColumnDefaultText(control.sharedGridsheet, entry.Column) : nullptr;
        const std::string text = preset ? preset : kUnsetFieldValue;
        if (preset) RTC_WriteFieldToColumn(control, entry.Id, text.c_str(), ColumnWrite::Default);
        SetFieldText(control, entry.Id, text.c_str());
    }
    RaiseRowChanged(control);
    return inserted;
}

void RaiseRowChanged(const ControlRecord& control) {
    RaiseGridsheetEvent(control, RTCN_GS_ROWCHANGED, {control.currentRow});
}

bool RTC_WriteFieldToColumn(ControlRecord& control, FieldId id, const char* text, ColumnWrite write) {
    return RTC_WriteFieldToRow(control, id, control.currentRow, text, write);
}

bool RTC_WriteFieldToRow(ControlRecord& control, FieldId id, LONG row, const char* text, ColumnWrite write) {
    const int column = RTC_GetFieldColumn(control, id);
    if (column <= 0 || !control.sharedGridsheet ||
        !GsSetItemText(control.sharedGridsheet, row, column, text, control.columnList,
                       write == ColumnWrite::Validated, write == ColumnWrite::Default))
        return false;
    RTC_SyncGridsheetFields(control);
    return true;
}

bool RTC_AnyColumnPasses(const ControlRecord& control) {
    for (GsColumn* column = control.columnList; column; column = GsColumnNext(column))
        if (GsColumnTest(column)) return true;
    return false;
}

std::string RTC_FieldTextOfRow(const ControlRecord& control, FieldId id, LONG row) {
    const int column = id >= kFirstFieldId ? RTC_GetFieldColumn(control, id) : 0;
    return column > 0 && control.sharedGridsheet ? RTC_FormatItemText(control.sharedGridsheet, row, column)
                                                 : "";
}

LONG GridsheetRowCount(const ControlRecord& control) {
    return control.sharedGridsheet ? Send(control.sharedGridsheet, GSM_GETROWCOUNT) : 0;
}

bool GridsheetHasRow(ControlRecord& control, LONG row) {
    return row >= 1 && row <= RowsReaching(control, row);
}

LONG PagesOfAllRows(const ControlRecord& control, LONG pagesPerRow) {
    return PagesOfRows(std::max<LONG>(GridsheetRowCount(control), 1), pagesPerRow);
}

LONG PagesOfEarlierRows(const ControlRecord& control, LONG pagesPerRow) {
    return PagesOfRows(std::max<LONG>(control.currentRow, 1) - 1, pagesPerRow);
}

} // namespace qvrtc
