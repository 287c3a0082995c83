// Choosing the printer that documents are laid out for, and carrying a change into them.
#pragma once

#include "qvrtc/print_blocks.h"

namespace qvrtc {

struct EngineRecord;

// Selects the host's default printer, and tells whether the document has to be brought in line with it.
// Without one the screen stands in, and the parent hears SBN_PRINTERSETUPFAILED.
bool PrnSelectHostPrinter(EngineRecord& engine);

// SBM_SETPRINTER: selects the pair's printer, or with null the host's, and tells all windows of a change.
// False leaves the old printer selected.
bool PrnSetPrinter(EngineRecord& engine, const PrinterPair* printer);

// SBM_GETPRINTER: both blocks are the caller's.
PrinterPair PrnGetSettings(const EngineRecord& engine);

// SBM_APPLYPRINTER.
void PrnApplyToDocument(EngineRecord& engine);

} // namespace qvrtc
