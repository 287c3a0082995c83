/*
 * Converts between columns and x within a line, and measures how wide and how tall lines are. The
 * x functions lay the line out afresh and sum screen advances, less the horizontal scroll offset,
 * so nothing has to be kept in step between calls. Heights take another path: LineCalcHeight goes
 * over the runs, combines what they need and stores the result in the line.
 */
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
int FreeColumnWidth(EngineRecord& engine, const LineRecord& line) {
    // The run at UsedLen, just behind the last byte of text, sets the font. The width is at least
    // 1 because LineXToChar divides by it.
    const PlacedRun last = TextFindRun(engine, line, line.UsedLen);
    const FontCache& cache = FontGetCache(engine, RunAttributes(engine, last).Font);
    return std::max(cache.Screen.Width(' '), 1);
}

// The space at which a line wraps does not count.
int LineMeasureWidth(EngineRecord& engine, const PlacedLine& line) {
    // Laid out to the left, a justified line counts with its natural spaces, not with those
    // stretched to fill the room.
    const LineLayout layout = LayOutLineLeft(engine, line);
    return layout.WidthOf(0, LineInkedLength(line, layout)).Screen;
}

// Objects other than fields bring their own box; the rest is measured by font. A recount is stored
// in the field, capped at 255, so that a later call with Keep can use it. A field that counts 0
// lines still gets the height of one.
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
    // In a line of 10 cells, column 13 lies three free columns past the text. A negative column is
    // taken as 0.
    int x = (layout.Start() + layout.WidthOf(0, std::clamp(column, 0, layout.Length()))).Screen;
    if (column > layout.Length()) x += (column - layout.Length()) * FreeColumnWidth(engine, placed);
    return x - engine.HOffset;
}

void CaretUpdateX(EngineRecord& engine) {
    engine.CaretX = LineCharToX(engine, engine.CaretLine, engine.CaretColumn);
}

LineHit LineXToChar(EngineRecord& engine, RecordRef line, int x) {
    const PlacedLine placed = Unnumbered(engine, line);
    const LineLayout layout = LayOutLine(engine, placed);
    LineHit hit{.X = layout.Start().Screen - engine.HOffset};
    while (hit.Column < layout.Length()) {
        // The width of a double-byte character is read from its trail cell, and the column then
        // moves on by 2, so a hit cannot fall between the two bytes.
        const bool pair =
            hit.Column + 1 < layout.Length() && layout.Cells[hit.Column + 1].Kind == CellKind::Trail;
        const Cell& cell = layout.Cells[hit.Column + pair];
        const int overshoot = hit.X + cell.Advance.Screen - x;
        if (cell.IsObject() && overshoot > 0 && hit.X <= x)
            hit.ObjectType = TextFindRun(engine, placed, hit.Column).Type;
        // For a character at 30 that is 9 wide, an x of 34 leaves an overshoot of 5, more than
        // half, and gives its left edge; an x of 35 leaves 4 and gives the right edge. An object
        // is left behind only when the x is at or past its right edge.
        if (hit.X >= x || overshoot > (cell.IsObject() ? 0 : cell.Advance.Screen / 2)) return hit;
        hit.X += cell.Advance.Screen;
        hit.Column += 1 + pair;
    }
    // The last line has no columns past its text. Elsewhere the distance is rounded to the nearest
    // column: with a step of 8, 12 past the text gives (12 + 4) / 8 = 2 columns.
    if (hit.X >= x || placed.IsLast()) return hit;
    const int step = FreeColumnWidth(engine, placed);
    const int count = std::min((x - hit.X + step / 2) / step, kMaxLineLength - hit.Column);
    return {hit.Column + count, hit.X + count * step};
}

int LineGetMaxWidth(EngineRecord& engine) {
    int widest = 0;
    for (const PlacedLine& line : LinesOf(engine)) widest = std::max(widest, LineMeasureWidth(engine, line));
    return widest;
}

int LineCalcHeight(EngineRecord& engine, LineRecord& line, FieldLines fields) {
    // A line without runs keeps the height it has.
    if (line.FirstRun == kNoRun) return 0;
    LineHeight height;
    for (const PlacedRun& run : RunsOf(engine, line)) {
        const LineHeight needed = RunHeight(engine, run, fields);
        // The runs share a base line, so the two parts grow separately: 12 above and 3 below
        // beside 10 above and 5 below make 12 + 5 = 17.
        height = {std::max(height.Ascent, needed.Ascent), std::max(height.Descent, needed.Descent)};
    }
    // Spacing goes above the text and is worked out before the page break gap is added; otherwise
    // the gap would be swallowed by it.
    height.Ascent += ParaSpacingExtra(line.LineSpacing(), engine.Line12pt, height.Total());
    if (line.Has(LinePageBreak)) height.Descent += kPageBreakGap;

    const int before = line.Height();
    LineSetHeight(engine, line, height);
    return line.Height() - before;
}

// With a 12-point line of 16 and text 15 high, one and a half asks for 24 and adds 9, double asks
// for 32 and adds 17. Text that is already taller gets nothing.
int ParaSpacingExtra(Spacing spacing, int line12pt, int height) {
    if (spacing == Spacing::OneAndHalf) return std::max(line12pt * 3 / 2 - height, 0);
    if (spacing == Spacing::Double) return std::max(line12pt * 2 - height, 0);
    return 0;
}

// An ascent of 14 with an internal leading of 3 gives 7 - 3 = 4: superscript moves by -4,
// subscript by 4. Superscript wins if both bits are set.
int BaselineShift(const TEXTMETRICA& metrics, std::uint8_t style) {
    const int shift = metrics.tmAscent / 2 - metrics.tmInternalLeading;
    if (style & kStyleSuperscript) return -shift;
    return style & kStyleSubscript ? shift : 0;
}

LineHeight TextLinesHeight(const TEXTMETRICA& metrics, std::uint8_t style, int lines) {
    const int ascent = metrics.tmAscent, descent = metrics.tmDescent;
    // The first line stands on the base line and the others hang below it: 3 lines with ascent 12
    // and descent 3 take 12 above and 3 * 3 + 2 * 12 = 33 below.
    LineHeight height{ascent, lines * descent + (lines - 1) * ascent};
    const int shift = BaselineShift(metrics, style);
    if (shift < 0) height.Ascent = lines * (ascent - shift);
    if (shift > 0) height.Descent = std::max(height.Descent, lines * (descent + shift));
    return height;
}

void LineCalcAllHeights(EngineRecord& engine) {
    // The height must reach the stored record, so the line is locked by its Ref.
    for (const PlacedLine& line : LinesOf(engine)) LineCalcHeight(engine, *LineLock(engine, line.Ref));
}

} // namespace qvrtc
