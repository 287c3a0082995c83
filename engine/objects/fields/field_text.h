// What fields show. All but FieldChangeData act on the field at the caret; with the caret elsewhere the
// getters give nothing and the setters false.
#pragma once

#include "qvrtc/object_blocks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvrtc {

struct EngineRecord;

// Sets the value of an id, and re-fits the lines that show it.
bool FieldChangeData(EngineRecord& engine, FieldId id, std::string_view value);

// An input field's value, or another field's own text.
std::optional<std::string> FieldCurrentText(EngineRecord& engine);

// SBM_GETFIELDTEXT and SBM_GETFIELDTEXTLENGTH, which answer -1 off a field. An input field's value is
// copied and counted with its NUL, any other text without.
int FieldGetText(EngineRecord& engine, char* buffer);
int FieldGetTextLength(EngineRecord& engine);

// While field names are shown, an input field's own text is replaced in place of its value.
bool FieldSetCurrentText(EngineRecord& engine, std::string_view text);

// Repeats a character over the field's width, without laying anything out. True when an input field's
// value was written or another field's text changed its length.
bool FieldFillWithChar(EngineRecord& engine, char fill);

// The value byte, which input fields refuse.
std::optional<std::uint8_t> FieldGetValue(EngineRecord& engine);
bool FieldSetValue(EngineRecord& engine, std::uint8_t value);

// Whether fields show their names, and their value bytes.
void FieldShowNames(EngineRecord& engine, bool show);
void FieldShowValues(EngineRecord& engine, bool show);

} // namespace qvrtc
