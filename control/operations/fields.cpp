#include "control/operations/fields.h"

#include "control/engine_access.h"

#include <algorithm>
#include <cstring>

namespace qvrtc {
namespace {

constexpr WPARAM kDeleteAndRepaint = 0x100;

bool IsCaretOn(const ControlRecord& control, std::span<const FieldId> ids) {
    return std::ranges::find(ids, FieldAtCaret(control)) != ids.end();
}

std::vector<FieldId> IdsNamed(ControlRecord& control, const char* name) {
    std::vector<FieldId> ids;
    if (!name) {
        for (const InputFieldEntry& entry : control.fieldTable.Entries) ids.push_back(entry.Id);
    } else if (const FieldId id = RTC_LookupInputField(control, name, MissingField::Skip)) {
        ids.push_back(id);
    }
    return ids;
}

} // namespace

bool RTC_SetFieldData(ControlRecord& control, std::string_view name, const char* data) {
    const FieldId id = RTC_LookupInputField(control, name, MissingField::Skip);
    return id && std::strlen(data) < kFieldDataLimit && SetFieldValue(control, id, data);
}

bool SetFieldValue(const ControlRecord& control, FieldId id, const char* data) {
    if (!SendEngine(control, SBM_SETFIELDTEXT, id, data)) return false;
    SendEngine(control, WM_SETREDRAW, TRUE);
    return true;
}

std::string RTC_GetFieldData(ControlRecord& control, std::string_view name) {
    const FieldId id = RTC_LookupInputField(control, name, MissingField::Skip);
    return id ? ReadField(control, id, FieldTextPart::Value).value_or("") : "";
}

std::string RTC_GetCurrentFieldName(const ControlRecord& control) {
    return ScriptFieldName(control, FieldAtCaret(control));
}

bool RTC_InsertInputField(ControlRecord& control, std::string_view name, WORD attributes) {
    const std::string braced = BracedFieldName(name);
    const InsertFieldBlock field{RTC_LookupInputField(control, name, MissingField::Add), attributes,
                                 braced.c_str()};
    if (!field.Id || !SendEngine(control, SBM_INSERTFIELD, 0, &field)) return false;
    RTC_Refresh(control);
    return true;
}

bool RTC_DeleteCurrentField(const ControlRecord& control) {
    return SendEngine<bool>(control, SBM_DELETEFIELD, kDeleteAndRepaint);
}

bool RTC_DeleteFieldsNamed(ControlRecord& control, std::string_view name) {
    const FieldId ids[] = {RTC_LookupInputField(control, name, MissingField::Skip)};
    if (!ids[0]) return false;
    while (IsCaretOn(control, ids) || GoToField(control, ids, FieldLocateFlags{}))
        if (!RTC_DeleteCurrentField(control)) return false;
    return true;
}

void RTC_LocateField(ControlRecord& control, FieldLocation location, const char* name) {
    const std::vector<FieldId> ids = IdsNamed(control, name);
    if (ids.empty()) return;
    switch (location) {
    case FieldLocation::First: GoToFirstField(control, ids); break;
    case FieldLocation::Next: GoToField(control, ids, FieldLocateForward); break;
    case FieldLocation::Last: SendEngine(control, SBM_CARETTOEND); [[fallthrough]];
    case FieldLocation::Previous: GoToField(control, ids, FieldLocateFlags{}); break;
    }
}

std::vector<FieldId> FieldIdList(std::span<const FieldId> ids) {
    std::vector<FieldId> list(ids.size() + 1, static_cast<FieldId>(ids.size()));
    std::ranges::copy(ids, list.begin() + 1);
    return list;
}

bool GoToField(const ControlRecord& control, std::span<const FieldId> ids, FieldLocateFlags flags) {
    return SendEngine<bool>(control, SBM_LOCATEFIELD, MAKEWORD(0, flags), FieldIdList(ids).data());
}

bool GoToFirstField(const ControlRecord& control, std::span<const FieldId> ids) {
    SendEngine(control, SBM_CARETTOSTART);
    return IsCaretOn(control, ids) || GoToField(control, ids, FieldLocateForward);
}

} // namespace qvrtc
