/*
 * Reads a stream of tagged records into the document at the caret. SbdReadDocument opens the
 * source, ReadHeader settles the version, and BodyReader then takes records until the end record.
 * A text record opens a line, the tab and run records after it are gathered, and StoreLine passes
 * the whole to LineImporter when the line's end, the next line or the end record comes. Table
 * records fill SbdTables, through which later runs map their attributes and fields, so the order
 * of the records matters.
 */
#include "engine/objects/files/sbd_reader.h"

#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/held_notifications.h"
#include "engine/layout/view/status.h"
#include "engine/objects/files/line_importer.h"
#include "engine/objects/files/sbd_runs.h"
#include "engine/storage/field_table.h"
#include "engine/storage/runs.h"
#include "qvrtc/engine_messages.h"
#include "qvrtc/native_modes.h"
#include "resources/engine_ids.h"
#include "support/window.h"

#include <new>
#include <numeric>

namespace qvrtc {
namespace {

// A line's records, gathered so that its runs can be squared with its text before any of it is stored.
struct StoredLine {
    std::uint16_t Flags = 0;
    std::string Text;
    std::vector<SbdRun> Runs;
};

class BodyReader {
public:
    BodyReader(EngineRecord& engine, DocStream& stream, SbdVersion version, ReadPurpose purpose, UINT mode)
        : engine_(engine), stream_(stream), version_(version), purpose_(purpose), mode_(mode),
          tables_(engine, version, purpose), lines_(engine, LineImporter::Head::JoinsFirstLine) {}

    bool ReadFieldsOnly() {
        while (SbdReadRecord(stream_, record_)) {
            // A stream that stops before its end record fails without this merge.
            if (record_.Tag == SBD_TAG_END) return tables_.MergeFields();
            ByteReader payload(record_.Payload);
            tables_.ReadFieldRecord(record_.Tag, payload);
            if (!payload) break;
        }
        return false;
    }

    // Running out of memory ends the records, but the lines are still closed and joined at the caret, so that
    // an insertion that failed leaves whole paragraphs to take back.
    bool Read() {
        bool read = false;
        try {
            read = ReadRecords();
        } catch (const std::bad_alloc&) {
        }
        // Goes before Finish, while the last line can still hold the end mark alone; once text is
        // joined to it, FormatEndMark would see a longer line and do nothing.
        if (read && purpose_ == ReadPurpose::Load) FormatEndMark();
        const auto tail =
            version_.IsOld() ? LineImporter::EmptyTail::Vanishes : LineImporter::EmptyTail::LendsItsFormat;
        // Finish stands on the left so that it also runs after a failed read.
        return lines_.Finish(tail) && read;
    }

private:
    bool ReadRecords() {
        StatusProgress progress(engine_, IDS_LOADING);
        while (SbdReadRecord(stream_, record_)) {
            if (record_.Tag == SBD_TAG_END) return tables_.MergeFields() && StoreLine();
            ByteReader payload(record_.Payload);
            // A handler may return true on a payload that ran short, so the reader's own state is
            // asked too.
            if (!Handle(payload) || !payload) break;
            progress.Advance(stream_.Position(), stream_.Size());
        }
        return false;
    }

    bool Handle(ByteReader& payload) {
        switch (record_.Tag) {
        case SBD_TAG_OLDLINETEXT: return !version_.IsOld() || BeginLine(payload);
        case SBD_TAG_LINETEXT: return BeginLine(payload);
        case SBD_TAG_TABS: tabs_ = tables_.ReadTabs(payload); return line_.has_value();
        case SBD_TAG_LINEEND: return line_ && StoreLine();
        case SBD_TAG_HEADERPANE: return LoadPane(engine_.HeaderPane, payload);
        case SBD_TAG_FOOTERPANE: return LoadPane(engine_.FooterPane, payload);
        }
        // Runs are tried first; a tag that is none, or that belongs to the other era, gives
        // nothing and goes on to the tables.
        if (std::optional<SbdRun> run = SbdReadRun(record_, payload, version_, tables_))
            return AddRun(std::move(*run));
        tables_.ReadTableRecord(record_.Tag, payload);
        if (!(mode_ & SBD_MODE_SKIPFIELDS)) tables_.ReadFieldRecord(record_.Tag, payload);
        return true;
    }

