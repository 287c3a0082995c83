// Columns, computed fields, rows and their values.
#include "host/gridsheet/gridsheet_data.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace qvrtc {
namespace {

GsColumn* NthColumn(GsColumn* columns, int column) {
    if (column < 1) return nullptr;
    while (columns && --column > 0) columns = columns->Next;
    return columns;
}

GsItem* ItemAt(HWND gridsheet, LONG rowIndex, int column) {
    Gridsheet* sheet = Gridsheet::Of(gridsheet);
    if (!sheet || rowIndex < 0 || rowIndex >= std::ssize(sheet->Rows)) return nullptr;
    return column >= 1 && column <= std::ssize(sheet->Columns) ? &sheet->Rows[rowIndex][column - 1] : nullptr;
}

std::string ValueOfName(const Gridsheet& sheet, const std::string& name, LONG rowIndex) {
    if (lstrcmpiA(name.c_str(), "getrow()") == 0) return std::to_string(rowIndex + 1);
    for (std::size_t index = 0; index < sheet.Columns.size(); ++index)
        if (lstrcmpiA(name.c_str(), sheet.Columns[index].Name.c_str()) == 0)
            return sheet.Rows[rowIndex][index].Text;
    return {};
}

std::string Evaluate(const Gridsheet& sheet, std::string_view expression, LONG rowIndex) {
    constexpr std::string_view kSeparators = " +";
    std::string value;
    for (std::size_t at = 0; (at = expression.find_first_not_of(kSeparators, at)) != expression.npos;) {
        const bool quoted = expression[at] == '\'' || expression[at] == '"';
        const std::size_t end =
            std::min(expression.size(), quoted ? expression.find(expression[at], at + 1)
                                               : expression.find_first_of(kSeparators, at));
        if (quoted)
            value += expression.substr(at + 1, end - at - 1);
        else
            value += ValueOfName(sheet, std::string(expression.substr(at, end - at)), rowIndex);
        at = end + 1;
    }
    return value;
}

} // namespace

GsColumn* WINAPI GsColumnByNumber(HWND gridsheet, int column) {
    Gridsheet* sheet = Gridsheet::Of(gridsheet);
    return sheet ? NthColumn(sheet->ColumnList(), column) : nullptr;
}

GsColumn* WINAPI GsColumnNext(GsColumn* column) {
    return column->Next;
}

GsCompute* WINAPI GsComputeNext(GsCompute* compute) {
    return compute->Next;
}

void WINAPI GsColumnInfo(HWND, GsColumn* column, ColumnInfo* info) {
    *info = {column->Name.c_str(), column->Flags, column->Width, 0, column};
}

void WINAPI GsComputeInfo(HWND, GsCompute* compute, ComputeInfo* info) {
    *info = {
        compute->Name.c_str(), compute->Expression.c_str(), compute->Flags, compute->Width, compute, nullptr};
}

BOOL WINAPI GsColumnTest(GsColumn* column) {
    return column->Changed;
}

BOOL WINAPI GsColumnEditable(GsColumn* columns, int column) {
    const GsColumn* found = NthColumn(columns, column);
    return found && (found->Flags & FieldAttrEditable);
}

const char* WINAPI GsColumnValue(GsColumn* columns, int column) {
    const GsColumn* found = NthColumn(columns, column);
    return found ? found->Name.c_str() : nullptr;
}

const char* WINAPI GsColumnDefaultText(HWND gridsheet, int column) {
    const GsColumn* found = GsColumnByNumber(gridsheet, column);
    return found && found->DefaultText ? found->DefaultText->c_str() : nullptr;
}

const char* WINAPI GsGetItemText(HWND gridsheet, GsCompute* compute, LONG rowIndex) {
    Gridsheet* sheet = Gridsheet::Of(gridsheet);
    if (!sheet || rowIndex < 0 || rowIndex >= std::ssize(sheet->Rows)) return nullptr;
    sheet->Answer = Evaluate(*sheet, compute->Expression, rowIndex);
    return sheet->Answer.c_str();
}

const char* WINAPI GsItemValue(HWND gridsheet, GsColumn*, int column, LONG rowIndex, COLORREF* color) {
    const GsItem* item = ItemAt(gridsheet, rowIndex, column);
    if (!item) return nullptr;
    *color = item->Color;
    return item->Text.c_str();
}

SHORT WINAPI GsFormatLength(HWND gridsheet, LONG row, int column, int, BOOL) {
    const GsItem* item = ItemAt(gridsheet, row - 1, column);
    if (!item) return -1;
    return static_cast<SHORT>(std::min<std::size_t>(item->Text.size(), std::numeric_limits<SHORT>::max()));
}

void WINAPI GsFormatValue(HWND gridsheet, LONG row, int column, char* buffer, int size, int, BOOL) {
    const GsItem* item = ItemAt(gridsheet, row - 1, column);
    lstrcpynA(buffer, item ? item->Text.c_str() : "", size);
}

BOOL WINAPI GsSetItemText(HWND gridsheet, LONG row, int column, const char* text, GsColumn*, BOOL validate,
                          BOOL isDefault) {
    GsItem* item = ItemAt(gridsheet, row - 1, column);
    if (!item) return FALSE;
    Gridsheet& sheet = *Gridsheet::Of(gridsheet);
    if (validate && sheet.Accepts && !sheet.Accepts(column, text)) return FALSE;
    item->Text = text;
    if (!isDefault) sheet.Columns[column - 1].Changed = true;
    return TRUE;
}

LONG WINAPI GsScrollToRow(HWND gridsheet, LONG row) {
    Gridsheet* sheet = Gridsheet::Of(gridsheet);
    if (!sheet || row < 1 || row > std::ssize(sheet->Rows)) return -1;
    return sheet->CurrentRow = row;
}

// Inserts before the row; a row that does not exist appends.
LONG WINAPI GsInsertRow(HWND control, LONG row) {
    Gridsheet* sheet = Gridsheet::Of(control);
    if (!sheet || row < 0) return -1;
    if (row == 0 || row > std::ssize(sheet->Rows)) row = std::ssize(sheet->Rows) + 1;
    sheet->Rows.emplace(sheet->Rows.begin() + (row - 1), sheet->Columns.size());
    return sheet->CurrentRow = row;
}

} // namespace qvrtc
