// The document as plain text, and its information texts.
#pragma once

#include "qvrtc/engine_blocks.h"

#include <span>
#include <string_view>

namespace qvrtc {

struct EngineRecord;

// WM_SETTEXT. The new text has the format that was current at the caret.
bool WndSetText(EngineRecord& engine, std::string_view text);

// WM_GETTEXT: gives the bytes written, with the NUL.
int WndGetText(const EngineRecord& engine, std::span<char> buffer);

// WM_GETTEXTLENGTH. It counts the end mark and a CR LF for every soft wrap, and hosts rely on those figures.
int WndGetTextLength(const EngineRecord& engine);

// Both are false when memory ran out, after doing what they could.
bool WndGetDocInfo(const EngineRecord& engine, DocInfoBlock& block);
bool WndSetDocInfo(EngineRecord& engine, const DocInfoTexts& texts);

} // namespace qvrtc
