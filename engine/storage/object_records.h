// The heap records of object runs. Native files and clipboard blocks hold them byte for byte.
#pragma once

#include "engine/core/char_attributes.h"
#include "engine/core/heap_handle.h"
#include "qvrtc/object_blocks.h"

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace qvrtc {

#pragma pack(push, 1)

// A field. Its own text, which for an input field is the name, follows in the same block, unterminated.
struct FieldObject {
    CharAttributes Attributes;
    std::uint16_t Width; // printer pixels
    std::uint16_t TextLength;
    std::uint16_t Flags;    // FieldAttr bits
    std::uint8_t LineCount; // kept up to date by the layout
    std::uint8_t Value;     // a small number that can be shown in place of the text

    bool Has(std::uint16_t flag) const { return (Flags & flag) != 0; }
    bool IsInput() const { return Has(FieldAttrInput); }
    bool IsVisible() const { return Has(FieldAttrVisible); }
    bool IsMultiLine() const { return Has(FieldAttrMultiLine); }
    bool IsRightAligned() const { return (Flags & FieldAttrAlign) == FieldAlignRight; }
    // False for an input field that is as wide as its value: Width then means nothing.
    bool HasWidth() const { return !IsInput() || Has(FieldAttrOwnWidth); }

    // These two reach behind the record: only for one that lies in its locked block, not for a copy.
    char* TextData() { return reinterpret_cast<char*>(this + 1); }
    std::string_view Text() const { return {reinterpret_cast<const char*>(this + 1), TextLength}; }
};
static_assert(sizeof(FieldObject) == 12);

// How pictures, drawings and embedded objects all begin: the room that they take, in screen pixels.
struct BoxObject {
    CharAttributes Attributes;
    std::uint16_t Width;
    std::uint16_t Ascent;  // above the base line
    std::uint16_t Descent; // below it

    int Height() const { return Ascent + Descent; }
};
static_assert(sizeof(BoxObject) == 10);

// A picture: a packed DIB or a metafile, owned by the store's picture lists. Measures are screen pixels.
struct PictureObject : BoxObject {
    HGLOBAL Dib;
    std::uint16_t NaturalWidth;
    std::uint16_t NaturalHeight;
    std::int16_t OffsetX; // negative crops the picture, positive moves it inside its room
    std::int16_t OffsetY;
    PictureSizeMode SizeMode;
    HMETAFILE Metafile;
    RECT Bounds; // of a placeable metafile, in its own units; otherwise empty
    std::uint16_t Reserved[2];
};
static_assert(sizeof(PictureObject) == 48);

// Run type 5: a drawing of straight lines.
struct DrawingObject : BoxObject {
    std::uint16_t ItemCount;
    HeapHandle FirstItem;
};
static_assert(sizeof(DrawingObject) == 16);

struct DrawingItem {
    static constexpr std::uint8_t kLine = 0;

    HeapHandle Next; // 0 ends the chain
    std::uint8_t Kind;
    std::uint8_t Reserved1;
    std::int16_t X1, Y1, X2, Y2; // printer pixels from the drawing's origin
    std::uint8_t Reserved2[8];
};
static_assert(sizeof(DrawingItem) == 22);

// Run type 7: room for an object that a display of its own draws.
struct EmbeddedObject : BoxObject {
    std::uint32_t Display; // 0 when there is none
};
static_assert(sizeof(EmbeddedObject) == 14);

#pragma pack(pop)

} // namespace qvrtc
