#include "engine/layout/paint/background.h"

#include "engine/core/engine_record.h"
#include "engine/layout/paint/picture_paint.h"

namespace qvrtc {

void PaintFillBackground(const EngineRecord& engine, HDC dc, const RECT& rect, HBRUSH brush) {
    if (IsRectEmpty(&rect)) return;
    if (engine.BkBitmap)
        PicDrawBitmap(dc, rect, engine.HOffset, engine.ViewTop, engine.BkBitmap.Get(), brush);
    else
        FillRect(dc, &rect, brush);
}

void PaintDottedFrame(HDC dc, const RECT& rect) {
    const SelectedObject gray(dc, StockBrush(GRAY_BRUSH));
    const int width = Width(rect), height = Height(rect);
    PatBlt(dc, rect.left, rect.top, width, 1, PATINVERT);
    if (height > 1) PatBlt(dc, rect.left, rect.bottom - 1, width, 1, PATINVERT);
    if (height > 2) {
        PatBlt(dc, rect.left, rect.top + 1, 1, height - 2, PATINVERT);
        PatBlt(dc, rect.right - 1, rect.top + 1, 1, height - 2, PATINVERT);
    }
}

void PaintInvertBar(HDC dc, const RECT& bar) {
    const SelectedObject gray(dc, StockBrush(GRAY_BRUSH));
    PatBlt(dc, bar.left, bar.top, Width(bar) + 1, bar.bottom, PATINVERT);
}

void PaintDragRect(EngineRecord& engine, const RECT* bar) {
    const ScreenDC dc(engine);
    if (engine.OptionFlags.DragRectShown) PaintInvertBar(dc, engine.DragRect);
    engine.OptionFlags.DragRectShown = bar != nullptr;
    if (!bar) return;
    engine.DragRect = *bar;
    PaintInvertBar(dc, *bar);
}

} // namespace qvrtc
