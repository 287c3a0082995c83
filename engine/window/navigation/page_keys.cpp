#include "engine/window/navigation/page_keys.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/view/scrolling.h"
#include "engine/storage/object_runs.h"
#include "engine/window/navigation/caret_move.h"

#include <algorithm>

namespace qvrtc {
namespace {

int LineOnePageDown(const EngineRecord& engine) {
    // Counted from the view, which in page view may have been scrolled away from the caret.
    const int height = engine.TextRect.bottom;
    const TopOfView top = ScrollTopOfView(engine);
    const HeightWalk walk = TextWalkByHeight(engine, top.Line, std::max(engine.CaretY - top.Y + height, 1));
    const int lineNo = top.Number + walk.Lines - 1;

    // A line that fills the view alone is passed, or the key would stay in it for ever.
    const bool tall = walk.Overshoot > 0 && ReadLine(engine, walk.Line).Height() > height;
    return tall || lineNo == engine.CaretLineNo ? lineNo + 1 : lineNo;
}

int LineOnePageUp(const EngineRecord& engine) {
    const int height = engine.TextRect.bottom;
    LineWalk from{engine.CaretLine};
    if (ReadLine(engine, from.Line).Height() >= height) from = ScrollMeasureLines(engine, from.Line, -1);

    const int distance = std::max(height - ReadLine(engine, from.Line).Height(), 1);
    const HeightWalk walk = TextWalkByHeight(engine, from.Line, -distance);
    const int lineNo = engine.CaretLineNo + from.Lines + walk.Lines;

    // When the view reaches the start of the document, so does the caret.
    const int above = engine.CaretY > 0 ? TextWalkByHeight(engine, walk.Line, -engine.CaretY).Lines : 0;
    return lineNo + above > 0 ? lineNo : 0;
}

void PageTo(EngineRecord& engine, int lineNo, Direction direction, Extend extend) {
    CaretMove move(engine, IsExtending(engine, extend));
    move.GoToLine(lineNo);
    move.LeaveHiddenLine(direction);
    move.AimAt(engine.GoalX);
    if (engine.CaretColumn == 0 && FieldIsZeroWidthAt(engine, ReadLine(engine, engine.CaretLine)))
        engine.CaretColumn = 1;
    move.FinishWithView(Repaint::Now);
}

} // namespace

void KeyPageDown(EngineRecord& engine, Extend extend) {
    if (engine.CaretLine == kLastLine || !CaretLeaveEditors(engine)) return;
    PageTo(engine, LineOnePageDown(engine), Direction::Forward, extend);
    // Last of all, since the parent may answer with another document.
    if (engine.CaretLine == kLastLine) WndNotifyParent(engine, SBN_PAGEDOWN);
}

void KeyPageUp(EngineRecord& engine, Extend extend) {
    if (engine.CaretLineNo == 0 || !CaretLeaveEditors(engine)) return;
    PageTo(engine, LineOnePageUp(engine), Direction::Backward, extend);
}

} // namespace qvrtc
