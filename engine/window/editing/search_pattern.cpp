#include "engine/window/editing/search_pattern.h"

#include "engine/storage/char_classes.h"
#include "support/dbcs.h"

#include <windows.h>

#include <algorithm>
#include <ranges>
#include <string>

namespace qvrtc {
namespace {

constexpr int kMaxGapBytes = 10;
constexpr int kNoMatch = -1;
constexpr MbCode kAnyCharacter = SearchState::kAnyCharacter;

using Codes = std::span<const MbCode>;

// What Windows says of each single-byte character, asked once.
struct ByteTraits {
    std::array<std::uint8_t, 256> Lower;
    std::array<bool, 256> InWord;

    ByteTraits() {
        for (int code = 0; code < 256; ++code) {
            char byte = static_cast<char>(code);
            InWord[code] = MbIsLeadByte(byte) || IsCharAlphaNumericA(byte);
            if (!MbIsLeadByte(byte) && IsCharAlphaA(byte)) CharLowerBuffA(&byte, 1);
            Lower[code] = static_cast<std::uint8_t>(byte);
        }
    }
};

const ByteTraits& Traits() {
    static const ByteTraits traits;
    return traits;
}

MbCode Fold(MbCode code) {
    return code < 256 ? Traits().Lower[code] : code;
}

// The codes in front of the gap and behind it; without a gap, all are in front.
std::pair<Codes, Codes> SplitAtGap(const SearchState& search) {
    const Codes all(search.Codes.data(), search.PatternChars);
    const int gapAt = search.GapAt == SearchState::kNoGap ? search.PatternChars : search.GapAt;
    return {all.first(gapAt), all.subspan(gapAt)};
}

bool ParsePattern(SearchState& search, std::string_view text) {
    int bytes = 0;
    bool literalSeen = false;
    for (std::size_t at = 0; at < text.size();) {
        MbCode code = MbCodeAt(text, at);
        const int length = static_cast<int>(MbCharLength(text, at));
        at += length;

        bool wildcard = code == '*' || code == '?';
        if (wildcard && at < text.size() && text[at] == code) {
            wildcard = false;
            ++at;
        }
        if (wildcard && code == '*') {
            if (search.GapAt != SearchState::kNoGap) return false;
            if (!literalSeen) {
                search.WidenStart = true;
            } else if (at == text.size()) {
                search.WidenEnd = true;
            } else {
                search.GapAt = search.PatternChars;
            }
            continue;
        }
        bytes += length;
        if (bytes > SearchState::kMaxPatternBytes) return false;
        literalSeen |= !wildcard;
        if (search.IgnoreCase) code = Fold(code);
        search.Codes[search.PatternChars++] = wildcard ? kAnyCharacter : code;
    }
    return literalSeen;
}

std::string LiteralBytes(std::ranges::range auto codes) {
    std::string bytes;
    for (const MbCode code : codes) {
        if (code > 0xFF) bytes += static_cast<char>(code >> 8);
        bytes += static_cast<char>(code);
    }
    return bytes;
}

// Horspool's shifts. `edge` holds the pattern's bytes from its leading edge inwards, as far as they are
// literal: a wildcard takes one byte or two, so nothing behind it lies at a known distance.
void BuildSkipTable(std::array<std::uint8_t, 256>& table, std::string_view edge, bool ignoreCase) {
    table.fill(static_cast<std::uint8_t>(std::max<std::size_t>(edge.size(), 1)));
    for (int distance = static_cast<int>(edge.size()) - 1; distance > 0; --distance) {
        const MbCode wanted = static_cast<std::uint8_t>(edge[distance]);
        for (MbCode byte = 0; byte < 256; ++byte) {
            if (byte == wanted || (ignoreCase && Fold(byte) == wanted)) {
                table[byte] = static_cast<std::uint8_t>(distance);
            }
        }
    }
}

void BuildSkipTables(SearchState& search) {
    const auto [head, tail] = SplitAtGap(search);
    const Codes last = tail.empty() ? head : tail;
    const auto lastLiteral = std::find(last.rbegin(), last.rend(), kAnyCharacter).base();
    std::string ending = LiteralBytes(Codes(lastLiteral, last.end()));
    std::ranges::reverse(ending);
    BuildSkipTable(search.SkipTable, ending, search.IgnoreCase);

    const std::string beginning = LiteralBytes(Codes(head.begin(), std::ranges::find(head, kAnyCharacter)));
    BuildSkipTable(search.BackwardSkipTable, beginning, search.IgnoreCase);
}

// Compares a compiled pattern with one line, character by character.
class Matcher {
public:
    Matcher(const SearchState& search, const SearchRange& range, bool wholeWord)
        : search_(search), range_(range), length_(static_cast<int>(range.Text.size())),
          wholeWord_(wholeWord) {
        std::tie(head_, tail_) = SplitAtGap(search);
    }

    std::uint8_t ByteAt(int column) const { return static_cast<std::uint8_t>(range_.Text[column]); }

