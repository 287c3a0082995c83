/*
 * Copies the selection into global memory blocks as plain text, as a transfer block in two halves,
 * or as RTF. Running out of memory is caught in each entry point and reported to the parent as
 * SBN_FAILED, so no exception gets out to the message handling.
 */
#include "engine/window/clipboard/selection_export.h"

#include "engine/core/engine_record.h"
#include "engine/layout/edit/transfer_writer.h"
#include "engine/layout/view/status.h"
#include "engine/storage/records.h"
#include "rtf/driver/rtf_export.h"
#include "support/global_memory.h"

#include <new>

namespace qvrtc {
namespace {

// Gives false so that a caller can report and return in one statement.
bool Report(EngineRecord& engine, WORD code) {
    WndNotifyParent(engine, code);
    return false;
}

} // namespace

bool ClipGetSelText(EngineRecord& engine, HGLOBAL& text) try {
    // Having no selection is not reported here, and the caller's handle stays untouched.
    if (!engine.StateFlags.SelectionActive) return false;
    text = GlobalFromText(ClipSelectedText(engine)).Release();
    return text || Report(engine, SBN_FAILED);
} catch (const std::bad_alloc&) {
    return Report(engine, SBN_FAILED);
}

bool ClipCopySelText(EngineRecord& engine, TransferHandles& handles) try {
    // A picture at the caret counts as selected even without an active selection.
    if (!engine.StateFlags.SelectionActive && engine.CaretItemKind != RunPicture)
        return Report(engine, SBN_READONLY);
    const TransferBlock block = ClipBuildBlock(engine);
    GlobalBlock text = GlobalFromText(block.Text);
    GlobalBlock format = GlobalFromBytes(block.Format);
    if (!text || !format) return Report(engine, SBN_FAILED);

    // Ownership passes only once both halves exist. Until then the local blocks free themselves,
    // and the caller's handles are unchanged.
    handles = {text.Release(), format.Release()};
    StatusShowPosition(engine);
    return true;
} catch (const std::bad_alloc&) {
    return Report(engine, SBN_FAILED);
}

HGLOBAL ClipCopySelRtf(EngineRecord& engine) try {
    const bool selected = engine.StateFlags.SelectionActive;
    const HGLOBAL rtf = selected ? RtfCopyToMemory(engine) : nullptr;
    if (!rtf) Report(engine, selected ? SBN_FAILED : SBN_READONLY);
    return rtf;
} catch (const std::bad_alloc&) {
    Report(engine, SBN_FAILED);
    return nullptr;
}

} // namespace qvrtc
