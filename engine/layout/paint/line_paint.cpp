/*
 * Paints one laid-out line of the document into the part of the clip it occupies. PaintLines cuts
 * that band, hands it to a LinePainter, and then lays the object frame, the page-end pattern and
 * the selection over the result. The painter lays the line out once, when it is constructed, and
 * then walks the runs from left to right, with a running x that says where the next run begins.
 * Text, fields, boxes and tabs each see to their own background, so no general erase comes first.
 * PaintLinesPrepareDC has to be applied to the DC beforehand, because text is placed by its top
 * left corner.
 */
#include "engine/layout/paint/line_paint.h"

#include "engine/layout/paint/background.h"
#include "engine/layout/paint/field_paint.h"
#include "engine/layout/paint/line_drawing.h"
#include "engine/layout/paint/marks.h"
#include "engine/layout/paint/picture_paint.h"
#include "engine/layout/text/line_layout.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/highlight.h"
#include "engine/layout/view/object_frame.h"
#include "engine/storage/blocks.h"
#include "engine/storage/color_table.h"
#include "engine/storage/font_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/runs.h"
#include "support/dbcs.h"

#include <algorithm>

namespace qvrtc {
namespace {

// Not every face has a middle dot; this one does.
constexpr char kSpaceMarkFace[] = "Times New Roman";

// Paints from left to right and covers every pixel once, so that repainting a line does not flicker.
// The DC is clipped to the band, and draws text without a background unless it is told to.
class LinePainter {
public:
    // Keeps a reference to the line, which must therefore outlive the painter.
    LinePainter(EngineRecord& engine, HDC dc, const RECT& band, const PlacedLine& line, int y,
                Backdrop backdrop)
        : engine_(engine), dc_(dc), band_(band), line_(line), layout_(LayOutLine(engine, line)), top_(y),
          backdrop_(backdrop) {}

    void Paint() {
        int x = layout_.Start().Screen - engine_.HOffset;
        // When the line starts left of the band, this rectangle is inverted, the intersection in
        // Fill is empty and nothing is painted.
        Fill(CellFrom(band_.left, x));
        CharAttributes lastAttributes{};
        for (const PlacedRun& run : RunsOf(engine_, line_)) {
            // From here on everything lies right of the band, the mark at the line's end included,
            // so there is nothing left to fill either.
            if (x >= band_.right) return;
            // A run can reach past the laid-out text. With a layout of 10 cells, a run over 8 to
            // 14 is painted as 8 to 10, and one that starts at 12 shrinks to nothing.
            const int from = std::min(run.Start, layout_.Length()),
                      to = std::min(run.End(), layout_.Length());
            const int end = x + layout_.WidthOf(from, to).Screen;
            // Skips runs without width and runs that end left of the band. x still moves on below,
            // or the following runs would be painted too far left.
            if (end > std::max<int>(x, band_.left)) PaintSegment(run, from, to, CellFrom(x, end));
            // The mark after the text takes the colour of the last run.
            if (run.IsLast()) lastAttributes = RunAttributes(engine_, run);
            x = end;
        }
        const RECT rest = CellFrom(x, band_.right);
        Fill(rest);
        PaintLineEnd(rest, lastAttributes);
    }

private:
    int Baseline() const { return top_ + line_.Ascent; }
    RECT CellFrom(int left, int right) const { return {left, top_, right, top_ + line_.Height()}; }

    void Fill(const RECT& rect) const {
        if (RECT shown; IntersectRect(&shown, &rect, &band_))
            PaintFillBackground(engine_, dc_, shown, backdrop_.Brush);
    }

    void PaintSegment(const PlacedRun& run, int from, int to, const RECT& cell) {
        if (run.IsPlainText()) {
            PaintTextSegment(run.Attributes, from, to, cell.left);
        } else if (run.IsField()) {
            // The painting call takes the field by reference, so the block stays locked until it
            // has returned.
            const HeapLock<const FieldObject> field(*engine_.Heap, run.Object);
            PaintFieldSegment(engine_, dc_, cell, Baseline(), run.Type, *field, backdrop_);
        } else if (run.IsObject()) {
            PaintBoxSegment(run, cell);
        } else {
            Fill(cell);
            if (engine_.ViewFlags.ShowTabs && layout_.Cells[from].Byte == '\t')
                PaintTabMark(engine_, dc_, cell);
        }
    }

