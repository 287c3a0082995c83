/*
 * Handles text in the process's ANSI code page, where a character may take two bytes. The second
 * byte can have the value of an ordinary letter, so the functions walk from the start of the text
 * in steps of MbCharLength instead of testing bytes singly. Indexes and lengths are in bytes
 * unless a name speaks of chars, and a search that finds nothing gives npos.
 */
#include "support/dbcs.h"

#include <windows.h>

#include <algorithm>

namespace qvrtc {
namespace {

constexpr std::size_t kNotFound = std::string_view::npos;

// No Windows double-byte code page has a trail byte outside these.
bool CanBeTrailByte(char byte) {
    // The backslash, 0x5C, passes, while a digit such as 0x30 does not.
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x40 && value != 0x7F && value != 0xFF;
}

// Double-byte codes lie far above 'Z' and come back unchanged.
constexpr MbCode FoldCase(MbCode code) {
    return code >= 'A' && code <= 'Z' ? static_cast<MbCode>(code - 'A' + 'a') : code;
}

// Moves the 26 single-byte letters that start at `from` to those that start at `to`.
void ShiftLetters(std::span<char> text, char from, char to) {
    const std::string_view view(text.data(), text.size());
    // The step passes over trail bytes: in the pair 0x83 0x61 the second byte equals 'a' but must
    // stay as it is.
    for (std::size_t i = 0; i < text.size(); i += MbCharLength(view, i))
        if (text[i] >= from && text[i] < from + 26) text[i] = static_cast<char>(text[i] - from + to);
}

} // namespace

CodePage ReadCodePage(unsigned number) {
    CodePage page;
    CPINFO info{};
    // A code page that Windows cannot describe counts as single-byte.
    page.MultiByte = GetCPInfo(number, &info) && info.MaxCharSize > 1;
    if (!page.MultiByte) return page;
    for (std::size_t byte = 0; byte < page.LeadBytes.size(); ++byte)
        page.LeadBytes[byte] = IsDBCSLeadByteEx(number, static_cast<BYTE>(byte));
    return page;
}

// Filled during static initialisation, so initialisers of globals in other source files cannot
// count on it.
const CodePage kAnsiCodePage = ReadCodePage(CP_ACP);

// The index must be that of a character's first byte. The pair 0x83 0x41 gives 0x8341.
MbCode MbCodeAt(std::string_view text, std::size_t index) {
    const auto first = static_cast<unsigned char>(text[index]);
    if (MbCharLength(text, index) == 1) return first;
    return static_cast<MbCode>(first << 8 | static_cast<unsigned char>(text[index + 1]));
}

// A byte's kind depends on those before it, hence the walk from the start. With 0x83 as a lead
// byte, 0x83 0x41 0x41 reads as Lead, Trail, Single. A NUL at or before the index gives Invalid,
// as does empty text.
MbByteKind MbCharKindAt(std::string_view text, std::size_t index) {
    MbByteKind kind = MbByteKind::Invalid;
    for (std::size_t i = 0; i <= index && i < text.size(); ++i) {
        if (text[i] == '\0') return MbByteKind::Invalid;
        if (kind == MbByteKind::Lead)
            kind = CanBeTrailByte(text[i]) ? MbByteKind::Trail : MbByteKind::Invalid;
        else
            kind = MbIsLeadByte(text[i]) ? MbByteKind::Lead : MbByteKind::Single;
    }
    return kind;
}

std::size_t MbCharCount(std::string_view text) {
    return MbBytesToChars(text, text.size());
}

std::size_t MbCharsToBytes(std::string_view text, std::size_t chars) {
    std::size_t bytes = 0;
    for (; chars > 0 && bytes < text.size(); --chars) bytes += MbCharLength(text, bytes);
    return bytes;
}

// A character that the limit cuts through is not counted: 'A' and a double-byte character, limited
// to 2 bytes, give 1.
std::size_t MbBytesToChars(std::string_view text, std::size_t bytes) {
    const std::string_view whole = MbTruncate(text, bytes);
    std::size_t chars = 0;
    for (std::size_t i = 0; i < whole.size(); i += MbCharLength(whole, i)) ++chars;
    return chars;
}

std::size_t MbStrChr(std::string_view text, MbCode code) {
    for (std::size_t i = 0; i < text.size(); i += MbCharLength(text, i))
        if (MbCodeAt(text, i) == code) return i;
    // As with strchr, a search for NUL finds the end of the text.
    return code == 0 ? text.size() : kNotFound;
}

std::size_t MbStrRChr(std::string_view text, MbCode code) {
    if (code == 0) return text.size();
    std::size_t last = kNotFound;
    for (std::size_t i = 0; i < text.size(); i += MbCharLength(text, i))
        if (MbCodeAt(text, i) == code) last = i;
    return last;
}

std::size_t MbStrStr(std::string_view text, std::string_view pattern) {
    // Adding on the left avoids the unsigned wrap-around that a subtraction would give for a
    // pattern longer than the text.
    for (std::size_t i = 0; i + pattern.size() <= text.size(); i += MbCharLength(text, i))
        if (text.substr(i).starts_with(pattern)) return i;
    return kNotFound;
}

int MbCountOccurrences(std::string_view text, std::string_view pattern) {
    // An empty pattern would match without shortening the text, and the loop below would not end.
    if (text.empty() || pattern.empty()) return -1;
    int count = 0;
    // Matches do not overlap: "aa" occurs once in "aaa".
    for (std::size_t at; (at = MbStrStr(text, pattern)) != kNotFound; ++count)
        text.remove_prefix(at + pattern.size());
    return count;
}

void MbUpper(std::span<char> text) {
    ShiftLetters(text, 'a', 'A');
}

void MbLower(std::span<char> text) {
    ShiftLetters(text, 'A', 'a');
}

void StrToUpper(std::span<char> text) {
    if (MbIsMultiByte())
        MbUpper(text);
    else if (!text.empty())
        CharUpperBuffA(text.data(), text.size());
}

void StrToLower(std::span<char> text) {
    if (MbIsMultiByte())
        MbLower(text);
    else if (!text.empty())
        CharLowerBuffA(text.data(), text.size());
}

int MbCompareNoCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    // Stepping by the length in a serves b too, since equal codes take equally many bytes.
    for (; i < a.size() && i < b.size(); i += MbCharLength(a, i))
        if (const int order = FoldCase(MbCodeAt(a, i)) - FoldCase(MbCodeAt(b, i))) return order;
    // When one text begins the other, the shorter sorts first: "ab" against "abc" gives -1.
    return (i < a.size()) - (i < b.size());
}

bool MbEqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && MbCompareNoCase(a, b) == 0;
}

bool StrIsBlank(std::string_view text) {
    return StrFromBuffer(text).find_first_not_of(" \t\n\v\f\r") == kNotFound;
}

std::string_view MbTruncate(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes || !MbIsMultiByte()) return text.substr(0, maxBytes);
    // Two double-byte characters cut to 3 bytes leave 2, so no half character remains.
    std::size_t length = 0;
    while (length + MbCharLength(text, length) <= maxBytes) length += MbCharLength(text, length);
    return text.substr(0, length);
}

std::size_t MbCopy(std::span<char> buffer, std::string_view text) {
    if (buffer.empty()) return 0;
    // One byte is kept back for the NUL.
    text = MbTruncate(text, buffer.size() - 1);
    // Unlike copy, move allows the text to overlap the buffer.
    std::char_traits<char>::move(buffer.data(), text.data(), text.size());
    buffer[text.size()] = '\0';
    return text.size();
}

std::string_view StrFromBuffer(std::span<const char> buffer) {
    return {buffer.begin(), std::ranges::find(buffer, '\0')};
}

} // namespace qvrtc
