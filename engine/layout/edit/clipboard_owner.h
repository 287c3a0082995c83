// Putting things on the clipboard, and answering for them afterwards.
#pragma once

#include "engine/storage/transfer_block.h"
#include "qvrtc/engine_blocks.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// The registered formats of a transfer block's format half. Its text half goes as CF_TEXT, unless it holds a
// byte for an object or a marker: CF_TEXT is for other programs, which want none of these. Then the format
// half goes under another name, since readers of the first pair its format half with CF_TEXT, and the text
// half goes apart too.
UINT ClipBlockFormat();
UINT ClipApartBlockFormat();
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
