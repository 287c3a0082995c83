/*
 * Builds documents whose geometry can be worked out by hand. The constructor fixes the units, text
 * width and face, and the setters derive line and page sizes from these. Most content goes in
 * through engine messages, while metafiles, drawings and headings use the engine's functions or
 * records directly. Paginate marks the page ends that Pages then reads.
 */
#include "tests/engine/layout/document.h"

#include "engine/layout/text/line_metrics.h"
#include "engine/objects/pictures/picture_insert.h"
#include "engine/storage/blocks.h"
#include "engine/storage/line_text.h"
#include "engine/storage/object_records.h"
#include "engine/storage/runs.h"
#include "qvrtc/char_format.h"
#include "support/dbcs.h"
#include "support/dib.h"
#include "support/metafile.h"
#include "tests/harness/sample_pictures.h"

#include <gtest/gtest.h>

namespace qvrtc::test {

Document::Document(DWORD style, SIZE size) : Editor(style, size) {
    Send(SBM_SETUNITS, kUnitsInch);
    Send(SBM_SETPARAMARK, ' ');
    Send(SBM_SETTEXTWIDTH, 5000);
    SetFace("Liberation Mono");
}

void Document::SetFace(const char* face, int points) {
    LOGFONTA logFont{.lfHeight = -MulDiv(points, 96, 72), .lfCharSet = DEFAULT_CHARSET};
    MbCopy(logFont.lfFaceName, face);
    const Font font(CreateFontIndirectA(&logFont));
    Send(WM_SETFONT, font.Get(), TRUE);
}

void Document::SetColumns(int count) {
    // For 14 columns this gives 1450: the fifteenth character does not fit, and rounding cannot
    // cost the fourteenth.
    Send(SBM_SETTEXTWIDTH, count * kCharWidth + kCharWidth / 2);
}

void Document::SetLinesPerPage(int count) {
    // Measures the caret's line, so the face has to be set before, and the caret must be in a line
    // of usual height.
    const int line = DeviceToDocY(Engine(), Send(SBM_GETCARETLINEHEIGHT));
    Send(SBM_SETTEXTHEIGHT, count * line + line / 2);
}

void Document::SetStops(std::initializer_list<Stop> stops) {
    std::vector<std::byte> bytes(TabList::SizeFor(stops.size()));
    auto& list = *reinterpret_cast<TabList*>(bytes.data());
    for (const Stop& stop : stops) {
        // Count goes up first because Items() covers Count entries; back() is then the new one.
        // The buffer starts zeroed and has room for them all.
        ++list.Count;
        list.Items().back() = {DocToDeviceX(Engine(), stop.Position), stop.Position, stop.Kind};
    }
    Send(SBM_SETPARAFORMAT, 0, &list);
}

void Document::InsertPicture(SIZE pixels) {
    const std::string bytes = QuarteredDib(pixels);
    const Bitmap bitmap = DibToBitmap(DibFromBytes(std::as_bytes(std::span(bytes))).Get());
    EXPECT_TRUE(Send(SBM_INSERTBITMAP, bitmap.Get()));
    Send(SBM_CARETTOEND);
}

void Document::InsertMetafile(SIZE pixels) {
    EXPECT_TRUE(
        PicInsertMetafilePict(Engine(), PicMetafileToPict(QuarteredMetafile(pixels).Get(), pixels).Get()));
    Send(SBM_CARETTOEND);
}

void Document::InsertField(FieldId id, const char* value, std::uint16_t flags, int width) {
    const std::string name = "name" + std::to_string(id);
    // An input field is inserted under its name, such as name10, other fields with their value.
    // The block points into name, which must outlive the Send.
    const InsertFieldBlock field{id, flags, flags & FieldAttrInput ? name.c_str() : value};
    Send(SBM_INSERTFIELD, 0, &field);
    const std::uint16_t ids[] = {1, id};
    if (width != 0) Send(SBM_SETFIELDWIDTHS, width, ids);
    Send(SBM_SETFIELDTEXT, id, value);
    Send(SBM_CARETTOEND);
}

void Document::PrependDrawing(SIZE pixels, POINTS from, POINTS to) {
    // Copies a record into engine memory, so the run may refer to the drawing, and the drawing to
    // its item, after these locals are gone.
    const auto store = [&](const auto& record) {
        return MemAllocCopy(Engine(), std::as_bytes(std::span(&record, 1)));
    };
    DrawingObject drawing{{}, 1, store(DrawingItem{.X1 = from.x, .Y1 = from.y, .X2 = to.x, .Y2 = to.y})};
    drawing.Width = pixels.cx;
    drawing.Ascent = pixels.cy;
    const LineLock last(Engine(), kLastLine);
    LineInsertBytes(Engine(), *last, 0, {&kDrawingByte, 1});
    TextInsertRun(Engine(), *last, 0, MakeObjectRun(RunDrawing, store(drawing)));
    LineCalcHeight(Engine(), *last);
}

void Document::MakeHeading(int lineNo, int level, std::string_view text) {
    const LineLock line(Engine(), TextFindLine(Engine(), lineNo));
    line->Kind = KindLevel;
    line->Level = level;
    if (text.empty()) return;
    // The text follows a four-byte length whose low byte comes first. Just that byte is filled, so
    // the text must stay under 256 bytes.
    const std::string block = std::string{static_cast<char>(text.size()), 0, 0, 0}.append(text);
    line->Extra = MemAllocCopy(Engine(), std::as_bytes(std::span(block)));
    line->Set(LineHasExtra);
}

void Document::SetNumberedLines(int count) {
    std::string text = "Line 1";
    for (int number = 2; number <= count; ++number) text += "\nLine " + std::to_string(number);
    SetText(text);
    Send(SBM_CARETTOSTART);
}

void Document::SetPaneText(Pane pane, const char* text) {
    // Qualified because the member Send would hide the free function that takes a window.
    qvrtc::Send(pane == Pane::Header ? Panes().Header : Panes().Footer, WM_SETTEXT, 0, text);
}

int Document::Paginate() {
    Send(SBM_PAGINATE);
    return HIWORD(Send(SBM_GETPAGEPOS));
}

int Document::XOf(TextPosition position) const {
    return LineCharToX(Engine(), TextFindLine(Engine(), position.Line), position.Column);
}

int Document::Pixels(int length) const {
    return PrinterToScreenX(PrnGetSetup(Engine()), DocToDeviceX(Engine(), length));
}

std::vector<std::vector<std::string>> Document::Pages() const {
    const std::vector<std::string> lines = Lines();
    std::vector<std::vector<std::string>> pages(1);
    for (const PlacedLine& line : LinesOf(Engine())) {
        pages.back().push_back(lines[line.Number]);
        if (line.EndsPage()) pages.emplace_back();
    }
    return pages;
}

} // namespace qvrtc::test
