// Putting things on the clipboard, and answering for them afterwards.
#pragma once

#include "engine/storage/transfer_block.h"
#include "qvrtc/engine_blocks.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// The registered format of a transfer block's format half. Its text half goes as CF_TEXT, or, when the block
// holds objects or markers, in a format of its own, since CF_TEXT is for other programs.
UINT ClipBlockFormat();
UINT ClipBlockTextFormat();

// These answer false when the clipboard cannot be opened or memory runs out.
bool ClipPut(EngineRecord& engine, const TransferBlock& block);
// The picture after the caret, in the standard picture formats only.
bool ClipPutPicture(EngineRecord& engine);
// The selection, or else that picture. A marked block is no longer selected afterwards.
bool ClipCopy(EngineRecord& engine);

// Our own copy of the block now on the clipboard, on loan; null handles when there is none.
TransferHandles ClipRetained();

void ClipRender(UINT format);                      // WM_RENDERFORMAT
void ClipOnDestroyClipboard(EngineRecord& engine); // WM_DESTROYCLIPBOARD

// WM_RENDERALLFORMATS: leaves only the standard formats, which can outlive the window.
void ClipRenderAll(EngineRecord& engine);

} // namespace qvrtc
