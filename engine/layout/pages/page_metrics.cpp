#include "engine/layout/pages/page_metrics.h"

#include "engine/layout/pages/pagination.h"
#include "engine/layout/text/field_extent.h"
#include "engine/layout/text/line_layout.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/storage/blocks.h"
#include "engine/storage/font_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/runs.h"

#include <algorithm>

namespace qvrtc {
namespace {

struct RunRoom {
    LineHeight Height;
    int Leading = 0;
};

RunRoom MeasureRun(EngineRecord& engine, const RunRecord& run) {
    if (run.IsObject() && !run.IsField()) {
        const auto box = ReadBlock<BoxObject>(engine, run.Object);
        const PageSetup& setup = PrnGetSetup(engine);
        return {{ScreenToPrinterY(setup, box.Ascent), ScreenToPrinterY(setup, box.Descent)}};
    }
    const int lines = run.IsField() ? FieldCountLines(engine, run.Type,
                                                      *HeapLock<const FieldObject>(*engine.Heap, run.Object))
                                    : 1;
    const CharAttributes attributes = RunAttributes(engine, run);
    const TEXTMETRICA& metrics = FontGetCache(engine, attributes.Font).Printer.Metrics;
    return {TextLinesHeight(metrics, attributes.Style, lines),
            static_cast<int>(lines * metrics.tmExternalLeading)};
}

int ReportedHeight(EngineRecord& engine, const LineRecord& line) {
    const PageLineSize size = PageLineHeight(engine, line);
    return size.Height + size.SpacingExtra;
}

// Of the lines from one on, up to but not including the one with number `end`.
int SumHeights(EngineRecord& engine, const LinesOf& lines, int end) {
    std::int64_t sum = 0;
    for (const PlacedLine& line : lines) {
        if (line.Number >= end) break;
        sum += ReportedHeight(engine, line);
    }
    return sum <= std::numeric_limits<int>::max() ? sum : -1;
}

} // namespace

bool PageShowsLine(const EngineRecord& engine, const LineRecord& line) {
    return !line.Has(LineHidden) && (!line.Has(LineHiddenPara) || engine.OptionFlags.ShowHiddenParas);
}

PageLineSize PageLineHeight(EngineRecord& engine, const LineRecord& line) {
    if (!PageShowsLine(engine, line)) return {};
    int ascent = 0, descent = 0, leading = 0;
    for (const PlacedRun& run : RunsOf(engine, line)) {
        const RunRoom room = MeasureRun(engine, run);
        ascent = std::max(ascent, room.Height.Ascent);
        descent = std::max(descent, room.Height.Descent);
        leading = std::max(leading, room.Leading);
    }
    const int height = ascent + descent + leading;
    const int extra = ParaSpacingExtra(line.LineSpacing(), PrnGetSetup(engine).Line12pt, height);
    return {height + extra, extra, ascent};
}

int PageTextHeight(EngineRecord& engine) {
    const bool endsWithText = LineTextLength(engine, kLastLine) > 0;
    return SumHeights(engine, LinesOf(engine), engine.LineCount - !endsWithText);
}

int PageCaretLineHeight(EngineRecord& engine) {
    return ReportedHeight(engine, ReadLine(engine, engine.CaretLine));
}

int PageHeightToCaret(EngineRecord& engine) {
    const LineWalk start = PaginateFindPageStart(engine, engine.CaretLine);
    return SumHeights(engine, LinesOf(engine, start.Line, engine.CaretLineNo + start.Lines),
                      engine.CaretLineNo);
}

int PageLayoutState(EngineRecord& engine) {
    const PlacedLine line = *LinesOf(engine, engine.CaretLine, engine.CaretLineNo);
    const LineLayout layout = LayOutLineLeft(engine, line);
    return (layout.Indent + layout.WidthOf(0, LineInkedLength(line, layout))).Printer;
}

} // namespace qvrtc
