#include "support/file.h"

#include "qvrtc/host_vm.h"

#include <algorithm>

namespace qvrtc {

HostFile::HostFile(const char* name, UINT style) {
    OFSTRUCT details{};
    const HFILE handle = name ? VmOpenFile(name, &details, style) : HFILE_ERROR;
    if (handle >= 0)
        handle_ = handle;
    else
        openError_ = details.nErrCode;
}

HostFile& HostFile::operator=(HostFile&& other) noexcept {
    std::swap(handle_, other.handle_);
    std::swap(openError_, other.openError_);
    return *this;
}

std::optional<std::size_t> HostFile::ReadSome(std::span<std::byte> bytes) {
    if (!*this) return std::nullopt;
    const UINT count = _lread(handle_, bytes.data(), bytes.size());
    if (count > bytes.size()) return std::nullopt;
    return count;
}

bool HostFile::Write(Bytes bytes) {
    // Writing no bytes would cut the file off here.
    if (!*this || bytes.empty()) return static_cast<bool>(*this);
    return _lwrite(handle_, AsText(bytes).data(), bytes.size()) == bytes.size();
}

std::optional<std::uint32_t> HostFile::Seek(std::int32_t offset, int origin) {
    const LONG position = *this ? _llseek(handle_, offset, origin) : -1;
    if (position < 0) return std::nullopt;
    return position;
}

bool HostFile::Close() {
    return !*this || _lclose(std::exchange(handle_, HFILE_ERROR)) == 0;
}

bool HostFile::Delete(const char* name) {
    OFSTRUCT details{};
    return VmOpenFile(name, &details, OF_DELETE) >= 0;
}

std::vector<std::byte> ReadWholeFile(const char* name, std::size_t maxSize) {
    constexpr std::size_t kPiece = 32768;
    HostFile file(name, OF_READ);
    const auto size = file ? file.Seek(0, FILE_END) : std::nullopt;
    if (!size || *size > maxSize || !file.Seek(0)) return {};

    std::vector<std::byte> bytes(*size);
    for (std::size_t done = 0; done < *size; done += kPiece)
        if (!file.Read(std::span(bytes).subspan(done, std::min(kPiece, *size - done)))) return {};
    return bytes;
}

} // namespace qvrtc
