// One move of the caret by key or mouse, and what selection, view and parent need after it.
#pragma once

#include "engine/core/engine_record.h"
#include "engine/layout/text/caret_state.h"
#include "engine/window/navigation/arrow_keys.h"
#include "support/scope.h"

#include <cstdint>

namespace qvrtc {

bool IsExtending(const EngineRecord& engine, Extend extend);

// Holds back the notifications of changes at the caret while it lives; releasing the key or button sends
// them.
class CaretMove : Pinned {
public:
    // A move that extends gets an anchor at the caret, unless there is a selection already.
    CaretMove(EngineRecord& engine, bool extending);

    bool Extending() const { return extending_; }

    // These change the caret's line and leave its column to the caller.
    void GoToLine(int lineNo);
    // To the nearest line that shows. False, with nothing moved, when there is none that way.
    bool StepToShownLine(Direction direction);
    // From a line that does not show to one that does, by preference in this direction.
    void LeaveHiddenLine(Direction direction);

    // The column nearest to `x`. Only a caret that selects nothing may stand in the free space after the
    // text.
    void AimAt(int x);

    // Ends the move, scrolling no more than shows the caret. True when the view moved up or down.
    // `topMargin` is that of ScrollFollowCaret.
    bool Finish(Examine examine, int topMargin = 0);

    // Ends the move with the view carried along, so that the caret's line stays where it was on the screen.
    void FinishWithView(Repaint repaint);

private:
    void SyncCaretState(Examine examine);
    bool KeepXVisible();

    EngineRecord& engine_;
    bool extending_;
    int oldHOffset_;
    std::int64_t dy_ = 0;
    ScopedValue<bool> suspended_;
};

} // namespace qvrtc
