#include "engine/layout/view/batch_update.h"

#include "engine/layout/view/held_notifications.h"
#include "engine/layout/view/highlight.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scroll_bars.h"
#include "engine/layout/view/scrolling.h"
#include "engine/layout/view/status.h"
#include "engine/storage/lines.h"
#include "support/window.h"

namespace qvrtc {
namespace {

// The image is shown on the screen, so it has the screen's format, whatever a drawing target has.
Bitmap TakeSnapshot(const EngineRecord& engine) {
    const ScreenDC dc(engine);
    const WindowDC screen(nullptr);
    const RECT client = ClientRect(engine.Window);
    Bitmap image(CreateCompatibleBitmap(screen, client.right, client.bottom));
    if (!image) return {};
    const HiddenCaret hidden(engine);
    const POINT corner = WndDPtoLP(engine, {0, 0});
    BitBlt(BitmapDC(screen, image.Get()), 0, 0, client.right, client.bottom, dc, corner.x, corner.y, SRCCOPY);
    return image;
}

void BeginBatch(EngineRecord& engine) {
    engine.StateFlags.ScreenValid = false;
    engine.StateFlags.NotifySuspended = true;
    engine.SavedHOffset = engine.HOffset;
}

void EndBatch(EngineRecord& engine, Repaint repaint) {
    engine.StateFlags.ScreenValid = true;
    if (!engine.HasDocument()) return;
    WndCorrectCaretY(engine);
    if (repaint == Repaint::No) return;
    WndRepaint(engine);
    WndFlushNotifications(engine);
    StatusShowPosition(engine);
    WndReportHScroll(engine, std::exchange(engine.SavedHOffset, engine.HOffset));
    ScrollSyncVertBar(engine);
}

} // namespace

void WndBatchUpdate(EngineRecord& engine, Batch step) {
    if (step == Batch::Begin)
        BeginBatch(engine);
    else
        EndBatch(engine, Repaint::Now);
}

void WndFreeze(EngineRecord& engine, KeepImage keepImage) {
    if (keepImage == KeepImage::Yes) engine.SnapshotBitmap = TakeSnapshot(engine);
    BeginBatch(engine);
}

void WndThaw(EngineRecord& engine, Repaint repaint) {
    engine.SnapshotBitmap.Reset();
    EndBatch(engine, repaint);
}

void WndCorrectCaretY(EngineRecord& engine) {
    if (engine.CaretY <= 0) return;
    const int overshoot = TextWalkByHeight(engine, engine.CaretLine, -engine.CaretY).Overshoot;
    if (overshoot >= 0) return;
    if (ScrollCaretTop(engine) == engine.CaretY) engine.ViewTop = 0;
    engine.CaretY += overshoot;
    engine.PageTopOffset -= overshoot;
}

void WndNotifyHScroll(EngineRecord& engine, int dx) {
    engine.Notify.HPos = 0;
    engine.Notify.HPos2 = LOWORD(engine.TextRect.right);
    engine.Notify.HExtra = LOWORD(dx);
    WndNotifyParent(engine, SBN_HSCROLL);
}

void WndReportHScroll(EngineRecord& engine, int oldHOffset) {
    if (engine.HOffset == oldHOffset) return;
    WndNotifyHScroll(engine, oldHOffset - engine.HOffset);
    ScrollSyncHorzBar(engine);
}

void WndRefreshView(EngineRecord& engine, int oldHOffset) {
    if (!engine.StateFlags.ScreenValid) return;
    WndRepaint(engine);
    WndReportHScroll(engine, oldHOffset);
    ScrollSyncVertBar(engine);
    StatusShowPosition(engine);
}

} // namespace qvrtc
