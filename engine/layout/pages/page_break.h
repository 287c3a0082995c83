// The one rule for where pages end, so that those counted, previewed and printed are the same.
#pragma once

#include "engine/layout/pages/page_geometry.h"
#include "engine/storage/lines.h"

namespace qvrtc {

// Whether a line of `height` has to open a new page; the user's own breaks are not its business. To be
// asked once for each line, in order, with a fresh `fill` for each page. For a level line the parent has a
// say, and may change the document.
bool PageBreaksBefore(EngineRecord& engine, const PlacedLine& line, int height, PageRoom room,
                      PageFill& fill);

} // namespace qvrtc
