// The properties that a paragraph keeps in its lines' flags. They apply to the selected paragraphs, or to
// the caret's when nothing is selected.
#pragma once

#include "qvrtc/para_format.h"

namespace qvrtc {

struct EngineRecord;

void ParaSetAlignment(EngineRecord& engine, Alignment align);
void ParaSetSpacing(EngineRecord& engine, Spacing spacing);

// These two take the selected lines as they are, not whole paragraphs, and are false without a selection.
bool ParaSetProtected(EngineRecord& engine, bool isProtected);
bool ParaSetHidden(EngineRecord& engine, bool isHidden);

} // namespace qvrtc
