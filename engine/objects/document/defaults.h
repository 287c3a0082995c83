#pragma once

namespace qvrtc {

struct EngineRecord;

// Both begin with SBN_SETDEFAULTS. The window's are applied once, the document's to every new document;
// those fail when the default font cannot be had.
void WndSetWindowDefaults(EngineRecord& engine);
bool WndSetDocumentDefaults(EngineRecord& engine);

} // namespace qvrtc
