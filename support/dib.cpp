#include "support/dib.h"

#include "support/file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace qvrtc {
namespace {

constexpr WORD kFileSignature = 0x4D42;   // "BM"
constexpr std::int64_t kMaxSide = 0xFFFF; // a picture keeps its size in 16 bits
constexpr std::size_t kMaxColors = 256;
constexpr std::size_t kMasksSize = 3 * sizeof(DWORD);
constexpr std::array<WORD, 6> kBitCounts{1, 4, 8, 16, 24, 32};
constexpr std::size_t kScreenPixelSize = 4; // bytes, in the form that kMaxPictureSize counts
// A file may come short of its bits, and the rest are zero; but a few bytes must not stand for a large
// picture. A megapixel, 4 MB on the screen, is as much as is made up.
constexpr std::uint64_t kMaxMissingPixels = 1 << 20;
// Run-length codes: a count and a colour make a run, and a zero count is followed by one of these or by the
// length of an absolute run.
constexpr BYTE kEndOfLine = 0;
constexpr BYTE kEndOfBitmap = 1;
constexpr BYTE kDelta = 2;
// A coded size counts only as far as the bits reach; this much keeps the sums of sizes in range.
constexpr std::size_t kMaxCodedSize = 1 << 30;
// Besides the bits, a file holds its headers and colours, and some writers add a little more.
constexpr std::size_t kMaxFileSize = kMaxPictureSize + (64 << 10);

std::size_t RowSize(const BITMAPINFOHEADER& header) {
    return (static_cast<std::size_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
}

// GDI wants the rows of a device-dependent bitmap padded to words, and no further.
std::int64_t DeviceRowSize(const BITMAP& shape) {
    return (std::int64_t{shape.bmWidth} * shape.bmBitsPixel + 15) / 16 * 2;
}

bool IsRunLengthCoded(const BITMAPINFOHEADER& header) {
    return header.biCompression == BI_RLE4 || header.biCompression == BI_RLE8;
}

std::size_t MasksSize(const BITMAPINFOHEADER& header) {
    return header.biCompression == BI_BITFIELDS ? kMasksSize : 0;
}

bool IsCore(const DibInfo& info) {
    return info.HeaderSize == sizeof(BITMAPCOREHEADER);
}

std::size_t StoredColorSize(const DibInfo& info) {
    return IsCore(info) ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD);
}

bool HasKnownFormat(const BITMAPINFOHEADER& header) {
    switch (header.biCompression) {
    case BI_RGB: return std::ranges::count(kBitCounts, header.biBitCount) != 0;
    case BI_RLE4: return header.biBitCount == 4;
    case BI_RLE8: return header.biBitCount == 8;
    case BI_BITFIELDS: return header.biBitCount == 16 || header.biBitCount == 32;
    default: return false;
    }
}

// Any of the stored headers as a 40-byte one whose biSize still tells which it was.
std::optional<BITMAPINFOHEADER> WidenHeader(Bytes dib) {
    ByteReader reader(dib);
    BITMAPINFOHEADER header{};
    switch (ByteReader(dib).Read<DWORD>()) {
    case sizeof(BITMAPCOREHEADER): {
        const auto core = reader.Read<BITMAPCOREHEADER>();
        header.biSize = core.bcSize;
        header.biWidth = core.bcWidth;
        header.biHeight = core.bcHeight;
        header.biBitCount = core.bcBitCount;
        break;
    }
    case sizeof(BITMAPINFOHEADER):
    case sizeof(BITMAPV4HEADER):
    case sizeof(BITMAPV5HEADER): header = reader.Read<BITMAPINFOHEADER>(); break;
    default: reader.Fail();
    }
    return reader ? std::optional(header) : std::nullopt;
}

void WriteColors(ByteWriter& out, const DibInfo& info, Bytes dib) {
    const std::size_t entrySize = StoredColorSize(info);
    ByteReader colors(dib.subspan(info.BitsOffset - info.ColorCount * entrySize));
    for (std::size_t i = 0; i < info.ColorCount; ++i) {
        out.Append(colors.Take(entrySize));
        out.AppendZeros(sizeof(RGBQUAD) - entrySize);
    }
}

void FlipRows(std::span<std::byte> bits, std::size_t rowSize) {
    auto top = bits.begin();
    for (auto bottom = bits.end() - rowSize; top < bottom; top += rowSize, bottom -= rowSize)
        std::swap_ranges(top, top + rowSize, bottom);
}

// The rows, from the first stored, that run-length codes reach. A run and an absolute run go along a row, an
// end of line and a delta on to later rows. What lies past the end of the bitmap or of the bytes is left to
// be made up, as in a file cut short: a few bytes must not stand for a large picture.
std::uint64_t CodedRowsReached(const BITMAPINFOHEADER& header, Bytes bits) {
    const std::uint64_t height = header.biHeight;
    std::uint64_t row = 0, column = 0;
    for (ByteReader codes(bits); row < height;) {
        const auto count = codes.Read<BYTE>();
        const auto code = codes.Read<BYTE>();
        if (!codes || (count == 0 && code == kEndOfBitmap)) break;
        if (count != 0) {
            column += count;
        } else if (code == kEndOfLine) {
            ++row;
            column = 0;
        } else if (code == kDelta) {
            const auto across = codes.Read<BYTE>();
            const auto down = codes.Read<BYTE>();
            if (!codes) break;
            column += across;
            row += down;
        } else {
            // An absolute run holds its pixels, padded to a word.
            const std::size_t size = header.biCompression == BI_RLE4 ? (code + 1) / 2 : code;
            column += code;
            codes.Skip(size + size % 2);
        }
    }
    return std::min(row + (column > 0), height);
}

// `dib` must reach to the end of the colour table; `bits` may fall short.
GlobalBlock Pack(const DibInfo& info, Bytes dib, Bytes bits) {
    BITMAPINFOHEADER header = info.Header;
    // Missing plain bits become zero rows as far as DibRowsShown makes them up. Missing coded bits could only
    // be zeros, which code nothing but ends of lines, so only those that are there are kept.
    const Bytes held = bits.first(std::min<std::size_t>(header.biSizeImage, bits.size()));
    header.biHeight = DibRowsShown(info, held);
    header.biSizeImage = IsRunLengthCoded(header) ? held.size() : RowSize(header) * header.biHeight;
    if (header.biHeight == 0 || header.biSizeImage == 0) return {};
    ByteWriter head;
    head.Write(header);
    // The longer headers hold the masks just where the short one is followed by them.
    const Bytes masks = MasksSize(info.Header) ? dib.subspan(sizeof info.Header, kMasksSize) : Bytes();
    for (ByteReader reader(masks); reader.Remaining() > 0;)
        if (reader.Read<DWORD>() == 0) return {}; // GDI would neither draw nor convert it
    head.Append(masks);
    WriteColors(head, info, dib);

    const std::size_t imageSize = header.biSizeImage;
    GlobalBlock block = GlobalZeroed(head.Written().size() + imageSize);
    const GlobalView view(block);
    if (!view) return {};
    const std::span image = view.subspan(head.Written().size(), imageSize);
    std::ranges::copy(head.Written(), view.begin());
    std::ranges::copy(bits.first(std::min(bits.size(), imageSize)), image.begin());
    if (info.TopDown) FlipRows(image, RowSize(info.Header));
    return block;
}

// A DIB held locked for a GDI call. False for one that is damaged.
class LockedDib {
public:
    explicit LockedDib(HGLOBAL dib) : bytes_(dib), info_(DibReadHeader(bytes_)) {
        if (info_ && info_->TotalSize() > bytes_.size()) info_.reset();
    }

