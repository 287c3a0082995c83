/*
 * Finds word boundaries within one line. Each query builds a WordMap, which assigns every column a
 * group, and Reach walks from a column for as long as the group stays the same. Answers are
 * columns of that line, or nullopt where it has no fitting word, so going on to another line is
 * left to the caller.
 */
#include "engine/layout/edit/words.h"

#include "engine/storage/line_text.h"

#include <algorithm>

namespace qvrtc {
namespace {

constexpr CharClass kNoWord = 0;
constexpr CharClass kSingleByteWord = 1;
constexpr int kShortestStop = 2;

// A line's text as stretches of bytes that belong together.
class WordMap {
public:
    WordMap(const EngineRecord& engine, RecordRef ref, std::string_view joiners = "_")
        : line_(ReadLine(engine, ref)), length_(LineTextLength(line_, ref)), text_(engine, line_),
          classes_(engine, line_), joiners_(joiners) {}

    int Length() const { return length_; }

    CharClass GroupAt(int column) const {
        // Columns off the line belong to no word, which is what stops Reach at both ends.
        if (column < 0 || column >= length_) return kNoWord;
        // Masking the lead and trail marks gives both halves of a pair the same group. A pair with
        // no other bits comes out as kNoWord.
        if (const CharClass word = classes_[column]) return word & ~(kClassLeadByte | kClassTrailByte);
        const char byte = text_[column];
        return IsCharAlphaNumericA(byte) || joiners_.find(byte) != joiners_.npos ? kSingleByteWord : kNoWord;
    }

    // The farthest column in the direction of `step` that is still in the group of `column`.
    int Reach(int column, int step) const {
        // A column outside any word is returned unchanged, so the stop queries see a stretch of 1,
        // below kShortestStop.
        const CharClass group = GroupAt(column);
        while (group != kNoWord && GroupAt(column + step) == group) column += step;
        return column;
    }

private:
    LineRecord line_;
    int length_;
    LineText text_;
    LineClasses classes_;
    std::string_view joiners_;
};

} // namespace

std::optional<ColumnRange> WordAround(const EngineRecord& engine, RecordRef line, int column) {
    // In "don't" any column from 0 to 4 gives 0 and 5, End being one past the last byte.
    const WordMap words(engine, line, "_'");
    if (words.GroupAt(column) == kNoWord) return std::nullopt;
    return ColumnRange{words.Reach(column, -1), words.Reach(column, 1) + 1};
}

std::optional<int> WordStartBefore(const EngineRecord& engine, RecordRef line, int column) {
    const WordMap words(engine, line);
    // In "a bcd", column 5 gives 2; from column 2 the space and the "a" are each too short, and
    // the answer is nullopt.
    for (int end = std::min(column, words.Length()); end > 0; --end)
        if (const int start = words.Reach(end - 1, -1); end - start >= kShortestStop) return start;
    return std::nullopt;
}

std::optional<int> WordEndAfter(const EngineRecord& engine, RecordRef line, int column) {
    const WordMap words(engine, line);
    // Only what follows `column` counts: in "a bcd", column 0 gives 5, but column 4 leaves just
    // the "d" and gives nullopt.
    for (int start = column; start < words.Length(); ++start)
        if (const int end = words.Reach(start, 1) + 1; end - start >= kShortestStop) return end;
    return std::nullopt;
}

std::optional<int> WordFirstInLine(const EngineRecord& engine, RecordRef line) {
    const WordMap words(engine, line);
    // A word of a single byte counts here, unlike at the stops.
    for (int column = 0; column < words.Length(); ++column)
        if (words.GroupAt(column) != kNoWord) return column;
    return std::nullopt;
}

} // namespace qvrtc
