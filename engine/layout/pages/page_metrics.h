// Lines as the printer sees them. Everything is in printer units.
#pragma once

#include "engine/storage/records.h"

namespace qvrtc {

struct EngineRecord;

struct PageLineSize {
    int Height = 0;       // with the spacing extra
    int SpacingExtra = 0; // what the paragraph's spacing adds above the text
    int Ascent = 0;
};

// False for a hidden line, which takes no room on a page.
bool PageShowsLine(const EngineRecord& engine, const LineRecord& line);
PageLineSize PageLineHeight(EngineRecord& engine, const LineRecord& line);

// SBM_GETTEXTHEIGHT, SBM_GETCARETLINEHEIGHT and SBM_GETCARETPAGEOFFSET; -1 for a sum too large to tell.
// All three count the spacing extra a second time, and the room for headers and footers follows from that.
int PageTextHeight(EngineRecord& engine);
int PageCaretLineHeight(EngineRecord& engine);
int PageHeightToCaret(EngineRecord& engine);

// SBM_LAYOUTPAGE: where the caret line's text would end if it were aligned left.
int PageLayoutState(EngineRecord& engine);

} // namespace qvrtc
