#include "engine/layout/view/edited_lines.h"

#include "engine/layout/paint/background.h"
#include "engine/layout/paint/line_paint.h"
#include "engine/layout/view/brushes.h"
#include "engine/layout/view/highlight.h"
#include "engine/layout/view/scrolling.h"
#include "support/gdi.h"

#include <algorithm>

namespace qvrtc {

void PaintLinesDown(EngineRecord& engine, HDC dc, const RECT& area, EditedLines extent, RecordRef line,
                    int lineNo, int y) {
    const Backdrop back = WndGetBackBrush(engine, dc);
    const auto band = [&](LONG top, LONG bottom) {
        return RECT{area.left, std::max(top, area.top), area.right, std::min(bottom, area.bottom)};
    };

    {
        const SavedDC saved(dc);
        PaintLinesPrepareDC(dc, back.Color);
        for (const PlacedLine& each : LinesOf(engine, line, lineNo)) {
            if (y >= area.bottom) return;
            if (LineIsShown(engine, each)) {
                const RECT part = band(y, y + each.Height());
                if (!IsRectEmpty(&part))
                    PaintLines(engine, dc, part, each.Ref, each.Number, y, back.Brush, back.Color);
                y += each.Height();
            }
            if (extent == EditedLines::One) return;
        }
    }
    // Below the document the DC is as the caller left it.
    if (y < area.bottom) PaintFillBackground(engine, dc, band(y, area.bottom), back.Brush);
}

void PaintEditedLines(EngineRecord& engine, EditedLines extent, RecordRef line, int lineNo, int y,
                      const RECT* clip) {
    if (!engine.StateFlags.ScreenValid) return;
    const HiddenCaret hidden(engine);
    PaintLinesDown(engine, ScreenDC(engine), clip ? *clip : engine.TextRect, extent, line, lineNo, y);
}

void PaintEditedLines(EngineRecord& engine, EditedLines extent) {
    if (!engine.StateFlags.ScreenValid) return;
    ScrollReturnToCaret(engine);
    PaintEditedLines(engine, extent, engine.CaretLine, engine.CaretLineNo, engine.CaretY);
}

} // namespace qvrtc
