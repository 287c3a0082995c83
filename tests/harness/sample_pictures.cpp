/*
 * Makes pictures as raw bytes or as a recorded metafile, and reads the colours back from whatever
 * they were drawn on. A packed DIB is DibHead's output followed by DibBits', and a bitmap file
 * puts one more header before the two. Quarter divides an area in the same way for recording the
 * metafile and for QuartersAt, so both agree on the order of kQuarters. The run-length coded
 * picture is written out code by code, apart from the rest.
 */
#include "tests/harness/sample_pictures.h"

#include "support/arithmetic.h"
#include "support/byte_reader.h"

namespace qvrtc::test {
namespace {

RECT Quarter(const RECT& area, int index) {
    const int width = Width(area) / 2;
    const int height = Height(area) / 2;
    // The remainder picks the column and the quotient the row: in a 10 x 6 area at the origin,
    // index 3 gives {5, 3, 10, 6}. With an odd width or height the last column or row belongs to
    // no quarter.
    const int left = area.left + index % 2 * width;
    const int top = area.top + index / 2 * height;
    return {left, top, left + width, top + height};
}

void WriteColor(ByteWriter& out, COLORREF color, std::size_t size) {
    // RGBTRIPLE holds blue first. A size of 4 adds one zero byte; a size under 3 would wrap around
    // in the subtraction below.
    out.Write(RGBTRIPLE{GetBValue(color), GetGValue(color), GetRValue(color)});
    out.AppendZeros(size - sizeof(RGBTRIPLE));
}

// All that comes before the bits.
std::string DibHead(SIZE size, DibFormat format) {
    const bool core = format.HeaderSize == sizeof(BITMAPCOREHEADER);
    const auto bitCount = static_cast<WORD>(format.BitCount);
    ByteWriter out;
    if (core) {
        out.Write(BITMAPCOREHEADER{format.HeaderSize, WORD(size.cx), WORD(size.cy), 1, bitCount});
    } else {
        const DWORD compression = bitCount == 32 ? BI_BITFIELDS : BI_RGB;
        out.Write(BITMAPINFOHEADER{format.HeaderSize, size.cx, format.TopDown ? -size.cy : size.cy, 1,
                                   bitCount, compression, 0, 0, 0, 0, 0});
    }
    // The masks follow a 40-byte header, and are at the same offset inside a version 5 header, so
    // one write serves both. The zeros below then fill the longer header: 124 - 52 = 72 bytes.
    if (bitCount == 32) out.Write(std::array<DWORD, 3>{0xFF0000, 0x00FF00, 0x0000FF});
    if (out.Written().size() < format.HeaderSize) out.AppendZeros(format.HeaderSize - out.Written().size());
    // Pixel values 0 to 3 are the numbers of the quarters, so the table repeats the four colours.
    // Its entries take 3 bytes after a core header and 4 after the others.
    if (bitCount == 8)
        for (int i = 0; i < 256; ++i) WriteColor(out, kQuarters[i % 4], core ? 3 : 4);
    return std::string(AsText(out.Written()));
}

std::string DibBits(SIZE size, DibFormat format) {
    ByteWriter out;
    for (int row = 0; row < size.cy; ++row) {
        // Without TopDown the bottom row is stored first: with a height of 4, row 0 is y = 3.
        const int y = format.TopDown ? row : size.cy - 1 - row;
        for (int x = 0; x < size.cx; ++x) {
            const BYTE quarter = (y >= size.cy / 2 ? 2 : 0) + (x >= size.cx / 2 ? 1 : 0);
            if (format.BitCount == 8)
                out.Write(quarter);
            else
                WriteColor(out, kQuarters[quarter], format.BitCount / 8);
        }
        // Rows fill whole groups of 4 bytes. Padding the total is enough, as each earlier row
        // ended on such a boundary: 3 pixels of 24 bits take 9 bytes and get 3 zeros.
        out.AppendZeros(RoundUp(out.Written().size(), 4) - out.Written().size());
    }
    return std::string(AsText(out.Written()));
}

} // namespace

std::string QuarteredDib(SIZE size, DibFormat format) {
    return DibHead(size, format) + DibBits(size, format);
}

std::string QuarteredBitmapFile(SIZE size, DibFormat format) {
    const std::string dib = QuarteredDib(size, format);
    const DWORD bitsAt = sizeof(BITMAPFILEHEADER) + DibHead(size, format).size();
    // The first field is "BM" in little-endian order. The bits of a 24-bit picture with the
    // default header begin at 14 + 40 = 54.
    const BITMAPFILEHEADER header{0x4D42, sizeof header + dib.size(), 0, 0, bitsAt};
    return std::string(AsText(BytesOf(header))) + dib;
}

CodedPicture EveryCodePicture(DWORD compression) {
    enum : char { White, Red, Green, Blue };
    constexpr char kEndOfLine[] = {0, 0};
    // A byte of RLE4 holds two pixels.
    const auto pixels = [&](char first, char second) -> char {
        return compression == BI_RLE4 ? char(first << 4 | second) : first;
    };
    // A pair is a count and a colour; 0 and then 5 announce five literal pixels. These must fill
    // an even number of bytes, hence the closing zero: 5 + 1 in RLE8, 3 + 1 in RLE4.
    std::string codes{10, pixels(Red, Red), 0, 5};
    if (compression == BI_RLE4)
        codes += {pixels(Green, Blue), pixels(Green, Blue), pixels(Green, White), 0};
    else
        codes += {Green, Blue, Green, Blue, Green, 0};
    // The first of these ends row 0 and the other 998 are the blank rows, which leaves the
    // position at the start of row 999. The length is given because a zero byte would end a C
    // string.
    for (int row = 0; row < 999; ++row) codes.append(kEndOfLine, 2);
    codes += {0, 2, 5, 10, 3, pixels(Blue, Blue)};
    const std::size_t deltaRowsEnd = codes.size();
    for (int row = 1009; row < 1999; ++row) codes.append(kEndOfLine, 2);
    codes += {20, pixels(Green, Green), 0, 1};

    const WORD bitCount = compression == BI_RLE4 ? 4 : 8;
    // The 4 tells readers how long the colour table is; a zero would mean a full one of 16 or 256
    // entries.
    const BITMAPINFOHEADER header{sizeof header,
                                  CodedPicture::kSize.cx,
                                  CodedPicture::kSize.cy,
                                  1,
                                  bitCount,
                                  compression,
                                  codes.size(),
                                  0,
                                  0,
                                  4};
    const RGBQUAD colors[] = {{255, 255, 255, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
    const std::string head = std::string(AsText(BytesOf(header))) + std::string(AsText(BytesOf(colors)));
    return {head + codes, head.size() + deltaRowsEnd};
}

Metafile QuarteredMetafile(SIZE size) {
    const HDC recorder = CreateMetaFileA(nullptr);
    SetWindowOrgEx(recorder, 0, 0, nullptr);
    SetWindowExtEx(recorder, size.cx, size.cy, nullptr);
    for (int i = 0; i < 4; ++i) {
        const Brush brush(CreateSolidBrush(kQuarters[i]));
        const SelectedObject selected(recorder, brush.Get());
        const RECT quarter = Quarter({0, 0, size.cx, size.cy}, i);
        PatBlt(recorder, quarter.left, quarter.top, Width(quarter), Height(quarter), PATCOPY);
    }
    return Metafile(CloseMetaFile(recorder));
}

Quarters QuartersAt(HDC dc, const RECT& area) {
    Quarters colors{};
    for (int i = 0; i < 4; ++i) {
        const RECT quarter = Quarter(area, i);
        // The middle of a quarter stays clear of the borders, where scaling may mix colours or
        // shift an edge by a pixel.
        colors[i] = GetPixel(dc, (quarter.left + quarter.right) / 2, (quarter.top + quarter.bottom) / 2);
    }
    return colors;
}

Canvas::Canvas(SIZE size)
    : bitmap_(CreateCompatibleBitmap(WindowDC(nullptr), size.cx, size.cy)), dc_(nullptr, bitmap_.Get()) {
    PatBlt(dc_, 0, 0, size.cx, size.cy, WHITENESS);
}

} // namespace qvrtc::test
