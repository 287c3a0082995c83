// Windows metafiles in their 16-bit form, and the METAFILEPICT blocks that carry them on the clipboard.
#pragma once

#include "support/byte_reader.h"
#include "support/gdi.h"
#include "support/global_memory.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace qvrtc {

#pragma pack(push, 1)

// May stand in front of a metafile's bits, to say how large the picture is meant to be.
struct PlaceableHeader {
    static constexpr std::uint32_t kKey = 0x9AC6CDD7;

    std::uint32_t Key;
    std::uint16_t Handle;
    std::int16_t Left, Top, Right, Bottom;
    std::uint16_t UnitsPerInch;
    std::uint32_t Reserved;
    std::uint16_t Checksum;

    bool IsPresent() const { return Key == kKey; }
};
static_assert(sizeof(PlaceableHeader) == 22);

#pragma pack(pop)

// A metafile of outside bits, which may be followed by padding. Empty unless every record lies inside them.
Metafile MetafileFromBits(Bytes bits);

// Empty when the metafile cannot be read.
std::vector<std::byte> MetafileGetBits(HMETAFILE metafile);

Metafile MetafileCopy(HMETAFILE metafile);

// The metafile, made to set the window of its placeable header as far as it sets none itself.
Metafile MetafileWithWindow(Metafile metafile, const PlaceableHeader& header);

// A metafile that draws the bitmap, in a window of the bitmap's size.
Metafile MetafileFromBitmap(HBITMAP bitmap);

// Plays the metafile so that its window fills `target`, whatever the DC's mapping, which is kept.
void MetafilePlay(HDC dc, HMETAFILE metafile, POINT windowOrigin, SIZE windowSize, RECT target);

// The parameters of the first record of a function.
std::optional<Bytes> PicFindMetaRecord(Bytes bits, WORD function);

// What the first META_SETWINDOWEXT record sets.
std::optional<SIZE> MetafileFindWindowExtent(Bytes bits);

// Frees a METAFILEPICT block together with its metafile.
void MetafilePictFree(HGLOBAL pict);
using MetafilePictBlock = UniqueHandle<HGLOBAL, MetafilePictFree>;

// These give an empty owner on failure. The source stays the caller's; copying null gives a zeroed block.
MetafilePictBlock PicCopyMetafilePict(HGLOBAL pict);
MetafilePictBlock PicBitmapToMetafile(HBITMAP bitmap);
// Without a size in screen pixels, the metafile's window extent serves as one.
MetafilePictBlock PicMetafileToPict(HMETAFILE metafile, SIZE pixels);

} // namespace qvrtc
