/*
 * Saves a document, or part of it, as a sequence of tagged records in a file or a global memory
 * block. SbdWriteDocument opens the stream and hands it to an SbdWriter, whose Write puts the
 * header and tables first and the lines after them, since the records of runs refer to fonts,
 * colours and fields by number. One shared flag, failed_, carries a failure from any step to the
 * end, and nothing is written after it.
 */
#include "engine/objects/files/sbd_writer.h"

#include "engine/layout/view/status.h"
#include "engine/objects/files/sbd_records.h"
#include "engine/storage/blocks.h"
#include "engine/storage/field_table.h"
#include "engine/storage/font_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/object_records.h"
#include "engine/storage/runs.h"
#include "engine/storage/tab_list.h"
#include "qvrtc/engine_messages.h"
#include "qvrtc/native_modes.h"
#include "resources/engine_ids.h"
#include "support/arithmetic.h"
#include "support/dib.h"
#include "support/metafile.h"
#include "support/window.h"

#include <algorithm>
#include <cstring>

namespace qvrtc {
namespace {

// Limits instead of cutting off, so 70000 is stored as 65535 and not as 4464.
constexpr auto Word = Saturate<std::uint16_t>;

// The view points into the string and takes in its closing NUL, so the string must outlive it.
Bytes WithNul(const std::string& text) {
    return AsBytes({text.c_str(), text.size() + 1});
}

SbdFont PackFont(int size, const LOGFONTA& font) {
    const auto low = [](LONG value) { return static_cast<std::int16_t>(value); };
    SbdFont packed{Word(size),
                   low(font.lfHeight),
                   low(font.lfWidth),
                   low(font.lfEscapement),
                   low(font.lfOrientation),
                   low(font.lfWeight)};
    // The members after the five measures are kept as raw bytes from the end of LOGFONTA, where
    // ReadShortFont puts them back.
    std::ranges::copy(BytesOf(font).last(sizeof packed.Rest),
                      std::as_writable_bytes(std::span(packed.Rest)).begin());
    return packed;
}

struct LineRange {
    int First = 0;
    int Count = 0;
};

LineRange LinesToWrite(const EngineRecord& engine, UINT mode) {
    LineRange range{0, engine.LineCount};
    if (mode & SBD_MODE_SELECTION) {
        const int first = std::clamp(engine.Sel.First().Line, 0, engine.LineCount - 1);
        range = {first, std::max(engine.Sel.Last().Line - first, 1)};
    }
    if (mode & SBD_MODE_FROMKIND1) {
        // Lines are passed over until one of KindLevel at level 0; if there is none, First reaches
        // LineCount and the range is cut to zero lines.
        for (const PlacedLine& line : LinesOf(engine, TextFindLine(engine, range.First), range.First)) {
            if (line.Kind == KindLevel && line.Level == 0) break;
            ++range.First;
        }
    }
    range.Count = std::min(range.Count, engine.LineCount - range.First);
    return range;
}

class SbdWriter {
public:
    SbdWriter(EngineRecord& engine, DocStream& stream) : engine_(engine), stream_(stream) {}

    bool Write(UINT mode) {
        StatusProgress progress(engine_, IDS_SAVING);
        const LineRange range = LinesToWrite(engine_, mode);
        const SbdHeader header{range.Count, engine_.DocInfo.EngineVersion, engine_.DocInfo.FormatVersion};
        Record(mode & SBD_MODE_ALTHEADER ? SBD_TAG_HEADER2 : SBD_TAG_HEADER, BytesOf(header));
        // The measures come before the fonts because the reader scales each font by the
        // resolutions it knows at that moment.
        WritePage();
        WriteInformation();
        WriteFonts();
        WriteColors();
        WriteFields();
        WritePane(engine_.HeaderPane, SBD_TAG_HEADERPANE);
        WritePane(engine_.FooterPane, SBD_TAG_FOOTERPANE);
        for (const PlacedLine& line : LinesOf(engine_, TextFindLine(engine_, range.First), 0)) {
            if (line.Number == range.Count || failed_) break;
            progress.Advance(line.Number, range.Count);
            WriteLine(line);
        }
        Record(SBD_TAG_END);
        return !failed_;
    }

private:
    void Record(std::uint16_t tag, Bytes head = {}, Bytes data = {}) {
        failed_ = failed_ || !SbdWriteRecord(stream_, tag, head, data);
    }

