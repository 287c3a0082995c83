/*
 * Turns the document's lines into drawing items, one a call, for PrintDrawPage to carry out.
 * PrintFormatPages lets Advance take the cursor's line through its stages until one gives an item:
 * a page end before the line, its runs in turn, then its line end. The cursor and the run keep the
 * place between calls. Formatting and drawing have to alternate, because the height used so far is
 * read back from the item's PageY, which the drawer moves on.
 */
#include "engine/layout/printing/page_formatter.h"

#include "engine/layout/pages/level_lines.h"
#include "engine/layout/pages/page_break.h"
#include "engine/layout/paint/picture_paint.h"
#include "engine/layout/printing/print_job.h"
#include "engine/layout/printing/print_run.h"
#include "engine/layout/text/field_extent.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/storage/blocks.h"
#include "engine/storage/font_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/runs.h"

#include <algorithm>

namespace qvrtc {
namespace {

PrintItemKind PictureKind(const PictureObject& picture) {
    using enum PrintItemKind;
    switch (picture.SizeMode) {
    case PictureSizeMode::Natural: return picture.Dib ? BitmapNatural : MetafileNatural;
    case PictureSizeMode::Stretch: return picture.Dib ? BitmapStretched : MetafileStretched;
    case PictureSizeMode::KeepRatio: return picture.Dib ? BitmapFitted : MetafileFitted;
    }
    // A size mode other than these three still takes up its width but draws nothing.
    return Advance;
}

// Makes the item for the run at the cursor's column, and moves the cursor past it.
class RunItemMaker {
public:
    explicit RunItemMaker(EngineRecord& engine) : engine_(engine), run_(*engine.Page.Run) {}

    void Make() {
        int& column = engine_.Page.Cursor.LineColumn;
        if (!run_.Layout) LayOut(column);
        const PlacedRun source = TextFindRun(engine_, run_.Line, column);
        // Plain text is taken as a whole run, anything else as a single column. With the cursor at
        // 4, a run that ends at 12 in a line of 10 gives the columns 4 to 9, and at least one
        // column is taken so that the cursor moves on.
        const int end =
            source.IsPlainText() ? std::clamp(source.End(), column + 1, run_.Layout->Length()) : column + 1;
        const auto cells = std::span(run_.Layout->Cells).subspan(column, end - column);
        item_ = {.Kind = PrintItemKind::Advance, .RunType = source.Type, .Height = run_.Size.Height};
        item_.X = run_.LineX;
        item_.Width = WidthOf(cells).Printer;

        if (source.IsPlainText())
            PrintMeasureText(source.Attributes, cells);
        else if (source.IsField())
            PrintMeasureField(source.Type, *HeapLock<const FieldObject>(*engine_.Heap, source.Object));
        else if (source.IsObject())
            PrintMeasureBox(source);
        // Added last, because the measuring methods assign YOffset afresh.
        item_.YOffset += run_.Size.SpacingExtra;
        run_.Item.Reset(item_, text_, std::move(widths_));
        // Moves by the width in the layout and not from item_.X, which a right-aligned field may
        // have shifted.
        run_.LineX += item_.Width;
        column = end;
    }

private:
    // Done once for a line, at its first run. LineX starts after the columns before the cursor, so
    // a line can be taken up in its middle. Showing spaces is switched off for the layout alone.
    void LayOut(int column) {
        const ScopedValue plainSpaces(engine_.ViewFlags.ShowSpaces, false);
        run_.Layout = LayOutLine(engine_, run_.Line);
        run_.LineX = (run_.Layout->Start() + run_.Layout->WidthOf(0, column)).Printer;
    }

    void SetFormat(CharAttributes attributes) {
        const TEXTMETRICA& metrics = FontGetCache(engine_, attributes.Font).Printer.Metrics;
        item_.Kind = PrintItemKind::Text;
        item_.ColorIndex = attributes.Color;
        // Puts fonts of different size on one baseline: in a line with an ascent of 200, a font
        // with 150 starts 50 lower, before any shift for its style.
        item_.YOffset = run_.Size.Ascent - metrics.tmAscent + BaselineShift(metrics, attributes.Style);
        item_.WrapWidth = kNoWrapWidth;
        item_.Handle = FontGetHandle(engine_, attributes.Font, Device::Printer);
        run_.Font = attributes.Font;
    }

    void PrintMeasureText(CharAttributes attributes, std::span<const Cell> cells) {
        SetFormat(attributes);
        for (const Cell& cell : cells) {
            text_ += cell.Byte;
            widths_.push_back(cell.Advance.Printer);
        }
    }

    void PrintMeasureField(FieldId id, const FieldObject& field) {
        // The item stays an Advance, so a hidden field draws nothing but keeps the width that the
        // layout gave it.
        if (!field.IsVisible()) return;
        SetFormat(field.Attributes);
        text_ = FieldPrintedText(engine_, id, field);
        // The printed text can differ from the cells in the layout, so its advances are measured
        // anew.
        widths_ = AdvancesOn(Device::Printer, MeasureCharacters(engine_, field.Attributes.Font, text_));
        if (field.HasWidth()) item_.WrapWidth = field.Width;

        // A single line is shifted here: text of 1800 in an item of 3000 moves right by 1200.
        // Wrapped text keeps its X, as the drawer shifts each of its lines separately.
        const bool right = field.HasWidth() && field.IsRightAligned();
        if (field.IsMultiLine())
            item_.WrapMode = right ? PrintWrapMode::Right : PrintWrapMode::Left;
        else if (right)
            item_.X += item_.Width - LineTextExtent(engine_, field.Attributes.Font, text_).Width.Printer;
    }

