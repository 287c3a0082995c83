// Loading, inserting and saving documents. Failures go to the parent as notifications.
#pragma once

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// Each of these takes the message that asked for it, which selects the format, and its parameters.
bool DocLoad(EngineRecord& engine, UINT message, WPARAM wParam, LPARAM lParam);
bool DocInsertFile(EngineRecord& engine, UINT message, WPARAM wParam, LPARAM lParam);
bool DocSave(EngineRecord& engine, UINT message, WPARAM wParam, LPARAM lParam);
bool DocLoadFieldData(EngineRecord& engine, WPARAM wParam, LPARAM lParam);

// Inserts RTF text at the caret, in place of the selection; one that fails is taken back.
bool DocPasteRtf(EngineRecord& engine, HGLOBAL block);

} // namespace qvrtc
