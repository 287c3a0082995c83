// Moving text between the lines of a paragraph until one of them ends where it should.
#pragma once

#include "engine/layout/text/line_fit.h"
#include "engine/layout/text/reformat.h"

namespace qvrtc {

class WordWrapper {
public:
    explicit WordWrapper(EngineRecord& engine) : engine_(engine) {}

    // Sheds what does not fit into the line, or takes from the lines after it what does. Caret, selection and
    // undo follow the text. `line` is read again, since the line may have come to lie in another record.
    ReformatResult Fit(PlacedLine& line);

private:
    int Gather(const PlacedLine& line, int horizon);
    std::vector<LineBreak> FindBreaks(std::span<const TabItem> items, LineBreak first, int length) const;
    bool Shed(PlacedLine& line, std::span<const LineBreak> breaks);
    bool TakeBytes(PlacedLine& line, int count);
    bool TakeLines(PlacedLine& line, int count);
    bool Join(PlacedLine& line, int count);

    EngineRecord& engine_;
    Cells cells_; // kept from line to line to spare the allocation
};

} // namespace qvrtc
