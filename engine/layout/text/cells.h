// A line's bytes with the room that each takes. Wrapping, the caret, painting and printing all work from
// these, which is why they agree.
#pragma once

#include "engine/layout/text/extent.h"
#include "engine/storage/lines.h"

#include <span>
#include <vector>

namespace qvrtc {

// What stands for a space while spaces are shown. It is measured in the space's place on both devices.
inline constexpr char kSpaceMark = '\xB7';
inline constexpr char kReturnMark = '\xB6';

// Nothing is wider or further out than this, whatever a file claims, so that no sum of positions overflows.
inline constexpr int kFarthest = 1 << 27;

enum class CellKind : std::uint8_t {
    Single,
    Lead,  // takes no room
    Trail, // has the width of the pair
    Tab,   // takes no room until it is placed
    Box,   // a picture, a drawing or an embedded object
    Field,
    Other,
};

struct Cell {
    Extent Advance;
    char Byte = 0;
    CellKind Kind = CellKind::Single;

    bool Is(char byte) const { return Kind == CellKind::Single && Byte == byte; }
    bool IsObject() const { return Kind == CellKind::Box || Kind == CellKind::Field; }
};

using Cells = std::vector<Cell>;

// Appends a cell for each byte of the line, but none for the end mark. Gives their printer width.
int MeasureText(EngineRecord& engine, const PlacedLine& line, Cells& cells);

Extent WidthOf(std::span<const Cell> cells);

// A printer position in both coordinate systems.
Extent ExtentAt(const EngineRecord& engine, int printerX);

} // namespace qvrtc
