// What the control takes from the host's Gridsheet engine, module ZUROV80, and what a Gridsheet sends it.
// All of it is imported by ordinal. Where the control is hosted, its own window stands for the Gridsheet.
// Columns and rows count from 1; an argument called rowIndex counts from 0.
#pragma once

#include "qvrtc/control_blocks.h"

#include <windows.h>

#include <cstdint>

namespace qvrtc {

// Handles of the Gridsheet's records. The first column, or computed field, also stands for the whole list.
struct GsColumn;
struct GsCompute;

// The messages that a hosted control serves or watches; it passes several more on to GsWndProc unseen.
inline constexpr UINT GSM_PRINT = 0x517;            // wParam or lParam: quiet -> the DC that was used
inline constexpr UINT GSM_RETRIEVE = 0x51A;         // -> rows; above 0 binds the fields
inline constexpr UINT GSM_SETROW = 0x51B;           // lParam: row, 0 for the current one -> 1, or -1
inline constexpr UINT GSM_SORT = 0x51C;             // goes back to row 1
inline constexpr UINT GSM_FILTER = 0x51E;           // goes back to row 1
inline constexpr UINT GSM_INSERTROW = 0x520;        // lParam: row -> the new row, or -1
inline constexpr UINT GSM_GETROW = 0x521;           // -> current row
inline constexpr UINT GSM_GETCOLUMN = 0x522;        // wParam 0 -> column at the caret; 1 -> its name (pool)
inline constexpr UINT GSM_SCROLLTOROW = 0x523;      // as RTCM_SCROLLTOROW
inline constexpr UINT GSM_SCROLLNEXTROW = 0x524;    // as RTCM_SCROLLNEXTROW
inline constexpr UINT GSM_SCROLLPRIORROW = 0x525;   // as RTCM_SCROLLPRIORROW
inline constexpr UINT GSM_SCROLLNEXTPAGE = 0x526;   // as RTCM_SCROLLNEXTPAGE
inline constexpr UINT GSM_SCROLLPRIORPAGE = 0x527;  // as RTCM_SCROLLPRIORPAGE
inline constexpr UINT GSM_GETROWCOUNT = 0x528;      // -> rows; every Gridsheet window answers it
inline constexpr UINT GSM_RESET = 0x531;            // empties the fields
inline constexpr UINT GSM_COLUMNSCHANGED = 0x532;   // applies the columns' attributes again
inline constexpr UINT GSM_GETCLICKEDROW = 0x536;    // as GSM_GETROW
inline constexpr UINT GSM_GETCLICKEDCOLUMN = 0x537; // as GSM_GETCOLUMN
inline constexpr UINT GSM_GETSELECTEDROW = 0x538;   // as GSM_GETROW
inline constexpr UINT GSM_ISCURRENTROW = 0x539;     // lParam: row -> 1 or 0
inline constexpr UINT GSM_ACCEPTTEXT = 0x53A;       // presses Enter in the field at the caret
inline constexpr UINT GSM_GETWINDOW = 0x549;        // -> the control's window
inline constexpr UINT GSM_TESTCOLUMNS = 0x54D;      // -> 1 when any column passes GsColumnTest

// The events of a hosted control, with their arguments in order.
inline constexpr int RTCN_GS_DBLCLK = 0x500;      // caret column, caret line, row, 0
inline constexpr int RTCN_GS_CLICKED = 0x501;     // caret column, caret line, row, Gridsheet column
inline constexpr int RTCN_GS_COLUMNFOCUS = 0x700; // row, Gridsheet column
inline constexpr int RTCN_GS_ROWCHANGED = 0x800;  // row
inline constexpr int RTCN_GS_KILLFOCUS = 0x905;
inline constexpr int RTCN_GS_SETFOCUS = 0x906;
inline constexpr int RTCN_GS_RBUTTONDOWN = 0x90A; // as RTCN_GS_CLICKED
inline constexpr int RTCN_GS_CHAR = 0x90C;        // typed on a field
inline constexpr int RTCN_GS_HSCROLL = 0x90D;     // position
inline constexpr int RTCN_GS_VSCROLL = 0x90E;     // of any bound control; an unbound one raises RTCN_VSCROLL
inline constexpr int RTCN_GS_RESIZE = 0x910;      // size type, width, height
inline constexpr int RTCN_GS_PRINTSTART = 0x913;  // pages
inline constexpr int RTCN_GS_PRINTPAGE = 0x914;   // page. A non-zero answer skips it
inline constexpr int RTCN_GS_PRINTEND = 0x915;
inline constexpr int RTCN_GS_KEYDOWN = 0x916; // virtual key, modifiers

#pragma pack(push, 1)

struct ColumnInfo {
    const char* Name;
    std::uint16_t Flags; // a field's attribute word
    std::uint16_t Width; // counts with FieldAttrOwnWidth
    std::uint32_t Reserved;
    GsColumn* Column;
};
static_assert(sizeof(ColumnInfo) == 16);

struct ComputeInfo {
    const char* Name;
    const char* Expression;
    std::uint16_t Flags;
    std::uint16_t Width;
    GsCompute* Compute; // null for a field that so far only the painter knows
    GsColumn* Column;
};
static_assert(sizeof(ComputeInfo) == 20);

// The Gridsheet's own scratch space between GsPreFilter and GsPostHook.
struct GsHookBlock {
    std::uint8_t Bytes[64];
};

#pragma pack(pop)

extern "C" {

// Hosting. A non-zero GsPreFilter makes the control answer the message with -1.
LRESULT CALLBACK GsWndProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI GsPreFilter(HWND control, GsHookBlock* block);
void WINAPI GsPostHook(HWND control, GsHookBlock* block);
void WINAPI GsSync(HWND control); // fetches rows that are still on their way
BOOL WINAPI GsItemFocusChanged(HWND control);
void WINAPI GsSetUnit(HWND control, int unitsPerInch);

// Events take up to four arguments. GsSetEventArg answers false when nobody listens.
BOOL WINAPI GsSetEventArg(HWND control, int index, LONG value);
void WINAPI GsSetCurrentColumn(HWND control, int index, GsColumn* columns, int column); // as an argument
LONG WINAPI GsTriggerEvent(HWND control, int event);

// Properties by text. Every text that the Gridsheet answers stays its own, until the next call.
const char* WINAPI GsDescribe(HWND gridsheet, const char* query);
void WINAPI GsModify(HWND gridsheet, const char* assignment);

// Columns and computed fields.
GsColumn* WINAPI GsColumnByNumber(HWND gridsheet, int column);
GsColumn* WINAPI GsColumnNext(GsColumn* column);
GsCompute* WINAPI GsComputeNext(GsCompute* compute);
void WINAPI GsColumnInfo(HWND control, GsColumn* column, ColumnInfo* info);
void WINAPI GsComputeInfo(HWND gridsheet, GsCompute* compute, ComputeInfo* info);
BOOL WINAPI GsColumnTest(GsColumn* column);
BOOL WINAPI GsColumnEditable(GsColumn* columns, int column);
const char* WINAPI GsColumnValue(GsColumn* columns, int column);    // the name of the column's field
const char* WINAPI GsColumnDefaultText(HWND gridsheet, int column); // null for none

// Values. A colour of 0 asks for none.
const char* WINAPI GsGetItemText(HWND gridsheet, GsCompute* compute, LONG rowIndex);
const char* WINAPI GsItemValue(HWND gridsheet, GsColumn* handle, int column, LONG rowIndex, COLORREF* color);
SHORT WINAPI GsFormatLength(HWND gridsheet, LONG row, int column, int reserved, BOOL alternate);
void WINAPI GsFormatValue(HWND gridsheet, LONG row, int column, char* buffer, int size, int reserved,
                          BOOL alternate);
BOOL WINAPI GsSetItemText(HWND gridsheet, LONG row, int column, const char* text, GsColumn* columns,
                          BOOL validate, BOOL isDefault);

// Rows. A negative answer is a refusal.
LONG WINAPI GsScrollToRow(HWND gridsheet, LONG row);
LONG WINAPI GsInsertRow(HWND control, LONG row); // -> the new row

// Printing.
void WINAPI GsGetPrintSpec(HWND control, PrintSpec* spec);
void WINAPI GsSetPrintSpec(HWND control, const PageMargins* margins);
void WINAPI GsSetPrintOptions(HWND control, const PrintSpec* spec); // name, paper, orientation and prompt
void WINAPI GsPreviewChanged(HWND control, BOOL open);
void WINAPI GsPrintDone(HWND control);
void WINAPI GsAfterPrintDC(HWND control);

} // extern "C"

} // namespace qvrtc
