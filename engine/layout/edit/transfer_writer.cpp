/*
 * Turns a stretch of the document into a transfer block: a string of text, and a byte sequence
 * that describes fonts, colours, lines, runs and objects. ForEachPart walks the lines between two
 * positions and hands each one, with the columns that count, to a BlockWriter, which cuts the runs
 * to them, appends their text and writes their records. A Fidelity, chosen once per rendering,
 * decides at each stage what is kept. The functions that want text alone share the cutting and
 * appending but use no writer.
 */
#include "engine/layout/edit/transfer_writer.h"

#include "engine/layout/edit/edit_display.h"
#include "engine/layout/edit/line_edits.h"
#include "engine/layout/view/status.h"
#include "engine/storage/blocks.h"
#include "engine/storage/font_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/tab_list.h"
#include "support/arithmetic.h"
#include "support/dib.h"
#include "support/metafile.h"

#include <algorithm>
#include <cstring>

namespace qvrtc {
namespace {

constexpr std::size_t kSpareBytes = 10;

// The columns of a line that lie in the range.
struct LinePart {
    int Start = 0;
    int End = 0;
    bool GoesOn = false; // the line's end lies in the range too
};

// What a rendering takes along.
struct Fidelity {
    bool Structure = false;    // markers, marked text, extra blocks and every tab item
    bool AllBreaks = false;    // also the page break of a line that is not taken whole
    bool OnlyStretch = false;  // of each line, only the marked stretch
    bool Placeholders = false; // a byte for each object
    bool MarkerBytes = true;   // the bytes of the markers that the runs keep
};

// Plain text for other programs holds no byte that stands for something else.
constexpr Fidelity kPlainText{.Placeholders = false, .MarkerBytes = false};

Fidelity FidelityOf(const EngineRecord& engine, Rendering rendering) {
    const bool exact = rendering == Rendering::Exact;
    return {.Structure = exact || engine.StateFlags.BlockMarked,
            .AllBreaks = exact,
            .OnlyStretch = !exact && engine.CaretItemKind == RunMarkedText,
            .Placeholders = true};
}

void ConfineToStretch(const EngineRecord& engine, const LineRecord& line, LinePart& part) {
    if (!LineHasMarkerAt(engine, line, part.Start - 1, kMarkOpenByte)) {
        // Clamped, a marker left of the part leaves Start alone, and one right of it makes the
        // part empty. Without a marker the 0 has the same effect as one on the left.
        const int open = LineFindMarker(engine, line, kMarkOpenByte).value_or(0);
        part.Start = std::clamp(open, part.Start, part.End);
    }
    if (!LineHasMarkerAt(engine, line, part.End - 1, kMarkCloseByte)) {
        // Searched from the new Start, so that the close of an earlier stretch is not taken.
        const auto close = LineFindMarker(engine, line, kMarkCloseByte, part.Start);
        part.End = std::min(part.End, close.value_or(part.End));
    }
}

void ForEachPart(EngineRecord& engine, TextPosition from, TextPosition to, const Fidelity& fidelity,
                 auto visit) {
    std::optional<StatusProgress> progress;
    if (engine.StateFlags.ScreenValid && to.Line > from.Line) progress.emplace(engine, IDS_COPYING);

    for (const PlacedLine& line : LinesOf(engine, TextFindLine(engine, from.Line), from.Line)) {
        const bool goesOn = line.Number < to.Line;
        LinePart part{line.Number == from.Line ? from.Column : 0, goesOn ? line.UsedLen : to.Column, goesOn};
        if (fidelity.OnlyStretch) ConfineToStretch(engine, line, part);
        visit(line, part);
        if (!goesOn) break;
        if (progress) progress->Advance(line.Number - from.Line, to.Line - from.Line);
    }
}

bool IsStretchBound(const LineText& text, const PlacedRun& run) {
    return run.Type == RunMarker && (text[run.Start] == kMarkOpenByte || text[run.Start] == kMarkCloseByte);
}

// The part's runs, cut to it.
std::vector<PlacedRun> RunsIn(const EngineRecord& engine, const LineRecord& line, const LinePart& part,
                              const Fidelity& fidelity) {
    const LineText text(engine, line);
    std::vector<PlacedRun> runs;
    for (PlacedRun run : RunsOf(engine, line)) {
        // Taken before Start moves. A run over columns 4 to 10 in a part from 6 to 8 comes out
        // with Start 6 and Length 2. One with nothing in the part is dropped, so no run returned
        // is empty.
        const int end = std::min(run.End(), part.End);
        run.Start = std::max(run.Start, part.Start);
        if (run.Start >= end) continue;
        run.Length = static_cast<std::uint16_t>(end - run.Start);
        if (!fidelity.Structure) {
            if (IsStretchBound(text, run)) continue;
            if (run.Type == RunMarkedText) run.Type = RunText;
        }
        runs.push_back(run);
    }
    return runs;
}

// A break goes along if the range runs on past the line and took it from column 0. Copied from
// column 5 on, the line loses its break unless AllBreaks is set.
bool TakesPageBreak(const LineRecord& line, const LinePart& part, const Fidelity& fidelity) {
    return line.Has(LinePageBreak) && part.GoesOn && (part.Start == 0 || fidelity.AllBreaks);
}

void AppendText(const EngineRecord& engine, const LineRecord& line, const LinePart& part,
                std::span<const PlacedRun> runs, const Fidelity& fidelity, std::string& out) {
    const LineText text(engine, line);
    for (const PlacedRun& run : runs) {
        // The lock is a temporary that lasts until the statement ends, so the field's block stays
        // locked while its text is appended.
        if (run.IsField())
            out += HeapLock<const FieldObject>(*engine.Heap, run.Object)->Text();
        else if (run.IsObject() ? fidelity.Placeholders : fidelity.MarkerBytes || !IsStretchBound(text, run))
            out += text.View().substr(run.Start, run.Length);
    }
    if (part.GoesOn && line.Has(LineHardEnd)) out += "\r\n";
    if (TakesPageBreak(line, part, fidelity)) out += '\f';
}

Slot<std::uint16_t> WordSlot(std::int64_t value) {
    return {Saturate<std::uint16_t>(value)};
}

// Builds the block in a fixed order: header, font table, colour table, then for each WriteLine a
// line entry followed by its runs. Finish comes last and only once, since it moves the buffers
// out.
class BlockWriter {
public:
    BlockWriter(EngineRecord& engine, const Fidelity& fidelity, bool withPlainText)
        : engine_(engine), fidelity_(fidelity), withPlainText_(withPlainText) {
        const PageSetup& setup = PrnGetSetup(engine);
        header_ = {.Magic = {kTransferMagic},
                   .Version = kEngineVersion,
                   .Kind = {KindBlock},
                   .Page = {WordSlot(setup.DpiX), WordSlot(setup.DpiY), WordSlot(engine.LeftMargin),
                            WordSlot(engine.TopMargin), WordSlot(engine.TextWidth),
                            WordSlot(engine.TextHeight), WordSlot(engine.DefaultTab)}};
        // Holds the place at the front. LineCount, Kind and Level change with the lines, so Finish
        // copies the final header over it.
        format_.Write(header_);
        WriteFontsAndColors();
    }

