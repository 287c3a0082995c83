// The native document format: a stream of records, each a 16-bit tag and length and then its payload.
// Readers skip the tags that they do not know. All numbers are little-endian.
#pragma once

#include "engine/core/char_attributes.h"
#include "qvrtc/char_format.h"

#include <windows.h>

#include <cstdint>

namespace qvrtc {

enum SbdTag : std::uint16_t {
    SBD_TAG_OLDHEADER = 0xC000,
    SBD_TAG_HEADER = 0xC001,
    SBD_TAG_END = 0xC002,
    SBD_TAG_OLDLINETEXT = 0xC003,
    SBD_TAG_OLDTEXTRUN = 0xC00A,
    SBD_TAG_HEADER2 = 0xC010,
    SBD_TAG_FONTCOUNT = 0xC012,
    SBD_TAG_FONT = 0xC013,
    SBD_TAG_FONTSLOT = 0xC014, // the first of kSbdFontSlots
    SBD_TAG_OLDOBJECTRUN = 0xC018,
    SBD_TAG_TABS = 0xC019,
    SBD_TAG_LINEKIND = 0xC01B, // written, but read by nobody
    SBD_TAG_LINEEND = 0xC01C,
    SBD_TAG_BITMAP = 0xC01D,
    SBD_TAG_OLDFIELDDATA = 0xC021,
    SBD_TAG_DEVICEDPI = 0xC022,
    SBD_TAG_PAGE = 0xC023,
    SBD_TAG_BITMAPMORE = 0xC024,
    SBD_TAG_COLORS = 0xC025,
    SBD_TAG_OLDFIELDNAME = 0xC026,
    SBD_TAG_UNITS = 0xC027,
    SBD_TAG_DOCINFO = 0xC028, // plus a DocInfoIndex
    SBD_TAG_FIELDDATA = 0xC03E,
    SBD_TAG_FIELDNAME = 0xC03F,
    SBD_TAG_TEXTRUN = 0xC040,
    SBD_TAG_OBJECTRUN = 0xC041,
    SBD_TAG_LINETEXT = 0xC042,
    SBD_TAG_OBJECTRUNFULL = 0xC046,
    SBD_TAG_DIB = 0xC048,
    SBD_TAG_DIBMORE = 0xC049,
    SBD_TAG_HEADERPANE = 0xC04B,
    SBD_TAG_HEADERPANEMORE = 0xC04C,
    SBD_TAG_FOOTERPANE = 0xC04D,
    SBD_TAG_FOOTERPANEMORE = 0xC04E,
    SBD_TAG_METAFILE = 0xC04F,
    SBD_TAG_METAFILEMORE = 0xC050,
    SBD_TAG_FONTALT = 0xC051,
    SBD_TAG_SCREENDPI = 0xC052,
    SBD_TAG_KIND7RUN = 0xC053,
};

inline constexpr std::size_t kSbdFontSlots = 4;

// A stored field object lacks the last byte of its head, the value.
inline constexpr std::size_t kSbdObjectHeadSize = 11;

// Major in the high word, then the minor and a revision byte.
struct SbdVersion {
    std::uint32_t Word = 0; // 0: the file does not say, and is read by the present rules

    int Major() const { return HIWORD(Word); }
    bool IsBefore(int major, int minor) const {
        return Major() > 0 && Word < static_cast<std::uint32_t>(major << 16 | minor << 8);
    }
    // These have a set of records of their own.
    bool IsOld() const { return IsBefore(1, 14); }
};

#pragma pack(push, 1)

struct SbdRecordHead {
    std::uint16_t Tag;
    std::uint16_t Length; // of the payload
};

struct SbdHeader {
    std::int32_t LineCount;
    std::uint32_t Version;
    std::uint32_t SaveCount;
};

struct SbdResolution {
    std::uint16_t X, Y;
};

// In the file's units.
struct SbdPage {
    std::uint16_t LeftMargin, TopMargin, TextWidth, TextHeight, DefaultTab;
};

// SBD_TAG_FONTALT; SBD_TAG_FONT adds the style byte. A LOGFONT with 16-bit numbers follows the size.
struct SbdFont {
    std::uint16_t Size;
    std::int16_t Height, Width, Escapement, Orientation, Weight;
    BYTE Rest[8 + LF_FACESIZE]; // from lfItalic on
};

struct SbdTextRun {
    std::uint16_t Type;
    std::uint16_t Length;
    CharAttributes Attributes;
};

// Leads a field's value. The two words once held handles.
struct SbdFieldEntry {
    std::uint16_t Id;
    std::uint32_t Unused[2];
};

// A tab stop before version 1.91.
struct SbdShortTab {
    std::uint16_t Position;
    std::uint8_t Kind;
    std::uint8_t Reserved;
};

#pragma pack(pop)

static_assert(sizeof(SbdHeader) == 12 && sizeof(SbdPage) == 10 && sizeof(SbdFont) == 52);
static_assert(sizeof(SbdTextRun) == 8 && sizeof(SbdFieldEntry) == 10 && sizeof(SbdShortTab) == 4);

} // namespace qvrtc
