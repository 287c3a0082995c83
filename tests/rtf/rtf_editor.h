// An editor that takes and gives RTF, and a document spelled out as text for comparing.
#pragma once

#include "tests/harness/editor.h"

#include <string>
#include <string_view>

namespace qvrtc::test {

// A document with three fonts, 0 being the default one, and red as colour 1.
std::string Rtf(std::string_view content);

// The text with '\n' for a paragraph end, '\v' for a line break and '\f' for a page break. A field shows as
// "{name}=value;" and a picture as "(width x height)" in pixels.
std::string Words(HWND engine);

// The same with every format. "[...]" leads a paragraph that has any: alignment, spacing, and each item of
// its tab list as a letter and a position. "<...>" marks a change of face, size in points, style or colour.
std::string Outline(HWND engine);

class RtfEditor : public Editor {
public:
    using Editor::Editor;

    bool Load(std::string_view rtf);
    bool Paste(std::string_view rtf);
    std::string SelectedRtf() const;

    // The file's contents, or nothing when saving fails.
    std::string Save(const char* name = "saved.rtf");

    std::string Words() const { return test::Words(Window()); }
    std::string Outline() const { return test::Outline(Window()); }

    // Of the font that the caret takes there.
    BYTE CharSetAt(TextPosition position);
};

} // namespace qvrtc::test
