#pragma once

#include "engine/objects/files/transfer_result.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// `target` is a file name or, with SBD_MODE_MEMORY, the address of an HGLOBAL that receives a new block.
TransferResult SbdWriteDocument(EngineRecord& engine, LPARAM target, UINT openMode, UINT mode);

} // namespace qvrtc
