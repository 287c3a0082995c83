/*
 * Searches short texts with SBM_FINDREPLACE and checks what gets selected. The pattern tests are
 * tables that Check runs through one Editor, showing the match as brackets in the text. Other
 * tests cover refused patterns, which must not move the selection, and repeated searches, which go
 * on from the last match until nothing more is found.
 */
#include "qvrtc/engine_editing.h"
#include "tests/harness/editor.h"

#include <gtest/gtest.h>

namespace qvrtc::test {
namespace {

struct Case {
    const char* Text;
    const char* Pattern;
    unsigned Options;
    const char* Marked; // the text with the match in brackets; null for none
};

FindResult Find(const Editor& editor, const char* pattern, unsigned options) {
    return editor.Send<FindResult>(SBM_FINDREPLACE, options, pattern);
}

// The caret stands at the start of a match, so its column plus the length of the selection gives
// the end. The column serves as an offset into the whole text, so an expected match has to lie in
// the first line.
void Check(std::initializer_list<Case> cases) {
    Editor editor;
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.Pattern) + " in " + each.Text);
        editor.SetText(each.Text);
        const FindResult result = Find(editor, each.Pattern, each.Options | kFindNewSearch);
        EXPECT_EQ(result, each.Marked ? FindResult::Found : FindResult::NotFound);
        if (!each.Marked) continue;
        const int start = editor.Caret().Column;
        const std::size_t end = start + editor.SelectedText().size();
        // The closing bracket goes in first so that start stays valid: for "ab cab" with start 3
        // and end 6, "ab cab]" becomes "ab [cab]".
        EXPECT_EQ(editor.Text().insert(end, "]").insert(start, "["), each.Marked);
    }
}

TEST(Find, PatternsAndOptions) {
    Check({
        {"a cat, a Cat", "Cat", 0, "a cat, a [Cat]"},
        {"a cAt, a Cat", "CaT", kFindIgnoreCase, "a [cAt], a Cat"},
        {"a cAt, a Cat.", "cat", kFindIgnoreCase | kFindBackward, "a cAt, a [Cat]."},
        {"\xC4rger", "\xE4r", kFindIgnoreCase, "[\xC4r]ger"},
        {"aaab", "aab", 0, "a[aab]"},
        {"baaa", "baa", kFindBackward, "[baa]a"},
        {"cats concat cat", "cat", kFindWholeWords, "cats concat [cat]"},
        {"cat cats concat", "cat", kFindWholeWords | kFindBackward, "[cat] cats concat"},
        {"one\ntwo", "e?t", 0, nullptr},
        {"axb a*b", "a**b", 0, "axb [a*b]"},
        {"axb a?b", "a??b", 0, "axb [a?b]"},
        {"fo fxo", "f?o", 0, "fo [fxo]"},
        {"ab cab", "?ab", 0, "ab [cab]"},
        {"ab", "ab?", 0, nullptr},
        {"xx abcde f", "ab?*", 0, "xx [abcde] f"},
        {"a combat b", "*at", 0, "a [combat] b"},
        {"bats combat", "*at", kFindWholeWords, "bats [combat]"},
        {"xcom combat b", "com*", kFindWholeWords, "xcom [combat] b"},
        {"a combats b", "*ba*", kFindBackward, "a [combats] b"},
        {"a 0123456789z z", "a *z", 0, "[a 0123456789z] z"},
        {"a0123456789.z", "a*z", 0, nullptr},
        {"az z a-z z", "a*z", kFindBackward, "az z [a-z] z"},
        {"a-b abc abxb", "a*b", kFindWholeWords, "a-b abc [abxb]"},
    });
}

// The second byte of a two-byte character may equal a letter, so a match has to start on a
// character boundary. "\x82\x83\x41\x83\x41" splits after bytes 2 and 3, which puts the match at
// offset 3 and not at 1. Ignoring case must not touch second bytes either.
TEST(FindDbcs, MatchesWholeCharactersOnly) {
    Check({
        {"\x83\x41\x83\x41", "A", 0, nullptr},
        {"\x83\x41 a", "A", kFindIgnoreCase, "\x83\x41 [a]"},
        {"\x83\x41", "\x83\x61", kFindIgnoreCase, nullptr},
        {"\x82\x83\x41\x83\x41", "\x83\x41", 0, "\x82\x83\x41[\x83\x41]"},
        {"\x83\x41\x82\x83\x41", "\x83\x41", kFindBackward, "[\x83\x41]\x82\x83\x41"},
        {"f\x83\x41o", "f?o", 0, "[f\x83\x41o]"},
        {"\x81\x40x x", "x", kFindWholeWords, "\x81\x40x [x]"},
    });
}

TEST(Find, InvalidTextsLeaveTheSelection) {
    Editor editor;
    editor.SetText("abc");
    editor.Select({0, 0}, {0, 1});
    const std::string tooLong(129, 'a');
    // Refused are patterns without any literal character, a "*" in the middle together with
    // another "*", and a text of 129 characters.
    for (const char* pattern : {"", "*", "?", "*?*", "a*b*c", "a*b*", tooLong.c_str()})
        EXPECT_EQ(Find(editor, pattern, kFindNewSearch), FindResult::InvalidText) << pattern;
    EXPECT_EQ(editor.SelectedText(), "a");
}

TEST(Find, GoesOnFromTheCaretAndStopsAtTheEdge) {
    Editor editor;
    editor.SetText("x x\n\nx");
    const auto matches = [&](unsigned direction, unsigned first) {
        std::vector<TextPosition> found;
        // Only the first call starts a new search; clearing first lets the later ones continue
        // from the match before. The loop ends only if the search does not start over at the edge
        // of the document.
        for (; Find(editor, "x", direction | first) == FindResult::Found; first = 0)
            found.push_back(editor.Caret());
        return found;
    };
    using Positions = std::vector<TextPosition>;
    EXPECT_EQ(matches(0, kFindNewSearch), (Positions{{0, 0}, {0, 2}, {2, 0}}));
    EXPECT_EQ(matches(kFindBackward, kFindNewSearch), (Positions{{2, 0}, {0, 2}, {0, 0}}));
    // A match that begins right at the caret counts as the first one.
    editor.MoveTo({0, 2});
    EXPECT_EQ(matches(0, kFindNewSearch | kFindFromCaret), (Positions{{0, 2}, {2, 0}}));
}

} // namespace
} // namespace qvrtc::test
