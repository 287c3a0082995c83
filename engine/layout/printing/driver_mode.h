// The DEVMODE blocks that carry a printer driver's settings.
#pragma once

#include "engine/core/printer_table.h"
#include "support/global_memory.h"

namespace qvrtc {

// Empty for null, for a block shorter than it says it is, and when memory runs out.
GlobalBlock DevModeCopy(HGLOBAL devMode);

bool DevModeIsLandscape(HGLOBAL devMode);

// The default settings of a driver that has the old entry for them; otherwise empty.
GlobalBlock PrnGetDriverDevMode(const PrinterNames& names);

} // namespace qvrtc
