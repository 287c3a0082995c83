#include "support/file.h"

#include "qvrtc/host_vm.h"
#include "support/dbcs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qvrtc {
namespace {

constexpr std::size_t kPiece = 32768;
constexpr UINT kAccessBits = OF_READ | OF_WRITE | OF_READWRITE;
constexpr UINT kSharingBits = 0x70;

// The host reports a path of this many bytes at most, and some hosts open no longer one.
constexpr std::size_t kLongestPath = OFS_MAXPATHNAME - 1;
constexpr std::size_t kOwnNameLength = 12; // "~1a2b3c4.tmp"
constexpr int kNameAttempts = 64;

// Of the folder at the start of a name, with its last separator; 0 for a name in the current folder.
std::size_t FolderLength(std::string_view name) {
    std::size_t length = 0;
    for (const char separator : {'\\', '/', ':'})
        if (const std::size_t at = MbStrRChr(name, separator); at != std::string_view::npos)
            length = std::max(length, at + 1);
    return length;
}

// How long a name beside the target may be for its path to fit wherever the target's does.
std::size_t RoomBeside(const char* target, std::string_view name) {
    OFSTRUCT parsed{};
    if (VmOpenFile(target, &parsed, OF_PARSE) < 0) return kOwnNameLength;
    // A path that was cut short has lost the name at its end.
    const std::string_view path = parsed.szPathName;
    if (!path.ends_with(name)) return kOwnNameLength;
    return std::min(kOwnNameLength, kLongestPath - (path.size() - name.size()));
}

// A name in the target's folder that nothing there has yet; empty when none is found.
std::string FreeNameBeside(const char* target) {
    const std::string_view name = target;
    const std::size_t folder = FolderLength(name);
    const std::size_t room = RoomBeside(target, name.substr(folder));
    static std::uint32_t salt = 0;
    std::uint32_t seed = GetTickCount() ^ GetCurrentProcessId() << 16 ^ ++salt << 24;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt, seed = seed * 69069 + 1) {
        char own[kOwnNameLength + 1];
        std::snprintf(own, sizeof own, room == kOwnNameLength ? "~%07x.tmp" : "~%07x", seed >> 4);
        std::string candidate =
            std::string(name.substr(0, folder)).append(own, std::min(room, std::strlen(own)));
        OFSTRUCT details{};
        if (VmOpenFile(candidate.c_str(), &details, OF_EXIST | OF_SHARE_DENY_NONE) < 0 &&
            details.nErrCode == ERROR_FILE_NOT_FOUND)
            return candidate;
    }
    return {};
}

bool CopyFileContents(const char* from, const char* to) {
    HostFile source(from, OF_READ | OF_SHARE_DENY_NONE);
    HostFile copy(to, OF_CREATE | OF_WRITE | OF_SHARE_EXCLUSIVE);
    std::vector<std::byte> piece(kPiece);
    while (source && copy) {
        const std::optional<std::size_t> count = source.ReadSome(piece);
        if (!count) return false;
        if (*count == 0) return copy.Close();
        if (!copy.Write(std::span(piece).first(*count))) return false;
    }
    return false;
}

} // namespace

HostFile::HostFile(const char* name, UINT style) {
    if (name) Open(name, style);
}

HostFile HostFile::Replacing(const char* target, UINT style) {
    HostFile file;
    if (!target) return file;

    // Opening the target as the writing would have, but without emptying it, keeps the failures that a file
    // which is read-only, a folder or in use has always had.
    const bool create = style & OF_CREATE;
    const UINT access = create ? OF_READWRITE : style & kAccessBits;
    OFSTRUCT details{};
    if (VmOpenFile(target, &details, (style & kSharingBits) | access | OF_EXIST) < 0 &&
        (!create || details.nErrCode != ERROR_FILE_NOT_FOUND)) {
        file.openError_ = details.nErrCode;
        return file;
    }

    file.target_ = target;
    file.ownName_ = FreeNameBeside(target);
    if (file.ownName_.empty()) return file;
    if (create || CopyFileContents(target, file.ownName_.c_str())) file.Open(file.ownName_.c_str(), style);
    if (!file) file.Close();
    return file;
}

void HostFile::Open(const char* name, UINT style) {
    OFSTRUCT details{};
    const HFILE handle = VmOpenFile(name, &details, style);
    if (handle >= 0)
        handle_ = handle;
    else
        openError_ = details.nErrCode;
}

HostFile& HostFile::operator=(HostFile&& other) noexcept {
    std::swap(handle_, other.handle_);
    std::swap(openError_, other.openError_);
    std::swap(ownName_, other.ownName_);
    std::swap(target_, other.target_);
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
    const bool closed = !*this || _lclose(std::exchange(handle_, HFILE_ERROR)) == 0;
    if (!ownName_.empty()) Delete(std::exchange(ownName_, {}).c_str());
    return closed;
}

bool HostFile::Commit() {
    if (ownName_.empty()) return Close();
    const bool replaced =
        *this && _lclose(std::exchange(handle_, HFILE_ERROR)) == 0 &&
        MoveFileExA(ownName_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (replaced) ownName_.clear();
    Close();
    return replaced;
}

bool HostFile::Delete(const char* name) {
    OFSTRUCT details{};
    return VmOpenFile(name, &details, OF_DELETE) >= 0;
}

std::vector<std::byte> ReadWholeFile(const char* name, std::size_t maxSize) {
    HostFile file(name, OF_READ);
    const auto size = file ? file.Seek(0, FILE_END) : std::nullopt;
    if (!size || *size > maxSize || !file.Seek(0)) return {};

    std::vector<std::byte> bytes(*size);
    for (std::size_t done = 0; done < *size; done += kPiece)
        if (!file.Read(std::span(bytes).subspan(done, std::min(kPiece, *size - done)))) return {};
    return bytes;
}

} // namespace qvrtc
