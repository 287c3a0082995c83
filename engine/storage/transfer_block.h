// A stretch of a document outside it: on the clipboard, in a message or in an undo record.
//
// The text half holds the characters. The format half holds a header, the fonts, the colours, and for each
// line an entry, its tab list, its extra block and its runs, each object's data right after its run.
#pragma once

#include "engine/storage/records.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qvrtc {

struct TransferBlock {
    std::string Text;
    std::vector<std::byte> Format;
    std::string
        PlainText; // of a copy, for other programs: the text without the bytes for objects and markers
};

inline constexpr std::uint16_t kTransferMagic = 0x7FFF;

#pragma pack(push, 1)

// A value in the low bytes of four; the others carry nothing.
template <class T>
struct Slot {
    T Value{};
    std::uint8_t Unused[4 - sizeof(T)]{};
};

struct TransferPage {
    Slot<std::uint16_t> DpiX, DpiY; // of the writer's printer
    Slot<std::uint16_t> LeftMargin, TopMargin, TextWidth, TextHeight, DefaultTab;
};

struct TransferHeader {
    Slot<std::uint16_t> Magic;
    std::uint32_t LineCount;
    std::uint32_t Version;
    Slot<std::uint8_t> Kind; // KindBlock, or that of the outline lines in a marked block
    Slot<std::uint8_t> Level;
    TransferPage Page;
};

struct TransferFont {
    Slot<std::uint16_t> Size;
    LOGFONTA LogFont;
    Slot<std::uint8_t> Style;
};

struct TransferLine {
    std::uint16_t Length;
    std::uint16_t Ascent;
    std::uint16_t Descent;
    std::uint16_t Flags;
    std::uint8_t Level;
    std::uint8_t Kind;
};

struct TransferRun {
    std::uint16_t Unused;
    std::uint16_t More; // 0 in a line's last run
    std::uint16_t Type;
    std::uint16_t Length;
    CharAttributes Attributes; // of a text run
};

// Follows an embedded object, and is followed by Size bytes that no reader uses.
struct TransferEmbeddedData {
    std::uint16_t Kind = 2;
    std::uint32_t Size = 0;
};

#pragma pack(pop)

static_assert(sizeof(TransferHeader) == 48 && sizeof(TransferFont) == 68);
static_assert(sizeof(TransferLine) == 10 && sizeof(TransferRun) == 12);

} // namespace qvrtc
