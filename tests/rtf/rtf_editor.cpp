/*
 * Spells an engine's document out as one string, and moves RTF into and out of an editor through
 * files and global memory blocks. Spell walks the lines and their runs, while the helpers above it
 * turn one paragraph, format or object at a time into text. Spelling reads the engine's record
 * directly, whereas Load, Paste, SelectedRtf and Save work through messages.
 */
#include "tests/rtf/rtf_editor.h"

#include "engine/storage/blocks.h"
#include "engine/storage/color_table.h"
#include "engine/storage/field_table.h"
#include "engine/storage/font_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/object_records.h"
#include "engine/storage/runs.h"
#include "engine/storage/tab_list.h"
#include "qvrtc/engine_messages.h"
#include "support/global_memory.h"
#include "tests/harness/surroundings.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace qvrtc::test {
namespace {

std::string ParagraphFormat(const EngineRecord& engine, const LineRecord& line) {
    std::string text;
    if (line.Align() != Alignment::Left)
        text += std::array{"", " right", " center", " justified"}[int(line.Align())];
    if (line.LineSpacing() != Spacing::Single)
        text += line.LineSpacing() == Spacing::Double ? " double" : " wide";
    const LineTabs tabs(engine, line);
    std::vector<TabItem> items(tabs.Items().begin(), tabs.Items().end());
    // Sorted by position and then by kind, so that the result does not hang on the order in which
    // the tab list stores its items.
    std::ranges::sort(items, {},
                      [](const TabItem& item) { return std::pair(int{item.DocPosition}, item.Kind); });
    for (const TabItem& item : items)
        text.append(" ").append(1, "lrdc??LR?F"[int(item.Kind)]).append(std::to_string(item.DocPosition));
    // Each part was added with a space in front, and the first of these becomes the bracket: "
    // right l720" turns into "[right l720]".
    return text.empty() ? text : text.replace(0, 1, "[").append("]");
}

std::string CharacterFormat(const EngineRecord& engine, CharAttributes attributes) {
    const FontEntry& font = FontGetEntry(engine, attributes.Font);
    std::string text = "<";
    text.append(font.Face).append(" ").append(std::to_string(font.Size / 4));
    // Bits 0 to 3 are taken from the font and bits 4 and 5 from the run's own attributes, so a
    // font style of 5 gives "bi".
    for (int bit = 0; bit < 6; ++bit)
        if ((bit < 4 ? font.Style : attributes.Style) & (1 << bit)) text += "buis_^"[bit];
    // Black is 0 and adds nothing, while pure red adds " #FF0000".
    if (const COLORREF color = ColorAt(engine, attributes.Color)) {
        char digits[16];
        std::snprintf(digits, sizeof digits, " #%02X%02X%02X", GetRValue(color), GetGValue(color),
                      GetBValue(color));
        text += digits;
    }
    return text + ">";
}

std::string ObjectText(const EngineRecord& engine, const RunRecord& run) {
    if (run.IsField()) {
        const HeapLock<const FieldObject> field(*engine.Heap, run.Object);
        return std::string(field->Text())
            .append("=")
            .append(*FieldTableGetData(engine, run.Type))
            .append(";");
    }
    const auto box = ReadBlock<BoxObject>(engine, run.Object);
    return std::string("(")
        .append(std::to_string(box.Width))
        .append(" x ")
        .append(std::to_string(box.Height()))
        .append(")");
}

std::string Spell(const EngineRecord& engine, bool withFormats) {
    std::string text, format;
    bool startsParagraph = true;
    for (const PlacedLine& line : LinesOf(engine)) {
        if (withFormats && startsParagraph) text += ParagraphFormat(engine, line);
        const LineText bytes(engine, line);
        for (const PlacedRun& run : RunsOf(engine, line)) {
            const int length = std::min(run.End(), LineTextLength(line, line.Ref)) - run.Start;
            // A run without text in the line is passed over, but on an empty line it stays,
            // because its format is still to be shown.
            if (length <= 0 && line.UsedLen > 0) continue;
            const std::string runFormat = CharacterFormat(engine, RunAttributes(engine, run));
            // exchange stores the new format and hands back the old one, so a mark appears on a
            // change alone. A picture ends the test before that, and the text after it is compared
            // with the text before it.
            if (withFormats && !run.IsPicture() && std::exchange(format, runFormat) != runFormat)
                text += format;
            text += run.IsObject() ? ObjectText(engine, run) : bytes.View().substr(run.Start, length);
        }
        // A line that does not end its paragraph is followed by more of the same one, whose format
        // must not be spelled again.
        startsParagraph = line.EndsParagraph();
        if (line.Has(LineHardEnd) && !line.IsLast()) text += startsParagraph ? '\n' : '\v';
        if (line.Has(LinePageBreak)) text += '\f';
    }
    return text;
}

} // namespace

std::string Rtf(std::string_view content) {
    // The content has to balance its own braces, since the last one added here closes the
    // document.
    return std::string(
               R"({\rtf1\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}{\f2\fmodern Courier New;}})"
               R"({\colortbl;\red255\green0\blue0;}\fs24 )")
        .append(content)
        .append("}");
}

std::string Words(HWND engine) {
    return Spell(*EngineOf(engine), false);
}

std::string Outline(HWND engine) {
    return Spell(*EngineOf(engine), true);
}

bool RtfEditor::Load(std::string_view rtf) {
    PutFile("loaded.rtf", rtf);
    return Send(SBM_LOADRTF, 0, "loaded.rtf");
}

bool RtfEditor::Paste(std::string_view rtf) {
    // The temporary that holds the block lives until Send has returned.
    return Send(SBM_PASTERTF, 0, GlobalFromText(rtf).Get());
}

std::string RtfEditor::SelectedRtf() const {
    return GlobalText(GlobalBlock(Send<HGLOBAL>(SBM_GETSELRTF)).Get());
}

std::string RtfEditor::Save(const char* name) {
    // A saved file that is empty gives the same result as a failure.
    return Send(SBM_SAVERTF, OF_CREATE | OF_SHARE_DENY_NONE | OF_READWRITE, name) ? FileContents(name) : "";
}

BYTE RtfEditor::CharSetAt(TextPosition position) {
    // The move comes first because CurFont is read for the caret's place, and the caret stays
    // there afterwards.
    MoveTo(position);
    return FontGetCache(Engine(), Engine().CurFont).Printer.LogFont.lfCharSet;
}

} // namespace qvrtc::test
