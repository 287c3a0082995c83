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
    if (name) file_ = HostFile(name, OF_CREATE | OF_SHARE_DENY_NONE | OF_READWRITE);
    open_ = static_cast<bool>(file_);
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
    buffer_.resize(std::max({buffer_.size() * 2, used_ + more, kFirstBufferSize}));
}

bool RtfOutput::EndFile() {
    const bool written = file_ && Flush() && file_.Close();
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
    std::vector<char>().swap(buffer_);
    used_ = 0;
    open_ = false;
}

} // namespace qvrtc
