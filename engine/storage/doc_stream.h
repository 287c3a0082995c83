#pragma once

#include "support/byte_reader.h"
#include "support/file.h"
#include "support/global_memory.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qvrtc {

// A buffered stream over a file or a block of global memory, for the document readers and writers.
class DocStream : Pinned {
public:
    static constexpr std::size_t kBufferSize = 4096;

    // A mode of our own beside those of OpenFile: write, starting over the file's last four bytes.
    static constexpr UINT kAppend = 4;

    // For reading, the file must have at least four bytes. Other modes write to a file that takes the place
    // of the named one in Close, and only when nothing written has been lost.
    bool OpenFile(const char* name, UINT mode);

    // Reads a block that stays the caller's.
    bool OpenMemory(HGLOBAL block);

    // Writes to memory; TakeBlock gives the result.
    void CreateMemory();

    bool FileInUse() const { return file_.InUse(); }
    std::uint32_t Position() const { return start_ + position_; }
    std::uint32_t Size() const { return size_; }
    std::uint32_t Remaining() const { return size_ - Position(); }

    // All of the bytes, or false.
    bool Read(std::span<std::byte> bytes);
    bool Write(Bytes bytes);

    // False outside the data.
    bool Seek(std::int64_t position);

    // False when anything that was written, at any time, has been lost; the file named at the start is then
    // as it was.
    bool Close();

    GlobalBlock TakeBlock() const { return GlobalFromBytes(buffer_); }

private:
    bool Flush();
    bool MoveWindow(std::uint32_t start);
    bool Refill();

    HostFile file_;
    bool inMemory_ = false;
    std::vector<std::byte> buffer_; // a window on the file, or all of a memory stream
    std::uint32_t start_ = 0;       // of the window
    std::uint32_t position_ = 0;    // inside it
    std::uint32_t size_ = 0;
    bool dirty_ = false;
    bool writeFailed_ = false;
};

} // namespace qvrtc
