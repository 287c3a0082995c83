// Where written RTF goes: a buffered file, or memory that becomes a global block at the end.
#pragma once

#include "support/file.h"
#include "support/global_memory.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace qvrtc {

// One failure spoils the document, so everything after it fails too.
class RtfOutput {
public:
    // The file takes the place of any file of that name only when EndFile has written all of it.
    bool BeginFile(const char* name);
    void BeginMemory();

    void Put(std::string_view text) {
        if (text.size() > capacity_ - used_) Grow(text.size());
        CopyBytes(buffer_.get() + used_, text);
        used_ += text.size();
    }
    void Put(char character) {
        if (used_ == capacity_) Grow(1);
        buffer_[used_++] = character;
    }
    void PutHex(std::byte byte);

    // A control word, given with its backslash, and its number.
    void Put(std::string_view word, std::int32_t number);

    // Only files are broken into lines.
    void PutLineEnd();

    // Ends a message. False when something written so far has been lost.
    bool Commit();

    bool EndFile();

    // The text with a NUL after it; empty on failure.
    GlobalBlock EndMemory();

    // Deletes the file, leaving any earlier one of its name as it was, and frees the memory.
    void Abandon();

private:
    // Most pieces are a few bytes, which a library call costs more to copy than they do; so they go here by
    // words, then bytes.
    static void CopyBytes(char* to, std::string_view text) {
        std::size_t done = 0;
        for (; done + sizeof(std::uint32_t) <= text.size(); done += sizeof(std::uint32_t))
            std::memcpy(to + done, text.data() + done, sizeof(std::uint32_t));
        for (; done < text.size(); ++done) to[done] = text[done];
    }

    bool Flush();
    void Grow(std::size_t more);
    void Reserve(std::size_t capacity);
    std::string_view Pending() const { return {buffer_.get(), used_}; }

    HostFile file_;
    std::unique_ptr<char[]> buffer_; // its first used_ bytes wait to be written
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
    bool open_ = false;
};

} // namespace qvrtc
