/*
 * Repaints the window at once, or asks for a paint of the drawing target when one is set, and
 * keeps the logical coordinates that callers work in. The viewport origin of the screen DC is the
 * one record of where the text starts: invalidation, clipping and mouse positions are all
 * converted through it, and TextRect is cut down to match.
 */
#include "engine/layout/view/repaint.h"

#include "engine/core/engine_record.h"
#include "engine/layout/view/system_caret.h"
#include "engine/storage/records.h"
#include "qvrtc/engine_messages.h"
#include "support/window.h"

#include <algorithm>

namespace qvrtc {
namespace {

RECT ToDevice(HDC dc, RECT rect) {
    // A RECT is laid out as two POINTs, so both corners are converted in one call.
    LPtoDP(dc, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void Invalidate(const EngineRecord& engine, const RECT& rect, Erase erase) {
    // InvalidateRect expects client coordinates, whereas callers pass logical ones.
    const RECT area = ToDevice(ScreenDC(engine), rect);
    InvalidateRect(engine.Window, &area, erase == Erase::Yes);
}

// A frame whose object is no longer at the caret.
bool FrameIsStale(const EngineRecord& engine) {
    return engine.StateFlags2.ObjectFrameShown && engine.CaretItemKind != RunPicture &&
           engine.CaretItemKind != RunEmbedded;
}

} // namespace

void WndRepaint(EngineRecord& engine, Erase erase) {
    if (engine.DrawTarget) {
        Send(engine.Window, SBM_PAINTTARGET);
    } else if (erase == Erase::Yes) {
        // Erasing covers the entire client area, margins included. Without erasing, only the text
        // rectangle is repainted, and only while ScreenValid is set.
        InvalidateRect(engine.Window, nullptr, TRUE);
        UpdateWindow(engine.Window);
    } else if (engine.StateFlags.ScreenValid) {
        Invalidate(engine, engine.TextRect, Erase::No);
        UpdateWindow(engine.Window);
    }
}

void WndInvalidateRect(EngineRecord& engine, const RECT& rect, Erase erase) {
    if (engine.DrawTarget) {
        Send(engine.Window, SBM_PAINTTARGET, 0, &rect);
        return;
    }
    Invalidate(engine, rect, erase);
    // The old frame's area is added before UpdateWindow, so that one paint removes it together
    // with the rest. The flag is cleared first, for the painting to find no frame.
    if (FrameIsStale(engine)) {
        engine.StateFlags2.ObjectFrameShown = false;
        engine.StateFlags.CaretHeightChanged = true; // the frame had hidden the caret
        Invalidate(engine, engine.FrameRect, Erase::No);
    }
    UpdateWindow(engine.Window);
}

void WndSetClipRect(EngineRecord& engine, HDC dc, const RECT* rect) {
    // Clip regions are in device units and ignore the viewport origin.
    const RECT area = ToDevice(dc, rect ? *rect : engine.TextRect);
    if (engine.ClipRgn)
        SetRectRgn(engine.ClipRgn.Get(), area.left, area.top, area.right, area.bottom);
    else
        engine.ClipRgn.Reset(CreateRectRgnIndirect(&area));
    // Windows selects a copy of the region, so the one kept here can be reshaped at the next call.
    SelectClipRgn(dc, engine.ClipRgn.Get());
}

void WndSetViewOrigin(EngineRecord& engine, POINT origin, Repaint repaint) {
    if (engine.IsHeld()) return;
    // The setting has to outlast this ScreenDC, as WndGetViewOrigin and the conversions read it
    // back through others.
    SetViewportOrgEx(ScreenDC(engine), origin.x, origin.y, nullptr);
    const RECT client = ClientRect(engine.Window);
    // A client width of 400 with the origin at 30 leaves 370. An origin beyond the client area
    // leaves 0 and not a negative size.
    engine.TextRect.right = std::max(client.right - origin.x, 0L);
    engine.TextRect.bottom = std::max(client.bottom - origin.y, 0L);
    engine.DottedLineBitmap.Reset();
    engine.DashedLineBitmap.Reset();
    WndUpdateCaret(engine);
    if (repaint == Repaint::Now) WndRepaint(engine, Erase::Yes);
}

POINT WndGetViewOrigin(const EngineRecord& engine) {
    POINT origin{};
    GetViewportOrgEx(ScreenDC(engine), &origin);
    return origin;
}

POINT WndDPtoLP(const EngineRecord& engine, POINT point) {
    DPtoLP(ScreenDC(engine), &point, 1);
    return point;
}

bool WndPtInText(const EngineRecord& engine, POINT clientPoint) {
    return PtInRect(&engine.TextRect, WndDPtoLP(engine, clientPoint));
}

POINT WndGetMousePos(const EngineRecord& engine) {
    // The position comes in screen coordinates and goes through client to logical ones.
    POINT point = PointOf(GetMessagePos());
    ScreenToClient(engine.Window, &point);
    return WndDPtoLP(engine, point);
}

} // namespace qvrtc
