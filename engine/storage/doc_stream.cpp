/*
 * Moves a document's bytes through a window of the file, or holds a whole memory stream in the
 * same buffer. The place in the stream is start_ plus position_. Reading past the window refills
 * it, and writing past it flushes it and starts a new one there. A lost write is remembered until
 * Close, which commits the file only if there was none.
 */
#include "engine/storage/doc_stream.h"

#include <algorithm>
#include <new>

namespace qvrtc {
namespace {

constexpr UINT kModeBits = 0xFF0F; // all but the sharing mode
constexpr std::uint32_t kShortestFile = 4;

} // namespace

bool DocStream::OpenFile(const char* name, UINT mode) {
    // With a sharing bit, mode 0x24 gives kind 4, kAppend, and style 0x22: the sharing bit kept,
    // with OF_READWRITE.
    const UINT kind = mode & kModeBits;
    const bool append = kind == kAppend;
    const UINT style = append ? (mode & ~kModeBits) | OF_READWRITE : mode;
    file_ = kind == OF_READ ? HostFile(name, style) : HostFile::Replacing(name, style);
    size_ = file_.Seek(0, FILE_END).value_or(0);

    const bool needsData = append || kind == OF_READ || kind == OF_READWRITE;
    // Keeps the unsigned subtraction for start_ from wrapping: 100 bytes start at 96, but 3 bytes
    // have no such place.
    if (needsData && size_ < kShortestFile) file_.Close();
    if (!file_) return false;
    start_ = append ? size_ - kShortestFile : 0;
    return true;
}

bool DocStream::OpenMemory(HGLOBAL block) {
    const GlobalView<const std::byte> bytes(block);
    inMemory_ = true;
    buffer_.assign(bytes.begin(), bytes.end());
    size_ = buffer_.size();
    return static_cast<bool>(bytes);
}

void DocStream::CreateMemory() {
    inMemory_ = true;
}

bool DocStream::Read(std::span<std::byte> bytes) {
    if (bytes.size() > Remaining()) return false;
    while (!bytes.empty()) {
        if (position_ == buffer_.size() && !Refill()) return false;
        const std::size_t count = std::min<std::size_t>(bytes.size(), buffer_.size() - position_);
        std::copy_n(buffer_.data() + position_, count, bytes.data());
        position_ += count;
        bytes = bytes.subspan(count);
    }
    return true;
}

bool DocStream::Write(Bytes bytes) try {
    // At position 4000, 200 more bytes would end at 4200, so the window moves first. A single
    // larger write simply grows the buffer.
    if (!inMemory_ && position_ + bytes.size() > kBufferSize) MoveWindow(Position());
    if (buffer_.size() < position_ + bytes.size()) buffer_.resize(position_ + bytes.size());
    std::ranges::copy(bytes, buffer_.begin() + position_);
    position_ += bytes.size();
    size_ = std::max(size_, Position());
    dirty_ = true;
    return !writeFailed_;
} catch (const std::bad_alloc&) {
    writeFailed_ = true;
    return false;
}

bool DocStream::Seek(std::int64_t position) {
    if (position < 0 || position > size_) return false;
    // The window's very end still counts as inside: a write extends it there, and a read refills.
    if (position < start_ || position > std::int64_t{start_} + std::ssize(buffer_))
        return MoveWindow(position);
    position_ = position - start_;
    return true;
}

bool DocStream::Close() {
    if (Flush()) return file_.Commit();
    file_.Close();
    return false;
}

bool DocStream::Flush() {
    // The flag is cleared even if writing fails; writeFailed_ keeps the loss.
    if (std::exchange(dirty_, false) && !inMemory_ && !(file_.Seek(start_) && file_.Write(buffer_)))
        writeFailed_ = true;
    return !writeFailed_;
}

bool DocStream::MoveWindow(std::uint32_t start) {
    const bool flushed = Flush();
    buffer_.clear();
    start_ = start;
    position_ = 0;
    return flushed;
}

bool DocStream::Refill() {
    if (!MoveWindow(Position()) || !file_.Seek(start_)) return false;
    buffer_.resize(kBufferSize);
    buffer_.resize(file_.ReadSome(buffer_).value_or(0));
    return !buffer_.empty();
}

} // namespace qvrtc
