// Where written RTF goes: a buffered file, or memory that becomes a global block at the end.
#pragma once

#include "support/file.h"
#include "support/global_memory.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace qvrtc {

// One failure spoils the document, so everything after it fails too.
class RtfOutput {
public:
    bool BeginFile(const char* name);
    void BeginMemory();

    // Most pieces are a few bytes, too few to be worth a library call each.
    void Put(std::string_view text) {
        constexpr std::size_t kShortPiece = 16;
        if (text.size() > buffer_.size() - used_) Grow(text.size());
        char* to = buffer_.data() + used_;
        if (text.size() > kShortPiece)
            std::memcpy(to, text.data(), text.size());
        else
            for (const char character : text) *to++ = character;
        used_ += text.size();
    }
    void Put(char character) {
        if (used_ == buffer_.size()) Grow(1);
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

    // Closes the file and frees the memory.
    void Abandon();

private:
    bool Flush();
    void Grow(std::size_t more);
    std::string_view Pending() const { return {buffer_.data(), used_}; }

    HostFile file_;
    std::vector<char> buffer_; // its first used_ bytes wait to be written
    std::size_t used_ = 0;
    bool open_ = false;
};

} // namespace qvrtc