    explicit operator bool() const { return info_.has_value(); }
    const DibInfo& Info() const { return *info_; }
    Bytes All() const { return bytes_; }
    BITMAPINFO* Format() const { return reinterpret_cast<BITMAPINFO*>(bytes_.data()); }
    std::byte* Bits() const { return bytes_.data() + info_->BitsOffset; }

private:
    GlobalView<> bytes_;
    std::optional<DibInfo> info_;
};

} // namespace

std::optional<DibInfo> DibReadHeader(Bytes dib) {
    const auto stored = WidenHeader(dib);
    if (!stored || !HasKnownFormat(*stored)) return std::nullopt;

    DibInfo info{.Header = *stored, .TopDown = stored->biHeight < 0, .HeaderSize = stored->biSize};
    BITMAPINFOHEADER& header = info.Header;
    const std::int64_t height = std::abs(std::int64_t{header.biHeight});
    if (header.biWidth < 1 || header.biWidth > kMaxSide || height < 1 || height > kMaxSide)
        return std::nullopt;
    header.biSize = sizeof header;
    header.biHeight = static_cast<LONG>(height);
    header.biPlanes = 1;

    if (header.biWidth * static_cast<std::uint64_t>(height) > kMaxPictureSize / kScreenPixelSize)
        return std::nullopt;
    // Only coded bits have a size of their own; whatever the header claims for plain ones, GDI reads them
    // all.
    if (!IsRunLengthCoded(header))
        header.biSizeImage = static_cast<DWORD>(RowSize(header) * height);
    else if (info.TopDown || header.biSizeImage == 0 || header.biSizeImage > kMaxCodedSize)
        return std::nullopt;

    const std::size_t indexed = header.biBitCount <= 8 ? 1u << header.biBitCount : 0;
    info.ColorCount = header.biClrUsed ? header.biClrUsed : indexed;
    if (info.ColorCount > kMaxColors || (indexed && info.ColorCount > indexed)) return std::nullopt;

    const std::size_t masks = info.HeaderSize == sizeof header ? MasksSize(header) : 0;
    info.BitsOffset = info.HeaderSize + masks + info.ColorCount * StoredColorSize(info);
    return info;
}

