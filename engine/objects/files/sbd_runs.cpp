/*
 * Turns one run record into an SbdRun: its type, length, attributes and, for objects, the bytes to
 * be stored in the document. SbdReadRun finds the tag in kRunRecords, checks that the file's
 * version uses it, and calls the parser method for that layout. Attributes, field types and field
 * widths are mapped through SbdTables on the way. Bad data is marked on the payload and a run may
 * still come back, so the caller has to test the payload before it uses the result.
 */
#include "engine/objects/files/sbd_runs.h"

#include "engine/objects/pictures/stored_bitmap.h"
#include "engine/storage/color_table.h"
#include "engine/storage/field_table.h"
#include "support/arithmetic.h"
#include "support/dib.h"
#include "support/metafile.h"

#include <algorithm>
#include <cstddef>

namespace qvrtc {
namespace {

// How much of a PictureObject is stored: before version 1.28 no metafile, and before 1.22 no size mode.
constexpr std::size_t kShortPictureSize = 24;

class RunParser {
public:
    RunParser(const SbdRecord& record, ByteReader& payload, SbdVersion version, SbdTables& tables)
        : inPieces_(record.InPieces), payload_(payload), version_(version), tables_(tables) {}

    SbdRun TextRun() {
        const auto stored = payload_.Read<SbdTextRun>();
        return Text(stored.Type, stored.Length, tables_.MapAttributes(stored.Attributes));
    }

    SbdRun OldTextRun() {
        const auto type = payload_.Read<std::uint8_t>();
        if (!version_.IsBefore(1, 10)) {
            // The length is read before the call, as arguments are evaluated in no fixed order and
            // the two reads must follow the file.
            const auto length = payload_.Read<std::uint16_t>();
            return Text(type, length, tables_.MapAttributes(payload_.Read<CharAttributes>()));
        }
        // Before 1.10 the style and color stand as two bytes and the length comes after them, not
        // before. Only color indexes from before 1.9 need converting.
        payload_.Skip(4);
        const auto style = payload_.Read<std::uint8_t>(), color = payload_.Read<std::uint8_t>();
        const CharAttributes attributes =
            tables_.MapSlotAttributes(style, version_.IsBefore(1, 9) ? ColorConvertOldIndex(color) : color);
        return Text(type, payload_.Read<std::uint16_t>(), attributes);
    }

    SbdRun ObjectRun() {
        const auto type = payload_.Read<std::uint16_t>();
        // The short head ends before the value byte, which Head leaves at 0.
        return Object(type,
                      version_.IsOld() ? OldHead(MappedAttributes()) : Head<FieldObject>(kSbdObjectHeadSize));
    }

    SbdRun OldObjectRun() {
        const auto type = payload_.Read<std::uint8_t>();
        if (!version_.IsBefore(1, 10)) return Object(type, OldHead(MappedAttributes()));
        const auto style = payload_.Read<std::uint8_t>(), color = payload_.Read<std::uint8_t>();
        return Object(type, OldHead(tables_.MapSlotAttributes(style, color)));
    }

    SbdRun FullObjectRun() {
        const auto type = payload_.Read<std::uint16_t>();
        // Below the input fields this record adds no object; the mark tells the caller to drop the
        // run.
        if (type < RunFirstInputField) return {.Obsolete = true};
        return Object(type, Head<FieldObject>(sizeof(FieldObject)));
    }

    SbdRun EmbeddedRun() {
        payload_.Skip(sizeof(std::uint16_t));
        return Boxed(RunEmbedded, EmbeddedObject{Head<BoxObject>(sizeof(BoxObject))});
    }

    SbdRun DibRun() {
        const PictureObject picture = PictureHead();
        payload_.Skip(sizeof(std::uint32_t)); // the header's size, which the header repeats
        const Bytes data = payload_.TakeRest();
        const std::optional<DibInfo> info = DibReadHeader(data);
        GlobalBlock dib = info && IsWhole(data, info->TotalSize()) ? DibFromBytes(data) : GlobalBlock();
        if (!dib) payload_.Fail();
        return Picture(picture, std::move(dib), {});
    }

    SbdRun MetafileRun() {
        const PictureObject picture = PictureHead();
        const auto size = payload_.Read<std::uint32_t>();
        const Bytes data = payload_.TakeRest();
        // The stored size counts only when the record came in pieces; otherwise the bits are tried
        // as they are.
        Metafile metafile = !inPieces_ || IsWhole(data, size) ? MetafileFromBits(data) : Metafile();
        if (!metafile) payload_.Fail();
        return Picture(picture, {}, std::move(metafile));
    }

    SbdRun BitmapRun() {
        auto picture = Head<PictureObject>(kShortPictureSize);
        // The short head ends before the size mode, so one is set here whatever the version.
        picture.SizeMode = PictureSizeMode::Natural;
        const auto shape = payload_.Read<BITMAP>();
        const Bytes bits = payload_.TakeRest();
        const std::optional<std::size_t> size = DeviceBitsSize(shape);
        if (!size || !IsWhole(bits, *size)) payload_.Fail();
        // Leaves before the conversion, which needs a valid shape and all of its bits.
        if (!payload_) return {};
        GlobalBlock dib = PicDibFromStoredBitmap(picture, shape, bits);
        return Picture(picture, std::move(dib), {});
    }

private:
    bool IsWhole(Bytes data, std::size_t size) const {
        // Joined pieces must match to the byte, while a single record may carry extra at its end:
        // 101 bytes for a size of 100 pass in one record and fail in pieces.
        return inPieces_ ? data.size() == size : data.size() >= size;
    }

