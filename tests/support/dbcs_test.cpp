/*
 * Tests the text helpers on the same bytes under a double-byte and a single-byte code page. The
 * code page belongs to the process, so the two groups of tests need separate runs, and the first
 * test of each asserts which kind it has.
 */
#include "support/dbcs.h"

#include <gtest/gtest.h>

#include <string>

namespace qvrtc::test {
namespace {

constexpr auto npos = std::string_view::npos;

// In code page 932: 'a', two pairs whose trail bytes are 'a' and 'A', 'b', and a pair of two lead bytes.
constexpr std::string_view kMixed = "a\x83\x61\x83\x41"
                                    "b\x88\x9F";

TEST(DbcsText, CountsAndCutsWholeCharacters) {
    ASSERT_TRUE(MbIsMultiByte());
    EXPECT_EQ(MbCharCount(kMixed), 5u);
    EXPECT_EQ(MbCharsToBytes(kMixed, 2), 3u);
    EXPECT_EQ(MbCharsToBytes(kMixed, 99), kMixed.size());
    // Two bytes end inside the first pair, and the half character is not counted.
    EXPECT_EQ(MbBytesToChars(kMixed, 2), 1u);
    EXPECT_EQ(MbCharKindAt(kMixed, 6), MbByteKind::Lead);
    // An index past the end is taken as the last byte, 7.
    EXPECT_EQ(MbCharKindAt(kMixed, 99), MbByteKind::Trail);
    EXPECT_EQ(MbCharKindAt("\x83 ", 1), MbByteKind::Invalid);

    char buffer[5];
    // Four bytes would fit beside the null, but the fourth is a lead byte, so the copy stops at 3.
    EXPECT_EQ(MbCopy(buffer, kMixed), 3u);
    EXPECT_STREQ(buffer, "a\x83\x61");
}

TEST(DbcsText, TrailBytesAreNeitherFoundNorRecased) {
    EXPECT_EQ(MbStrRChr(kMixed, 'a'), 0u);
    EXPECT_EQ(MbStrChr(kMixed, 'A'), npos);
    // A pair is given as one number with its lead byte high.
    EXPECT_EQ(MbStrChr(kMixed, 0x8341), 3u);
    EXPECT_EQ(MbStrStr(kMixed, "Ab"), npos);
    EXPECT_EQ(MbCountOccurrences(kMixed, "a"), 1);

    std::string text(kMixed);
    StrToUpper(text);
    // The literal is split because \x41B would be read as one hex escape.
    EXPECT_EQ(text, "A\x83\x61\x83\x41"
                    "B\x88\x9F");
    EXPECT_TRUE(MbEqualsNoCase(text, kMixed));
    EXPECT_FALSE(MbEqualsNoCase("\x83\x61", "\x83\x41"));
}

TEST(SingleByteText, EveryByteIsACharacter) {
    ASSERT_FALSE(MbIsMultiByte());
    EXPECT_EQ(MbCharCount(kMixed), kMixed.size());
    EXPECT_EQ(MbTruncate(kMixed, 2), "a\x83");

    std::string text = "\xC4rger";
    StrToLower(text);
    EXPECT_EQ(text, "\xE4rger");
}

TEST(SingleByteText, SearchesAndComparisons) {
    // Matches do not overlap: they start at 0 and 2.
    EXPECT_EQ(MbCountOccurrences("aaaaa", "aa"), 2);
    EXPECT_EQ(MbCountOccurrences("aaaa", ""), -1);
    EXPECT_LT(MbCompareNoCase("arial", "ARIAL CE"), 0);
    EXPECT_GT(MbCompareNoCase("Times", "arial"), 0);
    // The null ends the text, so the x behind it does not count.
    EXPECT_TRUE(StrIsBlank({" \t\0x", 4}));
    EXPECT_FALSE(StrIsBlank(" x"));
}

} // namespace
} // namespace qvrtc::test
