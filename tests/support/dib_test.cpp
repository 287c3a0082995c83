/*
 * Checks that device-independent bitmaps from memory or from files are normalised, drawn, copied
 * and turned into palettes correctly, and that damaged ones are refused. The tests build pictures
 * byte by byte, pass them through the DIB functions into movable memory blocks, then draw them on
 * a canvas and compare colours read back from it. Small pictures have four coloured quarters,
 * listed as top left, top right, bottom left, bottom right, so a flipped, shifted or cropped
 * picture shows as a wrong quarter. Bytes given as a DIB must be complete, whereas bytes from a
 * file may stop early and still yield the rows they hold.
 */
#include "support/dib.h"

#include "tests/harness/native_file.h"
#include "tests/harness/sample_pictures.h"
#include "tests/harness/surroundings.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace qvrtc::test {
namespace {

constexpr SIZE kSize{10, 6};
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr RECT kWhole{0, 0, kSize.cx, kSize.cy};

// Draws at the picture's own size on a fresh canvas, so nothing from an earlier drawing can pass
// for a right colour.
Quarters Drawn(const GlobalBlock& dib) {
    const Canvas canvas(kSize);
    DibDraw(canvas, kWhole, dib.Get(), {0, 0});
    return QuartersAt(canvas, kWhole);
}

TEST(Dib, EveryStoredFormBecomesTheSamePicture) {
    const DibFormat formats[] = {
        {.BitCount = 24},
        {.BitCount = 8},
        {.BitCount = 8, .HeaderSize = sizeof(BITMAPCOREHEADER)},
        {.BitCount = 24, .TopDown = true},
        {.BitCount = 32},
        {.BitCount = 32, .HeaderSize = sizeof(BITMAPV5HEADER), .TopDown = true},
    };
    for (const DibFormat& format : formats) {
        SCOPED_TRACE(&format - formats);
        const std::string bytes = QuarteredDib(kSize, format);
        const GlobalBlock dib = DibFromBytes(AsBytes(bytes));
        const auto info = DibGetInfo(dib.Get());
        ASSERT_TRUE(info);
        // Whatever header went in, core and V5 included, the block that comes out starts with a
        // plain BITMAPINFOHEADER.
        EXPECT_EQ(info->HeaderSize, sizeof(BITMAPINFOHEADER));
        EXPECT_EQ(Drawn(dib), kQuarters);
        EXPECT_EQ(Drawn(DibFromBitmap(DibToBitmap(dib.Get()).Get())), kQuarters);
        // One byte too few is enough for a refusal here; the leniency towards short data belongs
        // to DibFromFileBytes and DibLoadFile.
        EXPECT_FALSE(DibFromBytes(AsBytes(bytes).first(bytes.size() - 1)));
    }
}

TEST(Dib, RunLengthCodedBitsAreDrawnWholeAndCropped) {
    for (const auto& [coding, bitCount] : {std::pair(BI_RLE8, 8), {BI_RLE4, 4}}) {
        SCOPED_TRACE(bitCount);
        // In RLE4 the colour byte of a run holds two pixels that alternate, so both halves need
        // the same index: index 2 becomes 0x22. In RLE8 the byte is the index itself.
        const char bothPixels = bitCount == 4 ? 0x11 : 1;
        std::string bits;
        // Rows are stored from the bottom up, so the three rows of colours 2 and 3 (blue, yellow)
        // come before those of 0 and 1 (red, green). A row is a run of 5, another run of 5, and
        // the pair 0, 0 that ends the line.
        for (const int left : {2, 2, 2, 0, 0, 0})
            bits += {5, char(left * bothPixels), 5, char((left + 1) * bothPixels), 0, 0};
        bits += {0, 1};
        BITMAPINFOHEADER header{sizeof header, kSize.cx,    kSize.cy, 1, WORD(bitCount),
                                DWORD(coding), bits.size(), 0,        0, 4};
        const DWORD colors[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
        // Captures the header by reference, so a later change to biSizeImage shows in the next
        // file built.
        const auto file = [&](std::string_view coded) {
            return DibFromFileBytes(
                AsBytes(std::string(AsText(BytesOf(header))).append(AsText(BytesOf(colors))).append(coded)));
        };
        const GlobalBlock dib = file(bits);
        EXPECT_EQ(Drawn(dib), kQuarters);

        // A header may claim far more than the file holds: only the bits that are there are kept.
        header.biSizeImage = 256 << 20;
        const GlobalBlock claiming = file(bits);
        EXPECT_EQ(Drawn(claiming), kQuarters);
        // What the file really holds is 40 bytes of header, 16 of colours and 38 of codes, 94 in
        // all, against a claim of 256 MiB.
        EXPECT_LT(GlobalSize(claiming.Get()), 1024u);
        EXPECT_FALSE(file(""));
        header.biSizeImage = bits.size();
        EXPECT_EQ(Drawn(DibFromBitmap(DibToBitmap(dib.Get()).Get())), kQuarters);

        const Canvas canvas(kSize);
        const RECT corner{0, 0, 5, 3};
        // Starting 5 pixels in from the left, a 5 by 3 target covers exactly the top right
        // quarter, so green must fill it.
        DibDraw(canvas, corner, dib.Get(), {5, 0});
        EXPECT_EQ(QuartersAt(canvas, corner), (Quarters{kGreen, kGreen, kGreen, kGreen}));
    }
}

TEST(Dib, HeadersThatWouldLeadGdiPastTheBlockAreRefused) {
    using Header = BITMAPINFOHEADER;
    // Several values are chosen to wrap in 32-bit arithmetic. A colour count of 0x40000001 times 4
    // bytes gives 4, and an image size of 0xFFFFFFF0 plus the 40-byte header gives 24, so a check
    // on the wrapped sum would let them pass. INT_MIN has no positive counterpart to serve as a
    // row count.
    void (*const damages[])(Header&) = {
        [](Header& h) { h.biSize = 39; },
        [](Header& h) { h.biWidth = 0; },
        [](Header& h) { h.biWidth = 0x40000000; },
        [](Header& h) { h.biHeight = INT_MIN; },
        [](Header& h) { h.biWidth = h.biHeight = 0xFFFF; },
        [](Header& h) { h.biHeight = 7, h.biSizeImage = 4; },
        [](Header& h) { h.biBitCount = 7; },
        [](Header& h) { h.biClrUsed = 0x40000001; },
        [](Header& h) { h.biCompression = BI_PNG; },
        [](Header& h) { h.biCompression = BI_RLE8, h.biSizeImage = 0xFFFFFFF0; },
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(&damage - damages);
        const GlobalBlock block = GlobalFromBytes(AsBytes(QuarteredDib(kSize, {.BitCount = 8})));
        // The header is altered inside a block that already exists, so the functions below have to
        // check the handle they are given and cannot rely on how it was made.
        damage(*GlobalView<Header>(block));
        EXPECT_FALSE(DibCopy(block.Get()));
        EXPECT_FALSE(DibToBitmap(block.Get()));
    }
}

TEST(Dib, FilesMayLackTheirFileHeaderOrTheEndOfTheirBits) {
    const auto load = [](std::string_view contents) {
        PutFile("picture.bmp", contents);
        return DibLoadFile("picture.bmp");
    };
    const std::string file = QuarteredBitmapFile(kSize);
    EXPECT_EQ(Drawn(load(file)), kQuarters);
    EXPECT_EQ(Drawn(load(QuarteredDib(kSize))), kQuarters);
    EXPECT_EQ(Drawn(load(QuarteredBitmapFile(kSize, {8, sizeof(BITMAPCOREHEADER)}))), kQuarters);

    // A row of 10 pixels in 24 bits takes 30 bytes, padded to 32. The upper three rows are stored
    // last, so cutting the end off the file loses them, and they are drawn black.
    const std::size_t upperHalf = 3 * 32;
    EXPECT_EQ(Drawn(load(file.substr(0, file.size() - upperHalf))), (Quarters{0, 0, kBlue, kYellow}));

    // Thirty bytes hold the 14-byte file header and only 16 of the 40 bytes of the info header.
    EXPECT_FALSE(load(file.substr(0, 30)));
    // The text is longer than a file header and an info header together, so its length alone does
    // not rule it out.
    EXPECT_FALSE(load("This is no picture, however long the text may go on and on."));
    EXPECT_FALSE(load(QuarteredBitmapFile(kSize, {32, sizeof(BITMAPV5HEADER)})));
    EXPECT_FALSE(load(""));
    EXPECT_FALSE(DibLoadFile("missing.bmp"));
}

// A page of A4 at 300 dpi in 24 bits whose row r is grey r % 256, cut after `rows` rows and `bytes` bytes.
std::string Page(LONG height, std::size_t rows, std::size_t bytes = 0) {
    const BITMAPINFOHEADER header{sizeof header, 2480, height, 1, 24};
    std::string file(AsText(BytesOf(header)));
    // A row is 2480 * 3 = 7440 bytes, already a multiple of 4, so no padding is needed between
    // rows. The cast keeps the low byte, which gives r % 256.
    for (std::size_t row = 0; row < rows; ++row) file.append(2480 * 3, static_cast<char>(row));
    return file.append(bytes, '\0');
}

TEST(Dib, AShortFileKeepsTheRowsItHoldsAndNoMore) {
    // Zero bytes lie within this string, so its length has to come from sizeof, less the
    // terminator.
    constexpr char kCoreClaiming[] = "\x0c\0\0\0\xff\xff\xe0\xfe\x01\0\x01\0\xe5\x8dm\xae%4"; // 65535 x 65248
    struct Case {
        std::string File;
        SIZE Kept;
        COLORREF Top, Bottom; // the greys at the left edge
    };
    const auto grey = [](int row) { return RGB(row % 256, row % 256, row % 256); };
    // A positive height stores the bottom row first, so the last row held is the top one: with
    // 1000 rows that is grey 999 % 256 = 231. A negative height turns this round. The 100 bytes of
    // a begun row add no row, and a file without one whole row is refused, which an empty Kept
    // stands for.
    const Case cases[] = {
        {Page(3508, 3508), {2480, 3508}, grey(3507), grey(0)},
        {Page(-3508, 3508), {2480, 3508}, grey(0), grey(3507)},
        {Page(3508, 3400), {2480, 3508}, 0, grey(0)}, // what is missing is made up
        {Page(3508, 1000, 100), {2480, 1000}, grey(999), grey(0)},
        {Page(-3508, 1000), {2480, 1000}, grey(0), grey(999)},
        {Page(3508, 0, 6), {}},
        // Far beyond any picture, in a few bytes.
        {std::string(kCoreClaiming, sizeof kCoreClaiming - 1), {}},
        {std::string(AsText(BytesOf(BITMAPINFOHEADER{40, 4529, -32768, 1, 24}))).append(6, '\0'), {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(&test - cases);
        const GlobalBlock dib = DibFromFileBytes(AsBytes(test.File));
        const auto info = DibGetInfo(dib.Get());
        ASSERT_EQ(info.has_value(), test.Kept.cx != 0);
        if (!info) continue;
        EXPECT_EQ(std::pair(info->Size().cx, info->Size().cy), std::pair(test.Kept.cx, test.Kept.cy));
        // The block must shrink along with the height, not keep the size that the header first
        // claimed.
        EXPECT_EQ(GlobalSize(dib.Get()), info->TotalSize());
        // The upper pixel takes the picture's top left corner and the lower one its bottom left,
        // which shows both the order of the rows and where the picture was cut.
        const Canvas canvas({1, 2});
        DibDraw(canvas, {0, 0, 1, 1}, dib.Get(), {0, 0});
        DibDraw(canvas, {0, 1, 1, 2}, dib.Get(), {0, test.Kept.cy - 1});
        EXPECT_EQ(std::pair(GetPixel(canvas, 0, 0), GetPixel(canvas, 0, 1)),
                  std::pair(test.Top, test.Bottom));
    }
}

TEST(Dib, CodedBitsStandForNoMorePixelsThanTheyCanShow) {
    // Gives the size that is kept, or 0 by 0 if the picture is refused. The 8 zero bytes are the
    // table of two colours that the header announces.
    const auto size = [](LONG width, LONG height, std::string_view coded) {
        const BITMAPINFOHEADER header{sizeof header, width, height, 1, 8, BI_RLE8, coded.size(), 0, 0, 2};
        const GlobalBlock dib =
            DibFromFileBytes(AsBytes(std::string(AsText(BytesOf(header))).append(8, '\0').append(coded)));
        const auto info = DibGetInfo(dib.Get());
        return info ? std::pair(info->Size().cx, info->Size().cy) : std::pair(0L, 0L);
    };
    // Each pair of zeros ends a line; the rows above the last are missing.
    const auto endsOfLine = [](std::size_t count) { return std::string(2 * count, '\0'); };
    EXPECT_EQ(size(1000, 1000, endsOfLine(500)), std::pair(1000L, 1000L));
    // The same 500 line ends leave the smaller picture above at its full height, but cut this one
    // down to the rows they account for.
    EXPECT_EQ(size(4000, 4000, endsOfLine(500)), std::pair(4000L, 500L));
    EXPECT_EQ(size(4000, 4000, endsOfLine(1)), std::pair(4000L, 1L));
    // The end of the bitmap makes up no rows, and the bytes behind it show none.
    EXPECT_EQ(size(4000, 4000, endsOfLine(1) + U8(0) + U8(1) + endsOfLine(500)), std::pair(4000L, 1L));
    EXPECT_EQ(size(4000, 4000, U8(0) + U8(1)), std::pair(0L, 0L));
    // A delta that goes far up still shows what lies on its way.
    const std::string up = U8(0) + U8(2) + U8(0) + U8(255);
    // Each delta moves 0 to the right and 255 up, so the single pixel after two of them lands in
    // row 510 counted from 0, which makes 511 rows.
    EXPECT_EQ(size(4000, 4000, up + up + U8(1) + U8(1)), std::pair(4000L, 511L));
}

// Complete codes show every row, however few bytes the blank ones take; codes cut short show those they
// reach.
TEST(Dib, CodedBitsShowTheRowsThatTheirCodesReach) {
    struct Pixel {
        int X, Row; // the row counts from the bottom
        COLORREF Color;
    };
    const Pixel below[] = {
        {0, 0, kRed},      {9, 0, kRed},     {10, 0, kGreen},  {11, 0, kBlue},
        {14, 0, kGreen},   {15, 0, kWhite},  {0, 1, kWhite},   {0, 500, kWhite},
        {4, 1009, kWhite}, {5, 1009, kBlue}, {7, 1009, kBlue}, {8, 1009, kWhite},
    };
    const Pixel above[] = {{0, 1010, kWhite}, {0, 1998, kWhite}, {19, 1999, kGreen}, {20, 1999, kWhite}};
    for (const DWORD coding : {BI_RLE8, BI_RLE4}) {
        SCOPED_TRACE(coding);
        const CodedPicture picture = EveryCodePicture(coding);
        // The second size cuts the codes off at DeltaRowsEnd. The highest row reached by then is
        // 1009, hence the height of 1010 expected below.
        for (const std::size_t size : {picture.Dib.size(), picture.DeltaRowsEnd}) {
            const GlobalBlock dib = DibFromFileBytes(AsBytes(picture.Dib).first(size));
            const auto info = DibGetInfo(dib.Get());
            ASSERT_TRUE(info);
            const bool whole = size == picture.Dib.size();
            const LONG height = whole ? CodedPicture::kSize.cy : 1010;
            EXPECT_EQ(std::pair(info->Size().cx, info->Size().cy), std::pair(CodedPicture::kSize.cx, height));

            std::vector<Pixel> pixels(std::begin(below), std::end(below));
            if (whole) pixels.insert(pixels.end(), std::begin(above), std::end(above));
            for (const Pixel& pixel : pixels) {
                const Canvas canvas({1, 1});
                // Source points count from the top but Row from the bottom, so the row is turned
                // round: at height 1010, row 1009 is read at y 0 and row 0 at y 1009.
                DibDraw(canvas, {0, 0, 1, 1}, dib.Get(), {pixel.X, height - 1 - pixel.Row});
                EXPECT_EQ(GetPixel(canvas, 0, 0), pixel.Color) << pixel.X << ", " << pixel.Row;
            }
        }
    }
}

TEST(Dib, SourcePointsCountFromTheTopLeft) {
    const GlobalBlock dib = DibFromBytes(AsBytes(QuarteredDib({100, 100})));
    const Canvas canvas({50, 50});
    const RECT target{0, 0, 50, 50};
    DibDraw(canvas, target, dib.Get(), {0, 0});
    EXPECT_EQ(QuartersAt(canvas, target), (Quarters{kRed, kRed, kRed, kRed}));
    // The 50 by 50 piece spans x 25 to 75 and y 50 to 100, so it lies in the lower half and
    // straddles the middle: blue on its left, yellow on its right.
    DibDraw(canvas, target, dib.Get(), {25, 50});
    EXPECT_EQ(QuartersAt(canvas, target), (Quarters{kBlue, kYellow, kBlue, kYellow}));
}

TEST(Dib, PaletteIsTheColorTableOrASpreadForTrueColor) {
    const auto entry = [](int bitCount, UINT index) -> COLORREF {
        const Palette palette =
            DibCreatePalette(DibFromBytes(AsBytes(QuarteredDib(kSize, {bitCount}))).Get());
        PALETTEENTRY found{};
        // GetPaletteEntries returns 0 when it has no entry to give, which is reported as
        // CLR_INVALID, a value that RGB cannot produce.
        if (!GetPaletteEntries(palette.Get(), index, 1, &found)) return CLR_INVALID;
        return RGB(found.peRed, found.peGreen, found.peBlue);
    };
    EXPECT_EQ(entry(8, 3), kYellow);
    // Index 81 is one step of red, two of green (8 indices each) and one of blue (64 indices). Red
    // and green steps are worth 32 and a blue one 64, which gives 32, 64, 64.
    EXPECT_EQ(entry(24, 64 + 2 * 8 + 1), RGB(32, 64, 64));
    EXPECT_EQ(entry(32, 0), CLR_INVALID);
}

} // namespace
} // namespace qvrtc::test
