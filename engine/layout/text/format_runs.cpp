/*
 * Applies a format change to stored text, from the selection down to the single run.
 * CharFmtApplyRange goes through the selected lines, CharFmtApplyLine splits, changes and merges
 * the runs of one, and CharFmtApplyToRun works out new attributes with a font from
 * CharFmtFindFont. Style and colour are read from the engine's current values, so these must be
 * set beforehand. A failure stops the work but does not undo what has been changed.
 */
#include "engine/layout/text/format_runs.h"

#include "engine/layout/pages/pagination.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/scrolling.h"
#include "engine/storage/font_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/runs.h"

#include <algorithm>

namespace qvrtc {
namespace {

bool ApplyToRuns(EngineRecord& engine, LineRecord& line, int from, int to, std::uint32_t mask,
                 const CharFormat* format) {
    // After both splits no run crosses `from` or `to`, so each run lies wholly inside or outside
    // the range.
    if (!TextSplitAt(engine, line, from) || !TextSplitAt(engine, line, to)) return false;
    for (const PlacedRun& run : RunsOf(engine, line)) {
        if (run.Start < from || run.End() > to) continue;
        CharAttributes attributes = RunAttributes(engine, run);
        if (!CharFmtApplyToRun(engine, mask, format, attributes)) return false;
        RunSetAttributes(engine, *RunLock(engine, run.Ref), attributes);
    }
    return true;
}

} // namespace

std::optional<std::uint16_t> CharFmtFindFont(EngineRecord& engine, int base, std::uint8_t style,
                                             std::uint32_t mask, const CharFormat* format) {
    if (!format || !(mask & (kChangeFace | kChangeSize))) return FontDeriveStyle(engine, base, style);

    const HeightUnit unit = HeightUnitOf(mask);
    // The old height is read on the device that matches the mask's unit, because it may be passed
    // on to FontFindOrAdd under that same unit.
    const CharFormat old =
        FontGetCharFormat(engine, base, unit == HeightUnit::ScreenPixels ? Device::Screen : Device::Printer);
    // Face and size are chosen independently. With only kChangeFace, `wanted` starts as `format`
    // but gets the old size and height; with only kChangeSize, it starts as the base font and gets
    // those of `format`.
    CharFormat wanted = mask & kChangeFace ? *format : FontGetCharFormat(engine, base, Device::Printer);
    const CharFormat& sized = mask & kChangeSize ? *format : old;
    wanted.Size = sized.Size;
    wanted.LogFont.lfHeight = sized.LogFont.lfHeight;
    return FontFindOrAdd(engine, wanted, style, unit);
}

bool CharFmtApplyToRun(EngineRecord& engine, std::uint32_t mask, const CharFormat* format,
                       CharAttributes& attributes) {
    const std::uint8_t style = mask & kChangeStyle ? engine.CurStyle : attributes.Style;
    // A change of colour alone needs no new font. If none can be found, `attributes` is left as it
    // was.
    const std::optional<std::uint16_t> font =
        mask & kChangeAll & ~kChangeColor ? CharFmtFindFont(engine, attributes.Font, style, mask, format)
                                          : attributes.Font;
    if (!font) return false;
    attributes = {style, mask & kChangeColor ? engine.CurColor : attributes.Color, *font};
    return true;
}

bool CharFmtApplyLine(EngineRecord& engine, LineRecord& line, int from, int to, std::uint32_t mask,
                      const CharFormat* format) {
    const bool applied = ApplyToRuns(engine, line, from, to, mask, format);
    // Merging and measuring also follow a failure, since the line may already be split and some of
    // its runs changed.
    TextMergeRuns(engine, line);
    LineCalcHeight(engine, line);
    return applied;
}

bool CharFmtApplyRange(EngineRecord& engine, std::uint32_t mask, const CharFormat* format) {
    const WaitCursor waiting;
    const TextPosition first = engine.Sel.First(), last = engine.Sel.Last();
    bool applied = true;
    for (const PlacedLine& line : LinesOf(engine, TextFindLine(engine, first.Line), first.Line)) {
        if (line.Number > last.Line || !applied) break;

        // The end mark goes with the text before it, or it would hold the last line at its old height.
        const int length = LineTextLength(line, line.Ref);
        const int from = line.Number == first.Line ? std::min(first.Column, length) : 0;
        // With 10 bytes of text and an end mark, a selection ending at column 7 stops at 7, while
        // one ending at 10 runs to 11 and takes in the mark.
        const int to = line.Number == last.Line && last.Column < length ? last.Column : line.UsedLen;

        const std::int64_t oldHeight = engine.TotalHeight;
        applied = CharFmtApplyLine(engine, *LineLock(engine, line.Ref), from, to, mask, format);
        // Lines above the caret push it down as they grow, and the view moves along by the same
        // amount: if the total height goes from 500 to 506, ViewTop gains 6.
        if (line.Number < engine.CaretLineNo) engine.ViewTop += engine.TotalHeight - oldHeight;
    }

    // These steps run after a failure too, because earlier lines may already have new heights and
    // widths.
    WndCorrectCaretY(engine);
    ScrollUpdatePageViewPos(engine);
    CaretUpdateX(engine);
    PaginateInvalidateFrom(engine, first.Line);
    return applied;
}

} // namespace qvrtc
