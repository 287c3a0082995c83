#include "control/input_field_table.h"

#include "control/engine_access.h"
#include "support/dbcs.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace qvrtc {
namespace {

template <class Record>
auto* FindEntry(Record& control, FieldId id) {
    const auto entry = std::ranges::find(control.fieldTable.Entries, id, &InputFieldEntry::Id);
    return entry == control.fieldTable.Entries.end() ? nullptr : &*entry;
}

FieldId FindByName(const InputFieldTable& table, const std::string& bracedName) {
    const auto entry = std::ranges::find(table.Entries, bracedName, &InputFieldEntry::Name);
    return entry == table.Entries.end() ? 0 : entry->Id;
}

void RTC_AddInputField(InputFieldTable& table, std::string bracedName, FieldId id) {
    if (!bracedName.empty()) table.Entries.push_back({id, std::move(bracedName)});
    table.HighestId = std::max(table.HighestId, id);
}

std::optional<std::vector<InputFieldEntry>> ReadEngineFields(const ControlRecord& control) {
    std::vector<InputFieldEntry> fields;
    const LRESULT count = SendEngine(control, SBM_GETFIELDCOUNT);
    for (LRESULT number = 1; number <= count; ++number) {
        const auto id = SendEngine<FieldId>(control, SBM_GETFIELDID, number);
        std::optional<std::string> name = ReadField(control, id, FieldTextPart::Name);
        if (!name) return std::nullopt;
        StrToUpper(*name);
        fields.push_back({id, std::move(*name)});
    }
    return fields;
}

// An id that the engine has given to another name, or a name that it knows under another id.
void DropClashes(InputFieldTable& table, const std::vector<InputFieldEntry>& engineFields) {
    std::unordered_map<FieldId, std::string_view> nameOfId;
    std::unordered_set<std::string_view> names;
    for (const InputFieldEntry& field : engineFields) {
        nameOfId.emplace(field.Id, field.Name);
        names.insert(field.Name);
    }
    std::erase_if(table.Entries, [&](const InputFieldEntry& entry) {
        const auto known = nameOfId.find(entry.Id);
        return known == nameOfId.end() ? names.contains(entry.Name) : known->second != entry.Name;
    });
}

} // namespace

std::string BracedFieldName(std::string_view name) {
    std::string braced = '{' + std::string(name) + '}';
    StrToUpper(braced);
    return braced;
}

std::string_view BareFieldName(std::string_view bracedName) {
    return bracedName.size() < 2 ? std::string_view() : bracedName.substr(1, bracedName.size() - 2);
}

FieldId RTC_LookupInputField(ControlRecord& control, std::string_view name, MissingField missing) {
    InputFieldTable& table = control.fieldTable;
    std::string braced = BracedFieldName(name);
    if (const FieldId id = FindByName(table, braced); id || missing == MissingField::Skip) return id;

    // A paste may have brought the engine this very name, or a field with the id that is next in line.
    RTC_RebuildFieldTable(control, FieldRebuild::Merge);
    if (const FieldId id = FindByName(table, braced)) return id;
    if (table.HighestId == std::numeric_limits<FieldId>::max()) return 0;
    RTC_AddInputField(table, std::move(braced), table.HighestId + 1);
    return table.HighestId;
}

std::string RTC_GetFieldName(const ControlRecord& control, FieldId id) {
    const InputFieldEntry* entry = FindEntry(control, id);
    return entry ? entry->Name : std::string();
}

std::string ScriptFieldName(const ControlRecord& control, FieldId id) {
    std::string name(BareFieldName(RTC_GetFieldName(control, id)));
    StrToLower(name);
    return name;
}

int RTC_GetFieldColumn(const ControlRecord& control, FieldId id) {
    const InputFieldEntry* entry = FindEntry(control, id);
    return entry ? entry->Column : -1;
}

GsColumn* RTC_GetFieldColumnHandle(const ControlRecord& control, FieldId id) {
    const InputFieldEntry* entry = FindEntry(control, id);
    return entry ? entry->ColumnHandle : nullptr;
}

const FieldCompute* RTC_GetFieldCompute(const ControlRecord& control, FieldId id) {
    const InputFieldEntry* entry = FindEntry(control, id);
    return entry && entry->Compute ? &*entry->Compute : nullptr;
}

void RTC_SetFieldColumn(ControlRecord& control, FieldId id, int column, GsColumn* reference) {
    InputFieldEntry* entry = FindEntry(control, id);
    if (!entry) return;
    entry->Column = column;
    entry->ColumnReference = reference;
}

void RTC_SetFieldColumnHandle(ControlRecord& control, FieldId id, GsColumn* handle) {
    if (InputFieldEntry* entry = FindEntry(control, id)) entry->ColumnHandle = handle;
}

void RTC_SetFieldCompute(ControlRecord& control, FieldId id, FieldCompute compute) {
    if (InputFieldEntry* entry = FindEntry(control, id)) entry->Compute = std::move(compute);
}

bool RTC_RebuildFieldTable(ControlRecord& control, FieldRebuild mode) {
    InputFieldTable& table = control.fieldTable;
    std::optional<std::vector<InputFieldEntry>> engineFields = ReadEngineFields(control);
    if (!engineFields) return false;
    if (mode == FieldRebuild::Reset) table = {};
    DropClashes(table, *engineFields);

    std::unordered_set<FieldId> known;
    for (const InputFieldEntry& entry : table.Entries) known.insert(entry.Id);
    for (InputFieldEntry& field : *engineFields)
        if (known.insert(field.Id).second) RTC_AddInputField(table, std::move(field.Name), field.Id);
    return true;
}

} // namespace qvrtc
