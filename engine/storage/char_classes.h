// The class words that tell the halves of double-byte characters from single bytes.
#pragma once

#include "engine/storage/records.h"

namespace qvrtc {

struct EngineRecord;

// Both halves of a pair carry one of these.
inline constexpr CharClass kClassOtherPair = 0x0100;
inline constexpr CharClass kClassWideLetter = 0x0800;
inline constexpr CharClass kClassWideDigit = 0x1000;

constexpr bool IsLeadClass(CharClass word) {
    return (word & kClassLeadByte) != 0;
}

constexpr bool IsTrailClass(CharClass word) {
    return (word & kClassTrailByte) != 0;
}

// Classifies `count` bytes of the line's text from `start` on. After a lead byte that still waits for its
// other half, the first of them completes the pair.
void EditSetCharFlags(EngineRecord& engine, const LineRecord& line, int start, int count);

// A lead byte in front of `column` that still waits for its other half becomes a character by itself.
void EditSettleLeadByte(EngineRecord& engine, const LineRecord& line, int column);

// 0 outside the line.
CharClass EditGetCharFlags(const EngineRecord& engine, const LineRecord& line, int column);

} // namespace qvrtc
