#pragma once

#include "engine/objects/files/transfer_result.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// Reads a native document of any version in at the caret. `source` is a file name or, with SBD_MODE_MEMORY,
// a global block.
TransferResult SbdReadDocument(EngineRecord& engine, LPARAM source, ReadPurpose purpose, UINT mode);

} // namespace qvrtc
