#include "support/dib.h"

#include "tests/harness/sample_pictures.h"
#include "tests/harness/surroundings.h"

#include <gtest/gtest.h>

#include <climits>

namespace qvrtc::test {
namespace {

constexpr SIZE kSize{10, 6};
constexpr RECT kWhole{0, 0, kSize.cx, kSize.cy};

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
        EXPECT_EQ(info->HeaderSize, sizeof(BITMAPINFOHEADER));
        EXPECT_EQ(Drawn(dib), kQuarters);
        EXPECT_EQ(Drawn(DibFromBitmap(DibToBitmap(dib.Get()).Get())), kQuarters);
        EXPECT_FALSE(DibFromBytes(AsBytes(bytes).first(bytes.size() - 1)));
    }
}

TEST(Dib, RunLengthCodedBitsAreDrawnWholeAndCropped) {
    for (const auto& [coding, bitCount] : {std::pair(BI_RLE8, 8), {BI_RLE4, 4}}) {
        SCOPED_TRACE(bitCount);
        const char bothPixels = bitCount == 4 ? 0x11 : 1;
        std::string bits;
        for (const int left : {2, 2, 2, 0, 0, 0})
            bits += {5, char(left * bothPixels), 5, char((left + 1) * bothPixels), 0, 0};
        bits += {0, 1};
        BITMAPINFOHEADER header{sizeof header, kSize.cx,    kSize.cy, 1, WORD(bitCount),
                                DWORD(coding), bits.size(), 0,        0, 4};
        const DWORD colors[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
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
        EXPECT_LT(GlobalSize(claiming.Get()), 1024u);
        EXPECT_FALSE(file(""));
        header.biSizeImage = bits.size();
        EXPECT_EQ(Drawn(DibFromBitmap(DibToBitmap(dib.Get()).Get())), kQuarters);

        const Canvas canvas(kSize);
        const RECT corner{0, 0, 5, 3};
        DibDraw(canvas, corner, dib.Get(), {5, 0});
        EXPECT_EQ(QuartersAt(canvas, corner), (Quarters{kGreen, kGreen, kGreen, kGreen}));
    }
}

TEST(Dib, HeadersThatWouldLeadGdiPastTheBlockAreRefused) {
    using Header = BITMAPINFOHEADER;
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

    const std::size_t upperHalf = 3 * 32;
    EXPECT_EQ(Drawn(load(file.substr(0, file.size() - upperHalf))), (Quarters{0, 0, kBlue, kYellow}));

    EXPECT_FALSE(load(file.substr(0, 30)));
    EXPECT_FALSE(load("This is no picture, however long the text may go on and on."));
    EXPECT_FALSE(load(QuarteredBitmapFile(kSize, {32, sizeof(BITMAPV5HEADER)})));
    EXPECT_FALSE(load(""));
    EXPECT_FALSE(DibLoadFile("missing.bmp"));
}

TEST(Dib, SourcePointsCountFromTheTopLeft) {
    const GlobalBlock dib = DibFromBytes(AsBytes(QuarteredDib({100, 100})));
    const Canvas canvas({50, 50});
    const RECT target{0, 0, 50, 50};
    DibDraw(canvas, target, dib.Get(), {0, 0});
    EXPECT_EQ(QuartersAt(canvas, target), (Quarters{kRed, kRed, kRed, kRed}));
    DibDraw(canvas, target, dib.Get(), {25, 50});
    EXPECT_EQ(QuartersAt(canvas, target), (Quarters{kBlue, kYellow, kBlue, kYellow}));
}

TEST(Dib, PaletteIsTheColorTableOrASpreadForTrueColor) {
    const auto entry = [](int bitCount, UINT index) -> COLORREF {
        const Palette palette =
            DibCreatePalette(DibFromBytes(AsBytes(QuarteredDib(kSize, {bitCount}))).Get());
        PALETTEENTRY found{};
        if (!GetPaletteEntries(palette.Get(), index, 1, &found)) return CLR_INVALID;
        return RGB(found.peRed, found.peGreen, found.peBlue);
    };
    EXPECT_EQ(entry(8, 3), kYellow);
    EXPECT_EQ(entry(24, 64 + 2 * 8 + 1), RGB(32, 64, 64));
    EXPECT_EQ(entry(32, 0), CLR_INVALID);
}

} // namespace
} // namespace qvrtc::test
