// What only the control knows about input fields: their names, and how each is bound to a Gridsheet.
// The fields themselves, and their values, are the engine's.
#pragma once

#include "qvrtc/gridsheet.h"
#include "qvrtc/object_blocks.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvrtc {

struct ControlRecord;

struct FieldCompute {
    std::string Expression;
    GsCompute* Handle = nullptr; // null for a field that so far only the painter knows
};

struct InputFieldEntry {
    FieldId Id = 0;
    std::string Name; // in braces and upper case, as in {TOTAL}
    int Column = 0;   // of the Gridsheet, from 1
    GsColumn* ColumnReference = nullptr;
    GsColumn* ColumnHandle = nullptr; // from the host's column list
    std::optional<FieldCompute> Compute;
};

struct InputFieldTable {
    std::vector<InputFieldEntry> Entries;
    FieldId HighestId = kFirstFieldId - 1;
};

enum class MissingField { Skip, Add };

// Between a name as scripts give it, without braces and in any case, and the table's form.
std::string BracedFieldName(std::string_view name);
std::string_view BareFieldName(std::string_view bracedName);

// The id of the field with that bare name; 0 when it is missing and is not, or cannot be, added.
FieldId RTC_LookupInputField(ControlRecord& control, std::string_view name, MissingField missing);

// For an id that the table lacks these give an empty name, column -1 and null.
std::string RTC_GetFieldName(const ControlRecord& control, FieldId id);
std::string ScriptFieldName(const ControlRecord& control, FieldId id); // bare, in lower case
int RTC_GetFieldColumn(const ControlRecord& control, FieldId id);
GsColumn* RTC_GetFieldColumnHandle(const ControlRecord& control, FieldId id);
const FieldCompute* RTC_GetFieldCompute(const ControlRecord& control, FieldId id); // until the table changes

// These ignore an id that the table lacks.
void RTC_SetFieldColumn(ControlRecord& control, FieldId id, int column, GsColumn* reference);
void RTC_SetFieldColumnHandle(ControlRecord& control, FieldId id, GsColumn* handle);
void RTC_SetFieldCompute(ControlRecord& control, FieldId id, FieldCompute compute);

enum class FieldRebuild { Merge, Reset }; // Reset forgets all bindings

// Enters the engine's fields, and drops the entries that contradict them.
bool RTC_RebuildFieldTable(ControlRecord& control, FieldRebuild mode);

} // namespace qvrtc