    CharAttributes MappedAttributes() { return tables_.MapAttributes(payload_.Read<CharAttributes>()); }

    // An object record of which only the first `stored` bytes are in the file.
    template <class Record>
    Record Head(std::size_t stored) {
        // Zeroed first, so that fields beyond the stored part read as 0.
        Record record{};
        std::ranges::copy(payload_.Take(stored), std::as_writable_bytes(std::span(&record, 1)).begin());
        record.Attributes = tables_.MapAttributes(record.Attributes);
        return record;
    }

    FieldObject OldHead(CharAttributes attributes) {
        // Values in a braced list are evaluated from left to right, so these reads follow the
        // order in the file. The value byte is not stored and becomes 1.
        return {attributes, payload_.Read<std::uint16_t>(), payload_.Read<std::uint16_t>(),
                payload_.Read<std::uint8_t>(), 1};
    }

    PictureObject PictureHead() {
        auto picture =
            Head<PictureObject>(version_.IsBefore(1, 28) ? kShortPictureSize : sizeof(PictureObject));
        if (version_.IsBefore(1, 22)) picture.SizeMode = PictureSizeMode::Natural;
        return picture;
    }

    SbdRun Text(std::uint16_t type, int length, CharAttributes attributes) {
        // A text run of an object type would have no object to go with it.
        if (IsObjectType(type)) payload_.Fail();
        return {type, length, attributes};
    }

    template <class Record>
    static SbdRun Boxed(std::uint16_t type, const Record& object) {
        SbdRun run{.Type = type, .Attributes = object.Attributes};
        run.Object.Write(object);
        return run;
    }

    SbdRun Object(std::uint16_t type, FieldObject head) {
        // Field heads begin with the same members as a box, so drawings and embedded objects take
        // just that part.
        const auto box = ByteReader(BytesOf(head)).Read<BoxObject>();
        if (type == RunDrawing) return Boxed(type, DrawingObject{box});
        if (type == RunEmbedded) return Boxed(type, EmbeddedObject{box});

        if (!IsFieldType(type)) payload_.Fail();
        const std::string_view text = payload_.TakeText(head.TextLength);
        // A text too long for a field object costs only itself, as it does in the field table: the field
        // keeps its place, its look and its value, as one made without a name.
        const bool fits = text.size() <= kMaxFieldText;
        // The length must agree with the bytes that follow the head, and here none will.
        if (!fits) head.TextLength = 0;
        // Mapping to the present printer may pass 16 bits, so the width is capped at 65535. It is
        // done before Boxed, which copies the head into the run's bytes.
        if (head.HasWidth()) head.Width = Saturate<std::uint16_t>(tables_.MapPrinterX(head.Width));
        SbdRun run = Boxed(tables_.MapField(type), head);
        if (!fits) return run;
        run.Object.AppendText(text);
        // Only input fields pass on a name, which the reader enters in the field table before it
        // stores the object.
        if (head.IsInput()) run.FieldName = text;
        return run;
    }

    static SbdRun Picture(PictureObject picture, GlobalBlock dib, Metafile metafile) {
        // The object's bytes hold plain handles while the run owns what they name. They are taken
        // before the moves below, which leave the locals empty.
        picture.Dib = dib.Get();
        picture.Metafile = metafile.Get();
        SbdRun run = Boxed(RunPicture, picture);
        run.Dib = std::move(dib);
        run.Metafile = std::move(metafile);
        return run;
    }

    bool inPieces_;
    ByteReader& payload_;
    SbdVersion version_;
    SbdTables& tables_;
};

enum class Era { Old, Present, Both };

struct RunRecordKind {
    SbdTag Tag;
    Era ReadIn;
    SbdRun (RunParser::*Parse)();
};

constexpr RunRecordKind kRunRecords[] = {
    {SBD_TAG_TEXTRUN, Era::Both, &RunParser::TextRun},
    {SBD_TAG_OBJECTRUN, Era::Both, &RunParser::ObjectRun},
    {SBD_TAG_BITMAP, Era::Both, &RunParser::BitmapRun},
    {SBD_TAG_DIB, Era::Present, &RunParser::DibRun},
    {SBD_TAG_METAFILE, Era::Present, &RunParser::MetafileRun},
    {SBD_TAG_OBJECTRUNFULL, Era::Present, &RunParser::FullObjectRun},
    {SBD_TAG_KIND7RUN, Era::Present, &RunParser::EmbeddedRun},
    {SBD_TAG_OLDTEXTRUN, Era::Old, &RunParser::OldTextRun},
    {SBD_TAG_OLDOBJECTRUN, Era::Old, &RunParser::OldObjectRun},
};

} // namespace

std::optional<SbdRun> SbdReadRun(const SbdRecord& record, ByteReader& payload, SbdVersion version,
                                 SbdTables& tables) {
    const RunRecordKind* kind = std::ranges::find(kRunRecords, record.Tag, &RunRecordKind::Tag);
    // An old file refuses the Present kinds and any other file the Old ones, while Both equals
    // neither and passes. No result means that this is not a run here, which differs from a run
    // that failed.
    if (kind == std::end(kRunRecords) || kind->ReadIn == (version.IsOld() ? Era::Present : Era::Old))
        return std::nullopt;
    RunParser parser(record, payload, version, tables);
    return (parser.*kind->Parse)();
}

} // namespace qvrtc
