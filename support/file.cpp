#include "support/file.h"

#include "qvrtc/host_vm.h"
#include "support/dbcs.h"
#include "support/unique_handle.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace qvrtc {
namespace {

constexpr std::size_t kPiece = 32768;
constexpr UINT kAccessBits = OF_READ | OF_WRITE | OF_READWRITE;
constexpr UINT kSharingBits = 0x70;

// The host reports a path of this many bytes at most, and some hosts open no longer one.
constexpr std::size_t kLongestPath = OFS_MAXPATHNAME - 1;
constexpr std::size_t kOwnNameLength = 12; // "~1a2b3c4.tmp"
constexpr int kNameAttempts = 64;
constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuv";
constexpr int kDigitBits = 5;

// Of the folder at the start of a name, with its last separator; 0 for a name in the current folder.
std::size_t FolderLength(std::string_view name) {
    std::size_t length = 0;
    for (const char separator : {'\\', '/', ':'})
        if (const std::size_t at = MbStrRChr(name, separator); at != std::string_view::npos)
            length = std::max(length, at + 1);
    return length;
}

// The digits of a name in a room shorter than kOwnNameLength: after "~", or alone in a room of one byte.
std::size_t DigitsIn(std::size_t room) {
    return std::clamp<std::size_t>(room - 1, 1, 5);
}

// How many names of at most `room` bytes OwnName makes.
std::uint32_t NamesIn(std::size_t room) {
    return room >= kOwnNameLength ? 1u << 28 : 1u << (kDigitBits * DigitsIn(room));
}

// A name of at most `room` bytes, a different one for each number below NamesIn(room).
std::string OwnName(std::uint32_t number, std::size_t room) {
    char name[kOwnNameLength + 1];
    if (room >= kOwnNameLength) {
        std::snprintf(name, sizeof name, "~%07x.tmp", number % NamesIn(room));
        return name;
    }
    std::string own = room > 1 ? "~" : "";
    for (std::size_t digit = 0; digit < DigitsIn(room); ++digit, number >>= kDigitBits)
        own += kDigits[number % (1u << kDigitBits)];
    return own;
}

// The folder to name a file beside the target by, and how long that file's name may be for its path to fit
// wherever the target's does.
std::pair<std::string, std::size_t> PlaceBeside(const char* target) {
    const std::string_view name = target;
    const std::size_t folder = FolderLength(name);
    std::pair<std::string, std::size_t> place(name.substr(0, folder), kOwnNameLength);
    OFSTRUCT parsed{};
    if (VmOpenFile(target, &parsed, OF_PARSE) < 0) return place;
    // A path that was cut short has lost the name at its end.
    const std::string_view path = parsed.szPathName;
    if (!path.ends_with(name.substr(folder))) return place;
    const std::size_t folderPath = path.size() - (name.size() - folder);
    place.second = std::min(kOwnNameLength, kLongestPath - folderPath);
    if (NamesIn(place.second) >= kNameAttempts) return place;

    // The folder's short name, where it has one, leaves room for more names in the same place.
    char shorter[MAX_PATH];
    const std::string longer(path.substr(0, folderPath));
    const std::size_t length = GetShortPathNameA(longer.c_str(), shorter, sizeof shorter);
    // (It must end with its separator, as the longer one does.)
    if (length > 0 && length < folderPath && FolderLength(shorter) == length)
        place = {shorter, std::min(kOwnNameLength, kLongestPath - length)};
    return place;
}

using OwnedFile = UniqueHandle<HANDLE, CloseHandle>;

bool NameTaken(DWORD error) {
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

// Empty where CreateFileA failed.
OwnedFile Owned(HANDLE file) {
    return OwnedFile(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

// Makes a file in the target's folder that nothing there had before, failing where something has the name,
// so that no other program's file is taken over; empty when none is found, with the reason in `refusal`.
std::string TakeNameBeside(const char* target, DWORD& refusal) {
    const auto [folder, room] = PlaceBeside(target);
    const int attempts = static_cast<int>(std::min<std::uint32_t>(kNameAttempts, NamesIn(room)));
    static std::uint32_t salt = 0;
    const std::uint32_t seed = GetTickCount() ^ GetCurrentProcessId() << 16 ^ ++salt << 24;
    refusal = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::string candidate = folder + OwnName(seed + attempt, room);
        const OwnedFile made = Owned(CreateFileA(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                                 FILE_ATTRIBUTE_NORMAL, nullptr));
        if (made) return candidate;
        refusal = GetLastError();
        if (!NameTaken(refusal)) break; // another name would fare no better
    }
    return {};
}

// How a file is saved over a target that exists.
enum class Reached {
    Alone,    // by its one name: a file beside it takes its place
    Directly, // no plain file, such as a device, is written as it is
    Shared,   // where other names or another program's handle lead to it as well, or this one is a link, it
              // takes the bytes in place
};

// A handle that serves only to learn about the file, and stands in no other program's way.
OwnedFile LookAt(const char* name, DWORD flags = 0) {
    return Owned(CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, flags, nullptr));
}

// Whether the name is the file's own, and not a link to it somewhere else. A short name is the file's own as
// much as its long one.
bool OwnNameOf(HANDLE file, const char* name) {
    char full[MAX_PATH], longer[MAX_PATH], final[MAX_PATH], folderFinal[MAX_PATH];
    char* leaf = nullptr;
    const DWORD length = GetFullPathNameA(name, sizeof full, full, &leaf);
    if (length == 0 || length >= sizeof full || !leaf) return false;
    const auto folder = LookAt(std::string(full, leaf).c_str(), FILE_FLAG_BACKUP_SEMANTICS);
    const DWORD longLength = GetLongPathNameA(full, longer, sizeof longer);
    const DWORD finalLength = GetFinalPathNameByHandleA(file, final, sizeof final, 0);
    const DWORD folderLength =
        folder ? GetFinalPathNameByHandleA(folder.Get(), folderFinal, sizeof folderFinal, 0) : 0;
    if (longLength == 0 || longLength >= sizeof longer || finalLength == 0 || finalLength >= sizeof final ||
        folderLength == 0 || folderLength >= sizeof folderFinal)
        return false;
    std::string expected(folderFinal, folderLength);
    if (!expected.ends_with('\\')) expected += '\\';
    const std::string_view longName(longer, longLength);
    expected += longName.substr(FolderLength(longName));
    return lstrcmpiA(expected.c_str(), final) == 0;
}

// Whether another handle keeps the file from being replaced under its name, as one that lets others read and
// write it but not delete it does.
bool HeldInPlace(const char* name) {
    const OwnedFile probe = Owned(
        CreateFileA(name, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    return !probe && GetLastError() == ERROR_SHARING_VIOLATION;
}

// Also the attributes of a plain file.
Reached HowReached(const char* target, DWORD& attributes) {
    const auto file = LookAt(target);
    if (!file) return Reached::Alone;
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) return Reached::Directly;
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(file.Get(), &information)) return Reached::Shared;
    attributes = information.dwFileAttributes;
    const bool alone = information.nNumberOfLinks == 1 && OwnNameOf(file.Get(), target);
    return alone && !HeldInPlace(target) ? Reached::Alone : Reached::Shared;
}

// The whole file; nothing when it cannot be read or does not fit in memory.
std::optional<std::vector<std::byte>> ReadAll(HostFile& file) try {
    const std::optional<std::uint32_t> size = file.Seek(0, FILE_END);
    if (!size || !file.Seek(0)) return std::nullopt;
    std::vector<std::byte> bytes(*size);
    for (std::size_t done = 0; done < *size; done += kPiece)
        if (!file.Read(std::span(bytes).subspan(done, std::min(kPiece, *size - done)))) return std::nullopt;
    return bytes;
} catch (const std::bad_alloc&) {
    return std::nullopt;
}

// Of writing a file's bytes over those of a file that must keep its place.
enum class InPlace {
    Written,
    Kept,    // the target holds its earlier bytes
    Spoiled, // neither: writing failed, and so did putting the earlier bytes back
};

// Writes `finished` over the target's bytes. The part past the target's end goes first, since that is where
// a full disk shows, and the earlier bytes that it then overwrites are kept to be put back.
InPlace PutInPlace(const char* target, UINT sharing, Bytes finished) try {
    HostFile file(target, sharing | OF_READWRITE);
    const std::optional<std::uint32_t> size = file.Seek(0, FILE_END);
    // Programs that copy or synchronise files go by the time of the last write, so the earlier bytes come
    // back with their times.
    const std::optional<HostFile::Times> times = file.GetTimes();
    if (!size || !times) return InPlace::Kept;
    const std::uint32_t earlierSize = *size;
    std::vector<std::byte> earlier(std::min<std::size_t>(earlierSize, finished.size()));
    if (!file.Seek(0) || !file.Read(earlier)) return InPlace::Kept;

    const auto restore = [&](bool overwritten) {
        const bool back = (!overwritten || (file.Seek(0) && file.Write(earlier))) && file.Seek(earlierSize) &&
                          file.EndHere();
        if (back) file.SetTimes(*times);
        return file.Close() && back ? InPlace::Kept : InPlace::Spoiled;
    };
    if (finished.size() > earlierSize &&
        !(file.Seek(earlierSize) && file.Write(finished.subspan(earlierSize))))
        return restore(false);
    if (!file.Seek(0) || !file.Write(finished.first(earlier.size()))) return restore(true);
    if (finished.size() < earlierSize && !(file.Seek(finished.size()) && file.EndHere()))
        return restore(true);
    return file.Close() ? InPlace::Written : InPlace::Spoiled;
} catch (const std::bad_alloc&) {
    return InPlace::Kept;
}

// How a finished file fares in taking the name of a target that had no file.
enum class Claim {
    Taken,
    Held,        // something has the name: a file made meanwhile, or a symbolic link that leads to no file
    Unclaimable, // as where the disk gives a file no second name
};

// A second name for the finished file shows all of its bytes at once, and unlike a move it takes no name that
// something has, a symbolic link that leads to no file among them.
// The first name is held for deletion from before the second is made, so that a program that opens the new
// name at once cannot keep the first one alive beside it.
Claim ClaimName(const char* finished, const char* target) {
    const OwnedFile first =
        Owned(CreateFileA(finished, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, 0, nullptr));
    if (!first) return Claim::Unclaimable;
    if (!CreateHardLinkA(target, finished, nullptr))
        return NameTaken(GetLastError()) ? Claim::Held : Claim::Unclaimable;
    FILE_DISPOSITION_INFO gone{.DeleteFile = TRUE};
    SetFileInformationByHandle(first.Get(), FileDispositionInfo, &gone, sizeof gone);
    return Claim::Taken;
}

// Makes the file that a symbolic link leads to, where the link leads to no file. Where the bytes cannot all
// be written it goes again, and the link leads to nothing as before; a file that another program has made
// meanwhile is written as any target in place, and keeps its earlier bytes.
bool MakeThroughLink(const char* link, UINT sharing, Bytes bytes) {
    if (!Owned(CreateFileA(link, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)))
        return false;
    const InPlace result = PutInPlace(link, sharing, bytes);
    if (result != InPlace::Kept) return result == InPlace::Written;
    // Only an empty file can be the one made here. Through a handle, since deleting by the link's name could
    // take the link instead of its file.
    const OwnedFile doomed = Owned(CreateFileA(link, DELETE | FILE_READ_ATTRIBUTES,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                               nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size;
    FILE_DISPOSITION_INFO gone{.DeleteFile = TRUE};
    if (doomed && GetFileSizeEx(doomed.Get(), &size) && size.QuadPart == 0)
        SetFileInformationByHandle(doomed.Get(), FileDispositionInfo, &gone, sizeof gone);
    return false;
}

// Into a file opened with `style`, from its start.
bool CopyFileContents(const char* from, const char* to, UINT style) {
    HostFile source(from, OF_READ | OF_SHARE_DENY_NONE);
    HostFile copy(to, style);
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
    const bool exists = VmOpenFile(target, &details, (style & kSharingBits) | access | OF_EXIST) >= 0;
    if (!exists && (!create || details.nErrCode != ERROR_FILE_NOT_FOUND)) {
        file.openError_ = details.nErrCode;
        return file;
    }
    const Reached reached = HowReached(target, file.attributes_);
    if (reached == Reached::Directly) {
        file.Open(target, style);
        return file;
    }
    file.target_ = target;
    file.style_ = style;
    if (reached == Reached::Shared) {
        file.Gather(create);
        return file;
    }
    DWORD refusal = 0;
    file.ownName_ = TakeNameBeside(target, refusal);
    if (file.ownName_.empty()) {
        // A folder may let a file in it be written but take no new one, and a disk may have room for bytes
        // but none for a new file: only there is the target written in place, which puts its earlier bytes
        // back where it cannot finish. Any other reason fails the save before the target is touched.
        if (exists && (refusal == ERROR_ACCESS_DENIED || refusal == ERROR_DISK_FULL)) {
            file.Gather(create);
        } else {
            file.target_.clear();
            file.openError_ = static_cast<WORD>(refusal);
        }
        return file;
    }
    file.claimsName_ = !exists;
    const char* own = file.ownName_.c_str();
    const UINT ownStyle = (style & ~kSharingBits) | OF_SHARE_EXCLUSIVE;
    if (create || CopyFileContents(target, own, OF_CREATE | OF_WRITE | OF_SHARE_EXCLUSIVE))
        file.Open(own, ownStyle);
    if (!file) file.Close();
    return file;
}

// Starts gathering, without OF_CREATE from the target's bytes. The file stays closed when that fails.
void HostFile::Gather(bool create) try {
    auto gathered = std::make_unique<Gathered>();
    if (!create) {
        HostFile earlier(target_.c_str(), OF_READ | OF_SHARE_DENY_NONE);
        std::optional<std::vector<std::byte>> bytes = ReadAll(earlier);
        if (!bytes) return;
        gathered->Bytes = std::move(*bytes);
    }
    gathered_ = std::move(gathered);
} catch (const std::bad_alloc&) {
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
    std::swap(style_, other.style_);
    std::swap(attributes_, other.attributes_);
    std::swap(claimsName_, other.claimsName_);
    std::swap(gathered_, other.gathered_);
    return *this;
}

std::optional<std::size_t> HostFile::ReadSome(std::span<std::byte> bytes) {
    if (gathered_) {
        const std::span<const std::byte> all = gathered_->Bytes;
        const std::size_t from = std::min(gathered_->Position, all.size());
        const std::size_t count = std::min(bytes.size(), all.size() - from);
        std::copy_n(all.begin() + from, count, bytes.begin());
        gathered_->Position = from + count;
        return count;
    }
    if (!*this) return std::nullopt;
    const UINT count = _lread(handle_, bytes.data(), bytes.size());
    if (count > bytes.size()) return std::nullopt;
    return count;
}

bool HostFile::Write(Bytes bytes) try {
    if (gathered_) {
        std::vector<std::byte>& all = gathered_->Bytes;
        const std::size_t end = gathered_->Position + bytes.size();
        if (end > all.size()) all.resize(end);
        std::ranges::copy(bytes, all.begin() + gathered_->Position);
        gathered_->Position = end;
        return true;
    }
    // Writing no bytes would cut the file off here.
    if (!*this || bytes.empty()) return static_cast<bool>(*this);
    return _lwrite(handle_, AsText(bytes).data(), bytes.size()) == bytes.size();
} catch (const std::bad_alloc&) {
    return false;
}

bool HostFile::EndHere() {
    if (gathered_) {
        gathered_->Bytes.resize(std::min(gathered_->Position, gathered_->Bytes.size()));
        return true;
    }
    return *this && _lwrite(handle_, "", 0) == 0;
}

std::optional<HostFile::Times> HostFile::GetTimes() const {
    Times times;
    if (gathered_ || !*this || !GetFileTime(Native(), &times.Made, &times.Read, &times.Written))
        return std::nullopt;
    return times;
}

bool HostFile::SetTimes(const Times& times) {
    return !gathered_ && *this && SetFileTime(Native(), &times.Made, &times.Read, &times.Written);
}

std::optional<std::uint32_t> HostFile::Seek(std::int32_t offset, int origin) {
    if (gathered_) {
        const std::int64_t base = origin == FILE_BEGIN     ? 0
                                  : origin == FILE_CURRENT ? std::int64_t(gathered_->Position)
                                                           : std::int64_t(gathered_->Bytes.size());
        const std::int64_t position = base + offset;
        if (position < 0 || position > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        gathered_->Position = position;
        return position;
    }
    const LONG position = *this ? _llseek(handle_, offset, origin) : -1;
    if (position < 0) return std::nullopt;
    return position;
}

bool HostFile::Close() {
    gathered_.reset();
    const bool closed = handle_ == HFILE_ERROR || _lclose(std::exchange(handle_, HFILE_ERROR)) == 0;
    if (!ownName_.empty()) Delete(std::exchange(ownName_, {}).c_str());
    return closed;
}

bool HostFile::Commit() {
    if (gathered_) {
        const bool written =
            PutInPlace(target_.c_str(), style_ & kSharingBits, gathered_->Bytes) == InPlace::Written;
        Close();
        return written;
    }
    if (ownName_.empty()) return Close();
    if (!*this || _lclose(std::exchange(handle_, HFILE_ERROR)) != 0) {
        Close();
        return false;
    }
    if (attributes_ != INVALID_FILE_ATTRIBUTES) SetFileAttributesA(ownName_.c_str(), attributes_);
    if (claimsName_) {
        const Claim claim = ClaimName(ownName_.c_str(), target_.c_str());
        if (claim == Claim::Taken) return Close(); // which takes the first name away
        // A link that leads to no file yet stays, as one to a file does: the file that it leads to is made.
        if (claim == Claim::Held && !LookAt(target_.c_str()) && GetLastError() == ERROR_FILE_NOT_FOUND)
            return MakeTargetThroughLink();
        // Another program has made the target since the save began; one that it reaches by another name keeps
        // its place.
        DWORD attributes = INVALID_FILE_ATTRIBUTES;
        if (claim == Claim::Held && HowReached(target_.c_str(), attributes) != Reached::Alone)
            return TakeBytesInPlace();
    }
    if (MoveFileExA(ownName_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ownName_.clear();
        return true;
    }
    // Another program holds the target, having let others delete it or having taken hold of it since the save
    // began, so that it keeps its place until the program lets go of it: it takes the bytes instead.
    return TakeBytesInPlace();
}

bool HostFile::TakeBytesInPlace() {
    HostFile finished(ownName_.c_str(), OF_READ | OF_SHARE_DENY_NONE);
    const std::optional<std::vector<std::byte>> bytes = ReadAll(finished);
    finished.Close();
    InPlace result = bytes ? PutInPlace(target_.c_str(), style_ & kSharingBits, *bytes) : InPlace::Kept;
    // A disk may have room for one copy of the new file and not two. The target holds its earlier bytes
    // again, so the finished file gives up its room, its bytes held here, and the target takes them once
    // more.
    bool keep = result == InPlace::Spoiled;
    if (result == InPlace::Kept && bytes) {
        HostFile spent(ownName_.c_str(), OF_WRITE | OF_SHARE_EXCLUSIVE);
        if (spent.Seek(0) && spent.EndHere())
            result = PutInPlace(target_.c_str(), style_ & kSharingBits, *bytes);
        // Where the target then holds neither, the finished file takes its bytes back if the disk lets it; a
        // part of them would serve nobody.
        keep = result == InPlace::Spoiled && spent.Seek(0) && spent.Write(*bytes) && spent.Close();
    }
    // The finished file stays unless the target holds either its bytes or its earlier ones.
    if (keep) ownName_.clear();
    Close();
    return result == InPlace::Written;
}

bool HostFile::MakeTargetThroughLink() {
    HostFile finished(ownName_.c_str(), OF_READ | OF_SHARE_DENY_NONE);
    const std::optional<std::vector<std::byte>> bytes = ReadAll(finished);
    finished.Close();
    // The finished file gives up its room first, for a disk that has room for one copy of it and not two.
    if (bytes) {
        HostFile spent(ownName_.c_str(), OF_WRITE | OF_SHARE_EXCLUSIVE);
        if (spent.Seek(0)) spent.EndHere();
    }
    Close();
    return bytes && MakeThroughLink(target_.c_str(), style_ & kSharingBits, *bytes);
}

bool HostFile::Delete(const char* name) {
    OFSTRUCT details{};
    return VmOpenFile(name, &details, OF_DELETE) >= 0;
}

HostFile HostFile::Scratch(const char* folder, const char* prefix, std::string& name) {
    // Four hexadecimal digits; with 0 GetTempFileNameA would make the file itself, and where every name is
    // taken some systems give one that exists.
    constexpr UINT kNumbers = 0xFFFF;
    static UINT salt = 0;
    const UINT first = GetTickCount() + (GetCurrentProcessId() << 8) + ++salt;
    HostFile file;
    char path[MAX_PATH];
    for (UINT attempt = 0; attempt < kNumbers; ++attempt) {
        if (!GetTempFileNameA(folder, prefix, (first + attempt) % kNumbers + 1, path)) break;
        const HANDLE made =
            CreateFileA(path, GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (made != INVALID_HANDLE_VALUE) {
            // The handle serves _lread and _lwrite as one from the host does.
            file.handle_ = static_cast<HFILE>(reinterpret_cast<INT_PTR>(made));
            name = path;
            break;
        }
        if (!NameTaken(GetLastError())) break;
    }
    return file;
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
