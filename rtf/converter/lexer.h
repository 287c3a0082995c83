// Cuts RTF input into braces, control words and the text that follows each of them.
#pragma once

#include "rtf/converter/keyword_table.h"
#include "support/dbcs.h"
#include "support/file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvrtc {

struct RtfToken {
    enum class Kind { End, Open, Close, Separator, Word };

    static constexpr std::int32_t kNoNumber = -1;

    Kind Is = Kind::End;
    const RtfKeyword* Keyword = nullptr; // of a word
    std::int32_t Number = kNoNumber;
};

// What ends a text, besides a brace or a control word.
enum class RtfTextEnd { Tab, Separator, Nothing };

// The value of a hexadecimal digit.
std::optional<int> RtfHexDigit(int character);

// Next and ReadText take turns: a token, then the text up to the next one.
class RtfLexer {
public:
    explicit RtfLexer(std::string_view text) : rest_(text) {}
    explicit RtfLexer(HostFile file);

    RtfToken Next();

    // Appends the text with its escapes resolved. CR and LF are never part of it. A lead byte of the text's
    // code page takes the byte after it, whatever that is.
    void ReadText(std::string& text, RtfTextEnd end, const CodePage& codePage = kAnsiCodePage);

    std::uint32_t FileBytesTaken() const { return fileBytesRead_ - rest_.size(); }

    // Whether the input ended because the file could not be read.
    bool Failed() const { return failed_; }

private:
    static constexpr int kEnd = -1;

    // The byte that lies `ahead` of the next one, or kEnd.
    int Peek(std::size_t ahead = 0) {
        if (ahead >= rest_.size() && !Refill(ahead + 1)) return kEnd;
        return static_cast<unsigned char>(rest_[ahead]);
    }
    void Drop(std::size_t count = 1) { rest_.remove_prefix(count); }
    bool Refill(std::size_t wanted);

    RtfToken ReadSymbol();
    RtfToken ReadWord();
    std::int32_t ReadNumber();
    void SkipBinary(std::size_t count);
    bool ReadEscape(std::string& text);
    std::optional<int> ReadHexDigit();

    HostFile file_;
    std::vector<char> buffer_;
    std::string_view rest_; // of the buffer, or of a text in memory
    std::uint32_t fileBytesRead_ = 0;
    bool failed_ = false;
};

} // namespace qvrtc