std::optional<DibInfo> DibGetInfo(HGLOBAL dib) {
    const LockedDib locked(dib);
    return locked ? std::optional(locked.Info()) : std::nullopt;
}

LONG DibRowsShown(const DibInfo& info, Bytes bits) {
    const BITMAPINFOHEADER& header = info.Header;
    const std::uint64_t width = header.biWidth, height = header.biHeight;
    const std::uint64_t shown =
        IsRunLengthCoded(header) ? CodedRowsReached(header, bits) : bits.size() / RowSize(header);
    if (shown >= height || (height - shown) * width <= kMaxMissingPixels) return header.biHeight;
    return static_cast<LONG>(shown);
}

GlobalBlock DibFromBytes(Bytes dib) {
    const auto info = DibReadHeader(dib);
    if (!info || info->TotalSize() > dib.size()) return {};
    return Pack(*info, dib, dib.subspan(info->BitsOffset));
}

GlobalBlock DibCopy(HGLOBAL dib) {
    return DibFromBytes(GlobalView<const std::byte>(dib));
}

std::optional<std::size_t> DeviceBitsSize(const BITMAP& shape) {
    const std::int64_t rows = std::int64_t{shape.bmHeight} * shape.bmPlanes;
    if (DeviceRowSize(shape) <= 0 || DeviceRowSize(shape) > shape.bmWidthBytes) return std::nullopt;
    if (rows <= 0 || rows > std::int64_t{kMaxPictureSize} / shape.bmWidthBytes) return std::nullopt;
    return rows * shape.bmWidthBytes;
}

GlobalBlock DibFromDeviceBits(const BITMAP& shape, Bytes bits) {
    const std::optional<std::size_t> size = DeviceBitsSize(shape);
    if (!size || *size > bits.size()) return {};

    ByteWriter packed;
    for (std::size_t row = 0; row < *size; row += shape.bmWidthBytes)
        packed.Append(bits.subspan(row, DeviceRowSize(shape)));
    const Bitmap bitmap(CreateBitmap(shape.bmWidth, shape.bmHeight, shape.bmPlanes, shape.bmBitsPixel,
                                     packed.Written().data()));
    return DibFromBitmap(bitmap.Get());
}

std::optional<DibInfo> DibInfoOfBitmap(HBITMAP bitmap) {
    BITMAP source{};
    if (!GetObjectA(bitmap, sizeof source, &source)) return std::nullopt;
    const auto depth = std::ranges::lower_bound(kBitCounts, source.bmPlanes * source.bmBitsPixel);
    if (depth == kBitCounts.end()) return std::nullopt;

    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = source.bmWidth;
    header.biHeight = source.bmHeight;
    header.biBitCount = *depth;
    return DibReadHeader(BytesOf(header));
}