    void PrintMeasureBox(const PlacedRun& source) {
        const PageSetup& setup = PrnGetSetup(engine_);
        const auto box = ReadBlock<BoxObject>(engine_, source.Object);
        item_.Kind = source.Type == RunDrawing ? PrintItemKind::Drawing : PrintItemKind::Embedded;
        // Sets the box on the baseline: a line ascent of 500 and a box ascent of 300 give 200. A
        // box taller than the ascent starts at the line's top and not above it.
        item_.YOffset = std::max(run_.Size.Ascent - ScreenToPrinterY(setup, box.Ascent), 0);
        item_.Height = ScreenToPrinterY(setup, box.Height());
        run_.Object = source.Object;
        // Comes last because it replaces the Embedded kind set above with the picture's own.
        if (source.IsPicture()) PrintMeasurePicture(ReadBlock<PictureObject>(engine_, source.Object), setup);
    }

    // The target is converted from screen to printer units, while the source rectangle keeps the
    // picture's own units.
    void PrintMeasurePicture(const PictureObject& picture, const PageSetup& setup) {
        const PictureMapping placement = PicGetPlacement(picture);
        const RECT& target = placement.Target;
        item_.Kind = PictureKind(picture);
        item_.Handle = picture.Dib ? picture.Dib : picture.Metafile;
        item_.Source = placement.Source;
        item_.NaturalWidth = placement.SourceSize.cx;
        item_.NaturalHeight = placement.SourceSize.cy;
        item_.ViewportOffset = {ScreenToPrinterX(setup, target.left), ScreenToPrinterY(setup, target.top)};
        item_.ViewportSize = {ScreenToPrinterX(setup, Width(target)),
                              ScreenToPrinterY(setup, Height(target))};
    }

    EngineRecord& engine_;
    PrintRun& run_;
    PrintJobRecord item_{};
    std::string text_;
    std::vector<INT> widths_;
};

// A fresh page takes over nothing from the keep-together test; its height follows when the item is drawn.
void MakePageEnd(EngineRecord& engine, int height) {
    engine.Page.Run->Item.Reset({.Kind = PrintItemKind::PageEnd, .Height = height});
    engine.Page.Cursor.Fill = {.Used = engine.Page.Cursor.Fill.Used};
}

// False when there is no item: the last line needs no end, nor does a hidden one.
bool MakeLineEnd(EngineRecord& engine) {
    PrintRun& run = *engine.Page.Run;
    const bool endsPage = run.Line.Has(LinePageBreak);
    // A page break counts even on a hidden or last line; an ordinary line end needs a visible line
    // with another after it.
    const bool made = endsPage || (!run.Line.IsLast() && PageShowsLine(engine, run.Line));
    if (endsPage)
        MakePageEnd(engine, run.Size.Height);
    else if (made)
        run.Item.Reset({.Kind = PrintItemKind::LineEnd, .Height = run.Size.Height});
    // Has to follow the items above, which take their height from the line being left.
    PrintNextLine(engine);
    return made;
}

// Takes the cursor's line one stage further. False when that has given no item.
bool Advance(EngineRecord& engine, bool pageIsDrawn) {
    PrintRun& run = *engine.Page.Run;
    PageCursor& cursor = engine.Page.Cursor;
    switch (cursor.Stage) {
    case LineStage::New:
        // The stage moves on before the test, so after a page end the next call continues with
        // this same line and does not break before it again.
        cursor.Stage = LineStage::Placed;
        if (!PageBreaksBefore(engine, run.Line, run.Size.Height,
                              PrnBodyRoom(engine, Height(engine.Page.BodyRect), run.Panes.Footer),
                              cursor.Fill))
            return false;
        MakePageEnd(engine, run.Size.Height);
        return true;
    case LineStage::Placed:
        cursor.Stage = LineStage::Announced;
        if (IsLevelLine(run.Line) && run.Line.Level > 0)
            PageFieldTextToHost(engine, run.Line, SBN_FIELDPRINT);
        // Gives a cancel the chance to arrive; the loop in PrintFormatPages looks for it before
        // the next stage.
        PrintPollAbort(engine);
        return false;
    case LineStage::Announced: break;
    }
    // On a page before the first one wanted, lines give only their ends, which keeps the page
    // breaks right without measuring a single run.
    if (!pageIsDrawn || !PageShowsLine(engine, run.Line) ||
        cursor.LineColumn >= LineTextLength(run.Line, run.Line.Ref))
        return MakeLineEnd(engine);
    RunItemMaker(engine).Make();
    return true;
}

} // namespace

PrintJobRecord* PrintFormatPages(EngineRecord& engine, const PrintPageBlock* block) {
    PageState& page = engine.Page;
    if (!page.Run || page.Run->Busy) return nullptr;
    PrintRun& run = *page.Run;
    const ScopedValue busy(run.Busy, true);
    if (block && page.Cursor.PageNumber > PrintLastPage(*block)) return nullptr;

    page.Cursor.Fill.Used = run.Item->PageY;
    const bool pageIsDrawn = !block || page.Cursor.PageNumber >= block->FirstPage;
    do {
        // Tested on every turn, since a stage may notify the host or move past the last line
        // without giving an item.
        if (run.Failed || (page.JobActive && PrintCancelled()) || !PrintFindLine(engine)) return nullptr;
    } while (!Advance(engine, pageIsDrawn));

    // Filled in here for every kind of item, as the code that makes them sets none of these three.
    run.Item->Dc = page.RenderDC;
    run.Item->Body = page.BodyRect;
    run.Item->PageY = page.Cursor.Fill.Used;
    run.ItemPending = true;
    // The item belongs to the run and is replaced by the next one made, so the pointer is good
    // only until then.
    return &*run.Item;
}

} // namespace qvrtc
