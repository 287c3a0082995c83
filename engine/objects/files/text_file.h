// Plain text, one line for each paragraph. Bytes pass unchanged in both directions, whatever their code page.
#pragma once

#include "engine/objects/files/transfer_result.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// Inserts at the caret, in the current attributes.
TransferResult DocImportText(EngineRecord& engine, const char* fileName);

TransferResult DocExportText(EngineRecord& engine, const char* fileName, UINT openMode);

} // namespace qvrtc
