// Rendering a stretch of the document as a transfer block, or as plain text.
#pragma once

#include "engine/core/selection_state.h"
#include "engine/storage/transfer_block.h"

#include <string>

namespace qvrtc {

struct EngineRecord;
struct PlacedLine;

// A copy leaves out the markers and outline data that mean nothing elsewhere, unless the selection is a
// marked block. An exact rendering, for undo, keeps everything.
enum class Rendering { Copy, Exact };

TransferBlock ClipBuildBlock(EngineRecord& engine, TextPosition from, TextPosition to, Rendering rendering);

// Of the selection, or else of the object after the caret.
TransferBlock ClipBuildBlock(EngineRecord& engine);

// The selection's text. Fields give their own text, other objects nothing.
std::string ClipSelectedText(EngineRecord& engine);

// Appends a whole line in the same way, with CR LF for a hard end and a form feed for a page break.
void ClipCopyPlainText(const EngineRecord& engine, const PlacedLine& line, std::string& text);

} // namespace qvrtc
