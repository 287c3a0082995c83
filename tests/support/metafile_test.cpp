#include "support/metafile.h"

#include "support/dib.h"
#include "tests/harness/native_file.h"
#include "tests/harness/sample_pictures.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace qvrtc::test {
namespace {

Quarters Played(HMETAFILE metafile) {
    const Canvas canvas({40, 40});
    {
        const SavedDC saved(canvas);
        SetMapMode(canvas, MM_ANISOTROPIC);
        SetViewportExtEx(canvas, 40, 40, nullptr);
        PlayMetaFile(canvas, metafile);
    }
    return QuartersAt(canvas, {0, 0, 40, 40});
}

std::vector<std::byte> SampleBitsWith(std::size_t offset, DWORD value) {
    std::vector<std::byte> bits = MetafileGetBits(QuarteredMetafile({200, 100}).Get());
    std::memcpy(&bits[offset], &value, sizeof value);
    return bits;
}

TEST(Metafile, WrongSizeInTheHeaderIsMended) {
    for (const DWORD words : {0u, 12u, 0x7FFFFFFFu}) {
        std::vector<std::byte> bits = SampleBitsWith(offsetof(METAHEADER, mtSize), words);
        bits.resize(bits.size() + 7);
        EXPECT_EQ(Played(MetafileFromBits(bits).Get()), kQuarters) << words;
        EXPECT_EQ(MetafileFindWindowExtent(bits).value().cx, 200);
    }
}

TEST(Metafile, RecordsOfImpossibleSizeAreRefused) {
    for (const DWORD words : {0u, 2u, 5000u, 0x80000003u}) {
        const std::vector<std::byte> bits = SampleBitsWith(sizeof(METAHEADER), words);
        EXPECT_FALSE(MetafileFromBits(bits)) << words;
        EXPECT_FALSE(MetafileFindWindowExtent(bits)) << words;
    }
    EXPECT_FALSE(MetafileFromBits(AsBytes("not a metafile at all")));
    EXPECT_FALSE(MetafileFromBits({}));
}

TEST(Metafile, CodedPicturesInRecordsStandForNoMoreThanTheirBytesShow) {
    const auto kept = [](const std::string& dib) {
        std::string parameters = U32(SRCCOPY) + U16(DIB_RGB_COLORS) + std::string(16, '\0') + dib;
        parameters.resize(parameters.size() + parameters.size() % 2);
        const METAHEADER header{1, sizeof header / 2, 0x300, 0, 0, 0, 0};
        const std::string bits = std::string(AsText(BytesOf(header))) + U32(3 + parameters.size() / 2) +
                                 U16(META_STRETCHDIB) + parameters + U32(3) + U16(0);
        const Metafile metafile = MetafileFromBits(AsBytes(bits));
        return PicFindMetaRecord(MetafileGetBits(metafile.Get()), META_STRETCHDIB).has_value();
    };
    // A picture whose two bytes of coded bits end it at once.
    const auto ended = [](LONG side) {
        const BITMAPINFOHEADER dib{sizeof dib, side, side, 1, 8, BI_RLE8, 2, 0, 0, 2};
        return std::string(AsText(BytesOf(dib))) + std::string(2 * sizeof(RGBQUAD), '\0') + U8(0) + U8(1);
    };
    EXPECT_TRUE(kept(ended(10)));
    EXPECT_FALSE(kept(ended(4000)));
    // Complete codes may show a large picture in few bytes.
    EXPECT_TRUE(kept(EveryCodePicture(BI_RLE8).Dib));
    EXPECT_TRUE(kept(EveryCodePicture(BI_RLE4).Dib));
}

TEST(Metafile, ClipboardBlocksOwnTheirMetafileAndSuggestTheScreenSize) {
    const GlobalBlock dib = DibFromBytes(AsBytes(QuarteredDib({200, 100})));
    const MetafilePictBlock blocks[] = {
        PicBitmapToMetafile(DibToBitmap(dib.Get()).Get()),
        PicMetafileToPict(QuarteredMetafile({8, 8}).Get(), {200, 100}),
        PicCopyMetafilePict(PicMetafileToPict(QuarteredMetafile({200, 100}).Get(), {}).Get()),
    };
    const WindowDC screen(nullptr);
    for (const MetafilePictBlock& block : blocks) {
        SCOPED_TRACE(&block - blocks);
        const GlobalView<const METAFILEPICT> pict(block.Get());
        ASSERT_TRUE(pict);
        EXPECT_EQ(pict->mm, MM_ANISOTROPIC);
        EXPECT_EQ(pict->xExt, 200 * 100 * GetDeviceCaps(screen, HORZSIZE) / GetDeviceCaps(screen, HORZRES));
        EXPECT_EQ(pict->yExt, 100 * 100 * GetDeviceCaps(screen, VERTSIZE) / GetDeviceCaps(screen, VERTRES));
        EXPECT_EQ(Played(pict->hMF), kQuarters);
    }
}

} // namespace
} // namespace qvrtc::test
