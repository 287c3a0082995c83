#include "engine/layout/text/line_metrics.h"

#include "engine/layout/text/field_extent.h"
#include "engine/layout/text/line_layout.h"
#include "engine/storage/blocks.h"
#include "engine/storage/font_table.h"
#include "engine/storage/runs.h"
#include "support/arithmetic.h"

#include <algorithm>

namespace qvrtc {
namespace {

// Keeps the dotted line of a page break clear of the descenders.
constexpr int kPageBreakGap = 3;

// Measuring never asks for a line's number.
PlacedLine Unnumbered(const EngineRecord& engine, RecordRef line) {
    return {ReadLine(engine, line), line, 0};
}

// The width of each column past the end of the text.
Extent FreeColumnWidth(EngineRecord& engine, const LineRecord& line) {
    const PlacedRun last = TextFindRun(engine, line, line.UsedLen);
    const FontCache& cache = FontGetCache(engine, RunAttributes(engine, last).Font);
    return {std::max(cache.Screen.Width(' '), 1), cache.Printer.Width(' ')};
}

// Whether a caret goes after a character that ends `overshoot` right of the x asked for.
bool PassesCharacter(int overshoot, int width, HitRule rule) {
    return overshoot <= (rule == HitRule::NearestEdge ? width / 2 : 0);
}

Extent InkedWidth(EngineRecord& engine, const PlacedLine& line, int count) {
    const LineLayout layout = LayOutLineLeft(engine, line);
    return layout.WidthOf(0, count < layout.Length() ? std::max(count, 0) : LineInkedLength(line, layout));
}

LineHeight RunHeight(EngineRecord& engine, const RunRecord& run, FieldLines fields) {
    if (run.IsObject() && !run.IsField()) {
        const auto box = ReadBlock<BoxObject>(engine, run.Object);
        return {box.Ascent, box.Descent};
    }
    int lines = 1;
    if (run.IsField()) {
        const HeapLock<FieldObject> field(*engine.Heap, run.Object);
        if (fields == FieldLines::Recount)
            field->LineCount = Saturate<std::uint8_t>(FieldCountLines(engine, run.Type, *field));
        lines = std::max<int>(field->LineCount, 1);
    }
    const CharAttributes attributes = RunAttributes(engine, run);
    return TextLinesHeight(FontGetCache(engine, attributes.Font).Screen.Metrics, attributes.Style, lines);
}

} // namespace

int LineCharToX(EngineRecord& engine, RecordRef line, int column) {
    const PlacedLine placed = Unnumbered(engine, line);
    const LineLayout layout = LayOutLine(engine, placed);
    int x = (layout.Start() + layout.WidthOf(0, std::clamp(column, 0, layout.Length()))).Screen;
    if (column > layout.Length()) x += (column - layout.Length()) * FreeColumnWidth(engine, placed).Screen;
    return x - engine.HOffset;
}

void CaretUpdateX(EngineRecord& engine) {
    engine.CaretX = LineCharToX(engine, engine.CaretLine, engine.CaretColumn);
}

LineHit LineXToChar(EngineRecord& engine, RecordRef line, int x, HitRule rule) {
    const PlacedLine placed = Unnumbered(engine, line);
    const LineLayout layout = LayOutLine(engine, placed);
    const int target = x + engine.HOffset - layout.Shift.Screen;
    LineHit hit;
    Extent reached = layout.Indent;
    int& column = hit.Column;

    while (column < layout.Length()) {
        const bool pair = column + 1 < layout.Length() && layout.Cells[column + 1].Kind == CellKind::Trail;
        const Cell& cell = layout.Cells[column + pair];
        const int overshoot = reached.Screen + cell.Advance.Screen - target;
        if (cell.IsObject() && overshoot > 0 && reached.Screen <= target)
            hit.ObjectType = TextFindRun(engine, placed, column).Type;
        const HitRule side = cell.IsObject() ? HitRule::Character : rule;
        if (reached.Screen >= target || !PassesCharacter(overshoot, cell.Advance.Screen, side)) break;
        reached += cell.Advance;
        column += 1 + pair;
    }
    if (column == layout.Length() && reached.Screen < target && !placed.IsLast()) {
        const Extent step = FreeColumnWidth(engine, placed);
        const int rounding = rule == HitRule::NearestEdge ? step.Screen / 2 : 0;
        const int count =
            std::min((target - reached.Screen + rounding) / step.Screen, kMaxLineLength - column);
        column += count;
        reached += step * count;
    }
    hit.X = layout.Shift.Screen + reached.Screen - engine.HOffset;
    hit.PrinterX = reached.Printer;
    return hit;
}

Extent LineMeasureWidth(EngineRecord& engine, RecordRef line, int count) {
    return InkedWidth(engine, Unnumbered(engine, line), count);
}

int LineGetMaxWidth(EngineRecord& engine) {
    int widest = 0;
    for (const PlacedLine& line : LinesOf(engine))
        widest = std::max(widest, InkedWidth(engine, line, line.UsedLen).Screen);
    return widest;
}

int LineCalcHeight(EngineRecord& engine, LineRecord& line, FieldLines fields) {
    if (line.FirstRun == kNoRun) return 0;
    LineHeight height;
    for (const PlacedRun& run : RunsOf(engine, line)) {
        const LineHeight needed = RunHeight(engine, run, fields);
        height = {std::max(height.Ascent, needed.Ascent), std::max(height.Descent, needed.Descent)};
    }
    height.Ascent += ParaSpacingExtra(line.LineSpacing(), engine.Line12pt, height.Total());
    if (line.Has(LinePageBreak)) height.Descent += kPageBreakGap;

    const int before = line.Height();
    LineSetHeight(engine, line, height);
    return line.Height() - before;
}

int ParaSpacingExtra(Spacing spacing, int line12pt, int height) {
    if (spacing == Spacing::OneAndHalf) return std::max(line12pt * 3 / 2 - height, 0);
    if (spacing == Spacing::Double) return std::max(line12pt * 2 - height, 0);
    return 0;
}

int BaselineShift(const TEXTMETRICA& metrics, std::uint8_t style) {
    const int shift = metrics.tmAscent / 2 - metrics.tmInternalLeading;
    if (style & kStyleSuperscript) return -shift;
    return style & kStyleSubscript ? shift : 0;
}

LineHeight TextLinesHeight(const TEXTMETRICA& metrics, std::uint8_t style, int lines) {
    const int ascent = metrics.tmAscent, descent = metrics.tmDescent;
    LineHeight height{ascent, lines * descent + (lines - 1) * ascent};
    const int shift = BaselineShift(metrics, style);
    if (shift < 0) height.Ascent = lines * (ascent - shift);
    if (shift > 0) height.Descent = std::max(height.Descent, lines * (descent + shift));
    return height;
}

void LineCalcAllHeights(EngineRecord& engine) {
    for (const PlacedLine& line : LinesOf(engine)) LineCalcHeight(engine, *LineLock(engine, line.Ref));
}

} // namespace qvrtc
