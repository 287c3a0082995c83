// The attributes and widths of fields: of the one at the caret, or of all whose ids are in a list.
// No paragraph is re-fitted here.
#pragma once

#include "engine/core/char_attributes.h"
#include "engine/objects/fields/field_id_list.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace qvrtc {

struct EngineRecord;

enum class FlagChange { Assign, Add, Remove };

// The attribute word that a change leaves. Only input fields have FieldAttrOwnWidth to change.
std::uint16_t FieldApplyAttributes(std::uint16_t flags, std::uint16_t value, FlagChange change);

std::optional<std::uint16_t> FieldGetAttributes(EngineRecord& engine);
bool FieldSetAttributes(EngineRecord& engine, std::uint16_t value, FlagChange change);
// False for a null list.
bool FieldSetAttributesByIds(EngineRecord& engine, const FieldIdList& ids, std::uint16_t value,
                             FlagChange change);

// The width, in printer units, that a field of fixed width starts with.
std::uint16_t FieldWidthOfText(EngineRecord& engine, CharAttributes attributes, std::string_view text);

enum class WidthUnit { Document, Device };

// In document units. An input field without FieldAttrOwnWidth has no width to get or set.
std::optional<int> FieldGetWidth(EngineRecord& engine);
bool FieldSetWidth(EngineRecord& engine, int width, WidthUnit unit);
// Tells the parent with SBN_FIELDUPDATE.
void FieldSetWidths(EngineRecord& engine, const FieldIdList& ids, int width, WidthUnit unit);

} // namespace qvrtc
