// The notifications that describe the text at the caret.
#pragma once

#include "engine/core/record_ref.h"

namespace qvrtc {

struct EngineRecord;
struct FontEntry;

// SBN_FONTFACECHANGE if the two differ in face, or else SBN_FONTSIZECHANGE if they differ in size.
void WndNotifyFontChange(EngineRecord& engine, const FontEntry& was, const FontEntry& is);

// SBN_PARAFORMAT with the format of a line's paragraph; without a line, of the caret's.
void WndNotifyParaFormat(EngineRecord& engine, RecordRef line);
void WndNotifyParaFormat(EngineRecord& engine);

// Ends NotifySuspended and sends each notification that was held, once.
void WndFlushNotifications(EngineRecord& engine);

// Forgets the attribute changes that were held: they were about text that has gone. A held paragraph
// format stays, as the flush reports the caret line's format as it is then.
void WndDropHeldChanges(EngineRecord& engine);

} // namespace qvrtc
