/*
 * Imports a plain text file into the document line by line, and exports the document as plain
 * text. On import ReadAll feeds blocks of the file to a TextReader, which sorts the bytes into
 * lines, tabs, page breaks and ordinary text for a LineImporter. On export the runs of each line
 * go to a DocStream, with fields written as their text or their value. Failures on either way come
 * out as a TransferResult.
 */
#include "engine/objects/files/text_file.h"

#include "engine/layout/view/status.h"
#include "engine/objects/files/line_importer.h"
#include "engine/storage/doc_stream.h"
#include "engine/storage/field_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/object_records.h"
#include "engine/storage/runs.h"
#include "resources/engine_ids.h"
#include "support/dbcs.h"

#include <array>
#include <string>

namespace qvrtc {
namespace {

class TextReader {
public:
    explicit TextReader(EngineRecord& engine)
        : lines_(engine, LineImporter::Head::KeepsItsLine), attributes_(engine.CurAttributes()),
          type_(engine.CaretItemKind == RunMarkedText ? RunMarkedText : RunText) {}

    bool Take(std::string_view block) {
        if (!std::exchange(started_, true) && !BeginLine()) return false;
        for (const char byte : block)
            if (!TakeByte(byte)) return false;

        // The next block may complete a double-byte character, so the last one waits for it.
        return pending_.empty() || Flush(MbTruncate(pending_, pending_.size() - 1).size());
    }

    bool Flush() { return Flush(pending_.size()); }
    bool Finish() { return lines_.Finish(LineImporter::EmptyTail::Vanishes); }

private:
    bool TakeByte(char byte) {
        const bool followsLineEnd = std::exchange(afterLineEnd_, byte == '\n');
        switch (byte) {
        case '\r': return true;
        case '\n': return Flush() && BeginLine();
        case '\t': return Flush() && lines_.AppendText("\t", attributes_, RunTab);
        // Right after a line end the new line is still empty, so the break goes before it;
        // elsewhere the break follows the current line.
        case '\f': followsLineEnd ? lines_.BreakPageBeforeLine() : lines_.BreakPageAfterLine(); return true;
        // Other control bytes become spaces. The cast matters where char is signed: bytes from
        // 0x80 up would be negative and count as control bytes.
        default: pending_ += static_cast<unsigned char>(byte) < ' ' ? ' ' : byte; return true;
        }
    }

    bool BeginLine() { return lines_.BeginLine(LineShown | LineHardEnd, attributes_); }

    bool Flush(std::size_t count) {
        const bool appended =
            lines_.AppendText(std::string_view(pending_).substr(0, count), attributes_, type_);
        pending_.erase(0, count);
        return appended;
    }

    LineImporter lines_;
    CharAttributes attributes_;
    std::uint16_t type_;
    std::string pending_;
    bool started_ = false;
    bool afterLineEnd_ = false;
};

bool ReadAll(EngineRecord& engine, HostFile& file, TextReader& reader) {
    const std::int64_t size = file.Seek(0, FILE_END).value_or(0);
    if (!file.Seek(0)) return false;

    StatusProgress progress(engine, IDS_LOADING);
    std::array<std::byte, DocStream::kBufferSize> block;
    for (std::int64_t done = 0; const std::optional<std::size_t> count = file.ReadSome(block);) {
        // An empty read is the end of the file, so the bytes held back by Take have nothing more
        // to wait for. A failed read ends the loop instead, and the import counts as broken.
        if (*count == 0) return reader.Flush();
        if (!reader.Take(AsText(std::span(block).first(*count)))) return false;
        progress.Advance(done += *count, size);
    }
    return false;
}

void WriteField(const EngineRecord& engine, DocStream& stream, const RunRecord& run) {
    const HeapLock<const FieldObject> field(*engine.Heap, run.Object);
    // An input field gives the value that the table holds under the run's type, which serves as
    // the field id here; another field gives its own text, unless its width is 0.
    if (!field->IsInput()) {
        if (field->Width != 0) stream.Write(AsBytes(field->Text()));
    } else if (const std::string* value = FieldTableGetData(engine, run.Type)) {
        stream.Write(AsBytes(*value));
    }
}

// A stream remembers its failures, so the last write speaks for them all.
bool WriteLine(const EngineRecord& engine, DocStream& stream, const PlacedLine& line) {
    const LineText locked(engine, line);
    const std::string_view text = locked.View().substr(0, LineTextLength(line, line.Ref));
    for (const PlacedRun& run : RunsOf(engine, line)) {
        if (run.IsField()) WriteField(engine, stream, run);
        if (!run.IsObject()) stream.Write(AsBytes(text.substr(run.Start, run.Length)));
    }
    if (line.Has(LineHardEnd) && !line.IsLast()) stream.Write(AsBytes("\r\n"));
    // Without a page break the write is empty, but it still returns the state of the stream.
    return stream.Write(AsBytes(line.Has(LinePageBreak) ? "\f" : ""));
}

} // namespace

TransferResult DocImportText(EngineRecord& engine, const char* fileName) {
    HostFile file(fileName, OF_READ | OF_SHARE_DENY_NONE);
    if (!file) return TransferResult::ReadError;
    TextReader reader(engine);
    const bool read = ReadAll(engine, file, reader);
    // Finish comes first in the test so that it runs even after a failed read.
    return reader.Finish() && read ? TransferResult::Done : TransferResult::Broken;
}

TransferResult DocExportText(EngineRecord& engine, const char* fileName, UINT openMode) {
    DocStream stream;
    if (!stream.OpenFile(fileName, openMode))
        return stream.FileInUse() ? TransferResult::SharingViolation : TransferResult::WriteError;

    StatusProgress progress(engine, IDS_SAVING);
    for (const PlacedLine& line : LinesOf(engine)) {
        progress.Advance(line.Number, engine.LineCount);
        if (!WriteLine(engine, stream, line)) break;
    }
    return stream.Close() ? TransferResult::Done : TransferResult::WriteError;
}

} // namespace qvrtc
