/*
 * Paints the view and reacts to changes of size. WndOnPaint takes one of three routes: into a
 * given DC, into the drawing target, or into the window's own DC; where text is painted, they meet
 * in PaintView, which starts at the top of the view and works down. Only the window route may show
 * a snapshot instead, and it updates the caret only after text was painted. A new size goes
 * through TakeSize, which stores the text rectangle before the steps that depend on it.
 */
#include "engine/window/painting.h"

#include "engine/layout/pages/page_layout.h"
#include "engine/layout/view/brushes.h"
#include "engine/layout/view/edited_lines.h"
#include "engine/layout/view/held_notifications.h"
#include "engine/layout/view/highlight.h"
#include "engine/layout/view/object_frame.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scrolling.h"
#include "engine/layout/view/status.h"
#include "engine/layout/view/system_caret.h"
#include "engine/storage/lines.h"
#include "engine/window/panes.h"
#include "support/window.h"

#include <algorithm>

namespace qvrtc {
namespace {

// WndOnSize takes no size with a side this long or longer.
constexpr int kMaxWindowSize = 32000;

void PaintView(EngineRecord& engine, HDC dc, const RECT& area) {
    const TopOfView top = ScrollTopOfView(engine);
    PaintLinesDown(engine, dc, area, EditedLines::ToBottom, top.Line, top.Number, top.Y);
}

void PaintSnapshot(const EngineRecord& engine, HDC dc) {
    if (!engine.SnapshotBitmap) return;
    const SIZE size = BitmapSize(engine.SnapshotBitmap.Get());
    // BitBlt wants logical coordinates. Without the conversion the bitmap would land at the view's
    // origin, which scrolling moves, and not in the window's corner.
    const POINT corner = WndDPtoLP(engine, {0, 0});
    BitBlt(dc, corner.x, corner.y, size.cx, size.cy, BitmapDC(dc, engine.SnapshotBitmap.Get()), 0, 0,
           SRCCOPY);
}

void PaintClipped(EngineRecord& engine, HDC dc) {
    WndSetClipRect(engine, dc);
    // The clip region comes off on each way out, the early return included, because the DC may be
    // the drawing target, which is used again after this call.
    const ScopeExit unclip([&] { SelectClipRgn(dc, nullptr); });
    RECT area{};
    if (GetClipBox(dc, &area) == NULLREGION) return;
    PaintView(engine, dc, area);
    // The frame comes after the text, which would otherwise be painted over it.
    if (engine.StateFlags2.ObjectFrameShown) FrameDraw(engine, dc);
}

// True when the text was painted.
bool PaintWindow(EngineRecord& engine) {
    // EndPaint may show the caret again while the window's own DC is still clipped to what was painted.
    const HiddenCaret hidden(engine);
    // This stands before the tests because BeginPaint validates the update region. If a test
    // returned first, Windows would send WM_PAINT again and again.
    const PaintDC dc(engine.Window);
    if (!IsWindowVisible(engine.Window) || !engine.HasDocument()) return false;
    if (engine.PreviewWnd || engine.PaneFlags.PanesShown) return false;
    if (!engine.StateFlags.ScreenValid) {
        PaintSnapshot(engine, dc);
        return false;
    }
    PaintClipped(engine, dc);
    return true;
}

// What the view shows goes to the target whatever covers the window.
void PaintIntoTarget(EngineRecord& engine) {
    { const PaintDC validate(engine.Window); }
    // The update region is validated by now, with or without a document, so the window asks for no
    // further WM_PAINT.
    if (engine.HasDocument()) PaintClipped(engine, engine.DrawTarget);
}

// In the coordinates that the DC has been given.
RECT LogicalClientRect(const EngineRecord& engine, HDC dc) {
    RECT client = ClientRect(engine.Window);
    // A RECT lies in memory as two POINTs, so one call converts both corners.
    DPtoLP(dc, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

// The window itself has the part above the text erased first.
void PaintIntoGivenDC(EngineRecord& engine, HDC dc) {
    SelectClipRgn(dc, nullptr);
    const RECT client = LogicalClientRect(engine, dc);
    // The text begins at 0. If client.top is -10, the strip from -10 to 0 lies above the first
    // line, and PaintView starts below it.
    if (client.top < 0) {
        const RECT above{client.left, client.top, client.right, 0};
        FillRect(dc, &above, WndGetBackBrush(engine, dc).Brush);
    }
    PaintView(engine, dc, client);
}

void FollowCaretWithFrame(EngineRecord& engine) {
    if (ScrollFollowCaret(engine, 0, Repaint::No) && engine.StateFlags2.ObjectFrameShown)
        FrameComputeRect(engine);
}

void TakeSize(EngineRecord& engine, SIZE size) {
    // The size arrives in device units. A corner that comes out negative after the conversion is
    // stored as 0.
    const POINT corner = WndDPtoLP(engine, {size.cx, size.cy});
    engine.TextRect.right = std::max(corner.x, 0L);
    engine.TextRect.bottom = std::max(corner.y, 0L);
    engine.DottedLineBitmap.Reset();
    engine.DashedLineBitmap.Reset();
    // Only a missing text width is taken from the window; a width of 1 or more stays as it is.
    // TextRect has to be set before this.
    if (engine.DevTextWidth < 1) WndStoreTextWidthPixels(engine, engine.TextRect.right);
    if (!engine.OptionFlags.PageView) FollowCaretWithFrame(engine);
    if (!engine.LastTabList) {
        engine.LastTabList = ReadLine(engine, engine.CaretLine).TabList;
        WndNotifyParaFormat(engine);
    }

    if (engine.PreviewWnd) {
        // The preview is a child window, so it gets the size in device units and not the converted
        // corner.
        MoveWindow(engine.PreviewWnd, 0, 0, size.cx, size.cy, TRUE);
    } else if (engine.PaneFlags.PanesShown) {
        PaneLayout(engine);
    } else {
        StatusShowPosition(engine);
        WndUpdateCaret(engine);
    }
}

} // namespace

void WndOnPaint(EngineRecord& engine, HDC given) {
    if (given) {
        if (engine.HasDocument()) PaintIntoGivenDC(engine, given);
    } else if (engine.DrawTarget) {
        PaintIntoTarget(engine);
    } else if (PaintWindow(engine)) {
        WndUpdateCaret(engine);
    }
}

void WndPaintTarget(EngineRecord& engine, const RECT* area) {
    const TopOfView top = ScrollTopOfView(engine);
    PaintEditedLines(engine, EditedLines::ToBottom, top.Line, top.Number, top.Y, area);
}

void WndSetDrawTarget(EngineRecord& engine, HDC target) {
    POINT origin{};
    // The order matters: the origin is read from the window's DC, and is applied once DrawTarget
    // names the new target. Without the last step the target would not start at the scrolled
    // position.
    GetViewportOrgEx(WindowDC(engine.Window), &origin);
    engine.DrawTarget = target;
    WndSetViewOrigin(engine, origin, Repaint::No);
}

bool WndOnEraseBackground(EngineRecord& engine, HDC dc) {
    const RECT client = LogicalClientRect(engine, dc);
    FillRect(dc, &client, WndGetBackBrush(engine, dc).Brush);
    return true;
}

void WndOnSize(EngineRecord& engine, UINT type, SIZE size) {
    // A size of 800 by 600 passes, since 600 is above 0 and 800 below the maximum. A minimized
    // window reports 0 by 0 and fails, so the last good layout is kept. The repaint below happens
    // in either case.
    const bool sensible = std::min(size.cx, size.cy) > 0 && std::max(size.cx, size.cy) < kMaxWindowSize;
    if (engine.StateFlags.Editable && sensible && (type == SIZE_RESTORED || type == SIZE_MAXIMIZED))
        TakeSize(engine, size);
    InvalidateRect(engine.Window, nullptr, TRUE);
    UpdateWindow(engine.Window);
}

} // namespace qvrtc
