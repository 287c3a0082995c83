#pragma once

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// Makes the cursor that suits a logical point the class cursor.
void WndSetCursorShape(EngineRecord& engine, POINT point);

// SBM_SETCURSOR: replaces the cursor shown over the text and gives the previous one.
HCURSOR WndSetTextCursor(EngineRecord& engine, HCURSOR cursor);

} // namespace qvrtc
