// Putting fields into the text and taking them out. Neither can be undone, so both empty the undo stack.
#pragma once

#include "engine/core/char_attributes.h"
#include "qvrtc/object_blocks.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace qvrtc {

struct EngineRecord;

struct NewField {
    FieldId Id = 0;
    std::optional<std::string_view> Name; // without one, a known id keeps the name that it has
    std::uint16_t Flags = 0;              // FieldAttr bits; FieldAttrInput is always added
    CharAttributes Attributes{};
};

enum class FieldNotice { None, TableChange }; // whether the parent gets SBN_FIELDTABLECHANGE

// Inserts an input field at the caret, which stays in front of it.
bool FieldInsert(EngineRecord& engine, const NewField& field, FieldNotice notice);

// Deletes the field at the caret. Its entry stays in the field table.
bool FieldDeleteCurrent(EngineRecord& engine);

} // namespace qvrtc
