#include "engine/window/navigation/mouse.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/cursor_shape.h"
#include "engine/layout/view/held_notifications.h"
#include "engine/layout/view/object_frame.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scrolling.h"
#include "engine/layout/view/status.h"
#include "engine/layout/view/system_caret.h"
#include "engine/storage/char_classes.h"
#include "engine/storage/line_text.h"
#include "engine/window/navigation/caret_move.h"
#include "engine/window/navigation/frame_drag.h"
#include "support/window.h"

#include <algorithm>

namespace qvrtc {
namespace {

// How long a drag waits for the mouse between passes, which sets the pace of automatic scrolling.
constexpr DWORD kDragPassMilliseconds = 25;

// Outside the view, the line that has to come in next.
int LineUnder(const EngineRecord& engine, int y) {
    const int height = engine.TextRect.bottom;
    const int lineNo = ScrollLineAtY(engine, std::clamp(y, -1, height));
    const bool fillsView = lineNo == engine.CaretLineNo && ScrollCaretTop(engine) <= 0;
    return y > height && fillsView ? lineNo + 1 : lineNo;
}

// Puts the caret at the nearer edge of the character under x, and tells whether that is an object. For a
// selection that ends at the right edge of the view, an object is taken in once x passes its middle.
Examine MouseHitTest(EngineRecord& engine, int x, bool extending) {
    const LineHit hit = LineXToChar(engine, engine.CaretLine, x);
    engine.CaretColumn = hit.Column;
    engine.CaretX = hit.X;
    CaretClampToText(engine);
    if (!hit.ObjectType) return Examine::TextOnly;

    if (extending && 2 * x > hit.X + LineCharToX(engine, engine.CaretLine, hit.Column + 1))
        CaretSetColumn(engine, hit.Column + 1);
    return Examine::Object;
}

// The column whose character lies under x, rather than the nearer edge: a caret there is never beyond x.
void CaretPlaceUnder(EngineRecord& engine, int x) {
    CaretPlaceAtX(engine, x);
    CaretClampToText(engine);
    if (engine.CaretX <= x || engine.CaretColumn == 0) return;
    const LineRecord line = ReadLine(engine, engine.CaretLine);
    int column = engine.CaretColumn - 1;
    if (column > 0 && IsTrailClass(EditGetCharFlags(engine, line, column))) --column;
    CaretSetColumn(engine, column);
}

// A pointer beside the view takes the caret to the edge of its line and the view a step that way: a third
// of the view, or as far as shows the caret when that is more. The view has not moved otherwise yet, so it
// moves once.
void ScrollBeside(EngineRecord& engine, int x) {
    const int width = engine.TextRect.right;
    if (x > width) {
        SelBeginExtending(engine);
        MouseHitTest(engine, width, true);
        if (engine.CaretX > width || engine.CaretColumn < LineTextLength(engine, engine.CaretLine))
            ScrollViewSideways(engine, Direction::Forward, engine.CaretX - width);
    } else if (x < 0 && engine.CaretColumn > 0) {
        SelBeginExtending(engine);
        CaretPlaceUnder(engine, 0);
        ScrollViewSideways(engine, Direction::Backward, -engine.CaretX);
    }
}

// Takes the caret to the point; with `extending` one outside the view scrolls it a step that way.
void MouseExtendSelection(EngineRecord& engine, POINT point, bool extending) {
    const int width = engine.TextRect.right;
    if (extending) ScrollBeside(engine, point.x);

    CaretMove move(engine, extending);
    move.GoToLine(LineUnder(engine, point.y));
    move.LeaveHiddenLine(Direction::Forward);
    const int x = std::clamp<int>(point.x, 0, width);
    if (!extending) {
        move.Finish(MouseHitTest(engine, x, false));
        return;
    }
    // A selection takes in a character, or an object, once the pointer has passed it. At the right edge that
    // also keeps the view from going sideways a second time.
    CaretPlaceUnder(engine, x);
    move.Finish(Examine::TextOnly);
}

void ReleaseMouse(EngineRecord& engine) {
    engine.OptionFlags.MouseCaptured = false;
    if (GetCapture() == engine.Window) ReleaseCapture();
}

// True when the click is the frame's affair; one beside the frame only takes it away.
bool ClickFrame(EngineRecord& engine, POINT point) {
    const bool inside = FrameHitTest(engine, point);
    if (inside && FrameComputeRect(engine)) {
        FrameDragBegin(engine, point);
        return true;
    }
    engine.CaretItemKind = RunText;
    FrameDeselectObject(engine);
    UpdateWindow(engine.Window);
    return inside;
}

bool IsPrimaryButtonDown() {
    return GetAsyncKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) < 0;
}

bool TakeMouseMessage(HWND window, MSG& message) {
    return PeekMessageA(&message, window, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE);
}

// The pointer of a drag, as the last mouse message described it.
struct Pointer {
    WPARAM Keys;
    LPARAM Position;
};

enum class DragEvent { Moved, Rested, Ended };

DragEvent AwaitPointer(EngineRecord& engine, Pointer& pointer) {
    MSG message;
    if (!TakeMouseMessage(engine.Window, message)) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kDragPassMilliseconds, QS_MOUSE);
        // Asked before the queue is, so that a release is never seen ahead of its message.
        const bool held = IsPrimaryButtonDown();
        if (!TakeMouseMessage(engine.Window, message)) return held ? DragEvent::Rested : DragEvent::Ended;
    }
    if (message.message != WM_MOUSEMOVE && message.message != WM_LBUTTONUP) return DragEvent::Rested;

    pointer = {message.wParam, message.lParam};
    if (message.message == WM_LBUTTONUP) return DragEvent::Ended;
    WndNotifyEvent(engine, SBN_MOUSEMOVE, pointer.Keys, pointer.Position);
    return DragEvent::Moved;
}

