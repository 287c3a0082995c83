#include "engine/layout/view/field_editor_window.h"

#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scrolling.h"
#include "engine/storage/lines.h"
#include "qvrtc/engine_messages.h"
#include "support/arithmetic.h"
#include "support/window.h"

#include <algorithm>
#include <utility>

namespace qvrtc {
namespace {

constexpr int kBorders = 2;      // top and bottom
constexpr int kBottomMargin = 4; // that the tallest editor leaves of its parent

void Resize(const EngineRecord& editor, int width, int height) {
    const RECT place = RectInParent(editor.Window);
    MoveWindow(editor.Window, place.left, place.top, width, height, TRUE);
}

// Takes back any scrolling that was needed before the window had grown to hold all of the text.
void ShowFromFirstLine(EngineRecord& editor) {
    if (editor.TotalHeight > editor.TextRect.bottom) return;
    const LineWalk above = TextStepLines(editor, editor.CaretLine, -editor.CaretLineNo, StepOver::AllLines);
    editor.CaretY = static_cast<int>(-above.Height);
    editor.ViewTop = 0;
    WndRepaint(editor);
}

} // namespace

bool FieldEditRequestCommit(EngineRecord& engine) {
    return !engine.StateFlags.ReadOnly || Send(engine.Window, SBM_COMMITFIELDEDIT, engine.ViewFlags.WordWrap);
}

void FieldEditMove(EngineRecord& engine, int dx, int dy) {
    const RECT place = RectInParent(engine.FieldEditorWnd);
    MoveWindow(engine.FieldEditorWnd, place.left + dx, place.top + dy, Width(place), Height(place), TRUE);
}

void FieldEditResized(EngineRecord& engine, int dy) {
    const int caretY = Saturate<int>(std::max<std::int64_t>(std::int64_t{engine.CaretY} + dy, 0));
    const int shift = Saturate<int>(std::int64_t{caretY} - engine.CaretY);
    engine.CaretY = caretY;
    ScrollUpdatePageViewPos(engine);
    if (!engine.StateFlags.ReadOnly) return;
    FieldEditMove(engine, 0, shift);
    WndRepaint(engine);
}

void FieldEditFitHeight(EngineRecord& editor) {
    const HWND parent = GetParent(editor.Window);
    const RECT place = RectInParent(editor.Window);
    const int originY = WndGetViewOrigin(editor).y;
    const int parentBottom = ClientRect(parent).bottom;
    const int height = Saturate<std::int16_t>(std::min<std::int64_t>(editor.TotalHeight + originY + kBorders,
                                                                     parentBottom - originY - kBottomMargin));
    if (height == Height(place)) return;

    Resize(editor, Width(place), height);
    ShowFromFirstLine(editor);
    if (place.top + height > parentBottom)
        Send(parent, SBM_FIELDEDITRESIZED, parentBottom - place.top - height);
}

void FieldEditFitWidth(EngineRecord& editor) {
    const HWND parent = GetParent(editor.Window);
    const RECT place = RectInParent(editor.Window);
    EngineRecord* outer = EngineOf(parent);
    // An editor narrower than its field would leave the end of the old value to be read as part of the new.
    const int fieldWidth = outer ? outer->CaretItemWidth : 0;
    Resize(editor, std::max(LineGetMaxWidth(editor), fieldWidth) + kFieldEditorExtraWidth, Height(place));
    if (editor.HOffset != 0) {
        editor.CaretX += std::exchange(editor.HOffset, 0);
        WndRepaint(editor);
    }

    // Not by WM_HSCROLL: that commits the edit, and the next key would replace all that has been typed.
    if (outer && place.left + WndGetViewOrigin(editor).x + editor.CaretX >= ClientRect(parent).right)
        ScrollViewSideways(*outer, Direction::Forward);
    UpdateWindow(parent);
}

} // namespace qvrtc
