#include "engine/layout/paint/field_paint.h"

#include "engine/layout/paint/background.h"
#include "engine/layout/text/cells.h"
#include "engine/layout/text/field_extent.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/drawing.h"
#include "engine/storage/color_table.h"
#include "engine/storage/font_table.h"

#include <string>

namespace qvrtc {
namespace {

std::string ShownText(const EngineRecord& engine, FieldId id, const FieldObject& field) {
    if (!field.IsInput() && engine.OptionFlags.FieldLocation) return std::to_string(field.Value);
    if (field.IsInput() && engine.ViewFlags.ShowFieldNames) return std::string(field.Text());
    return std::string(FieldPrintedText(engine, id, field));
}

void PaintDottedOutline(HDC dc, const RECT& cell) {
    const Pen pen(CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
    const SelectedObject selectedPen(dc, pen.Get());
    const SelectedObject hollow(dc, StockBrush(NULL_BRUSH));
    Rectangle(dc, cell.left, cell.top, cell.right, cell.bottom);
}

// Draws the text line by line, greyed for a field that does not print.
void WndDrawGrayLines(EngineRecord& engine, HDC dc, const RECT& cell, int top, std::string_view text,
                      const FieldObject& field) {
    const DeviceFont& font = FontGetCache(engine, field.Attributes.Font).Screen;
    const std::vector<Extent> advances = MeasureCharacters(engine, field.Attributes.Font, text);
    for (const WrappedLine& line : WrapText(text, advances, FieldWrapWidth(field))) {
        if (top >= cell.bottom) break;
        std::string bytes = WrappedLineText(text, line);
        std::vector<INT> widths =
            AdvancesOn(Device::Screen, std::span(advances).subspan(line.Start, line.Length));
        const bool right = field.HasWidth() && field.IsRightAligned();
        const int x = right ? cell.right - WrappedLineWidth(text, advances, line).Screen : cell.left;
        if (line.EndsWithReturn && engine.ViewFlags.ShowReturns) {
            bytes += kReturnMark;
            widths.push_back(font.Width(kReturnMark));
        }
        if (field.IsVisible())
            ExtTextOutA(dc, x, top, ETO_CLIPPED, &cell, bytes.data(), bytes.size(), widths.data());
        else
            WndDrawGrayText(dc, {x, top}, ETO_CLIPPED, cell, bytes, widths.data());
        top += font.Metrics.tmAscent + font.Metrics.tmDescent;
    }
}

} // namespace

void PaintFieldSegment(EngineRecord& engine, HDC dc, const RECT& cell, int baseline, FieldId id,
                       const FieldObject& field, Backdrop backdrop) {
    if (field.IsVisible() && engine.ViewFlags.ShowFields)
        FillRect(dc, &cell, WndGetFieldBrush(engine, dc).Brush);
    else
        PaintFillBackground(engine, dc, cell, backdrop.Brush);
    if (!field.IsVisible()) {
        if (!engine.ViewFlags.FieldFrames) return;
        PaintDottedOutline(dc, cell);
    }

    const CharAttributes attributes = field.Attributes;
    const TEXTMETRICA& metrics = FontGetCache(engine, attributes.Font).Screen.Metrics;
    const SelectedObject font(dc, FontGetHandle(engine, attributes.Font, Device::Screen));
    SetTextColor(dc, ColorAt(engine, attributes.Color));
    const int top = baseline - metrics.tmAscent + BaselineShift(metrics, attributes.Style);
    WndDrawGrayLines(engine, dc, cell, top, ShownText(engine, id, field), field);
}

} // namespace qvrtc