    std::optional<SearchMatch> EndingAt(int end) const {
        const int gapEnd = MatchBefore(tail_, end, search_.IgnoreCase);
        if (gapEnd == kNoMatch) return std::nullopt;
        for (int gapStart = gapEnd; gapStart >= std::max(gapEnd - MaxGap(), range_.From); --gapStart) {
            const int start = MatchBefore(head_, gapStart, search_.IgnoreCase);
            if (start == kNoMatch) continue;
            if (const auto match = Accept({start, end})) return match;
        }
        return std::nullopt;
    }

    std::optional<SearchMatch> StartingAt(int start) const {
        const int gapStart = MatchAfter(head_, start);
        if (gapStart == kNoMatch) return std::nullopt;
        for (int gapEnd = gapStart; gapEnd <= std::min(gapStart + MaxGap(), range_.To); ++gapEnd) {
            const int end = MatchAfter(tail_, gapEnd);
            if (end == kNoMatch) continue;
            if (const auto match = Accept({start, end})) return match;
        }
        return std::nullopt;
    }

private:
    int MaxGap() const { return tail_.empty() ? 0 : kMaxGapBytes; }
    bool InsidePair(int column) const { return column < length_ && IsTrailClass(range_.Classes[column]); }
    int Previous(int column) const { return column > 1 && InsidePair(column - 1) ? column - 2 : column - 1; }
    int Next(int column) const { return InsidePair(column + 1) ? column + 2 : column + 1; }
    bool WordBefore(int column) const { return column > 0 && WordAt(Previous(column)); }
    bool WordAt(int column) const { return column < length_ && Traits().InWord[ByteAt(column)]; }

    bool Equals(MbCode wanted, int column, bool ignoreCase) const {
        if (wanted == kAnyCharacter) return true;
        MbCode code = ByteAt(column);
        if (InsidePair(column + 1)) code = static_cast<MbCode>(code << 8 | ByteAt(column + 1));
        return ignoreCase ? Fold(code) == Fold(wanted) : code == wanted;
    }

    // Where the codes start when they end at the column.
    int MatchBefore(Codes codes, int column, bool ignoreCase) const {
        if (InsidePair(column)) return kNoMatch;
        for (const MbCode code : codes | std::views::reverse) {
            column = Previous(column);
            if (column < range_.From || !Equals(code, column, ignoreCase)) return kNoMatch;
        }
        return column;
    }

    // Where the codes end when they start at the column.
    int MatchAfter(Codes codes, int column) const {
        if (InsidePair(column)) return kNoMatch;
        for (const MbCode code : codes) {
            if (Next(column) > range_.To || !Equals(code, column, search_.IgnoreCase)) return kNoMatch;
            column = Next(column);
        }
        return column;
    }

    int WordEnd(int column) const {
        while (WordAt(column)) column = Next(column);
        return column;
    }

    // Widens what was compared as the pattern asks, and puts it to the whole-word test.
    std::optional<SearchMatch> Accept(SearchMatch match) const {
        if (search_.WidenStart) {
            while (WordBefore(match.Start) && Previous(match.Start) >= range_.From) {
                match.Start = Previous(match.Start);
            }
        } else if (wholeWord_ && WordBefore(match.Start)) {
            return std::nullopt;
        }

        if (search_.WidenEnd) {
            match.End = WordEnd(match.End);
        } else if (wholeWord_ && !tail_.empty()) {
            match.End = WordEnd(match.Start);
            if (MatchBefore(tail_, match.End, true) <= match.Start) return std::nullopt;
        } else if (wholeWord_ && WordAt(match.End)) {
            return std::nullopt;
        }
        return match;
    }

    const SearchState& search_;
    const SearchRange& range_;
    int length_;
    bool wholeWord_;
    Codes head_;
    Codes tail_;
};

} // namespace

bool FindCompile(SearchState& search, std::string_view text, bool ignoreCase) {
    SearchState compiled;
    compiled.IgnoreCase = ignoreCase;
    if (!ParsePattern(compiled, text)) return false;
    BuildSkipTables(compiled);
    search = compiled;
    return true;
}

std::optional<SearchMatch> FindForward(const SearchState& search, const SearchRange& range, bool wholeWord) {
    const Matcher matcher(search, range, wholeWord);
    for (int end = range.From + search.PatternChars; end <= range.To;
         end += search.SkipTable[matcher.ByteAt(end - 1)]) {
        if (const auto match = matcher.EndingAt(end)) return match;
    }
    return std::nullopt;
}

std::optional<SearchMatch> FindBackward(const SearchState& search, const SearchRange& range, bool wholeWord) {
    const Matcher matcher(search, range, wholeWord);
    for (int start = range.To - search.PatternChars; start >= range.From;
         start -= search.BackwardSkipTable[matcher.ByteAt(start)]) {
        if (const auto match = matcher.StartingAt(start)) return match;
    }
    return std::nullopt;
}

} // namespace qvrtc
