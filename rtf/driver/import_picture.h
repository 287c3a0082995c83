// Imported pictures, put in at the caret. False when the document could not take one.
#pragma once

#include "qvrtc/rtf_messages.h"

namespace qvrtc {

struct EngineRecord;

bool RtfImportBitmap(EngineRecord& engine, const RtfPicture& picture);

// The bits stay the caller's. Damaged ones insert nothing, which is no failure.
bool RtfImportMetafile(EngineRecord& engine, const RtfPicture& picture);

} // namespace qvrtc
