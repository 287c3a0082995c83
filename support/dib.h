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

// A picture of more bytes, a quarter of the address space, is taken for damaged.
inline constexpr std::size_t kMaxPictureSize = 512 << 20;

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

// The bytes that the rows of a stored device-dependent bitmap take. Nothing for a senseless description.
std::optional<std::size_t> DeviceBitsSize(const BITMAP& shape);

// These make a DIB in our form, or give an empty owner for a damaged source and when memory runs out.
GlobalBlock DibFromBytes(Bytes dib);
GlobalBlock DibCopy(HGLOBAL dib);
GlobalBlock DibFromBitmap(HBITMAP bitmap);
// A device-dependent bitmap as it was stored: its description, and rows of bmWidthBytes each.
GlobalBlock DibFromDeviceBits(const BITMAP& shape, Bytes bits);
// The contents of a bitmap file, with or without its file header. Bits that the file lacks are zero.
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
