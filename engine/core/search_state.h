#pragma once

#include <array>
#include <cstdint>

namespace qvrtc {

// The compiled pattern of the last search and where it matched. Plain data: the view-state stack copies it.
struct SearchState {
    static constexpr int kMaxPatternBytes = 128;
    static constexpr std::uint16_t kAnyCharacter = 0x100; // no character has this code
    static constexpr int kNoGap = -1;

    // One code for each character: a byte, lead byte * 256 + trail byte, or kAnyCharacter.
    std::array<std::uint16_t, kMaxPatternBytes> Codes{};
    int PatternChars = 0; // 0 while nothing is compiled
    int GapAt = kNoGap;   // the code before which a '*' inside the text stood
    bool WidenStart = false;
    bool WidenEnd = false;
    bool IgnoreCase = false;

    // How far a search may move on after a mismatch, by the byte at the leading edge of the candidate.
    std::array<std::uint8_t, 256> SkipTable{};
    std::array<std::uint8_t, 256> BackwardSkipTable{};

    int MatchLine = 0;
    int MatchColumn = 0;
    int MatchLength = 0;
};

} // namespace qvrtc
