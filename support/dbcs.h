// ANSI text in a single-byte or a double-byte code page. A byte is known as single, lead or trail only by
// the bytes before it, so every function here scans from the start of its text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace qvrtc {

struct CodePage {
    bool MultiByte = false;
    std::array<bool, 256> LeadBytes{};
};

// A code page that the system does not know has no lead bytes.
CodePage ReadCodePage(unsigned number);

// The process's ANSI code page, read once when the module is loaded.
extern const CodePage kAnsiCodePage;

inline bool MbIsMultiByte() {
    return kAnsiCodePage.MultiByte;
}

// Always false in a single-byte code page.
inline bool MbIsLeadByte(char byte) {
    return kAnsiCodePage.LeadBytes[static_cast<unsigned char>(byte)];
}

// Bytes taken by the character that starts at `index`; a lead byte that ends the text counts alone.
inline std::size_t MbCharLength(std::string_view text, std::size_t index) {
    return index + 1 < text.size() && MbIsLeadByte(text[index]) ? 2 : 1;
}

// One character: the lead byte in the high half and the trail byte in the low, or a single byte.
using MbCode = std::uint16_t;

MbCode MbCodeAt(std::string_view text, std::size_t index);

constexpr bool MbIsDigit(MbCode code) {
    return code >= '0' && code <= '9';
}

enum class MbByteKind { Invalid = -1, Single, Lead, Trail };

// An index past the end gives the kind of the last byte.
MbByteKind MbCharKindAt(std::string_view text, std::size_t index);

std::size_t MbCharCount(std::string_view text);
std::size_t MbCharsToBytes(std::string_view text, std::size_t chars);
// The characters that end within the first `bytes` bytes.
std::size_t MbBytesToChars(std::string_view text, std::size_t bytes);

// The searches give a byte index or npos, and never match at a trail byte.
std::size_t MbStrChr(std::string_view text, MbCode code);
std::size_t MbStrRChr(std::string_view text, MbCode code);
std::size_t MbStrStr(std::string_view text, std::string_view pattern);
// Occurrences that do not overlap; -1 when the text or the pattern is empty.
int MbCountOccurrences(std::string_view text, std::string_view pattern);

// Change the ASCII letters in place and leave both halves of a double-byte character alone.
void MbUpper(std::span<char> text);
void MbLower(std::span<char> text);

// As above in a double-byte code page; in a single-byte one the national letters change too.
void StrToUpper(std::span<char> text);
void StrToLower(std::span<char> text);

// Orders two texts without regard to the case of their ASCII letters: negative, 0 or positive.
int MbCompareNoCase(std::string_view a, std::string_view b);
bool MbEqualsNoCase(std::string_view a, std::string_view b);

// Whether the text, up to a NUL if it holds one, is nothing but white space.
bool StrIsBlank(std::string_view text);

// The longest start of the text that has at most `maxBytes` bytes and splits no character.
std::string_view MbTruncate(std::string_view text, std::size_t maxBytes);

// Copies as many whole characters as fit in front of a terminating NUL, and gives their length in bytes.
// An empty buffer is left alone.
std::size_t MbCopy(std::span<char> buffer, std::string_view text);

// The text in a character array: up to its NUL, or all of it when there is none.
std::string_view StrFromBuffer(std::span<const char> buffer);

} // namespace qvrtc
