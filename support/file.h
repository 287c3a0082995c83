#pragma once

#include "support/byte_reader.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qvrtc {

// An open file. Files are opened through the host, which may look for them in places of its own.
class HostFile {
public:
    HostFile() = default;
    HostFile(const char* name, UINT style); // the styles of OpenFile

    // A file that is to take the place of `target` once it is complete, so that a save that fails leaves the
    // earlier file as it was. Until Commit it has a name of its own in the target's folder, which Close
    // deletes; a target that must keep its place, or whose folder takes no new file, gathers the bytes in
    // memory instead. It opens where the target itself would have, with the same style; without OF_CREATE it
    // starts as a copy of the target, so that what is written lands where it would have landed in the target.
    // A target that is no file on a disk, such as a device, is opened itself.
    static HostFile Replacing(const char* target, UINT style);
    HostFile(HostFile&& other) noexcept { *this = std::move(other); }
    HostFile& operator=(HostFile&& other) noexcept;
    ~HostFile() { Close(); }

    explicit operator bool() const { return handle_ != HFILE_ERROR || gathered_; }

    // Whether opening failed because another program holds the file.
    bool InUse() const { return openError_ == ERROR_SHARING_VIOLATION; }

    // The number of bytes read, which is short only at the end of the file; nothing on an error.
    std::optional<std::size_t> ReadSome(std::span<std::byte> bytes);
    bool Read(std::span<std::byte> bytes) { return ReadSome(bytes) == bytes.size(); }
    bool Write(Bytes bytes);

    // The new position. `origin` is FILE_BEGIN, FILE_CURRENT or FILE_END.
    std::optional<std::uint32_t> Seek(std::int32_t offset, int origin = FILE_BEGIN);
    // A replacement that has not been committed is deleted.
    bool Close();

    // Closes the file and puts a replacement in its target's place, with the target's attributes. A target
    // that another program holds open, or that more names than one lead to, takes the bytes in place instead,
    // so that it stays where the other program and the other names find it. A target that had no file gets
    // the replacement under a second name, which shows it whole at once; through a symbolic link that leads
    // to no file, the file that the link leads to is made. False leaves the earlier file as it was. Other
    // files are only closed.
    bool Commit();

    // Cuts the file off at the position.
    bool EndHere();

    // When the file was made, last read and last written, which writing it changes.
    struct Times {
        FILETIME Made, Read, Written;
    };
    std::optional<Times> GetTimes() const;
    bool SetTimes(const Times& times);

    static bool Delete(const char* name);

    // A file in `folder` under a name that nothing had, as GetTempFileNameA names files, which the system
    // deletes once it is closed, also when the process ends without closing it. Its name goes into `name`,
    // which only a file that was made changes.
    static HostFile Scratch(const char* folder, const char* prefix, std::string& name);

private:
    // The bytes of a target that takes them in place, until they are complete.
    struct Gathered {
        std::vector<std::byte> Bytes;
        std::size_t Position = 0;
    };

    void Open(const char* name, UINT style);
    void Gather(bool create);
    // Of Commit, once the finished file is closed.
    bool TakeBytesInPlace();
    bool MakeTargetThroughLink();
    HANDLE Native() const { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(handle_)); }

    HFILE handle_ = HFILE_ERROR;
    WORD openError_ = 0;
    std::string ownName_; // of a replacement, until it has taken its target's place
    std::string target_;
    UINT style_ = 0; // of the save, for writing the target in place
    std::unique_ptr<Gathered> gathered_;
    DWORD attributes_ = INVALID_FILE_ATTRIBUTES; // of the target, for its replacement
    bool claimsName_ = false;                    // the target had no file
};

// Empty when the file cannot be read or is larger than `maxSize`.
std::vector<std::byte> ReadWholeFile(const char* name, std::size_t maxSize);

} // namespace qvrtc
