/*
 * Follows a drawing's chain of items and strokes the line items in black, scaling printer units to
 * screen pixels unless the device is a printer.
 */
#include "engine/layout/paint/line_drawing.h"

#include "engine/storage/blocks.h"
#include "engine/storage/object_records.h"

namespace qvrtc {

void PaintLineDrawing(const EngineRecord& engine, HDC dc, HeapHandle drawing, POINT origin, Device device) {
    const PageSetup& setup = PrnGetSetup(engine);
    const auto place = [&](int x, int y) {
        if (device == Device::Printer) return POINT{origin.x + x, origin.y + y};
        return POINT{origin.x + PrinterToScreenX(setup, x), origin.y + PrinterToScreenY(setup, y)};
    };
    const SelectedObject pen(dc, GetStockObject(BLACK_PEN));
    for (HeapHandle next = ReadBlock<DrawingObject>(engine, drawing).FirstItem; next != 0;) {
        const auto item = ReadBlock<DrawingItem>(engine, next);
        const POINT ends[] = {place(item.X1, item.Y1), place(item.X2, item.Y2)};
        // An item of another kind draws nothing, but the walk still goes on through its Next until
        // a zero handle.
        if (item.Kind == DrawingItem::kLine) Polyline(dc, ends, 2);
        next = item.Next;
    }
}

} // namespace qvrtc
