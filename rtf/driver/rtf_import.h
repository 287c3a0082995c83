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

// SBM_BEGINRTFIMPORT and SBM_ENDRTFIMPORT: a pane takes part, as in a load, in the import that its main
// window runs with that converter. Anything else leaves the window as it is.
void RtfPaneImportBegin(EngineRecord& pane, HWND converter);
void RtfPaneImportEnd(EngineRecord& pane, RtfSuspendedView view);

// Acts on an IXN_ code from the WM_COMMAND of a converter child, and gives that message's answer.
LRESULT RtfImportNotify(EngineRecord& engine, UINT code, HWND converter);

// SBM_RTFIMPORTITEM: the same for a code that the main window passes on to its pane.
LRESULT RtfImportForwarded(EngineRecord& pane, UINT code);

} // namespace qvrtc