    void WriteLine(const LineRecord& line, const LinePart& part) {
        std::vector<PlacedRun> runs = RunsIn(engine_, line, part, fidelity_);
        AppendText(engine_, line, part, runs, fidelity_, text_);
        if (withPlainText_) AppendText(engine_, line, part, runs, kPlainText, plainText_);
        // The last run of a line is told by More being false, so a line entry needs at least one
        // run. An empty line or part gets one of length 0, with the attributes found before its
        // start.
        if (runs.empty()) {
            const PlacedRun around = TextFindRunBefore(engine_, line, part.Start);
            runs.push_back({MakeTextRun(RunAttributes(engine_, around), 0), kNoRun, part.Start});
        }
        int length = 0;
        for (const PlacedRun& run : runs) length += run.Length;

        WriteLineEntry(line, part, length);
        for (const PlacedRun& run : runs) WriteRun(run, &run == &runs.back());
        NoteKind(line);
        ++header_.LineCount;
    }

    TransferBlock Finish() {
        format_.AppendZeros(kSpareBytes);
        TransferBlock block{std::move(text_), format_.Release(), std::move(plainText_)};
        std::memcpy(block.Format.data(), &header_, sizeof header_);
        return block;
    }

private:
    void WriteFontsAndColors() {
        const int fontCount = std::ssize(engine_.Store.Fonts);
        format_.Write(WordSlot(fontCount));
        // Runs name fonts and colours by index, so both tables are written whole and in their own
        // order, and no index has to be translated.
        for (int index = 0; index < fontCount; ++index) {
            LOGFONTA logFont = FontGetCache(engine_, index).Printer.LogFont;
            const FontEntry& font = FontGetEntry(engine_, index);
            MbCopy(logFont.lfFaceName, font.Face);
            format_.Write(TransferFont{WordSlot(font.Size), logFont, {font.Style}});
        }
        format_.Write(WordSlot(engine_.Store.ColorTable.size()));
        format_.Append(std::as_bytes(std::span(engine_.Store.ColorTable)));
    }

