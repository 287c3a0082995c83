// Writing a document, or its selection, as Rich Text Format.
#pragma once

#include "engine/objects/files/transfer_result.h"
#include "rtf/driver/body_writer.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// Saves the whole document with its header and footer: Done, WriteError or SharingViolation.
TransferResult RtfWriteFile(EngineRecord& engine, const char* fileName);

// The selection as NUL-terminated text in a movable global block that the caller frees; null on failure.
HGLOBAL RtfCopyToMemory(EngineRecord& engine);

} // namespace qvrtc
