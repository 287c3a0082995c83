/*
 * Inverts whatever part of a selection is in view. HiliteInvertSelection walks down from the top
 * line of the view with the caret hidden, adding up the heights of the lines that show, and
 * HiliteInvertLine turns each line's share into one rectangle cut to the clip.
 */
#include "engine/layout/view/highlight.h"

#include "engine/layout/text/cells.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/drawing.h"
#include "engine/layout/view/scrolling.h"
#include "engine/storage/font_table.h"
#include "engine/storage/runs.h"

#include <algorithm>

namespace qvrtc {
namespace {} // namespace

int HiliteMarkWidth(EngineRecord& engine, const LineRecord& line) {
    // A line without runs takes font 0.
    const int font = line.FirstRun == kNoRun ? 0 : RunAttributes(engine, ReadRun(engine, line.FirstRun)).Font;
    return FontGetCache(engine, font).Screen.Width(kReturnMark);
}

void HiliteInvertLine(EngineRecord& engine, HDC dc, const RECT& clip, const PlacedLine& line, int y,
                      const SelectionState& stretch) {
    const TextPosition first = stretch.First();
    const TextPosition last = stretch.Last();
    if (line.Number < first.Line || line.Number > last.Line) return;

    const auto xOf = [&](int column) {
        // A column beyond UsedLen counts as the end of the line.
        return LineCharToX(engine, line.Ref, std::min<int>(column, line.UsedLen));
    };
    const bool goesOn = line.Number < last.Line;
    const int left = xOf(line.Number == first.Line ? first.Column : 0);
    int right = xOf(goesOn ? line.UsedLen : last.Column);
    // An empty line has equal edges and would show nothing, so it gets the mark's width, unless
    // the stretch ends on it.
    if (goesOn && line.UsedLen == 0) right += HiliteMarkWidth(engine, line);

    WndInvertRect(dc, std::max<int>(left, clip.left), std::max<int>(y, clip.top),
                  std::min<int>(right, clip.right), std::min<int>(y + line.Height(), clip.bottom));
}

void HiliteInvertSelection(EngineRecord& engine, TextPosition from, TextPosition to) {
    if (!engine.StateFlags.ScreenValid || from == to) return;
    const SelectionState stretch{from, to};
    const HiddenCaret hidden(engine);
    const ScreenDC dc(engine);
    const TopOfView top = ScrollTopOfView(engine);
    int y = top.Y;
    for (const PlacedLine& line : LinesOf(engine, top.Line, top.Number)) {
        if (y >= engine.TextRect.bottom || line.Number > stretch.Last().Line) break;
        // A line that does not show takes no height, so `y` must stay as it is.
        if (!LineIsShown(engine, line)) continue;
        HiliteInvertLine(engine, dc, engine.TextRect, line, y, stretch);
        y += line.Height();
    }
}

} // namespace qvrtc
