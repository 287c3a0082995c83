// A \pict group: its words, its hexadecimal data, and the bitmap or metafile that they make.
#pragma once

#include "qvrtc/rtf_messages.h"
#include "rtf/converter/keyword_table.h"
#include "rtf/converter/parent_link.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace qvrtc {

class RtfPictureReader {
public:
    explicit RtfPictureReader(RtfParentLink& parent) : parent_(parent) {}

    void Begin(std::size_t depth);
    void Set(RtfPictureWord word, std::int32_t number);

    // Only text that stands directly in the picture's group is data.
    void AddText(std::string_view text, std::size_t depth);

    // Reports the picture, unless it is of another kind or its data does not match its description.
    void GroupClosed(std::size_t depth);

private:
    enum class Kind { Other, Bitmap, Metafile };

    void ReportBitmap();
    void ReportMetafile();

    RtfParentLink& parent_;
    std::optional<std::size_t> depth_; // of the open picture
    Kind kind_ = Kind::Other;
    RtfPicture picture_{};
    BITMAP bitmap_{};

    std::vector<std::byte> data_;
    std::optional<int> highDigit_;
    bool dataEnded_ = false;
};

} // namespace qvrtc
