/*
 * Runs the page preview, a child window laid over the whole engine window, with a control panel
 * and a monitor that shows the caret's page. PreviewToggle opens or closes it. Open puts away
 * panes, selection and scroll bars and holds updates back, and Close and Uncover bring the view
 * back. The PreviewState is made during WM_CREATE, is reached through a slot in the preview and
 * monitor windows, and owns itself until the preview window is destroyed. Painting the monitor
 * does real work on the document: it paginates, moves the caret to the start of its page and then
 * renders that page.
 */
#include "engine/layout/preview/preview.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/preview/preview_state.h"
#include "engine/layout/printing/print_driver.h"
#include "engine/layout/text/caret_placement.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/status.h"
#include "engine/layout/view/system_caret.h"
#include "qvrtc/engine_messages.h"
#include "resources/engine_ids.h"
#include "support/module.h"
#include "support/window.h"

#include <algorithm>

namespace qvrtc {
namespace {

constexpr int kPreviewId = 3256;
constexpr int kMonitorId = 3248;
constexpr DWORD kScrollBars = WS_VSCROLL | WS_HSCROLL;

// Around the page, both sides together; also the least that it is shrunk to.
constexpr int kPageGap = 10;

PreviewState* StateOf(HWND window) {
    // Null until Attach has run and again once destruction has cleared the slot, so callers must
    // test it.
    return FromParam<PreviewState*>(GetWindowLongA(window, kPreviewStateSlot));
}

void Attach(HWND window, PreviewState& state) {
    SetWindowLongA(window, kPreviewEngineSlot, ToParam(&state.Engine));
    SetWindowLongA(window, kPreviewStateSlot, ToParam(&state));
}

bool HasArea(SIZE size) {
    return size.cx > 0 && size.cy > 0;
}

SIZE ClientSize(HWND window) {
    const RECT client = ClientRect(window);
    return {client.right, client.bottom};
}

// Shows the page as large as it fits beside the panel.
void PreviewLayout(PreviewState& state) {
    const SIZE paper = PrnGetSetup(state.Engine).PhysPageSize;
    const SIZE client = ClientSize(GetParent(state.MonitorWnd));
    if (!HasArea(paper) || !HasArea(client)) return;
    const int panelRight = RectInParent(state.PanelWnd).right + 1;
    // Height is tried first. A client of 800 by 610, a panel ending at 201 and paper of 2100 by
    // 2970 give a height of 600 and a width of 424, which is within the room of 589.
    int height = std::max<int>(client.cy - kPageGap, kPageGap);
    int width = MulDiv(paper.cx, height, paper.cy);
    if (const int room = std::max<int>(client.cx - panelRight - kPageGap, kPageGap); width > room) {
        width = room;
        height = MulDiv(paper.cy, width, paper.cx);
    }
    // Centred in the whole client area, unless that would slide it under the panel. In the example
    // the centre would put it at 188, so it starts at 201.
    MoveWindow(state.MonitorWnd, std::max<int>(panelRight, (client.cx - width) / 2), (client.cy - height) / 2,
               width, height, TRUE);
}

// Makes the display's logical units the printer's. False while either has no size.
bool PreviewSetMapping(const PreviewState& state, HDC dc) {
    const SIZE paper = PrnGetSetup(state.Engine).PhysPageSize;
    const SIZE client = ClientSize(state.MonitorWnd);
    if (!HasArea(paper) || !HasArea(client)) return false;
    // The mode has to be set before the extents, which GDI ignores under the fixed mapping modes.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, paper.cx, paper.cy, nullptr);
    SetViewportExtEx(dc, client.cx, client.cy, nullptr);
    return true;
}

void PreviewPaintPage(PreviewState& state, HDC dc) {
    EngineRecord& engine = state.Engine;
    if (!engine.StateFlags.Editable || !PreviewSetMapping(state, dc)) return;
    const WaitCursor wait;
    PaginateThroughCaretPage(engine);
    // PreviewDestroy empties Self, so this notices a preview that was closed during the
    // pagination.
    if (!state.Self) return;
    // Moves the caret to the first line of its page. No move is needed when it is already there.
    if (const LineWalk start = PaginateFindPageStart(engine, engine.CaretLine); start.Lines != 0)
        PaginateMoveCaret(engine, engine.CaretLineNo + start.Lines);
    PreviewUpdatePanel(state);
    StatusShowPosition(engine);
    if (!state.Self) return;

    // CaretPage counts from 0 and the block's pages from 1: a CaretPage of 2 renders page 3. First
    // and last are equal, so a single page comes out.
    const std::uint16_t page = engine.CaretPage + 1;
    const PaneWindows panes = PagePanes(engine, state.Panes);
    PrintPageBlock block{dc, PrnGetPageRect(engine, PageOrigin::Paper), panes.Header, panes.Footer};
    block.FirstPage = block.LastPage = page;
    // Pairs the page with the caret's line, so it must follow the move above; before it, that line
    // could lie in the middle of the page.
    engine.Page.Bookmark = {page, engine.CaretLineNo, engine.Pagination.PageBodyHeight,
                            engine.Pagination.PageSheetRoom, engine.Pagination.Revision};
    if (!engine.Page.Run) engine.Page.RenderDC = dc;
    // A hook given by the opener takes the place of the built-in rendering and gets the same
    // block.
    if (state.RenderHook)
        state.RenderHook(engine.Window, &block);
    else
        PrintRenderPage(engine, block);
}

void PreviewCreate(HWND window, const PreviewParams& params) {
    EngineRecord& engine = *static_cast<EngineRecord*>(params.Engine);
    const auto state = std::make_shared<PreviewState>(engine);
    // The state holds itself alive after this function returns. PreviewDestroy breaks the circle.
    state->Self = state;
    Attach(window, *state);
    engine.PreviewWnd = window;
    // Without a printer context the window stays, but has neither panel nor monitor. The message
    // handlers therefore test for both.
    if (!PrnObtainIC(engine)) return;

    state->RenderHook = params.Render;
    state->Panes = {params.HeaderPane, params.FooterPane};
    PaginateUsePanes(engine, state->Panes);
    PreviewCreatePanel(*state, window);
    // Created without a size, which PreviewLayout supplies once panel and monitor both exist.
    state->MonitorWnd = CreateWindowExA(0, kPreviewMonitorClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0,
                                        0, 0, window, ChildId(kMonitorId), ModuleInstance(), state.get());
    PreviewLayout(*state);
    // Posted, so that the focus moves after the creation of the window is complete.
    PostMessageA(window, kPreviewFocusPageNumber, 0, 0);
}

void PreviewDestroy(HWND window) {
    // Reads and clears the slot in one step, so a second call finds null and does nothing.
    if (PreviewState* state = FromParam<PreviewState*>(SetWindowLongA(window, kPreviewStateSlot, 0))) {
        state->Engine.PreviewWnd = nullptr;
        state->Engine.Page.RenderDC = nullptr;
        // Moved into a local so that the state is not destroyed while its own member is being
        // reset. It goes at the end of this block, unless someone else still shares it.
        const std::shared_ptr<PreviewState> last = std::move(state->Self);
    }
}

// Gives the window back as it was before the preview.
void Uncover(EngineRecord& engine) {
    // ORs back just the scroll bars that Open took away. Changing the style sends messages, during
    // which the engine may be destroyed.
    SetWindowStyle(engine.Window, GetWindowLongA(engine.Window, GWL_STYLE) | engine.SavedStyleBits);
    if (engine.Destroyed) return;
    WndBatchUpdate(engine, Batch::End);
}

bool Open(EngineRecord& engine, PreviewParams params) {
    // Leaving the editors can fail, and then the preview does not open. Nothing has been changed
    // up to here.
    if (!CaretLeaveEditors(engine) || engine.Destroyed) return false;
    const bool panesWereShown = engine.PaneFlags.PanesShown;
    if (panesWereShown) Send(engine.Window, SBM_LAYOUTPANES, FALSE);
    SelSetActive(engine, false);
    const DWORD style = GetWindowLongA(engine.Window, GWL_STYLE);
    engine.SavedStyleBits = style & kScrollBars;
    SetWindowStyle(engine.Window, style & ~kScrollBars);
    if (engine.Destroyed) return false;

    WndBatchUpdate(engine, Batch::Begin);
    // WM_CREATE reads these parameters inside CreateWindowExA, so a pointer to the local copy
    // lasts long enough.
    params.Engine = &engine;
    const SIZE client = ClientSize(engine.Window);
    if (!CreateWindowExA(0, kPreviewClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, client.cx,
                         client.cy, engine.Window, ChildId(kPreviewId), ModuleInstance(), &params)) {
        // Ends the batch, restores the scroll bars and then the panes, in the reverse order of
        // hiding them.
        Uncover(engine);
        if (panesWereShown) Send(engine.Window, SBM_LAYOUTPANES, TRUE);
        return false;
    }
    WndDestroyCaret(engine);
    return true;
}

void Close(EngineRecord& engine) {
    // WM_NCDESTROY is handled within this call, so the state is released and PreviewWnd is null
    // afterwards.
    DestroyWindow(engine.PreviewWnd);
    if (engine.Destroyed) return;
    PaginateSetBodyHeight(engine);
    engine.HOffset = 0;
    CaretToLineStart(engine);
    Uncover(engine);
    if (engine.Destroyed) return;
    SetFocus(engine.Window);
    // It may never have lost the focus, and then nothing else brings the caret back.
    if (GetFocus() == engine.Window && !engine.StateFlags.CaretShown) WndCreateCaret(engine);
}

} // namespace

// When a preview is open it is closed and the parameters are ignored.
bool PreviewToggle(EngineRecord& engine, PreviewParams params) {
    const WaitCursor wait;
    if (!engine.PreviewWnd) return Open(engine, params);
    Close(engine);
    return true;
}

void PreviewRepaint(const EngineRecord& engine) {
    if (engine.PreviewWnd) Send(engine.PreviewWnd, kPreviewRepaintPage);
}

void PreviewRelayout(const EngineRecord& engine) {
    PreviewState* state = engine.PreviewWnd ? StateOf(engine.PreviewWnd) : nullptr;
    if (!state) return;
    PreviewLayout(*state);
    // Asked for explicitly, since a new layout may leave the monitor at its old size and so
    // uncover nothing to repaint.
    PreviewRepaint(engine);
}

LRESULT CALLBACK SBPreviewWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PreviewState* const state = StateOf(window);
    switch (message) {
    case WM_CREATE:
        try {
            const void* params = FromParam<const CREATESTRUCTA*>(lParam)->lpCreateParams;
            if (params) PreviewCreate(window, *static_cast<const PreviewParams*>(params));
            return 0;
        } catch (const std::exception&) {
            // Exceptions must not leave a window procedure. This result makes CreateWindowExA
            // fail, and Open then takes its changes back.
            return -1;
        }
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) PreviewHandle(state, PreviewLayout);
        return 0;
    case WM_SETFOCUS:
    case kPreviewFocusPageNumber:
        if (state && state->PanelWnd) SetFocus(GetDlgItem(state->PanelWnd, IDC_PAGE_NUMBER));
        return 0;
    case kPreviewRepaintPage:
        if (!state || !state->MonitorWnd) return 0;
        state->Relayout = true;
        // Paints the monitor before the message returns, so the flag has to be set first.
        RedrawWindow(state->MonitorWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return 0;
    // The panel and the monitor are already destroyed when this message arrives, so they cannot
    // use the state after its release.
    case WM_NCDESTROY: PreviewDestroy(window); break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK SBPreviewMonitorWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        if (void* state = FromParam<const CREATESTRUCTA*>(lParam)->lpCreateParams)
            Attach(window, *static_cast<PreviewState*>(state));
        return 0;
    // Clears just this window's pointer, as the state is released by the preview window.
    case WM_DESTROY: SetWindowLongA(window, kPreviewStateSlot, 0); return 0;
    case WM_PAINT: {
        // Constructed even without a state, since the area must be validated or WM_PAINT would
        // keep coming back.
        const PaintDC dc(window);
        // The panel is brought up to date first, because rendering the page can take long.
        PreviewHandle(StateOf(window), [&](PreviewState& state) {
            UpdateWindow(state.PanelWnd);
            PreviewPaintPage(state, dc);
        });
        return 0;
    }
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace qvrtc