GlobalBlock DibFromBitmap(HBITMAP bitmap) {
    const auto info = DibInfoOfBitmap(bitmap);
    if (!info) return {};

    GlobalBlock block = GlobalZeroed(info->TotalSize());
    const GlobalView view(block);
    if (!view) return {};
    auto* format = reinterpret_cast<BITMAPINFO*>(view.data());
    format->bmiHeader = info->Header;
    const WindowDC screen(nullptr);
    if (!GetDIBits(screen, bitmap, 0, info->Header.biHeight, &view[info->BitsOffset], format, DIB_RGB_COLORS))
        return {};
    format->bmiHeader = info->Header; // GDI may have noted a colour count that does not match the room given
    return block;
}

GlobalBlock DibFromFileBytes(Bytes file) {
    ByteReader reader(file);
    std::size_t bitsAt = 0;
    if (ByteReader(file).Read<WORD>() == kFileSignature) bitsAt = reader.Read<BITMAPFILEHEADER>().bfOffBits;

    const Bytes dib = reader.TakeRest();
    const auto info = DibReadHeader(dib);
    if (!info || info->HeaderSize > sizeof(BITMAPINFOHEADER) || info->BitsOffset > dib.size()) return {};
    return Pack(*info, dib,
                bitsAt ? file.subspan(std::min(bitsAt, file.size())) : dib.subspan(info->BitsOffset));
}

GlobalBlock DibLoadFile(const char* name) {
    return DibFromFileBytes(ReadWholeFile(name, kMaxFileSize));
}

Bitmap DibToBitmap(HGLOBAL dib, HPALETTE palette) {
    const LockedDib locked(dib);
    if (!locked) return {};
    const WindowDC screen(nullptr);
    const SavedDC saved(screen);
    if (palette) {
        SelectPalette(screen, palette, FALSE);
        RealizePalette(screen);
    }
    return Bitmap(CreateDIBitmap(screen, &locked.Format()->bmiHeader, CBM_INIT, locked.Bits(),
                                 locked.Format(), DIB_RGB_COLORS));
}

Palette DibCreatePalette(HGLOBAL dib) {
    const LockedDib locked(dib);
    if (!locked || IsCore(locked.Info())) return {};
    const DibInfo& info = locked.Info();

    std::vector<PALETTEENTRY> entries;
    ByteReader colors(locked.All().subspan(info.BitsOffset - info.ColorCount * sizeof(RGBQUAD)));
    for (std::size_t i = 0; i < info.ColorCount; ++i) {
        const auto color = colors.Read<RGBQUAD>();
        entries.push_back({color.rgbRed, color.rgbGreen, color.rgbBlue, 0});
    }
    if (entries.empty() && info.Header.biBitCount == 24)
        for (std::size_t i = 0; i < kMaxColors; ++i)
            entries.push_back({BYTE(i % 8 * 32), BYTE(i / 8 % 8 * 32), BYTE(i / 64 * 64), 0});
    return PaletteFromEntries(entries);
}

Palette PaletteFromEntries(std::span<const PALETTEENTRY> entries) {
    constexpr WORD kVersion = 0x300;
    if (entries.empty()) return {};
    ByteWriter layout;
    layout.Write(kVersion);
    layout.Write(static_cast<WORD>(entries.size()));
    layout.Append(std::as_bytes(entries));
    return Palette(CreatePalette(reinterpret_cast<const LOGPALETTE*>(layout.Written().data())));
}

void DibStretchDraw(HDC dc, const RECT& target, HGLOBAL dib, const RECT& source, DWORD rop) {
    const LockedDib locked(dib);
    if (!locked) {
        PatBlt(dc, target.left, target.top, Width(target), Height(target), rop);
        return;
    }
    const int fromBottom = locked.Info().Header.biHeight - source.bottom;
    StretchDIBits(dc, target.left, target.top, Width(target), Height(target), source.left, fromBottom,
                  Width(source), Height(source), locked.Bits(), locked.Format(), DIB_RGB_COLORS, rop);
}

void DibDraw(HDC dc, const RECT& target, HGLOBAL dib, POINT origin, DWORD rop) {
    const RECT source{origin.x, origin.y, origin.x + Width(target), origin.y + Height(target)};
    DibStretchDraw(dc, target, dib, source, rop);
}

} // namespace qvrtc
