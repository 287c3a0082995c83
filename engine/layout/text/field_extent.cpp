/*
 * Measures the text of fields and breaks it into lines of its own. MeasureCharacters gives an
 * advance for each byte, WrapText uses these to cut the text by printer width, and LineTextExtent
 * reduces the result to a line count and a greatest width. The field functions on top choose which
 * text counts and whether it wraps. Positions in the lines and advances are byte offsets into the
 * same text, so all three must be passed on together.
 */
#include "engine/layout/text/field_extent.h"

#include "engine/storage/field_table.h"
#include "engine/storage/font_table.h"

#include <algorithm>

namespace qvrtc {
namespace {

// The line that begins at `start`. Its length leaves out the return that ends it.
WrappedLine NextLine(std::string_view text, std::span<const Extent> advances, int start, int wrapWidth) {
    WrappedLine line{.Start = start};
    // Holds the line as it was after the latest space or hyphen. With advances of 10 and a wrap
    // width of 35, "ab cd" overflows at the c (40), and the line goes back to "ab " with length 3
    // and width 30.
    WrappedLine upToBreak;
    for (int index = start; index < std::ssize(text);) {
        if (text[index] == '\r') {
            line.EndsWithReturn = true;
            break;
        }
        const int bytes = MbCharLength(text, index);
        const Extent width = line.Width + advances[index + bytes - 1];
        // The first character is accepted however wide it is. Otherwise a narrow width would give
        // an empty line and WrapText would never move on.
        if (width.Printer > wrapWidth && line.Length > 0) return upToBreak.Length > 0 ? upToBreak : line;
        line.Length += bytes;
        line.Width = width;
        if (text[index] == ' ' || text[index] == '-') upToBreak = line;
        index += bytes;
    }
    return line;
}

} // namespace

Extent MeasurePair(EngineRecord& engine, int font, char lead, char trail) {
    // The lead byte goes into the high half: lead 0x81 and trail 0x40 make 0x8140.
    const MbCode code = MAKEWORD(trail, lead);
    return {FontDoubleByteWidth(engine, font, Device::Screen, code),
            FontDoubleByteWidth(engine, font, Device::Printer, code)};
}

std::vector<Extent> MeasureCharacters(EngineRecord& engine, int font, std::string_view text) {
    const FontCache& cache = FontGetCache(engine, font);
    std::vector<Extent> advances(text.size());
    // Stepping by whole characters keeps a trail byte from being measured alone. Lead bytes and
    // line feeds keep the zero they were created with.
    for (std::size_t index = 0; index < text.size(); index += MbCharLength(text, index)) {
        const char byte = text[index];
        if (MbCharLength(text, index) == 2)
            advances[index + 1] = MeasurePair(engine, font, byte, text[index + 1]);
        else if (byte != '\n')
            advances[index] = {cache.Screen.Width(byte), cache.Printer.Width(byte)};
    }
    return advances;
}

std::vector<WrappedLine> WrapText(std::string_view text, std::span<const Extent> advances, int wrapWidth) {
    std::vector<WrappedLine> lines;
    int start = 0;
    // Line feeds at the start of a line are skipped, so a return and line feed together make one
    // break. The loop runs once more after a final return: "a\r" gives "a" and an empty line, and
    // an empty text gives one empty line.
    do {
        while (start < std::ssize(text) && text[start] == '\n') ++start;
        lines.push_back(NextLine(text, advances, start, wrapWidth));
        start += lines.back().Length + lines.back().EndsWithReturn;
    } while (start < std::ssize(text) || lines.back().EndsWithReturn);
    return lines;
}

Extent WrappedLineWidth(std::string_view text, std::span<const Extent> advances, const WrappedLine& line) {
    const int end = line.Start + line.Length;
    // A line cut for its width has at least one character, so `end - 1` is a valid index. Only one
    // space is taken off, and a hyphen keeps its room.
    const bool wasCut = !line.EndsWithReturn && end < std::ssize(text);
    return wasCut && text[end - 1] == ' ' ? line.Width - advances[end - 1] : line.Width;
}

std::string WrappedLineText(std::string_view text, const WrappedLine& line) {
    std::string bytes(text.substr(line.Start, line.Length));
    std::ranges::replace(bytes, '\n', ' ');
    return bytes;
}

std::vector<INT> AdvancesOn(Device device, std::span<const Extent> advances) {
    std::vector<INT> widths(advances.size());
    std::ranges::transform(advances, widths.begin(), [&](Extent advance) { return advance.On(device); });
    return widths;
}

TextExtent LineTextExtent(EngineRecord& engine, int font, std::string_view text, int wrapWidth) {
    const std::vector<WrappedLine> lines = WrapText(text, MeasureCharacters(engine, font, text), wrapWidth);
    TextExtent extent{.Lines = static_cast<int>(lines.size())};
    for (const WrappedLine& line : lines) {
        // The two maxima are taken separately and may come from different lines, as the widest
        // line on the printer need not be the widest on screen.
        extent.Width = {std::max(extent.Width.Screen, line.Width.Screen),
                        std::max(extent.Width.Printer, line.Width.Printer)};
    }
    return extent;
}

std::string_view FieldPrintedText(const EngineRecord& engine, FieldId id, const FieldObject& field) {
    std::string_view text = field.Text();
    if (field.IsInput()) {
        const std::string* value = FieldTableGetData(engine, id);
        text = value ? std::string_view(*value) : std::string_view();
    }
    // The result is a view into the field's block or the stored value, and holds only as long as
    // that stays in place. Without a return, `find` gives npos and the whole text is kept.
    return field.IsMultiLine() ? text : text.substr(0, text.find('\r'));
}

int FieldWrapWidth(const FieldObject& field) {
    // kNoWrapWidth is the largest int, which no width can exceed, so such a text is cut only at
    // its returns.
    const bool hidesItsText = !field.IsInput() && field.Width == 0;
    return field.IsMultiLine() && field.HasWidth() && !hidesItsText ? field.Width : kNoWrapWidth;
}

int FieldCountLines(EngineRecord& engine, FieldId id, const FieldObject& field) {
    if (!field.IsMultiLine() || (!field.IsInput() && field.Width == 0)) return 1;
    const std::string_view text = FieldPrintedText(engine, id, field);
    return LineTextExtent(engine, field.Attributes.Font, text, FieldWrapWidth(field)).Lines;
}

Extent MeasureFieldText(EngineRecord& engine, FieldId id, const FieldObject& field) {
    if (field.HasWidth()) return {PrinterToScreenX(PrnGetSetup(engine), field.Width), field.Width};
    const int font = field.Attributes.Font;
    Extent width = LineTextExtent(engine, font, FieldPrintedText(engine, id, field)).Width;
    // Only the screen width follows the name. Lines are broken by printer widths, so showing names
    // does not move the breaks.
    if (engine.ViewFlags.ShowFieldNames)
        width.Screen = LineTextExtent(engine, font, field.Text()).Width.Screen;
    return width;
}

} // namespace qvrtc