    // Background and glyphs go out in one call where a plain colour will do. The cells are bytes,
    // and a double-byte character takes two of them.
    void PaintTextSegment(CharAttributes attributes, int from, int to, int x) {
        std::span<const Cell> cells = std::span(layout_.Cells).subspan(from, to - from);
        x = DropUnseenCells(cells, x);
        std::string text;
        std::vector<INT> advances;
        advances.reserve(cells.size());
        for (const Cell& cell : cells) {
            text += cell.Byte;
            // ExtTextOutA reads one advance for each byte of the string, so the two lists must
            // stay equally long.
            advances.push_back(cell.Advance.Screen);
        }

        const DeviceFont& font = FontGetCache(engine_, attributes.Font).Screen;
        const int baseline = Baseline() + BaselineShift(font.Metrics, attributes.Style);
        const RECT area = CellFrom(x, x + WidthOf(cells).Screen);
        // An opaque text call can fill with a single colour only. Over a background bitmap the
        // area is therefore filled first and the text drawn transparently.
        const bool tiled = static_cast<bool>(engine_.BkBitmap);
        if (tiled) Fill(area);
        SetTextColor(dc_, ColorAt(engine_, attributes.Color));
        {
            const SelectedObject selected(dc_, FontGetHandle(engine_, attributes.Font, Device::Screen));
            // The DC places text by its top, so the font's ascent is taken off the baseline. This
            // lets runs of different sizes stand on one line.
            ExtTextOutA(dc_, x, baseline - font.Metrics.tmAscent, ETO_CLIPPED | (tiled ? 0 : ETO_OPAQUE),
                        &area, text.data(), text.size(), advances.data());
        }
        if (engine_.ViewFlags.ShowSpaces) PaintSpaceMarks(cells, {x, baseline}, font.LogFont);
    }

    // Narrows a run to what can show in the band, with a line's height to spare for glyphs that overhang.
    // Gives the x of what is left.
    int DropUnseenCells(std::span<const Cell>& cells, int x) const {
        // With a band from 100 to 300, a line height of 20, x at 0 and cells 8 wide, the last
        // start below 80 is 72, so cell 9 becomes the first. The loop stops at cell 41, whose
        // start of 328 is past 320. Cells 9 to 40 remain and x is 72.
        std::size_t first = 0, last = 0;
        int reached = x;
        for (; last < cells.size(); reached += cells[last++].Advance.Screen) {
            // A trail byte is no place to cut, as that would split its character. Its advance is
            // still added by the loop.
            if (cells[last].Kind == CellKind::Trail) continue;
            if (reached > band_.right + line_.Height()) break;
            if (reached < band_.left - line_.Height()) first = last, x = reached;
        }
        cells = cells.subspan(first, last - first);
        return x;
    }

    void PaintSpaceMarks(std::span<const Cell> cells, POINT at, LOGFONTA logFont) {
        // Spares creating a font for runs without spaces.
        if (std::ranges::none_of(cells, [](const Cell& cell) { return cell.Is(' '); })) return;
        // The run's size and weight stay, so the dot fits the text. Face and character set change
        // together, so that the mark's byte is not read in the run's own character set.
        MbCopy(logFont.lfFaceName, kSpaceMarkFace);
        logFont.lfCharSet = ANSI_CHARSET;
        // Otherwise the run's underline or strikeout would be drawn a second time at the dots.
        logFont.lfUnderline = logFont.lfStrikeOut = FALSE;
        const Font font = FontCreateChecked(engine_, logFont);
        for (const Cell& cell : cells) {
            if (cell.Is(' ')) PaintMark(kSpaceMark, font.Get(), at);
            at.x += cell.Advance.Screen;
        }
    }