    bool BeginLine(ByteReader& payload) {
        // A line without an end record is stored when the next one begins. After an end record
        // line_ is empty, and StoreLine has nothing to do.
        if (!tables_.MergeFields() || !StoreLine()) return false;
        std::uint16_t flags = payload.Remaining() >= sizeof flags ? payload.Read<std::uint16_t>()
                                                                  : std::uint16_t{LineShown | LineHardEnd};
        flags &= ~LineHasExtra;
        // Bits are dropped by the version that wrote them: 1.20 is the word 0x11400, below the
        // 0x11900 of 1.25, so its LineHiddenPara goes. A file without a version keeps both bits.
        if (version_.IsBefore(1, 25)) flags &= ~LineHiddenPara;
        if (version_.IsBefore(1, 28) && (flags & LineHardEnd)) flags &= ~LineSoftWrap;
        line_ = {flags, std::string(record_.Payload.size() > sizeof flags ? AsText(payload.TakeRest()) : "")};
        return true;
    }

    bool AddRun(SbdRun run) {
        if (!line_) return false;
        // An obsolete run is not kept, and the first byte of the text goes with it; empty text
        // stays as it is.
        if (run.Obsolete)
            line_->Text.erase(0, 1);
        else
            line_->Runs.push_back(std::move(run));
        return true;
    }

    // Runs that reach past the text are cut, and text that no run covers takes the format of the last.
    bool StoreLine() {
        if (!line_) return true;
        // Emptied before anything is stored, so that this line cannot be stored twice, even after
        // a failure.
        StoredLine line = *std::exchange(line_, std::nullopt);
        attributes_ = line.Runs.empty() ? CharAttributes{} : line.Runs.front().Attributes;
        if (!lines_.BeginLine(line.Flags, attributes_,
                              line.Flags & LineHasTabList ? tabs_ : std::span<TabItem>()))
            return false;

        std::string_view text = line.Text;
        // Counts the bytes of text beyond what the runs cover: 10 bytes under runs of 4 and 3
        // leave 3, and runs that cover too much leave 0.
        int uncovered =
            std::accumulate(line.Runs.begin(), line.Runs.end(), static_cast<int>(text.size()),
                            [](int left, const SbdRun& run) { return std::max(left - run.Length, 0); });
        // Embedded objects are saved as their placeholder alone.
        const auto dropUnsavedObjects = [&] {
            for (; uncovered > 0 && text.starts_with(kEmbeddedByte); --uncovered) text.remove_prefix(1);
        };
        for (SbdRun& run : line.Runs) {
            // The run of an embedded object needs its placeholder, which StoreObject removes.
            // Before other runs leading placeholders are dropped, at most as many as there are
            // uncovered bytes: with a placeholder and then ab under one text run of 2, one byte is
            // uncovered, the placeholder goes and the run covers ab.
            if (run.Type != RunEmbedded) dropUnsavedObjects();
            attributes_ = run.Attributes;
            if (!(IsObjectType(run.Type) ? StoreObject(run, text) : StoreText(run, text))) return false;
        }
        dropUnsavedObjects();
        return lines_.AppendText(text, attributes_, RunText);
    }

    bool StoreText(const SbdRun& run, std::string_view& text) {
        // substr stops at the end of the text, so a run of 8 over 5 bytes takes 5, and just those
        // are removed.
        const std::string_view covered = text.substr(0, run.Length);
        text.remove_prefix(covered.size());
        return lines_.AppendText(covered, run.Attributes, run.Type);
    }

    bool StoreObject(SbdRun& run, std::string_view& text) {
        if (text.starts_with(PlaceholderFor(run.Type))) text.remove_prefix(1);
        if (run.FieldName && !FieldTableAdd(engine_, run.Type, *run.FieldName)) return false;
        // A picture that found no place stays the run's, to go with it.
        if (!lines_.AppendObject(run.Type, run.Object.Written())) return false;
        if (run.Dib) engine_.Store.Bitmaps.push_back(std::move(run.Dib));
        if (run.Metafile) engine_.Store.Metafiles.push_back(std::move(run.Metafile));
        return true;
    }

