// The run records of every version of the native format. Nothing in them is believed: no length, and
// least of all a handle.
#pragma once

#include "engine/objects/files/sbd_tables.h"
#include "engine/storage/object_records.h"
#include "engine/storage/records.h"

#include <optional>
#include <string>

namespace qvrtc {

// A run in the document's terms, not yet part of it.
struct SbdRun {
    std::uint16_t Type = RunText;
    int Length = 1;
    CharAttributes Attributes{};
    ByteWriter Object; // the heap record of an object run
    GlobalBlock Dib;   // what a picture's record refers to
    qvrtc::Metafile Metafile;
    std::optional<std::string> FieldName;
    bool Obsolete =
        false; // an object of a kind that no longer exists, which takes a byte of the text with it
};

// Nothing for a record that is no run in this version. A broken one fails the reader.
std::optional<SbdRun> SbdReadRun(const SbdRecord& record, ByteReader& payload, SbdVersion version,
                                 SbdTables& tables);

} // namespace qvrtc
