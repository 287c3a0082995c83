#include "rtf/converter/output.h"

#include "support/arithmetic.h"

#include <algorithm>
#include <charconv>

namespace qvrtc {
namespace {

constexpr std::size_t kFileBufferSize = 64 * 1024;
constexpr std::size_t kBlockStep = 1024;
constexpr std::size_t kFirstBufferSize = 4 * 1024;

} // namespace

bool RtfOutput::BeginFile(const char* name) {
    Abandon();
    file_ = HostFile::Replacing(name, OF_CREATE | OF_SHARE_DENY_NONE | OF_READWRITE);
    open_ = static_cast<bool>(file_);
    // A flush's worth and a construct's, at once rather than by doubling.
    if (open_) Reserve(kFileBufferSize + kFirstBufferSize);
    return open_;
}

void RtfOutput::BeginMemory() {
    Abandon();
    open_ = true;
}

void RtfOutput::PutHex(std::byte byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    Put(kDigits[std::to_integer<int>(byte) / 16]);
    Put(kDigits[std::to_integer<int>(byte) % 16]);
}

void RtfOutput::Put(std::string_view word, std::int32_t number) {
    char digits[12];
    Put(word);
    Put({digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr});
}

void RtfOutput::PutLineEnd() {
    if (file_) Put("\r\n");
}

bool RtfOutput::Commit() {
    if (!open_ || (file_ && used_ >= kFileBufferSize && !Flush())) Abandon();
    return open_;
}

bool RtfOutput::Flush() {
    const bool written = file_.Write(AsBytes(Pending()));
    used_ = 0;
    return written;
}

void RtfOutput::Grow(std::size_t more) {
    Reserve(std::max({capacity_ * 2, used_ + more, kFirstBufferSize}));
}

void RtfOutput::Reserve(std::size_t capacity) {
    auto larger = std::make_unique_for_overwrite<char[]>(capacity);
    std::copy_n(buffer_.get(), used_, larger.get());
    buffer_ = std::move(larger);
    capacity_ = capacity;
}

bool RtfOutput::EndFile() {
    const bool written = file_ && Flush() && file_.Commit();
    Abandon();
    return written;
}

GlobalBlock RtfOutput::EndMemory() {
    GlobalBlock block;
    if (open_) block = GlobalZeroed(RoundUp(used_ + 1, kBlockStep));
    if (const GlobalView<char> text{block}) std::ranges::copy(Pending(), text.begin());
    Abandon();
    return block;
}

void RtfOutput::Abandon() {
    file_.Close();
    buffer_.reset();
    capacity_ = used_ = 0;
    open_ = false;
}

} // namespace qvrtc
