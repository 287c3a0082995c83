// The Gridsheet's window, its events, its properties and its print settings.
#include "host/gridsheet/gridsheet_data.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace qvrtc {
namespace {

HDC CreateDefaultPrinterDc() {
    char device[256];
    GetProfileStringA("windows", "device", "", device, sizeof device);
    device[std::strcspn(device, ",")] = '\0';
    return *device ? CreateDCA(nullptr, device, nullptr, nullptr) : nullptr;
}

std::string Describe(const Gridsheet& sheet, std::string_view query) {
    if (query == "gridsheet.column.count") return std::to_string(sheet.Columns.size());
    if (query == "gridsheet.pointer" && !sheet.Pointer.empty()) return '"' + sheet.Pointer + '"';
    for (std::size_t index = 0; index < sheet.Columns.size(); ++index)
        if (query == '#' + std::to_string(index + 1) + ".name") return sheet.Columns[index].Name;
    return "?";
}

} // namespace

LRESULT CALLBACK GsWndProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    Gridsheet* sheet = Gridsheet::Of(control);
    if (!sheet || message < WM_USER) return DefWindowProcA(control, message, wParam, lParam);
    switch (message) {
    case GSM_GETROWCOUNT:
    case GSM_RETRIEVE: return static_cast<LRESULT>(sheet->Rows.size());
    case GSM_PRINT:
        return reinterpret_cast<LRESULT>(sheet->PrintTarget ? sheet->PrintTarget : CreateDefaultPrinterDc());
    case GSM_RESET: sheet->Rows.clear(); return 1;
    case GSM_SORT:
        if (sheet->Columns.empty()) return -1;
        std::ranges::stable_sort(sheet->Rows, {}, [](const auto& row) { return row.front().Text; });
        return 1;
    default: return 0;
    }
}

BOOL WINAPI GsPreFilter(HWND control, GsHookBlock* block) {
    Gridsheet* sheet = Gridsheet::Of(control);
    block->Bytes[0] = sheet != nullptr;
    if (sheet && !sheet->Busy) ++sheet->OpenMessages;
    return sheet && sheet->Busy;
}

void WINAPI GsPostHook(HWND control, GsHookBlock* block) {
    if (Gridsheet* sheet = Gridsheet::Of(control); sheet && block->Bytes[0]) --sheet->OpenMessages;
}

void WINAPI GsSync(HWND control) {
    Gridsheet* sheet = Gridsheet::Of(control);
    if (!sheet) return;
    for (auto& row : std::exchange(sheet->PendingRows, {})) sheet->Rows.push_back(std::move(row));
}

BOOL WINAPI GsItemFocusChanged(HWND control) {
    const Gridsheet* sheet = Gridsheet::Of(control);
    return sheet && !sheet->PendingRows.empty();
}

void WINAPI GsSetUnit(HWND control, int unitsPerInch) {
    if (Gridsheet* sheet = Gridsheet::Of(control)) sheet->UnitsPerInch = unitsPerInch;
}

BOOL WINAPI GsSetEventArg(HWND control, int index, LONG value) {
    Gridsheet* sheet = Gridsheet::Of(control);
    if (!sheet || !sheet->OnEvent || index < 0 || index >= std::ssize(sheet->PendingEvent.Arguments))
        return FALSE;
    sheet->PendingEvent.Arguments[index] = value;
    return TRUE;
}

void WINAPI GsSetCurrentColumn(HWND control, int index, GsColumn*, int column) {
    GsSetEventArg(control, index, column);
}

LONG WINAPI GsTriggerEvent(HWND control, int event) {
    Gridsheet* sheet = Gridsheet::Of(control);
    if (!sheet || !sheet->OnEvent) return 0;
    const GsEvent raised{event, sheet->PendingEvent.Arguments};
    sheet->PendingEvent = {};
    return sheet->OnEvent(raised);
}

const char* WINAPI GsDescribe(HWND gridsheet, const char* query) {
    Gridsheet* sheet = Gridsheet::Of(gridsheet);
    if (!sheet) return nullptr;
    sheet->Answer = Describe(*sheet, query);
    return sheet->Answer.c_str();
}

void WINAPI GsModify(HWND gridsheet, const char* assignment) {
    Gridsheet* sheet = Gridsheet::Of(gridsheet);
    constexpr std::string_view start = "gridsheet.pointer=\"";
    const std::string_view text = assignment;
    if (sheet && text.size() > start.size() && text.starts_with(start) && text.ends_with('"'))
        sheet->Pointer = text.substr(start.size(), text.size() - start.size() - 1);
}

void WINAPI GsGetPrintSpec(HWND control, PrintSpec* spec) {
    const Gridsheet* sheet = Gridsheet::Of(control);
    *spec = sheet ? sheet->Print : PrintSpec{};
    if (sheet && !sheet->DocumentName.empty()) spec->DocumentName = sheet->DocumentName.c_str();
}

void WINAPI GsSetPrintSpec(HWND control, const PageMargins* margins) {
    if (Gridsheet* sheet = Gridsheet::Of(control)) sheet->Print.Margins = *margins;
}

void WINAPI GsSetPrintOptions(HWND control, const PrintSpec* spec) {
    Gridsheet* sheet = Gridsheet::Of(control);
    if (!sheet) return;
    sheet->DocumentName = spec->DocumentName ? spec->DocumentName : "";
    sheet->Print.PaperSize = spec->PaperSize;
    sheet->Print.PaperSource = spec->PaperSource;
    sheet->Print.Orientation = spec->Orientation;
    sheet->Print.Prompt = spec->Prompt;
}

void WINAPI GsPreviewChanged(HWND control, BOOL open) {
    if (Gridsheet* sheet = Gridsheet::Of(control)) sheet->PreviewOpen = open;
}

void WINAPI GsPrintDone(HWND control) {
    if (Gridsheet* sheet = Gridsheet::Of(control)) ++sheet->PrintJobsDone;
}

// The control deletes the DC of GSM_PRINT itself.
void WINAPI GsAfterPrintDC(HWND) {}

} // namespace qvrtc
