/*
 * Turns the bytes of a line into cells that carry their advance on screen and printer. MeasureText
 * walks the runs in order and hands each to a LineMeasurer, which measures it by its kind and
 * appends one cell per byte, so a cell's index within the line is also its column. WidthOf adds up
 * such cells again, and ExtentAt converts a single printer position.
 */
#include "engine/layout/text/cells.h"

#include "engine/layout/text/field_extent.h"
#include "engine/storage/blocks.h"
#include "engine/storage/font_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/runs.h"

#include <algorithm>

namespace qvrtc {
namespace {

class LineMeasurer {
public:
    LineMeasurer(EngineRecord& engine, const LineRecord& line, Cells& cells)
        : engine_(engine), text_(engine, line), classes_(engine, line), cells_(cells) {}

    int PrinterWidth() const { return total_.Printer; }

    void MeasureSegment(const RunRecord& run, int from, int to) {
        if (run.IsPlainText()) return MeasureCharacters(run.Attributes.Font, from, to);
        // Tabs and other special runs get an empty advance here, since a tab's width depends on
        // where it falls in the line.
        for (int column = from; column < to; ++column) {
            if (!run.IsObject())
                Add({}, text_[column], run.Type == RunTab ? CellKind::Tab : CellKind::Other);
            else
                Add(MeasureObject(run), text_[column], run.IsField() ? CellKind::Field : CellKind::Box);
        }
    }

private:
    void Add(Extent advance, char byte, CellKind kind) {
        // Once either total has passed kFarthest, further cells are still appended but take no
        // room. The cells stay in step with the columns, and a total can exceed the bound by no
        // more than one advance.
        if (total_.Printer > kFarthest || total_.Screen > kFarthest) advance = {};
        total_ += advance;
        cells_.push_back({advance, byte, kind});
    }

    void MeasureCharacters(int font, int from, int to) {
        const FontCache& cache = FontGetCache(engine_, font);
        const char space = engine_.ViewFlags.ShowSpaces ? kSpaceMark : ' ';
        const char* const bytes = text_.Span().data();
        const CharClass* const classes = classes_.Span().data();
        for (int column = from; column < to; ++column) {
            const char byte = bytes[column];
            if (classes[column] & kClassLeadByte) {
                Add({}, byte, CellKind::Lead);
            } else if (classes[column] & kClassTrailByte && column > 0) {
                // Columns count from the start of the line, so the lead byte is found even if it
                // lies before `from`. A trail byte at column 0 has no lead and is measured as a
                // single character.
                Add(MeasurePair(engine_, font, bytes[column - 1], byte), byte, CellKind::Trail);
            } else {
                // Only the width is that of the mark. The cell keeps the real space, which line
                // breaking looks for.
                const char shown = byte == ' ' ? space : byte;
                Add({cache.Screen.Width(shown), cache.Printer.Width(shown)}, byte, CellKind::Single);
            }
        }
    }

    Extent MeasureObject(const RunRecord& run) {
        // The temporary lock lasts until the whole expression has been evaluated, so the field
        // stays locked while it is measured.
        if (run.IsField())
            return MeasureFieldText(engine_, run.Type,
                                    *HeapLock<const FieldObject>(*engine_.Heap, run.Object));
        const int width = ReadBlock<BoxObject>(engine_, run.Object).Width;
        return {width, ScreenToPrinterX(PrnGetSetup(engine_), width)};
    }

    EngineRecord& engine_;
    const LineText text_;
    const LineClasses classes_;
    Cells& cells_;
    Extent total_;
};

} // namespace

int MeasureText(EngineRecord& engine, const PlacedLine& line, Cells& cells) {
    const int length = LineTextLength(line, line.Ref);
    if (length == 0) return 0;
    LineMeasurer measurer(engine, line, cells);
    for (const PlacedRun& run : RunsOf(engine, line)) {
        // The end mark belongs to a run but gets no cell. If 10 bytes of text are followed by the
        // mark and the last run covers 8 to 11, only columns 8 and 9 are measured.
        measurer.MeasureSegment(run, run.Start, run.IsLast() ? length : std::min(run.End(), length));
    }
    return measurer.PrinterWidth();
}

Extent WidthOf(std::span<const Cell> cells) {
    Extent width;
    for (const Cell& cell : cells) width += cell.Advance;
    return width;
}

Extent ExtentAt(const EngineRecord& engine, int printerX) {
    // Clamping comes before the conversion, so that it never has to work on a position beyond the
    // bound.
    printerX = std::clamp(printerX, -kFarthest, kFarthest);
    return {PrinterToScreenX(PrnGetSetup(engine), printerX), printerX};
}

} // namespace qvrtc
