// Where written RTF goes: a buffered file, or memory that becomes a global block at the end.
#pragma once

#include "support/file.h"
#include "support/global_memory.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qvrtc {

// One failure spoils the document, so everything after it fails too.
class RtfOutput {
public:
    bool BeginFile(const char* name);
    void BeginMemory();

    void Put(std::string_view text) { pending_ += text; }
    void Put(char character) { pending_ += character; }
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

    HostFile file_;
    std::string pending_;
    bool open_ = false;
};

} // namespace qvrtc