    // The last line of a telling kind decides: a level line sets KindLevel and its level, and a
    // KindGroupFirst line after it changes the header to KindGroupWhole and clears the level.
    // Other kinds leave the header as it is.
    void NoteKind(const LineRecord& line) {
        if (!fidelity_.Structure) return;
        if (line.Kind == KindLevel || line.Kind == KindGroupLevel) {
            header_.Kind = {KindLevel};
            header_.Level = {line.Level};
        } else if (line.Kind == KindGroupWhole || line.Kind == KindGroupFirst) {
            header_.Kind = {KindGroupWhole};
            header_.Level = {};
        }
    }

    void WriteLineEntry(const LineRecord& line, const LinePart& part, int length) {
        // Only a part that reaches the line's end keeps its end bits and tab list. With UsedLen
        // 12, a part ending at 12 does; one cut at 9 is marked as softly wrapped, even if GoesOn
        // is set.
        const bool wholeEnd = part.GoesOn && part.End == line.UsedLen;
        const LineTabs ownTabs(engine_, line);
        const std::vector<TabItem> copiedTabs =
            fidelity_.Structure ? std::vector<TabItem>() : TabCopyList(engine_, line);
        const std::span<const TabItem> tabs = fidelity_.Structure ? ownTabs.Items() : copiedTabs;
        const std::vector<std::byte> extra = ExtraOf(line);

        // A copy, so the document's own flags stay. Its flags must agree with what is written
        // after the entry, as they announce the tab list and the extra block.
        LineRecord entry = line;
        if (!wholeEnd) entry.SetBits(LineEndBits, LineSoftWrap);
        entry.Set(LinePageBreak, TakesPageBreak(line, part, fidelity_));
        entry.Set(LineHasTabList, wholeEnd && !tabs.empty());
        entry.Set(LineHasExtra, !extra.empty());
        format_.Write(TransferLine{static_cast<std::uint16_t>(length), line.Ascent, line.Descent, entry.Flags,
                                   line.Level, line.Kind});
        if (entry.Has(LineHasTabList)) {
            format_.Write(TabList{static_cast<std::uint8_t>(tabs.size())});
            format_.Append(std::as_bytes(tabs));
        }
        // The count comes on top of the size inside the block: an extra block of 20 bytes takes
        // 24.
        if (!extra.empty()) WriteCounted(extra);
    }

    // An extra block begins with its own size.
    std::vector<std::byte> ExtraOf(const LineRecord& line) const {
        if (!fidelity_.Structure || !line.Has(LineHasExtra) || !line.Extra) return {};
        const HeapLock<const std::byte> block(*engine_.Heap, line.Extra);
        const std::size_t size = ByteReader(block).Read<std::uint32_t>();
        // The size counts its own four bytes and must fit in the block; otherwise the line goes
        // out without extra data.
        if (size < sizeof(std::uint32_t) || size > block.size()) return {};
        return {block.begin(), block.begin() + size};
    }

    void WriteCounted(Bytes bytes) {
        format_.Write(static_cast<std::uint32_t>(bytes.size()));
        format_.Append(bytes);
    }

    // Readers refuse an index outside the block's tables, so none may get in.
    CharAttributes Checked(CharAttributes attributes) const {
        if (attributes.Font >= engine_.Store.Fonts.size()) attributes.Font = 0;
        if (attributes.Color >= engine_.Store.ColorTable.size()) attributes.Color = 0;
        return attributes;
    }

    template <class Object>
    Object ObjectOf(const RunRecord& run) const {
        auto object = ReadBlock<Object>(engine_, run.Object);
        object.Attributes = Checked(object.Attributes);
        return object;
    }

