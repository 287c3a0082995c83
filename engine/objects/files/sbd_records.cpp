/*
 * Frames payloads with a tag and a length, and puts those that were split together again. Writer
 * and reader share kTagPairs: the writer changes to the second tag of a pair when a payload is too
 * long, and the reader gives back the first, so callers deal with whole payloads under one tag.
 */
#include "engine/objects/files/sbd_records.h"

#include <algorithm>

namespace qvrtc {
namespace {

constexpr std::size_t kFullPiece = 0xFFFF;

struct TagPair {
    std::uint16_t Whole;
    std::uint16_t Piece;
};

constexpr TagPair kTagPairs[] = {
    {SBD_TAG_BITMAP, SBD_TAG_BITMAPMORE},         {SBD_TAG_DIB, SBD_TAG_DIBMORE},
    {SBD_TAG_METAFILE, SBD_TAG_METAFILEMORE},     {SBD_TAG_HEADERPANE, SBD_TAG_HEADERPANEMORE},
    {SBD_TAG_FOOTERPANE, SBD_TAG_FOOTERPANEMORE},
};

const TagPair* FindPair(std::uint16_t tag, std::uint16_t TagPair::*member) {
    const TagPair* pair = std::ranges::find(kTagPairs, tag, member);
    return pair != std::end(kTagPairs) ? pair : nullptr;
}

bool WritePiece(DocStream& stream, std::uint16_t tag, Bytes head, Bytes data) {
    const SbdRecordHead frame{tag, static_cast<std::uint16_t>(head.size() + data.size())};
    return stream.Write(BytesOf(frame)) && stream.Write(head) && stream.Write(data);
}

bool ReadPiece(DocStream& stream, SbdRecordHead& frame, std::vector<std::byte>& payload) {
    if (!stream.Read(std::as_writable_bytes(std::span(&frame, 1)))) return false;
    // The payload grows and just the new tail is read into, so that pieces line up behind each
    // other.
    payload.resize(payload.size() + frame.Length);
    return stream.Read(std::span(payload).last(frame.Length));
}

} // namespace

bool SbdWriteRecord(DocStream& stream, std::uint16_t tag, Bytes head, Bytes data) {
    if (head.size() + data.size() <= kFullPiece) return WritePiece(stream, tag, head, data);

    const TagPair* pair = FindPair(tag, &TagPair::Whole);
    if (!pair) return false;
    // The head goes into the first piece alone. A head of 4 and data of 0x1FFFA bytes make exactly
    // two full pieces, so a third, empty one follows to mark the end.
    for (ByteReader rest(data);; head = {}) {
        const Bytes piece = rest.Take(std::min(rest.Remaining(), kFullPiece - head.size()));
        if (!WritePiece(stream, pair->Piece, head, piece)) return false;
        if (head.size() + piece.size() < kFullPiece) return true;
    }
}

bool SbdReadRecord(DocStream& stream, SbdRecord& record) {
    SbdRecordHead frame{};
    record.Payload.clear();
    if (!ReadPiece(stream, frame, record.Payload)) return false;

    const TagPair* pair = FindPair(frame.Tag, &TagPair::Piece);
    record.Tag = pair ? pair->Whole : frame.Tag;
    record.InPieces = pair != nullptr;
    while (pair && frame.Length == kFullPiece)
        if (!ReadPiece(stream, frame, record.Payload) || frame.Tag != pair->Piece) return false;
    return true;
}

} // namespace qvrtc
