// Documents and measures that the tests of caret and view share.
#pragma once

#include "engine/layout/view/scrolling.h"
#include "tests/harness/editor.h"
#include "tests/harness/sample_pictures.h"

#include <gtest/gtest.h>

namespace qvrtc::test {

inline std::string NumberedLines(int count) {
    std::string text = "line number 0";
    for (int i = 1; i < count; ++i) text += "\nline number " + std::to_string(i);
    return text;
}

// Sets the text and puts the caret at its start.
inline void Fill(Editor& editor, std::string_view text) {
    editor.SetText(text);
    editor.MoveTo({0, 0});
    PumpMessages();
}

inline void InsertPictureAt(Editor& editor, TextPosition position, SIZE size) {
    PutFile("picture.bmp", QuarteredBitmapFile(size));
    editor.MoveTo(position);
    ASSERT_TRUE(editor.Send(SBM_INSERTPICTURE, 1, "picture.bmp"));
}

inline void Scroll(Editor& editor, UINT message, int code, int thumb = 0) {
    editor.Send(message, MAKEWPARAM(code, thumb));
}

inline int TopLine(const Editor& editor) {
    return ScrollTopOfView(editor.Engine()).Number;
}

inline int LineHeightOf(const Editor& editor, int lineNo = 0) {
    return ReadLine(editor.Engine(), TextFindLine(editor.Engine(), lineNo)).Height();
}

// Whether all that was scrolled and inverted adds up to what painting from scratch gives.
inline testing::AssertionResult ScreenIsCurrent(const Editor& editor) {
    UpdateWindow(editor.Window());
    Picture difference = editor.Screen();
    const Picture fresh = editor.Repainted();
    for (std::size_t i = 0; i < fresh.Pixels.size(); ++i) difference.Pixels[i] ^= fresh.Pixels[i];
    const RECT stale = difference.Ink(0);
    if (IsRectEmpty(&stale)) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "stale from " << stale.left << ',' << stale.top << " to " << stale.right << ',' << stale.bottom;
}

} // namespace qvrtc::test