void FollowPointer(EngineRecord& engine, POINT point) {
    WndSetCursorShape(engine, point);
    SetCursor(FromParam<HCURSOR>(GetClassLongA(engine.Window, GCL_HCURSOR)));
    MouseExtendSelection(engine, point, true);
    WndUpdateCaret(engine);
    StatusShowPosition(engine);
}

// Runs until the button is released or the capture is lost. It takes the release from the queue itself, so
// a drag is no click.
void DragSelection(EngineRecord& engine, Pointer pointer) {
    const auto hasMouse = [&] {
        return !engine.Destroyed && GetCapture() == engine.Window && engine.CanEdit();
    };
    engine.StateFlags.NotifySuspended = true;
    for (DragEvent event = DragEvent::Moved; event != DragEvent::Ended && hasMouse();) {
        // A pointer that rests outside the view keeps the text scrolling.
        const POINT point = WndDPtoLP(engine, PointOf(pointer.Position));
        if (event == DragEvent::Moved || !PtInRect(&engine.TextRect, point)) FollowPointer(engine, point);
        if (hasMouse()) event = AwaitPointer(engine, pointer);
    }

    if (!engine.Destroyed)
        WndNotifyEvent(engine, SBN_LBUTTONUP, pointer.Keys & ~MK_LBUTTON, pointer.Position);
    if (engine.Destroyed) return;
    ReleaseMouse(engine);
    WndFlushNotifications(engine);
}

} // namespace

void MouseOnLButtonDown(EngineRecord& engine, POINT point) {
    const bool captured = engine.OptionFlags.MouseCaptured && GetCapture() == engine.Window;
    if (engine.PreviewWnd || captured || !engine.StateFlags.Editable || !SelIsAllowed(engine)) return;
    point = WndDPtoLP(engine, point);
    if (!CaretLeaveEditors(engine)) return;
    SetFocus(engine.Window);
    if (engine.Destroyed) return;
    SetCapture(engine.Window);
    engine.OptionFlags.DoubleClicked = false;
    engine.OptionFlags.MouseCaptured = true;
    if (engine.StateFlags2.ObjectFrameShown && ClickFrame(engine, point)) return;

    MouseExtendSelection(engine, point, SelShiftIsDown(engine));
    if (!engine.StateFlags.SelectionActive) engine.Sel = {engine.Caret(), engine.Caret()};
    if (engine.CaretItemKind == RunEmbedded)
        UpdateWindow(engine.Window);
    else
        WndUpdateCaret(engine);
    WndFlushNotifications(engine);
    StatusShowPosition(engine);
}

void MouseOnMove(EngineRecord& engine, WPARAM keys, POINT point) {
    if (!SelIsAllowed(engine)) return;
    const OptionFlags& options = engine.OptionFlags;
    if (engine.StateFlags2.ObjectFrameShown) {
        point = WndDPtoLP(engine, point);
        if (keys & (MK_LBUTTON | MK_RBUTTON))
            FrameDragTo(engine, point);
        else
            engine.FrameHandleHit = static_cast<std::int16_t>(FrameHitTestHandle(engine, point).Code);
    } else if ((keys & MK_LBUTTON) && options.MouseCaptured && !options.DoubleClicked && !engine.IsHeld()) {
        DragSelection(engine, {keys, MAKELPARAM(point.x, point.y)});
    }
}

void MouseOnLButtonUp(EngineRecord& engine) {
    FrameDragEnd(engine);
    if (engine.Destroyed) return;
    engine.OptionFlags.DoubleClicked = false;
    ReleaseMouse(engine);
    if (engine.Sel.Anchor == engine.Sel.End) SelSetActive(engine, false);
    engine.OptionFlags.PositionPending = true;
    WndFlushNotifications(engine);
}

void MouseOnDblClk(EngineRecord& engine, POINT point) {
    engine.OptionFlags.DoubleClicked = true;
    point = WndDPtoLP(engine, point);
    if (!engine.IsHeld()) {
        if (engine.CaretItemKind == RunPicture)
            WndNotifyParent(engine, SBN_PICTUREDBLCLK);
        else if (engine.CaretItemKind >= RunFirstInputField)
            WndNotifyParent(engine, SBN_FIELDDBLCLK);
        else if (engine.CaretItemKind != RunEmbedded && point.x >= 0 && point.y >= 0)
            WndNotifyParent(engine, SBN_DBLCLK);
    }
    if (!engine.Destroyed && engine.OptionFlags.MouseCaptured) ReleaseMouse(engine);
}

} // namespace qvrtc
