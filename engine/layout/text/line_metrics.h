// The geometry of single lines on the screen. Columns are byte offsets; every x is relative to the view.
#pragma once

#include "engine/storage/records.h"

#include <optional>

namespace qvrtc {

struct EngineRecord;

// The x of a caret before `column`. Past the end of the text each column is one space wide.
int LineCharToX(EngineRecord& engine, RecordRef line, int column);

// Sets CaretX from CaretLine and CaretColumn.
void CaretUpdateX(EngineRecord& engine);

struct LineHit {
    int Column = 0; // may lie past the text, but never past the end mark nor inside a double-byte character
    int X = 0;      // of a caret there
    std::optional<std::uint16_t> ObjectType; // the run type of the object that the x lies in
};

// The nearer edge of the character under the x; an object is always met from the left.
LineHit LineXToChar(EngineRecord& engine, RecordRef line, int x);

// The screen width of the document's widest line.
int LineGetMaxWidth(EngineRecord& engine);

// Whether the fields of a line count their own lines of text again first.
enum class FieldLines { Keep, Recount };

// Sets the line's height from its runs, and TotalHeight with it. Gives the change.
int LineCalcHeight(EngineRecord& engine, LineRecord& line, FieldLines fields = FieldLines::Recount);
void LineCalcAllHeights(EngineRecord& engine);

// What text of this height lacks of the height that the spacing asks for, on a device with such a 12-point
// line.
int ParaSpacingExtra(Spacing spacing, int line12pt, int height);

// How far a style moves text down from the base line; negative for superscript.
int BaselineShift(const TEXTMETRICA& metrics, std::uint8_t style);

// The room above and below the base line that so many lines of text in one font take.
LineHeight TextLinesHeight(const TEXTMETRICA& metrics, std::uint8_t style, int lines = 1);

} // namespace qvrtc
