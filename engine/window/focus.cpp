#include "engine/window/focus.h"

#include "engine/core/engine_record.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/edit/typing.h"
#include "engine/layout/view/status.h"
#include "engine/layout/view/system_caret.h"
#include "engine/window/panes.h"
#include "support/window.h"

namespace qvrtc {
namespace {

// Sends the click again, to arrive when the activation is over.
void RepostClick(EngineRecord& engine, UINT mouseMessage) {
    const ScopedValue activating(engine.PaneFlags.Activating, true);
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(engine.Window, &point);
    const WPARAM keys = IsKeyDown(VK_MBUTTON) ? MK_MBUTTON : IsKeyDown(VK_RBUTTON) ? MK_RBUTTON : MK_LBUTTON;

    MSG dropped;
    for (const UINT doubleClick : {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK})
        while (PeekMessageA(&dropped, engine.Window, doubleClick, doubleClick, PM_REMOVE)) {
        }
    PostMessageA(engine.Window, mouseMessage, keys, MAKELPARAM(point.x, point.y));
}

} // namespace

void WndOnSetFocus(EngineRecord& engine, WPARAM wParam, LPARAM lParam) {
    engine.StateFlags2.HasFocus = true; // also in display-only mode, which may end before the focus goes
    if (!SelIsAllowed(engine)) return;
    engine.StateFlags2.EnterIdleSeen = false;
    if (engine.StateFlags.DestroyingChild) return;

    WndNotifyEvent(engine, SBN_SETFOCUS, wParam, lParam);
    WndNotifyParent(engine, SBN_ALIGNCHANGE);
    if (engine.Destroyed || !engine.StateFlags2.HasFocus) return;

    if (engine.PaneFlags.PanesShown) {
        PaneTakeFocus(engine);
    } else if (engine.StateFlags.ReadOnly) {
        SetFocus(engine.FieldEditorWnd);
    } else if (engine.OptionFlags.Locked) {
        // The embedded object keeps the keyboard.
    } else if (engine.PreviewWnd) {
        SetFocus(engine.PreviewWnd);
    } else {
        WndCreateCaret(engine);
        StatusShowPosition(engine);
    }
}

void WndOnKillFocus(EngineRecord& engine, WPARAM wParam, LPARAM lParam) {
    // The key that typing was waiting for will be released elsewhere.
    if (engine.TypeAheadCount > 0 && engine.HasDocument()) EditFinishTypeAhead(engine);
    WndDestroyCaret(engine);
    engine.StateFlags2.HasFocus = false;
    if (SelIsAllowed(engine)) WndNotifyEvent(engine, SBN_KILLFOCUS, wParam, lParam);
}

LRESULT WndOnMouseActivate(EngineRecord& engine, HWND topLevel, LPARAM lParam) {
    if (topLevel == GetActiveWindow() || engine.PaneFlags.Activating)
        return DefWindowProcA(engine.Window, WM_MOUSEACTIVATE, ToParam(topLevel), lParam);
    if (LOWORD(lParam) == HTCLIENT) RepostClick(engine, HIWORD(lParam));
    return MA_ACTIVATEANDEAT;
}

} // namespace qvrtc
