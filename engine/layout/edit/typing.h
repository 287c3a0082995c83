// Putting single characters in at the caret.
//
// The editing commands in this folder answer false only when memory ran out; one that is refused beeps and
// answers true. Without Undo::Record they empty the undo stack, whose records would no longer fit the text.
#pragma once

#include "engine/core/edit_options.h"

namespace qvrtc {

struct EngineRecord;

// While further keys wait in the queue, the paragraph is not fitted again and TypeAheadCount is above 0.
bool EditTypeChar(EngineRecord& engine, char typed, Undo undo);

// Catches up on a fit that typing has put off. Due before any other command, and when a key is released.
bool EditFinishTypeAhead(EngineRecord& engine);

// The Tab key respects the lines that take no typing; a program's tab goes in anywhere.
enum class KindCheck { Off, On };

bool EditInsertTab(EngineRecord& engine, KindCheck check, Undo undo);

} // namespace qvrtc
