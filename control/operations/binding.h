// The binding to a Gridsheet: a field named like one of its columns or computed fields shows that value of
// the current row. A script binds the control to another window; a hosted control is bound to its own.
#pragma once

#include "control/control_record.h"

#include <string>

namespace qvrtc {

enum class Binding { Fill, Quiet }; // a quiet one sets no values and raises no event
enum class Redraw { Later, Now };   // Later leaves the engine's painting suspended
enum class ColumnWrite { Plain, Validated, Default };

// A null window unbinds, and counts as a failure.
bool RTC_BindGridsheet(ControlRecord& control, HWND gridsheet);
bool RTC_ShareData(ControlRecord& control, HWND gridsheet, Binding binding);

// Gives the fields of every band the attributes of their column or computed field.
void RTC_SyncGridsheetFields(ControlRecord& control);

// Keeps currentRow among the Gridsheet's rows; false when there are none.
bool RTC_FillFieldsFromRow(ControlRecord& control, Redraw redraw);
void RTC_FillComputedFields(const ControlRecord& control);
void RTC_ClearFields(ControlRecord& control);

bool RTC_GoToRow(ControlRecord& control, LONG row);   // 0 for the current row
LONG RTC_InsertRow(ControlRecord& control, LONG row); // the new row, or kRefused
void RaiseRowChanged(const ControlRecord& control);

// False when the field has no column, or the Gridsheet refuses the text.
bool RTC_WriteFieldToColumn(ControlRecord& control, FieldId id, const char* text, ColumnWrite write);
bool RTC_WriteFieldToRow(ControlRecord& control, FieldId id, LONG row, const char* text, ColumnWrite write);
bool RTC_AnyColumnPasses(const ControlRecord& control);

LONG GridsheetRowCount(const ControlRecord& control); // 0 when not bound
// What a row's item gives the field, formatted; empty for a field without a column.
std::string RTC_FieldTextOfRow(const ControlRecord& control, FieldId id, LONG row);
bool GridsheetHasRow(ControlRecord& control, LONG row);

// The document is printed once for each row, and its pages are numbered through all of them.
LONG PagesOfAllRows(const ControlRecord& control, LONG pagesPerRow);
LONG PagesOfEarlierRows(const ControlRecord& control, LONG pagesPerRow);

} // namespace qvrtc
