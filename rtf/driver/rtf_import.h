// Reading Rich Text Format into a document, at the caret.
#pragma once

#include "engine/objects/files/transfer_result.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// Done, ReadError or NotRtf. The caller lays the text out and ends the batch update.
TransferResult RtfReadFile(EngineRecord& engine, const char* fileName, ReadPurpose purpose);

// SBM_PASTERTF. The block, fixed or movable, holds NUL-terminated text and stays the caller's.
bool RtfInsertFromMemory(EngineRecord& engine, HGLOBAL block);

// What an import switches off while it runs. SBM_ENDRTFIMPORT carries it as MAKELONG(ScreenValid, WordWrap).
struct RtfSuspendedView {
    bool ScreenValid;
    bool WordWrap;
};

// The frame of an import. A pane runs it for SBM_BEGINRTFIMPORT (as a load) and SBM_ENDRTFIMPORT.
void RtfImportBegin(EngineRecord& engine, HWND converter, ReadPurpose purpose);
void RtfImportEnd(EngineRecord& engine, RtfSuspendedView view);

// Acts on an IXN_ code, from the converter's WM_COMMAND or a pane's SBM_RTFIMPORTITEM, and gives that
// message's answer.
LRESULT RtfImportNotify(EngineRecord& engine, UINT code);

} // namespace qvrtc
