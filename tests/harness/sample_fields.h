// Fields for tests, made by the messages that a host uses.
#pragma once

#include "qvrtc/object_blocks.h"
#include "tests/harness/editor.h"

#include <cstdint>
#include <string>

namespace qvrtc::test {

inline constexpr std::uint16_t kUsualFieldFlags = FieldAttrEditable | FieldAttrVisible;

// Inserts an input field named "name" and its id, and leaves the caret behind it. Null leaves the value be.
void InsertField(const Editor& editor, FieldId id, const char* value = nullptr,
                 std::uint16_t flags = kUsualFieldFlags);

// Inserts a field that shows its own text, "name" and its id, and leaves the caret on it.
void InsertOwnTextField(Editor& editor, FieldId id);

// What the field table holds for an id.
std::string FieldValue(const Editor& editor, FieldId id);

// What SBM_GETFIELDTEXT gives for the field at the caret.
std::string CaretFieldText(const Editor& editor);

} // namespace qvrtc::test
