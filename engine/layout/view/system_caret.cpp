/*
 * Keeps the system caret and a picture's sizing frame in step with the record. An update settles
 * the frame first, then, in page view, whether the caret may exist, and last its place. The steps
 * talk through CaretHeightChanged, which makes the last one destroy and create the caret afresh.
 * CaretShown says that a caret is wanted, HasFocus that this window may touch it.
 */
#include "engine/layout/view/system_caret.h"

#include "engine/layout/edit/selection.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/object_frame.h"
#include "engine/layout/view/scrolling.h"
#include "engine/storage/char_classes.h"
#include "engine/storage/record_pool.h"

#include <utility>

namespace qvrtc {
namespace {

void UpdateObjectFrame(EngineRecord& engine) {
    // Bound by reference, so the test after a deselect reads the flag as that call left it.
    const bool& shown = engine.StateFlags2.ObjectFrameShown;
    const std::uint16_t kind = engine.CaretItemKind;
    if (kind == RunPicture && !engine.OptionFlags.DisplayOnly) {
        if (shown && engine.StateFlags.CaretHeightChanged) FrameDeselectObject(engine);
        if (shown) return;
        engine.FrameHandleHit = 0;
        // The frame takes the caret's place, and making the caret anew is what hides it.
        if (FrameSelectObject(engine)) engine.StateFlags.CaretHeightChanged = true;
    } else if (shown && kind != RunEmbedded && !(kind > RunFirstInputField && engine.FrameHasOneHandle)) {
        FrameDeselectObject(engine);
        engine.StateFlags.CaretHeightChanged = true;
    }
}

// In page view the caret exists only while the top of its line is in sight.
void FollowPageView(EngineRecord& engine) {
    const std::int64_t top = ScrollCaretTop(engine);
    if (top < 0 || top > engine.TextRect.bottom)
        WndDestroyCaret(engine);
    else if (engine.StateFlags2.HasFocus && !std::exchange(engine.StateFlags.CaretShown, true))
        engine.StateFlags.CaretHeightChanged = true;
}

// A caret between the two bytes of a character moves past the trail byte, and its x is worked out
// again before it is placed.
void StepOutOfDoubleByte(EngineRecord& engine) {
    if (!IsTrailClass(EditGetCharFlags(engine, ReadLine(engine, engine.CaretLine), engine.CaretColumn)))
        return;
    ++engine.CaretColumn;
    CaretUpdateX(engine);
}

void PlaceCaret(EngineRecord& engine) {
    // The request is used up even without the focus; WndCreateCaret raises it again.
    const bool anew = std::exchange(engine.StateFlags.CaretHeightChanged, false);
    // The thread has one caret, and it belongs to the window with the focus.
    if (!engine.StateFlags2.HasFocus) return;
    if (anew) {
        DestroyCaret();
        if (SelIsAllowed(engine))
            CreateCaret(engine.Window, nullptr, engine.CaretItemWidth, engine.CaretHeight);
    }
    // The caret stands one pixel left of the letter, 39 for a CaretX of 40, but stays at 0 at the
    // left edge.
    const bool betweenLetters = !IsObjectType(engine.CaretItemKind) && engine.CaretX > 0;
    SetCaretPos(engine.CaretX - (betweenLetters ? 1 : 0), static_cast<int>(ScrollCaretTop(engine)));
    // CreateCaret makes a hidden caret, so each new one is shown once; under an object frame it
    // stays hidden.
    if (anew && !engine.StateFlags2.ObjectFrameShown) ShowCaret(engine.Window);
}

} // namespace

void WndUpdateCaret(EngineRecord& engine) {
    if (!engine.HasDocument() || !engine.StateFlags.ScreenValid || engine.Destroyed) return;
    UpdateObjectFrame(engine);
    if (engine.OptionFlags.PageView) FollowPageView(engine);
    if (!engine.StateFlags.CaretShown) return;
    StepOutOfDoubleByte(engine);
    PlaceCaret(engine);
}

void WndCreateCaret(EngineRecord& engine) {
    engine.StateFlags.CaretHeightChanged = true;
    engine.StateFlags.CaretShown = true;
    WndUpdateCaret(engine);
}

void WndDestroyCaret(EngineRecord& engine) {
    if (std::exchange(engine.StateFlags.CaretShown, false) && engine.StateFlags2.HasFocus) DestroyCaret();
}

bool WndKeepCaretXVisible(EngineRecord& engine) {
    const int width = engine.TextRect.right;
    if (width <= 0) return true; // a window that has no size yet would come up scrolled
    if (engine.CaretX >= 0 && engine.CaretX <= width) return true;
    // x is the place in the unscrolled line, and CaretX + HOffset still equals it afterwards. With
    // width 300, CaretX 350 and HOffset 100, x is 450, so CaretX becomes 200 and HOffset 250.
    const int x = engine.CaretX + engine.HOffset;
    engine.CaretX = x > width ? width - width / 3 : std::max(x, 0);
    engine.HOffset = x - engine.CaretX;
    return false;
}

} // namespace qvrtc
