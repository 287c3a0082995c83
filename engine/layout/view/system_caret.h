// The blinking caret.
#pragma once

namespace qvrtc {

struct EngineRecord;

// Creates, moves or removes the caret, and a picture's sizing frame, to match the record.
void WndUpdateCaret(EngineRecord& engine);

// Makes the caret anew, as when the window gets the focus; and takes it away.
void WndCreateCaret(EngineRecord& engine);
void WndDestroyCaret(EngineRecord& engine);

// Changes HOffset and CaretX, without painting, when the caret lies outside the view. True when it did not.
bool WndKeepCaretXVisible(EngineRecord& engine);

} // namespace qvrtc
