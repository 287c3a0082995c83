// The life of a window's document. The record, its options and its printer outlive it.
#pragma once

namespace qvrtc {

struct EngineRecord;

// Makes an empty document, with its panes, in a window that has none. A failure leaves it without.
bool WndCreateDocument(EngineRecord& engine);

// Harmless on a half-made or already destroyed document.
void WndDestroyDocument(EngineRecord& engine);

// Lets go of the document's lines, runs and objects. A handler further up the stack keeps what it works in
// until it returns, and ends at its next notification.
void WndFreeStore(EngineRecord& engine);

// Both in turn. A failure leaves the window without a usable document and is told with SBN_CREATEFAILED.
bool WndReplaceDocument(EngineRecord& engine);

// SBM_NEWDOCUMENT: closes the field editor first, and shows the result.
void WndNewDocument(EngineRecord& engine);

} // namespace qvrtc