    void WriteRun(const RunRecord& run, bool last) {
        // An object's run carries blank attributes; for the kinds handled below the real ones are
        // in the object's record, which follows.
        format_.Write(TransferRun{.More = !last,
                                  .Type = run.Type,
                                  .Length = run.Length,
                                  .Attributes = run.IsObject() ? CharAttributes{} : Checked(run.Attributes)});
        if (run.IsField()) {
            format_.Write(ObjectOf<FieldObject>(run));
        } else if (run.IsPicture()) {
            WritePicture(ObjectOf<PictureObject>(run));
        } else if (run.Type == RunDrawing) {
            WriteDrawing(ObjectOf<DrawingObject>(run));
        } else if (run.Type == RunEmbedded) {
            format_.Write(ObjectOf<EmbeddedObject>(run));
            format_.Write(TransferEmbeddedData{});
        }
    }

    void WritePicture(const PictureObject& picture) {
        format_.Write(picture);
        if (picture.Metafile) return WriteCounted(MetafileGetBits(picture.Metafile));
        // Without info the count is 0 and no bits follow, so the record keeps its shape. Otherwise
        // only TotalSize bytes are taken, as a global block may be larger than what was asked for.
        const auto info = DibGetInfo(picture.Dib);
        WriteCounted(GlobalView<const std::byte>(picture.Dib).first(info ? info->TotalSize() : 0));
    }

    void WriteDrawing(const DrawingObject& drawing) {
        format_.Write(drawing);
        // No count is written: a set FirstItem or Next, stored with the record before, tells that
        // another item follows.
        for (HeapHandle next = drawing.FirstItem; next;) {
            const auto item = ReadBlock<DrawingItem>(engine_, next);
            format_.Write(item);
            next = item.Next;
        }
    }

    EngineRecord& engine_;
    const Fidelity fidelity_;
    const bool withPlainText_;
    TransferHeader header_;
    ByteWriter format_;
    std::string text_;
    std::string plainText_;
};

} // namespace

TransferBlock ClipBuildBlock(EngineRecord& engine, TextPosition from, TextPosition to, Rendering rendering) {
    const EditWaitCursor wait(engine);
    const Fidelity fidelity = FidelityOf(engine, rendering);
    BlockWriter writer(engine, fidelity, rendering == Rendering::Copy);
    ForEachPart(engine, TextClampPosition(engine, from), TextClampPosition(engine, to), fidelity,
                [&](const LineRecord& line, const LinePart& part) { writer.WriteLine(line, part); });
    return writer.Finish();
}

TransferBlock ClipBuildBlock(EngineRecord& engine) {
    if (engine.StateFlags.SelectionActive)
        return ClipBuildBlock(engine, engine.Sel.First(), engine.Sel.Last(), Rendering::Copy);
    // One column at the caret: at column 7 that is 7 to 8. The clamping in the other overload has
    // to deal with a caret at the line's end.
    return ClipBuildBlock(engine, engine.Caret(), {engine.CaretLineNo, engine.CaretColumn + 1},
                          Rendering::Copy);
}

std::string ClipSelectedText(EngineRecord& engine) {
    const EditWaitCursor wait(engine);
    Fidelity fidelity = FidelityOf(engine, Rendering::Copy);
    // Objects leave no byte, but the bytes that bound a stretch stay if the fidelity has
    // Structure, unlike with kPlainText.
    fidelity.Placeholders = false;
    std::string text;
    ForEachPart(engine, TextClampPosition(engine, engine.Sel.First()),
                TextClampPosition(engine, engine.Sel.Last()), fidelity,
                [&](const LineRecord& line, const LinePart& part) {
                    AppendText(engine, line, part, RunsIn(engine, line, part, fidelity), fidelity, text);
                });
    return text;
}

void ClipCopyPlainText(const EngineRecord& engine, const PlacedLine& line, std::string& text) {
    const LinePart whole{0, LineTextLength(line, line.Ref), !line.IsLast()};
    // With a default Fidelity RunsIn has already dropped the stretch bounds, so MarkerBytes being
    // true lets none through. The result is added to what `text` holds.
    AppendText(engine, line, whole, RunsIn(engine, line, whole, {}), {}, text);
}

} // namespace qvrtc
