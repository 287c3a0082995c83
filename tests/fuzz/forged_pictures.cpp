#include "tests/fuzz/forgery.h"

#include "tests/harness/native_file.h"

#include <windows.h>

#include <algorithm>

namespace qvrtc::test {
namespace {

std::string Noise(Dice& dice, int size, int most = 255) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(dice.Between(0, most));
    return bytes;
}

struct DibParts {
    std::string Head; // with the colours
    std::string Bits;
};

DibParts ForgeDibParts(Dice& dice) {
    const int width = dice.Between(1, 9), height = dice.Between(1, 6),
              depth = dice.From({1, 4, 8, 16, 24, 32});
    std::string bits = Noise(dice, (width * depth + 31) / 32 * 4 * height);
    const auto word = [&](int usual) { return U16(dice.Mostly(usual)); };
    const auto number = [&](int usual) { return U32(dice.Mostly(usual)); };
    if (depth <= 4 && dice.OneIn(3))
        return {number(sizeof(BITMAPCOREHEADER)) + word(width) + word(height) + word(1) + word(depth) +
                    Noise(dice, 3 << depth),
                bits};

    int compression = BI_RGB;
    if (dice.OneIn(3) && depth != 1 && depth != 24)
        compression = depth == 4 ? BI_RLE4 : depth == 8 ? BI_RLE8 : BI_BITFIELDS;
    const bool runLengths = compression == BI_RLE4 || compression == BI_RLE8;
    if (runLengths) bits = Noise(dice, 2 * dice.Below(12), 5) + U8(0) + U8(1);
    const int colors = depth <= 8 ? 2 : 0;
    const int size = dice.OneIn(5) ? sizeof(BITMAPV5HEADER) : sizeof(BITMAPINFOHEADER);
    std::string head = number(size) + number(width) +
                       number(!runLengths && dice.OneIn(4) ? -height : height) + word(1) + word(depth) +
                       number(compression) + number(std::ssize(bits)) + number(0) + number(0) +
                       number(colors) + number(0);
    if (compression == BI_BITFIELDS) head += number(0x7C00) + number(0x03E0) + number(0x001F);
    head.resize(std::max<int>(std::ssize(head), size));
    return {head + Noise(dice, 4 * colors), bits};
}

std::string MetaRecord(Dice& dice, int function, std::string parameters) {
    parameters.resize((parameters.size() + 1) / 2 * 2);
    return U32(dice.Mostly(3 + std::ssize(parameters) / 2)) + U16(function) + parameters;
}

std::string ForgeMetaRecord(Dice& dice) {
    const auto words = [&](int count, int most = 100) {
        std::string all;
        while (count-- > 0) all += U16(dice.Mostly(0, most));
        return all;
    };
    switch (dice.Below(10)) {
    case 0: return MetaRecord(dice, META_SETWINDOWORG, words(2, 10));
    case 1: return MetaRecord(dice, META_SETWINDOWEXT, words(2));
    case 2: return MetaRecord(dice, META_CREATEBRUSHINDIRECT, U16(BS_SOLID) + words(3));
    case 3: return MetaRecord(dice, dice.From({META_SELECTOBJECT, META_DELETEOBJECT}), words(1, 1));
    case 4: return MetaRecord(dice, META_POLYLINE, U16(dice.Mostly(2)) + words(4));
    case 5: return MetaRecord(dice, META_TEXTOUT, U16(dice.Mostly(4)) + "text" + words(2));
    case 6:
        return MetaRecord(dice, META_STRETCHDIB,
                          U32(SRCCOPY) + U16(DIB_RGB_COLORS) + words(8, 6) + ForgeDib(dice));
    case 7: return MetaRecord(dice, dice.From({META_SAVEDC, META_RESTOREDC, META_SETMAPMODE}), words(1, 8));
    default: return MetaRecord(dice, META_RECTANGLE, words(4));
    }
}

} // namespace

std::string ForgeDib(Dice& dice) {
    const DibParts dib = ForgeDibParts(dice);
    return dib.Head + dib.Bits;
}

std::string ForgeBitmapFile(Dice& dice) {
    const DibParts dib = ForgeDibParts(dice);
    const int bitsAt = sizeof(BITMAPFILEHEADER) + dib.Head.size();
    return dice.DamageBytes("BM" + U32(dice.Mostly(bitsAt + std::ssize(dib.Bits))) + U32(0) +
                            U32(dice.Mostly(bitsAt)) + dib.Head + dib.Bits);
}

std::string ForgeMetafile(Dice& dice) {
    constexpr int kHeaderWords = 9, kObjects = 2;
    const std::string records =
        dice.Several(5, [&] { return ForgeMetaRecord(dice); }) + MetaRecord(dice, 0, "");
    const int words = std::ssize(records) / 2;
    return U16(dice.Mostly(1)) + U16(dice.Mostly(kHeaderWords)) + U16(0x300) +
           U32(dice.Mostly(kHeaderWords + words)) + U16(dice.Mostly(kObjects)) + U32(dice.Mostly(words)) +
           U16(0) + records;
}

} // namespace qvrtc::test