    void WritePage() {
        const PageSetup& setup = PrnGetSetup(engine_);
        const WindowDC screen(engine_.Window);
        Record(SBD_TAG_DEVICEDPI, BytesOf(SbdResolution{Word(setup.DpiX), Word(setup.DpiY)}));
        Record(SBD_TAG_SCREENDPI, BytesOf(SbdResolution{Word(GetDeviceCaps(screen, LOGPIXELSX)),
                                                        Word(GetDeviceCaps(screen, LOGPIXELSY))}));
        Record(SBD_TAG_UNITS, BytesOf(Word(engine_.UnitsPerInch)));
        Record(SBD_TAG_PAGE,
               BytesOf(SbdPage{Word(engine_.LeftMargin), Word(engine_.TopMargin), Word(engine_.TextWidth),
                               Word(engine_.TextHeight), Word(engine_.DefaultTab)}));
    }

    void WriteInformation() {
        for (std::uint16_t index = 0; index < kDocInfoCount; ++index)
            if (const auto& text = engine_.DocInfo.Texts[index])
                Record(SBD_TAG_DOCINFO + index, AsBytes(*text));
    }

    void WriteFonts() {
        const std::uint16_t count = engine_.Store.Fonts.size();
        Record(SBD_TAG_FONTCOUNT, BytesOf(count));
        for (int font = 0; font < count; ++font) {
            const FontCache& cache = FontGetCache(engine_, font);
            const FontEntry& entry = FontGetEntry(engine_, font);
            // The fixed screen font goes ahead of its printer font, because the reader attaches it
            // to the next SBD_TAG_FONT record.
            if (cache.FixedScreenFont)
                Record(SBD_TAG_FONTALT, BytesOf(PackFont(entry.Size, cache.Screen.LogFont)));
            Record(SBD_TAG_FONT, BytesOf(PackFont(entry.Size, cache.Printer.LogFont)), BytesOf(entry.Style));
        }
    }

    void WriteColors() {
        const std::span<const COLORREF> colors = engine_.Store.ColorTable;
        Record(SBD_TAG_COLORS, BytesOf(Word(colors.size())), std::as_bytes(colors));
    }

    void WriteFields() {
        if (!engine_.Store.Fields) return;
        for (const FieldEntry& field : engine_.Store.Fields->Entries()) {
            Record(SBD_TAG_FIELDDATA, BytesOf(SbdFieldEntry{field.Id}), WithNul(field.Value));
            // A field without a name still gets this record, with the id alone, which the reader
            // passes over.
            Record(SBD_TAG_FIELDNAME, BytesOf(field.Id), field.Name ? WithNul(*field.Name) : Bytes());
        }
    }

    void WritePane(HWND pane, std::uint16_t tag) {
        if (!pane) return;
        HGLOBAL handle = nullptr;
        // The pane saves itself into a block of its own, and is asked for the size only after that
        // save. A global block may be larger than the data in it, so just the first size bytes go
        // out.
        const bool saved = Send(pane, SBM_SAVEDOCUMENTPART, 0, &handle);
        const GlobalBlock block(handle);
        const GlobalView<const std::byte> bytes(block);
        const auto size = Send<std::uint32_t>(pane, SBM_GETSAVEDSIZE);
        if (saved && size <= bytes.size())
            Record(tag, BytesOf(size), bytes.first(size));
        else
            failed_ = true;
    }

    void WriteLine(const PlacedLine& line) {
        const int length = LineTextLength(line, line.Ref);
        if (line.Kind != KindPlain && line.Kind != KindBlock)
            Record(SBD_TAG_LINEKIND, BytesOf(line.Level), BytesOf(line.Kind));
        Record(SBD_TAG_LINETEXT, BytesOf(line.Flags),
               AsBytes(LineText(engine_, line).View().substr(0, length)));
        for (const PlacedRun& run : RunsOf(engine_, line)) {
            // A run can reach past the text that is saved, so its end is cut: with a length of 10,
            // a run from 6 to 12 is stored as 4.
            if (!run.IsObject())
                Record(SBD_TAG_TEXTRUN,
                       BytesOf(SbdTextRun{run.Type, Word(std::min(run.End(), length) - run.Start),
                                          run.Attributes}));
            else if (run.IsPicture())
                WritePicture(ReadBlock<PictureObject>(engine_, run.Object));
            else if (run.Type != RunEmbedded)
                WriteObject(run);
        }
        WriteTabs(line);
        Record(SBD_TAG_LINEEND);
    }

