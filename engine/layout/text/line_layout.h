// Where everything in one line stands, with indent, tabs, alignment and justification taken into account.
#pragma once

#include "engine/layout/text/cells.h"
#include "engine/storage/tab_list.h"

namespace qvrtc {

// The printer positions that a line lies between.
struct LineBounds {
    int Start = 0;
    int Limit = 0;
};

bool LineOpensParagraph(const EngineRecord& engine, const LineRecord& line);
LineBounds LineBoundsOf(const EngineRecord& engine, std::span<const TabItem> items, bool opensParagraph);

// Positions count from the left edge of the text.
struct LineLayout {
    qvrtc::Cells Cells; // the end mark has none
    Extent Indent;
    Extent Shift; // of a right-aligned or centred line

    int Length() const { return static_cast<int>(Cells.size()); }
    Extent Start() const { return Indent + Shift; }
    Extent WidthOf(int from, int to) const {
        return qvrtc::WidthOf(std::span(Cells).subspan(from, to - from));
    }
};

// The line as it is shown, and as it would be if it were aligned left.
LineLayout LayOutLine(EngineRecord& engine, const PlacedLine& line);
LineLayout LayOutLineLeft(EngineRecord& engine, const PlacedLine& line);

// The cells that have to lie between the indents: the space at which a line wraps hangs outside.
int LineInkedLength(const LineRecord& line, const LineLayout& layout);

} // namespace qvrtc
