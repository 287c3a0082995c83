// What the editing and clipboard tests share: a document with some of everything, and a way to compare two.
#pragma once

#include "qvrtc/char_format.h"
#include "tests/harness/editor.h"

#include <string>

namespace qvrtc::test {

// Three paragraphs, each with a look of its own, the second long enough to wrap, and a short last one.
void WriteSampleDocument(Editor& editor);

void InsertSamplePicture(const Editor& editor);

// The text with its character formats, objects and paragraph looks, however it is wrapped.
std::string Describe(const Editor& editor);

void Protect(Editor& editor, int lineNo);

std::string ClipboardText();
void PutOnClipboard(UINT format, HANDLE data);
void PutTextOnClipboard(std::string_view text);

} // namespace qvrtc::test
