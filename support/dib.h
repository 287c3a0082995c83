// Packed device-independent bitmaps: one global block with a 40-byte header, the colour table and the bits,
// bottom row first. Every DIB from outside is checked and brought into that form here.
#pragma once

#include "support/byte_reader.h"
#include "support/gdi.h"
#include "support/global_memory.h"

#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>

namespace qvrtc {

// What a picture costs is what it takes at 32 bits a pixel, the form in which the screen and the RTF export
// hold it, and an export holds a few copies of that at once. A header that claims more is taken for damaged.
// 128 MB, 32 million pixels, is room for an A3 page scanned at 300 dpi (17 million), and a 32-bit process
// can still export that much.
inline constexpr std::size_t kMaxPictureSize = 128 << 20;

// What a consistent header says about the bytes that it leads.
struct DibInfo {
    BITMAPINFOHEADER Header{}; // in the 40-byte form, with a positive height and the image size filled in
    bool TopDown = false;
    std::size_t HeaderSize = 0; // as stored: 12, 40 or one of the later, longer headers
    std::size_t ColorCount = 0;
    std::size_t BitsOffset = 0; // behind the stored header, the colour masks and the colour table

    SIZE Size() const { return {Header.biWidth, Header.biHeight}; }
    std::size_t TotalSize() const { return BitsOffset + Header.biSizeImage; }
};

// Looks at the header alone. Nothing for one that is cut short, contradicts itself or is absurdly large.
std::optional<DibInfo> DibReadHeader(Bytes dib);

// The same for a block, which must also hold all that the header promises.
std::optional<DibInfo> DibGetInfo(HGLOBAL dib);

// How many rows, from the first stored, a DIB keeps when only `bits` of its bits are there: all of them while
// what is missing is modest, else those that the bytes can show, which may be none. Coded bits show the rows
// that their codes reach.
LONG DibRowsShown(const DibInfo& info, Bytes bits);

// The bytes that the rows of a stored device-dependent bitmap take. Nothing for a senseless description.
std::optional<std::size_t> DeviceBitsSize(const BITMAP& shape);

// These make a DIB in our form, or give an empty owner for a damaged source and when memory runs out.
GlobalBlock DibFromBytes(Bytes dib);
GlobalBlock DibCopy(HGLOBAL dib);
// What DibFromBitmap makes of a bitmap; nothing for one that no DIB of ours describes.
std::optional<DibInfo> DibInfoOfBitmap(HBITMAP bitmap);
GlobalBlock DibFromBitmap(HBITMAP bitmap);
// A device-dependent bitmap as it was stored: its description, and rows of bmWidthBytes each.
GlobalBlock DibFromDeviceBits(const BITMAP& shape, Bytes bits);
// The contents of a bitmap file, with or without its file header. Bits that the file lacks are zero, as far
// as DibRowsShown keeps them.
GlobalBlock DibFromFileBytes(Bytes file);
GlobalBlock DibLoadFile(const char* name);

// A bitmap for the screen, made with the palette realised if one is given.
Bitmap DibToBitmap(HGLOBAL dib, HPALETTE palette = nullptr);

// The DIB's own colours, or an even spread for a 24-bit one; none for other DIBs without a colour table.
Palette DibCreatePalette(HGLOBAL dib);
Palette PaletteFromEntries(std::span<const PALETTEENTRY> entries);

// Draws `source`, which counts from the DIB's top left corner, into `target`. Without a usable DIB the
// raster operation is applied to the target alone.
void DibStretchDraw(HDC dc, const RECT& target, HGLOBAL dib, const RECT& source, DWORD rop = SRCCOPY);

// Fills `target` with the DIB's pixels from `origin` on, unscaled.
void DibDraw(HDC dc, const RECT& target, HGLOBAL dib, POINT origin, DWORD rop = SRCCOPY);

} // namespace qvrtc
