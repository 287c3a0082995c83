// Text that the input holds in another code page than the process's, or as Unicode characters.
#pragma once

#include "support/dbcs.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace qvrtc {

// What a font's \fcharset says of the code page of its text: nothing for the default character set, whose
// text is in the file's code page; CP_SYMBOL for symbols, whose bytes stand each for itself.
std::optional<UINT> RtfCodePageOfCharSet(std::int32_t charSet);

// Whether the system can convert from the code page.
bool RtfKnowsCodePage(UINT codePage);

// The character in the code page, the process's by default, or nothing when that lacks it; a look-alike that
// the system would put in its place is no better than the fallback. Control characters are left to the
// fallback, since they mean something else in the text.
std::optional<std::string> RtfCharFromUnicode(std::int32_t number, UINT codePage = CP_ACP);

// A character in the single-byte code page of a script that GDI has a character set for.
struct RtfScriptChar {
    UINT CodePage;
    std::int32_t CharSet;
    std::string Bytes;
};

// The process's code page, or else the first such script, that holds the character. Scripts that are written
// from right to left, or whose letters take marks that stand on them, are left out, since the engine lays out
// every byte by itself from left to right.
std::optional<RtfScriptChar> RtfCharInScript(std::int32_t number);

// The text in another code page, where that holds each of its characters.
std::optional<std::string> RtfRecode(std::string_view text, UINT from, UINT to);

// Converts bytes of a code page into the process's. Converters are cheap to change, and keep the lead bytes
// of the last code page that they met.
class RtfTextDecoder {
public:
    // The lead bytes that the input's text has in the code page; the process's for 0.
    const CodePage& LeadBytes(UINT codePage);

    // A character that the process lacks becomes one that it has, as the system chooses.
    static std::string Decode(std::string_view text, UINT codePage);

private:
    UINT codePage_ = 0;
    CodePage leadBytes_ = kAnsiCodePage;
};

} // namespace qvrtc
