// Input fields by name. Names come without braces, in any case.
#pragma once

#include "control/control_record.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qvrtc {

inline constexpr std::size_t kFieldDataLimit = 16000; // a value must be shorter

enum class FieldLocation { First, Last, Next, Previous };

bool RTC_SetFieldData(ControlRecord& control, std::string_view name, const char* data);
bool SetFieldValue(const ControlRecord& control, FieldId id, const char* data); // and shows it
std::string RTC_GetFieldData(ControlRecord& control, std::string_view name);
std::string RTC_GetCurrentFieldName(const ControlRecord& control); // empty outside a field

bool RTC_InsertInputField(ControlRecord& control, std::string_view name, WORD attributes);
bool RTC_DeleteCurrentField(const ControlRecord& control);
bool RTC_DeleteFieldsNamed(ControlRecord& control, std::string_view name);

// Moves the caret to a field of that name, or to any field for a null name. The search wraps around.
void RTC_LocateField(ControlRecord& control, FieldLocation location, const char* name);

// The counted list that the engine's messages take.
std::vector<FieldId> FieldIdList(std::span<const FieldId> ids);

// Moves the caret to the nearest such field other than the one it stands on.
bool GoToField(const ControlRecord& control, std::span<const FieldId> ids, FieldLocateFlags flags);
bool GoToFirstField(const ControlRecord& control, std::span<const FieldId> ids);

} // namespace qvrtc
