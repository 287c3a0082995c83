// Whole records on a stream. A payload too long for one record goes in pieces under a second tag, and
// the first piece that is not full, which may be empty, is the last.
#pragma once

#include "engine/objects/files/sbd_format.h"
#include "engine/storage/doc_stream.h"

#include <vector>

namespace qvrtc {

// False too for a long payload whose tag has no second.
bool SbdWriteRecord(DocStream& stream, std::uint16_t tag, Bytes head = {}, Bytes data = {});

struct SbdRecord {
    std::uint16_t Tag = 0; // the first of the pair, also when it came in pieces
    bool InPieces = false;
    std::vector<std::byte> Payload;
};

bool SbdReadRecord(DocStream& stream, SbdRecord& record);

} // namespace qvrtc
