// The size of a field's text, which may take several lines inside the one line that holds the field.
#pragma once

#include "engine/layout/text/extent.h"
#include "engine/storage/object_records.h"

#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qvrtc {

struct EngineRecord;

inline constexpr int kNoWrapWidth = std::numeric_limits<int>::max();

Extent MeasurePair(EngineRecord& engine, int font, char lead, char trail);

// The advance of each byte of a text in one font; a double-byte character's is on its second byte.
std::vector<Extent> MeasureCharacters(EngineRecord& engine, int font, std::string_view text);

struct WrappedLine {
    int Start = 0;
    int Length = 0;
    Extent Width;
    bool EndsWithReturn = false;
};

// Cuts a text at its returns, and after a space or hyphen where it would pass `wrapWidth` printer units.
// There is always one line, and a line that is cut for its width has at least one character.
std::vector<WrappedLine> WrapText(std::string_view text, std::span<const Extent> advances, int wrapWidth);

// The width to align the line by: the space at which it was cut hangs outside.
Extent WrappedLineWidth(std::string_view text, std::span<const Extent> advances, const WrappedLine& line);

// The line's bytes for drawing: a line feed among them, which takes no room, must leave no mark either.
std::string WrappedLineText(std::string_view text, const WrappedLine& line);

std::vector<INT> AdvancesOn(Device device, std::span<const Extent> advances);

struct TextExtent {
    Extent Width; // of the widest line
    int Lines = 1;
};

TextExtent LineTextExtent(EngineRecord& engine, int font, std::string_view text,
                          int wrapWidth = kNoWrapWidth);

// The rest take the field in its locked block, and the type of its run.

// An input field's value or another field's own text, cut at the first return unless it may have lines.
std::string_view FieldPrintedText(const EngineRecord& engine, FieldId id, const FieldObject& field);

int FieldWrapWidth(const FieldObject& field);
int FieldCountLines(EngineRecord& engine, FieldId id, const FieldObject& field);

// The room that the field takes in its line.
Extent MeasureFieldText(EngineRecord& engine, FieldId id, const FieldObject& field);

} // namespace qvrtc
