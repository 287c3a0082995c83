// A document is a ring of displayed lines. Each line owns its text, a class word for every byte of it,
// and a chain of runs that divide the text into stretches of one format, or hold one object each.
#pragma once

#include "engine/core/char_attributes.h"
#include "engine/core/heap_handle.h"
#include "engine/core/record_ref.h"
#include "qvrtc/para_format.h"

#include <cstdint>

namespace qvrtc {

// The most bytes in a line: its class words, two bytes each, have to fit one heap block.
inline constexpr int kMaxLineLength = 8192;

// Files and clipboard blocks hold these values as they are.
enum LineFlag : std::uint16_t {
    LineAlignBits = 0x0003,
    LineShown = 0x0004,
    LineSoftWrap = 0x0008,  // with LineHardEnd: a line break inside the paragraph
    LineHardEnd = 0x0010,   // neither of the two: the line was broken inside a word
    LinePageBreak = 0x0020, // the user's, after this line
    LineHasTabList = 0x0080,
    LineSpacingBits = 0x0300,
    LineHidden = 0x0400,        // shown only with ViewFlags.ShowHidden
    LineAutoPageBreak = 0x0800, // pagination's, after this line
    LineProtected = 0x1000,
    LineHiddenPara = 0x2000,
    LineHasExtra = 0x4000,

    LineEndBits = LineSoftWrap | LineHardEnd,
    LinePageBreakBits = LinePageBreak | LineAutoPageBreak,
};

// A pasted block can give lines a kind and a level. Typing and files make none but plain lines, yet the
// engine keeps level lines (headings) with what follows them and joins and splits the others by their kind.
enum LineKind : std::uint8_t {
    KindPlain = 0,
    KindLevel = 1,
    KindBlock = 2,
    KindFixed = 3,
    KindGroupInner = 4,
    KindGroupWhole = 5,
    KindGroupLevel = 6,
    KindGroupFirst = 7,
    KindGroupLast = 8,
};

enum RunType : std::uint16_t {
    RunText = 0,
    RunTab = 1,
    RunMarker = RunTab, // holds, in place of the tab, the byte that opens or closes a marked stretch
    RunMarkedText = 2,
    RunDrawing = 5, // from here on a run is one object, which takes one byte of the text
    RunPicture = 6,
    RunEmbedded = 7,
    RunFirstField = 8,       // from here on the type is a field's id
    RunFirstInputField = 10, // the ids that the field table gives out
};

constexpr bool IsObjectType(std::uint16_t type) {
    return type >= RunDrawing;
}

constexpr bool IsFieldType(std::uint16_t type) {
    return type >= RunFirstField;
}

constexpr bool IsPlainTextType(std::uint16_t type) {
    return type == RunText || type == RunMarkedText;
}

// What stands in the text for an object or a marker. The same bytes in a text run are just text.
inline constexpr char kFieldByte = 1;
inline constexpr char kMarkOpenByte = 2;
inline constexpr char kMarkCloseByte = 3;
inline constexpr char kPictureByte = 4;
inline constexpr char kDrawingByte = 5;
inline constexpr char kEmbeddedByte = 6;

constexpr char PlaceholderFor(std::uint16_t objectType) {
    switch (objectType) {
    case RunDrawing: return kDrawingByte;
    case RunPicture: return kPictureByte;
    case RunEmbedded: return kEmbeddedByte;
    default: return kFieldByte;
    }
}

// A byte's class word. Both halves of a double-byte character also carry its group, in higher bits.
using CharClass = std::uint16_t;
inline constexpr CharClass kClassLeadByte = 1;
inline constexpr CharClass kClassTrailByte = 2;

struct LineHeight {
    int Ascent = 0;
    int Descent = 0;

    int Total() const { return Ascent + Descent; }
};

#pragma pack(push, 2)

struct LineRecord {
    RecordRef Next;
    RecordRef Prev;
    std::uint16_t UsedLen; // bytes of text; the last line's end mark counts
    std::uint16_t Ascent;  // screen pixels
    std::uint16_t Descent;
    std::uint16_t Flags;
    std::uint8_t Level;
    std::uint8_t Kind;
    RecordRef FirstRun;
    HeapHandle TabList; // shared by neighbouring lines; the last to go frees it
    HeapHandle Text;    // may be 0 while the line is empty
    std::uint32_t Reserved;
    HeapHandle Extra;
    HeapHandle CharFlags; // a CharClass for each byte of Text

    bool Has(std::uint16_t flags) const { return (Flags & flags) != 0; }
    void Set(std::uint16_t flags, bool on = true) { SetBits(flags, on ? flags : 0); }
    void Clear(std::uint16_t flags) { SetBits(flags, 0); }
    void SetBits(std::uint16_t mask, std::uint16_t from) { Flags = (Flags & ~mask) | (from & mask); }

    int Height() const { return Ascent + Descent; }
    bool IsFirst() const { return Prev == kLastLine; }
    bool EndsParagraph() const { return (Flags & LineEndBits) == LineHardEnd; }
    bool EndsWithLineBreak() const { return (Flags & LineEndBits) == LineEndBits; }
    bool EndsPage() const { return Has(LinePageBreakBits); }

    Alignment Align() const { return static_cast<Alignment>(Flags & LineAlignBits); }
    void SetAlign(Alignment align) { SetBits(LineAlignBits, static_cast<std::uint16_t>(align)); }
    Spacing LineSpacing() const { return static_cast<Spacing>((Flags & LineSpacingBits) >> 8); }
    void SetSpacing(Spacing spacing) { SetBits(LineSpacingBits, static_cast<std::uint16_t>(spacing) << 8); }
};
static_assert(sizeof(LineRecord) == 42);

struct RunRecord {
    RecordRef Next; // kNoRun at the end of the line
    std::uint16_t Type;
    std::uint16_t Length;
    union {
        CharAttributes Attributes; // of a text run
        HeapHandle Object;         // of an object run, which owns it; it begins with the attributes
    };

    bool IsLast() const { return Next == kNoRun; }
    bool IsPlainText() const { return IsPlainTextType(Type); }
    bool IsObject() const { return IsObjectType(Type); }
    bool IsField() const { return IsFieldType(Type); }
    bool IsPicture() const { return Type == RunPicture; }
};
static_assert(sizeof(RunRecord) == 12);

#pragma pack(pop)

inline RunRecord MakeTextRun(CharAttributes attributes, int length, std::uint16_t type = RunText) {
    return {.Type = type, .Length = static_cast<std::uint16_t>(length), .Attributes = attributes};
}

inline RunRecord MakeObjectRun(std::uint16_t type, HeapHandle object) {
    return {.Type = type, .Length = 1, .Object = object};
}

} // namespace qvrtc