    bool LoadPane(HWND pane, ByteReader& payload) {
        // A pane that does not apply is passed over without failing the document.
        if (!pane || purpose_ == ReadPurpose::Insert || version_.IsOld()) return true;
        const auto size = payload.Read<std::uint32_t>();
        // For a pane that came in pieces, the stored size shows whether all of its bytes are
        // there.
        if (record_.InPieces && size != payload.Remaining()) return false;
        const GlobalBlock block = GlobalFromBytes(payload.TakeRest());
        return block && tables_.MergeFields() && Send(pane, SBM_LOADDOCUMENTPART, 0, block.Get());
    }

    // The file's last run stood for the end mark, which has a say in the last line's height.
    void FormatEndMark() {
        const LineLock last(engine_, kLastLine);
        if (last->UsedLen != 1) return;
        RunLock(engine_, last->FirstRun)->Attributes = attributes_;
        LineCalcHeight(engine_, *last);
    }

    EngineRecord& engine_;
    DocStream& stream_;
    SbdVersion version_;
    ReadPurpose purpose_;
    UINT mode_;
    SbdTables tables_;
    LineImporter lines_;
    SbdRecord record_;
    std::optional<StoredLine> line_;
    std::vector<TabItem> tabs_;   // the last read, which later lines may share
    CharAttributes attributes_{}; // of the last run stored
};

struct FileStart {
    TransferResult Result = TransferResult::Done;
    SbdVersion Version;
    bool HasLines = true;
};

FileStart ReadHeader(EngineRecord& engine, DocStream& stream) {
    std::uint16_t tag = 0;
    // The tag is tested alone first, so that a file of another kind is refused before two of its
    // bytes are taken for a length; the record is then read again from the start.
    if (!stream.Read(std::as_writable_bytes(std::span(&tag, 1)))) return {TransferResult::ReadError};
    if (tag != SBD_TAG_OLDHEADER && tag != SBD_TAG_HEADER && tag != SBD_TAG_HEADER2)
        return {TransferResult::BadFormat};

    SbdRecord record;
    if (!stream.Seek(0) || !SbdReadRecord(stream, record)) return {TransferResult::ReadError};
    // Nothing is taken from this header: the version stays 0 and the file counts as having lines.
    if (tag == SBD_TAG_OLDHEADER) return {};

    ByteReader payload(record.Payload);
    FileStart start{.HasLines = payload.Read<std::int32_t>() > 0};
    if (payload.Remaining() > 0) start.Version.Word = payload.Read<std::uint32_t>();
    if (!payload) return {TransferResult::ReadError};
    // Only a higher major number is refused; a higher minor one is read by the present rules.
    if (start.Version.Major() > HIWORD(kEngineVersion)) return {TransferResult::NewerVersion};

    if (record.Payload.size() > sizeof(SbdHeader::LineCount))
        engine.DocInfo.EngineVersion = start.Version.Word;
    if (start.Version.Major() > 0 && !start.Version.IsBefore(1, 9))
        engine.DocInfo.FormatVersion = payload.Read<std::uint32_t>();
    return start;
}

} // namespace

TransferResult SbdReadDocument(EngineRecord& engine, LPARAM source, ReadPurpose purpose, UINT mode) {
    DocStream stream;
    const bool opened = mode & SBD_MODE_MEMORY
                            ? stream.OpenMemory(FromParam<HGLOBAL>(source))
                            : stream.OpenFile(FromParam<const char*>(source), OF_READ | OF_SHARE_DENY_NONE);
    if (!opened) return TransferResult::ReadError;
    const FileStart start = ReadHeader(engine, stream);
    if (start.Result != TransferResult::Done) return start.Result;

    BodyReader body(engine, stream, start.Version, purpose, mode);
    if (mode & SBD_MODE_FIELDSONLY)
        return body.ReadFieldsOnly() ? TransferResult::Done : TransferResult::Broken;
    // A header that counts no lines ends the reading with success, and the records after it stay
    // unread.
    if (start.HasLines && !body.Read()) return TransferResult::Broken;
    engine.LastTabList = ReadLine(engine, engine.CaretLine).TabList;
    WndNotifyParaFormat(engine);
    return TransferResult::Done;
}

} // namespace qvrtc
