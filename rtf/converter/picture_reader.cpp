#include "rtf/converter/picture_reader.h"

#include "rtf/converter/lexer.h"
#include "support/byte_reader.h"
#include "support/gdi.h"
#include "support/global_memory.h"
#include "support/metafile.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace qvrtc {
namespace {

// Empty unless the data holds every row, so a few bytes cannot ask for a huge bitmap.
Bitmap MakeBitmap(BITMAP description, Bytes data) {
    if (description.bmWidth <= 0 || description.bmHeight <= 0) return {};
    const std::int64_t rowBits =
        std::int64_t{description.bmWidth} * description.bmBitsPixel * description.bmPlanes;
    const std::int64_t row = (rowBits + 15) / 16 * 2;
    const std::int64_t storedRow = std::max<std::int64_t>(row, description.bmWidthBytes);
    if (row == 0 || storedRow > data.size() / description.bmHeight) return {};

    // GDI wants rows of whole words, whatever padding the file has.
    ByteReader rows(data);
    ByteWriter bits;
    for (LONG y = 0; y < description.bmHeight; ++y) bits.Append(rows.Take(storedRow).first(row));
    description.bmWidthBytes = static_cast<LONG>(row);
    Bitmap bitmap(CreateBitmapIndirect(&description));
    if (bitmap) SetBitmapBits(bitmap.Get(), bits.Written().size(), bits.Written().data());
    return bitmap;
}

} // namespace

void RtfPictureReader::Begin(std::size_t depth) {
    depth_ = depth;
    kind_ = Kind::Other;
    picture_ = {};
    bitmap_ = {.bmPlanes = 1, .bmBitsPixel = 1};
    data_.clear();
    highDigit_.reset();
    dataEnded_ = false;
}

void RtfPictureReader::Set(RtfPictureWord word, std::int32_t number) {
    using enum RtfPictureWord;
    switch (word) {
    case Bitmap:
        kind_ = Kind::Bitmap;
        bitmap_.bmType = std::max(number, 0);
        break;
    case Metafile: kind_ = Kind::Metafile; break;
    case Width: bitmap_.bmWidth = picture_.PicWidth = number; break;
    case Height: bitmap_.bmHeight = picture_.PicHeight = number; break;
    case GoalWidth: picture_.GoalWidth = number; break;
    case GoalHeight: picture_.GoalHeight = number; break;
    case CropLeft: picture_.CropLeft = number; break;
    case CropTop: picture_.CropTop = number; break;
    case CropRight: picture_.CropRight = number; break;
    case CropBottom: picture_.CropBottom = number; break;
    case ScaleX: picture_.ScaleX = number; break;
    case ScaleY: picture_.ScaleY = number; break;
    case BitsPerPixel: bitmap_.bmBitsPixel = static_cast<BYTE>(number); break;
    case Planes: bitmap_.bmPlanes = static_cast<BYTE>(number); break;
    case WidthBytes: bitmap_.bmWidthBytes = number; break;
    }
}

void RtfPictureReader::AddText(std::string_view text, std::size_t depth) {
    if (depth != depth_ || dataEnded_) return;
    for (const char character : text) {
        if (character == ' ' || character == '\t') continue;
        const auto digit = RtfHexDigit(character);
        if (!digit) {
            dataEnded_ = true;
            return;
        }
        if (const auto high = std::exchange(highDigit_, std::nullopt))
            data_.push_back(static_cast<std::byte>(*high * 16 + *digit));
        else
            highDigit_ = digit;
    }
}

void RtfPictureReader::GroupClosed(std::size_t depth) {
    if (depth != depth_) return;
    depth_.reset();
    if (data_.empty()) return;
    picture_.Data = data_.data();
    picture_.DataLength = data_.size();
    if (kind_ == Kind::Bitmap) ReportBitmap();
    if (kind_ == Kind::Metafile) ReportMetafile();
}

void RtfPictureReader::ReportBitmap() {
    const Bitmap bitmap = MakeBitmap(bitmap_, data_);
    if (!bitmap) return;
    picture_.Bitmap = bitmap.Get();
    picture_.Width = bitmap_.bmWidth;
    picture_.Height = bitmap_.bmHeight;
    parent_.Notify(IXN_BITMAP, &picture_);
}

void RtfPictureReader::ReportMetafile() {
    Bytes bits = data_;
    ByteReader reader(bits);
    if (const auto header = reader.Read<PlaceableHeader>(); header.IsPresent()) {
        std::memcpy(picture_.Placeable, &header, sizeof header);
        bits = reader.TakeRest();
    }
    GlobalBlock block = GlobalFromBytes(bits);
    if (!block) throw std::bad_alloc(); // which ends the read
    const SIZE extent = MetafileFindWindowExtent(bits).value_or(SIZE{});
    picture_.Width = extent.cx;
    picture_.Height = extent.cy;
    picture_.MetafileBits = block.Release();
    parent_.Notify(IXN_METAFILE, &picture_);
}

} // namespace qvrtc
