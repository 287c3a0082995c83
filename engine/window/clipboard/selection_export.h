// Handing the selection to another window. A failure is reported to the parent; the receiver frees the
// blocks.
#pragma once

#include "qvrtc/engine_blocks.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

bool ClipGetSelText(EngineRecord& engine, HGLOBAL& text);             // SBM_GETSELTEXT
bool ClipCopySelText(EngineRecord& engine, TransferHandles& handles); // SBM_COPYSELTEXT
HGLOBAL ClipCopySelRtf(EngineRecord& engine);                         // SBM_GETSELRTF

} // namespace qvrtc
