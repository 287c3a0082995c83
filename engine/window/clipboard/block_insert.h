// Inserting a transfer block at the caret, which stays in front of it.
#pragma once

#include "engine/core/edit_options.h"
#include "engine/core/selection_state.h"
#include "engine/storage/transfer_block.h"
#include "support/byte_reader.h"

#include <optional>
#include <string_view>

namespace qvrtc {

struct EngineRecord;

// Rejected: what was offered is damaged or cannot be taken in, and the text is as it was.
enum class Insertion { Done, Rejected, Failed };

// Takes the place of the selection. On a protected line nothing happens, and that counts as done.
Insertion EditInsertBlock(EngineRecord& engine, std::string_view text, Bytes format, Undo undo);

// Puts back what this document rendered exactly, and gives its end. Nothing is fitted or shown. Without the
// memory for all of it, nothing is put back.
std::optional<TextPosition> EditRestoreBlock(EngineRecord& engine, const TransferBlock& block);

} // namespace qvrtc
