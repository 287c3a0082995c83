// Paragraph formats: alignment, spacing, and the tab list that holds tab stops and indents.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace qvrtc {

enum class Alignment : std::uint8_t { Left = 0, Right = 1, Center = 2, Justified = 3 };

enum class Spacing : std::uint8_t { Single = 0, OneAndHalf = 1, Double = 2 };

// Kinds above FirstIndent act as left stops.
enum class TabKind : std::uint8_t {
    Left = 0,
    Right = 1,
    Decimal = 2,
    Center = 3,
    StartMarker = 4, // where the text byte 0x02 advances to
    EndMarker = 5,   // where the text byte 0x03 advances to
    LeftIndent = 6,
    RightIndent = 7,
    Ordered = 8, // the n-th tab of a line goes to the n-th item of this kind
    FirstIndent = 9,
};

constexpr bool IsIndent(TabKind kind) {
    return kind == TabKind::LeftIndent || kind == TabKind::RightIndent || kind == TabKind::FirstIndent;
}

inline constexpr std::size_t kMaxTabItems = 255;

// SBM_ADDTABSTOP takes this position for the caret's, and answers with it when no stop was added.
inline constexpr std::int32_t kTabAtCaret = 0x08000000;
inline constexpr std::int32_t kTabNotAdded = 0x08000000;

#pragma pack(push, 1)

// Positions count from the left edge of the text.
struct TabItem {
    std::int32_t Position = 0;    // printer device units
    std::int32_t DocPosition = 0; // document units
    TabKind Kind = TabKind::Left;
    std::uint8_t Reserved = 0;

    bool operator==(const TabItem&) const = default;
};

// The head of a block in which `Count` items follow. The layout is the same in the paged heap, in messages,
// on the clipboard and in files.
struct TabList {
    std::uint8_t Count = 0;
    std::uint8_t Reserved = 0;

    static constexpr std::size_t SizeFor(std::size_t count) { return 2 + count * sizeof(TabItem); }
    std::size_t Size() const { return SizeFor(Count); }

    // Only for a block known to be Size() bytes long.
    std::span<TabItem> Items() { return {reinterpret_cast<TabItem*>(this + 1), Count}; }
    std::span<const TabItem> Items() const { return {reinterpret_cast<const TabItem*>(this + 1), Count}; }
};

// SBM_MOVETABSTOP. The answer overwrites it: the stop's new device position and 0, or two zeros.
struct TabStopMove {
    std::int32_t To;   // document units
    std::int32_t From; // printer device units
};

// SBM_SETINDENTS.
struct IndentChange {
    std::int32_t DocPosition = 0;
    std::int32_t Position = 0;      // answer: the same in printer device units
    std::int32_t FirstPosition = 0; // answer: the first-line indent's, when that was made or moved too
    TabKind Kind = TabKind::LeftIndent;
    std::uint8_t Reserved = 0;
};

#pragma pack(pop)

static_assert(sizeof(TabItem) == 10 && sizeof(TabList) == 2);
static_assert(sizeof(TabStopMove) == 8 && sizeof(IndentChange) == 14);

} // namespace qvrtc
