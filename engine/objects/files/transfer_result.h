#pragma once

namespace qvrtc {

// How reading or writing a document ended. The file commands turn a failure into its notification.
enum class TransferResult {
    Done,
    ReadError, // the file could not be opened or read
    Broken,    // a read error that leaves a half-read document, which a load discards
    NewerVersion,
    BadFormat, // not a native document
    NotRtf,
    WriteError,
    SharingViolation, // the target is in use
};

// Whether a reader fills a fresh document or adds to one that has its own colours.
enum class ReadPurpose { Load, Insert };

} // namespace qvrtc
