// Putting things on the clipboard, and answering for them afterwards.
#pragma once

#include "engine/storage/transfer_block.h"
#include "qvrtc/engine_blocks.h"
#include "support/scope.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// The registered format of a transfer block's format half. Its text half goes as CF_TEXT.
UINT ClipBlockFormat();

// Keeps the clipboard open. False when another program has it.
class OpenedClipboard : Pinned {
public:
    explicit OpenedClipboard(HWND window);
    ~OpenedClipboard();

    explicit operator bool() const { return open_; }

    // Hands the data of a UniqueHandle over; on failure its owner keeps it.
    bool Put(UINT format, auto& data) const {
        if (!data || !SetClipboardData(format, data.Get())) return false;
        data.Release();
        return true;
    }

private:
    bool open_ = false;
};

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
