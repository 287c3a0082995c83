/*
 * Shows the retained copy in a clipboard viewer through a child engine window. Size and paint
 * requests create the child on demand and load it from ClipRetained; paint and scroll requests
 * then make it draw on the viewer's DC. The child answers with notifications, which
 * ClipViewerOnCommand turns into calls on the viewer's scroll bars. The engine record links these
 * calls: it keeps the viewer window last seen and the child, until ClipViewerDestroy clears the
 * latter.
 */
#include "engine/window/clipboard/clipboard_viewer.h"

#include "engine/core/engine_record.h"
#include "engine/layout/edit/clipboard_owner.h"
#include "qvrtc/engine_messages.h"
#include "support/dbcs.h"
#include "support/module.h"
#include "support/window.h"

namespace qvrtc {
namespace {

bool HasSomethingToShow() {
    return ClipRetained().Format != nullptr;
}

// An existing child is left as it is, with the content it was given when created; newer content
// needs ClipViewerDestroy first.
void ClipViewerCreate(EngineRecord& engine, const RECT& rect) {
    if (engine.ClipViewerChild) return;
    const HWND child = CreateWindowExA(0, kEngineClass, "", WS_CHILD | WS_CLIPCHILDREN | SBS_BLACKTEXT,
                                       rect.left, rect.top, Width(rect), Height(rect), engine.Window,
                                       ChildId(kClipViewerId), ModuleInstance(), nullptr);
    // Stored even when null, so a failed creation is tried again at the next size or paint
    // request.
    engine.ClipViewerChild = child;
    if (!child) return;

    POINT origin{};
    GetViewportOrgEx(WindowDC(engine.Window), &origin);
    Send(child, SBM_SETVIEWORIGIN, FALSE, MAKELPARAM(origin.x, origin.y));
    Send(child, SBM_SETPARENTVSCROLL, TRUE);
    Send(child, SBM_SETPARENTHSCROLL, TRUE);
    Send(child, SBM_SETMARGINS, 0, MAKELPARAM(engine.LeftMargin, engine.TopMargin));
    Send(child, SBM_SETTEXTAREA, 0, MAKELPARAM(engine.TextWidth, engine.TextHeight));
    // The block goes in last, after the margins and the text area are set. The handles are only
    // lent: the insertion copies from them.
    if (const TransferHandles handles = ClipRetained(); handles.Format)
        Send(child, SBM_INSERTBLOCK, FALSE, &handles);
}

// Sends the child a message while it draws on the viewer's DC.
void SendDrawing(const EngineRecord& engine, HDC dc, UINT message, WPARAM wParam, LPARAM lParam) {
    // The target is set for this one message and taken back at once, because the DC belongs to the
    // viewer.
    const HWND child = engine.ClipViewerChild;
    Send(child, SBM_SETDRAWTARGET, dc);
    Send(child, message, wParam, lParam);
    Send(child, SBM_SETDRAWTARGET, nullptr);
}

} // namespace

void ClipViewerFormatName(std::span<char> buffer) {
    MbCopy(buffer, "RichTextEdit");
}

void ClipViewerSize(EngineRecord& engine, HWND viewer, HGLOBAL rectBlock) {
    engine.ClipViewerWnd = viewer;
    const GlobalView<const RECT> rect(rectBlock);
    if (!rect || !HasSomethingToShow()) return;
    // An empty rectangle takes the child down; a later size or paint request builds a new one.
    if (IsRectEmpty(rect.data())) return ClipViewerDestroy(engine);

    ClipViewerCreate(engine, *rect);
    // ClipViewerCreate ignores the rectangle when the child already exists, so a new size takes
    // effect only here.
    if (engine.ClipViewerChild)
        MoveWindow(engine.ClipViewerChild, rect->left, rect->top, Width(*rect), Height(*rect), FALSE);
}

void ClipViewerPaint(EngineRecord& engine, HWND viewer, HGLOBAL paintBlock) {
    engine.ClipViewerWnd = viewer;
    // A paint may come before any size request, so the child is made here too, over the whole
    // client area. One that exists keeps its size.
    ClipViewerCreate(engine, ClientRect(viewer));
    const GlobalView<const PAINTSTRUCT> paint(paintBlock);
    if (paint && engine.ClipViewerChild)
        SendDrawing(engine, paint->hdc, SBM_PAINTTARGET, 0, ToParam(&paint->rcPaint));
}

void ClipViewerScroll(EngineRecord& engine, HWND viewer, UINT message, LPARAM request) {
    engine.ClipViewerWnd = viewer;
    // The request arrives as an LPARAM but is sent on as the WPARAM, where scroll messages carry
    // their code and position.
    if (engine.ClipViewerChild) SendDrawing(engine, WindowDC(viewer), message, request, 0);
}

LRESULT ClipViewerOnCommand(EngineRecord& engine, WORD code) {
    const HWND viewer = engine.ClipViewerWnd;
    // The handle was remembered from an earlier request, and the viewer may have closed since.
    if (!IsWindow(viewer)) return 0;
    // Only the low word counts, so positions and ranges given to the viewer lie between 0 and
    // 65535.
    const auto ask = [&engine](UINT getter) { return LOWORD(Send(engine.ClipViewerChild, getter)); };
    switch (code) {
    case SBN_GETHSCROLLPOS: return GetScrollPos(viewer, SB_HORZ);
    case SBN_GETVSCROLLPOS: return GetScrollPos(viewer, SB_VERT);
    case SBN_SETHSCROLLPOS: SetScrollPos(viewer, SB_HORZ, ask(SBM_GETNOTIFYHPOS), TRUE); break;
    case SBN_SETVSCROLLPOS: SetScrollPos(viewer, SB_VERT, ask(SBM_GETNOTIFYVPOS), TRUE); break;
    case SBN_SETHSCROLLRANGE: SetScrollRange(viewer, SB_HORZ, 0, ask(SBM_GETNOTIFYHRANGE), FALSE); break;
    case SBN_SETVSCROLLRANGE: SetScrollRange(viewer, SB_VERT, 0, ask(SBM_GETNOTIFYVRANGE), FALSE); break;
    }
    return 0;
}

void ClipViewerDestroy(EngineRecord& engine) {
    // The field is cleared before the window goes, so whatever runs during DestroyWindow finds no
    // child to send to.
    if (const HWND child = std::exchange(engine.ClipViewerChild, nullptr)) DestroyWindow(child);
}

} // namespace qvrtc