    void WriteTabs(const LineRecord& line) {
        const HeapHandle list = line.Has(LineHasTabList) ? line.TabList : 0;
        // Lines that share the list of the line before write nothing. A line without tabs resets
        // the memory, so the same list after it is written again.
        if (std::exchange(lastTabList_, list) == list || !list) return;
        const LineTabs tabs(engine_, line);
        Record(SBD_TAG_TABS, BytesOf(TabList{static_cast<std::uint8_t>(tabs.Items().size())}),
               std::as_bytes(tabs.Items()));
    }

    // A drawing is stored in a field's shape, where its ascent passes for the length of a text.
    void WriteObject(const RunRecord& run) {
        const HeapLock<const FieldObject> object(*engine_.Heap, run.Object);
        ByteWriter record;
        record.Write(run.Type);
        record.Append(BytesOf(*object).first(kSbdObjectHeadSize));
        // The head states TextLength, so an object without text is followed by that many zeros,
        // limited to keep the record within 65535 bytes. With 35 bytes written, at most 65500
        // zeros fit.
        if (run.IsField())
            record.AppendText(object->Text());
        else
            record.AppendZeros(std::min<std::size_t>(object->TextLength, 0xFFFF - record.Written().size()));
        Record(SBD_TAG_OBJECTRUN, record.Written());
    }

    void WritePicture(PictureObject picture) {
        // The record is a copy, so clearing its handles leaves the document's picture intact and
        // keeps values that mean nothing outside this process out of the file.
        const HGLOBAL dib = std::exchange(picture.Dib, nullptr);
        const HMETAFILE metafile = std::exchange(picture.Metafile, nullptr);
        ByteWriter head;
        head.Write(picture);
        if (const std::vector<std::byte> bits = MetafileGetBits(metafile); !bits.empty()) {
            head.Write<std::uint32_t>(bits.size());
            Record(SBD_TAG_METAFILE, head.Written(), bits);
        } else if (const std::optional<DibInfo> info = DibGetInfo(dib)) {
            head.Write<std::uint32_t>(info->HeaderSize);
            Record(SBD_TAG_DIB, head.Written(), GlobalView<const std::byte>(dib).first(info->TotalSize()));
        } else if (!dib && !metafile) {
            // It came without its contents, and the format has no record for just the room.
            constexpr BITMAPINFOHEADER kOnePixel{sizeof kOnePixel, 1, 1, 1, 24};
            head.Write(kOnePixel.biSize);
            head.Write(kOnePixel);
            // One 24-bit pixel takes three bytes and a DIB row is padded to four, so a white
            // RGBQUAD is exactly the row.
            Record(SBD_TAG_DIB, head.Written(), BytesOf(RGBQUAD{255, 255, 255}));
        } else {
            // A handle that yields no contents is an error, unlike a picture that has no handle at
            // all.
            failed_ = true;
        }
    }

    EngineRecord& engine_;
    DocStream& stream_;
    HeapHandle lastTabList_ = 0;
    bool failed_ = false;
};

} // namespace

TransferResult SbdWriteDocument(EngineRecord& engine, LPARAM target, UINT openMode, UINT mode) {
    const bool toMemory = mode & SBD_MODE_MEMORY;
    DocStream stream;
    if (toMemory)
        stream.CreateMemory();
    else if (!stream.OpenFile(FromParam<const char*>(target), openMode))
        return stream.FileInUse() ? TransferResult::SharingViolation : TransferResult::WriteError;

    const bool written = SbdWriter(engine, stream).Write(mode);
    if (!written || !stream.Close()) return TransferResult::WriteError;
    if (toMemory) {
        GlobalBlock block = stream.TakeBlock();
        // Without a target the block is not released from its owner here; only Release passes it
        // to the caller.
        if (!block || !target) return TransferResult::WriteError;
        *FromParam<HGLOBAL*>(target) = block.Release();
    }
    // Reached only on success, so a failed save leaves the earlier size in place.
    engine.SavedSize = stream.Size();
    return TransferResult::Done;
}

} // namespace qvrtc
