// The selection shows by inversion, so growing and shrinking it are one operation: inverting what lies
// between the old end and the new.
#pragma once

#include "engine/core/selection_state.h"
#include "engine/storage/lines.h"
#include "support/scope.h"

namespace qvrtc {

// Takes the caret off the screen while something is drawn under it.
class HiddenCaret : Pinned {
public:
    explicit HiddenCaret(const EngineRecord& engine)
        : window_(engine.Window), hidden_(HideCaret(engine.Window)) {}
    ~HiddenCaret() {
        if (hidden_) ShowCaret(window_);
    }

private:
    HWND window_;
    bool hidden_;
};

// The width of the cell that a selected empty line shows.
int HiliteMarkWidth(EngineRecord& engine, const LineRecord& line);

// Inverts what a line, whose top is at `y`, has of a stretch. The painter goes through here too, so that
// painting and inverting always agree.
void HiliteInvertLine(EngineRecord& engine, HDC dc, const RECT& clip, const PlacedLine& line, int y,
                      const SelectionState& stretch);

// Inverts what the view shows of the text between two positions, given in either order.
void HiliteInvertSelection(EngineRecord& engine, TextPosition from, TextPosition to);

} // namespace qvrtc