    void PaintMark(char mark, HGDIOBJ font, POINT onBaseline) const {
        const SelectedObject selected(dc_, font);
        // The mark's font differs from that of the text, so it is aligned by baseline. The old
        // alignment must come back, because PaintTextSegment counts on placing by the top.
        const UINT align = SetTextAlign(dc_, TA_BASELINE);
        TextOutA(dc_, onBaseline.x, onBaseline.y, &mark, 1);
        SetTextAlign(dc_, align);
    }

    void PaintBoxSegment(const PlacedRun& run, const RECT& cell) {
        const auto object = ReadBlock<BoxObject>(engine_, run.Object);
        // Puts the object's own baseline on that of the line: with ascents of 30 and 20 it starts
        // 10 pixels down. An object with more ascent than the line starts at the line's top.
        const int top = top_ + std::max(line_.Ascent - object.Ascent, 0);
        const RECT box{cell.left, top, cell.right, top + object.Height()};
        if (run.IsPicture()) {
            // PicDraw covers the whole box, so just the strips above and below it are filled here.
            // Filling the box as well would make the picture flicker.
            Fill({cell.left, cell.top, cell.right, box.top});
            Fill({cell.left, box.bottom, cell.right, cell.bottom});
            PicDraw(engine_, dc_, box, ReadBlock<PictureObject>(engine_, run.Object), {box.left, box.top});
            return;
        }
        Fill(cell);
        if (run.Type == RunDrawing)
            PaintLineDrawing(engine_, dc_, run.Object, {box.left, box.top}, Device::Screen);
    }

    void PaintLineEnd(const RECT& rest, CharAttributes attributes) const {
        const bool showsReturn = engine_.ViewFlags.ShowReturns && line_.Has(LineHardEnd);
        // The last line goes on even when returns are hidden, since its mark comes from the text
        // itself.
        if (!line_.IsLast() && !showsReturn) return;
        if (!line_.IsLast() && line_.EndsWithLineBreak()) return PaintGlyph(engine_, dc_, rest);
        // The last line's mark is its final used byte, so UsedLen must be at least 1 there. A zero
        // byte draws nothing.
        const char mark = line_.IsLast() ? LineText(engine_, line_)[line_.UsedLen - 1] : kReturnMark;
        SetTextColor(dc_, ColorAt(engine_, attributes.Color));
        if (mark != '\0') PaintMark(mark, GetStockObject(ANSI_VAR_FONT), {rest.left, Baseline()});
    }

    EngineRecord& engine_;
    HDC dc_;
    RECT band_; // the part of the line that is to be painted
    const PlacedLine& line_;
    LineLayout layout_;
    int top_;
    Backdrop backdrop_;
};

} // namespace

void PaintLinesPrepareDC(HDC dc, COLORREF backColor) {
    SetBkColor(dc, backColor);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
}

void PaintLines(EngineRecord& engine, HDC dc, const RECT& clip, RecordRef line, int lineNo, int y,
                HBRUSH backBrush, COLORREF backColor) {
    const PlacedLine placed{ReadLine(engine, line), line, lineNo};
    // A line at y 40 with height 16, under a clip that starts at 50, gives a band from 50 to 56.
    const RECT band{clip.left, std::max<int>(clip.top, y), clip.right,
                    std::min<int>(clip.bottom, y + placed.Height())};
    if (!engine.StateFlags.ScreenValid || !LineIsShown(engine, placed) || IsRectEmpty(&band)) return;

    // Takes back the clipping below, so that the next line painted on this DC is not confined to
    // this band.
    const SavedDC saved(dc);
    IntersectClipRect(dc, band.left, band.top, band.right, band.bottom);
    LinePainter(engine, dc, band, placed, y, {backBrush, backColor}).Paint();
    if (engine.StateFlags2.ObjectFrameShown && line == engine.CaretLine) FrameDraw(engine, dc);
    PaintPatternLine(engine, dc, band, placed, y);
    // Comes last, so that the highlight also lies over the marks and the page-end pattern.
    if (engine.StateFlags.SelectionActive) HiliteInvertLine(engine, dc, band, placed, y, engine.Sel);
}

} // namespace qvrtc
