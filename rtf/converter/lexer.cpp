#include "rtf/converter/lexer.h"

#include <algorithm>
#include <array>

namespace qvrtc {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::size_t kLongestWord = 32;

bool IsLetter(int character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

bool IsDigit(int character) {
    return character >= '0' && character <= '9';
}

// The bytes that are text wherever they stand.
constexpr auto kIsOrdinary = [] {
    std::array<bool, 256> table{};
    std::fill_n(table.begin(), 0x80, true);
    for (const char special : std::string_view("\\{};\t\r\n")) table[special] = false;
    return table;
}();

RtfToken WordToken(std::string_view word, std::int32_t number = RtfToken::kNoNumber) {
    return {RtfToken::Kind::Word, &RtfFindKeyword(word), number};
}

} // namespace

std::optional<int> RtfHexDigit(int character) {
    if (IsDigit(character)) return character - '0';
    if (character >= 'a' && character <= 'f') return character - 'a' + 10;
    if (character >= 'A' && character <= 'F') return character - 'A' + 10;
    return std::nullopt;
}

RtfLexer::RtfLexer(HostFile file) : file_(std::move(file)), buffer_(kBufferSize) {}

bool RtfLexer::Refill(std::size_t wanted) {
    if (!file_) return false;
    const std::size_t kept = rest_.size();
    std::ranges::copy(rest_, buffer_.begin());
    const auto count = file_.ReadSome(std::as_writable_bytes(std::span(buffer_).subspan(kept)));
    failed_ = !count;
    if (count.value_or(0) == 0) file_.Close();
    fileBytesRead_ += count.value_or(0);
    rest_ = {buffer_.data(), kept + count.value_or(0)};
    return rest_.size() >= wanted;
}

RtfToken RtfLexer::Next() {
    while (Peek() == '\r' || Peek() == '\n') Drop();
    const int first = Peek();
    if (first == kEnd) return {};
    Drop();
    switch (first) {
    case '{': return {RtfToken::Kind::Open};
    case '}': return {RtfToken::Kind::Close};
    case '\t': return WordToken("tab");
    case '\\': return IsLetter(Peek()) ? ReadWord() : ReadSymbol();
    default: return {RtfToken::Kind::Separator};
    }
}

RtfToken RtfLexer::ReadSymbol() {
    if (Peek() == kEnd) return {};
    const char symbol = rest_.front();
    Drop();
    // A backslash at the end of a line is another way to spell \par.
    return symbol == '\r' || symbol == '\n' ? WordToken("par") : WordToken({&symbol, 1});
}

RtfToken RtfLexer::ReadWord() {
    std::array<char, kLongestWord> letters;
    std::size_t length = 0;
    for (; IsLetter(Peek()); Drop())
        if (length < letters.size()) letters[length++] = rest_.front();
    const std::string_view word(letters.data(), length);
    const std::int32_t number = ReadNumber();
    if (Peek() == ' ') Drop();
    if (number > 0 && word == "bin") SkipBinary(number);
    return WordToken(word, number);
}

std::int32_t RtfLexer::ReadNumber() {
    const bool negative = Peek() == '-' && IsDigit(Peek(1));
    if (negative) Drop();
    if (!IsDigit(Peek())) return RtfToken::kNoNumber;
    std::uint32_t number = 0;
    for (; IsDigit(Peek()); Drop()) number = number * 10 + (rest_.front() - '0');
    return static_cast<std::int32_t>(negative ? 0 - number : number);
}

void RtfLexer::SkipBinary(std::size_t count) {
    while (count > 0 && Peek() != kEnd) {
        const std::size_t step = std::min(count, rest_.size());
        Drop(step);
        count -= step;
    }
}

void RtfLexer::ReadText(std::string& text, RtfTextEnd end, const CodePage& codePage) {
    for (;;) {
        const int next = Peek();
        if (next == kEnd || next == '{' || next == '}') return;
        if ((next == '\t' && end == RtfTextEnd::Tab) || (next == ';' && end == RtfTextEnd::Separator)) return;
        if (next == '\\') {
            if (!ReadEscape(text)) return;
        } else if (next == '\r' || next == '\n') {
            Drop();
        } else {
            // A trail byte may look like a brace or a backslash.
            const bool lead = codePage.LeadBytes[static_cast<unsigned char>(rest_.front())];
            std::size_t count = lead && Peek(1) != kEnd ? 2 : 1;
            while (count < rest_.size() && kIsOrdinary[static_cast<unsigned char>(rest_[count])]) ++count;
            text.append(rest_.data(), count);
            Drop(count);
        }
    }
}

// False when the backslash starts a control word instead.
bool RtfLexer::ReadEscape(std::string& text) {
    const int escaped = Peek(1);
    if (escaped == '\'') {
        Drop(2);
        const auto high = ReadHexDigit();
        if (const auto low = ReadHexDigit(); high && low) text += static_cast<char>(*high * 16 + *low);
        return true;
    }
    if (escaped != '\\' && escaped != '{' && escaped != '}' && escaped != '~') return false;
    text += escaped == '~' ? ' ' : static_cast<char>(escaped);
    Drop(2);
    return true;
}

std::optional<int> RtfLexer::ReadHexDigit() {
    const auto digit = RtfHexDigit(Peek());
    if (digit) Drop();
    return digit;
}

} // namespace qvrtc
