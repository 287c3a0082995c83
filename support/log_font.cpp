#include "support/log_font.h"

#include "qvrtc/char_format.h"
#include "support/dbcs.h"

#include <cstdint>

namespace qvrtc {
namespace {

struct Script {
    BYTE CharSet;
    std::string_view Suffix;
};

constexpr Script kScripts[] = {{EASTEUROPE_CHARSET, " CE"},
                               {RUSSIAN_CHARSET, " CYR"},
                               {GREEK_CHARSET, " Greek"},
                               {TURKISH_CHARSET, " TUR"}};

} // namespace

std::uint8_t FontStyleOf(const LOGFONTA& font) {
    return (font.lfWeight > FW_NORMAL ? kStyleBold : 0) | (font.lfUnderline ? kStyleUnderline : 0) |
           (font.lfItalic ? kStyleItalic : 0) | (font.lfStrikeOut ? kStyleStrikeout : 0);
}

BYTE CharSetOfCodePage(UINT codePage) {
    CHARSETINFO info{};
    // The code page goes in place of the address.
    const auto asAddress = reinterpret_cast<DWORD*>(static_cast<std::uintptr_t>(codePage));
    return TranslateCharsetInfo(asAddress, &info, TCI_SRCCODEPAGE) ? static_cast<BYTE>(info.ciCharset)
                                                                   : BYTE{ANSI_CHARSET};
}

BYTE ProcessCharSet() {
    static const BYTE charSet = CharSetOfCodePage(GetACP());
    return charSet;
}

FaceAndScript FaceSplitScript(std::string_view name) {
    for (const Script& script : kScripts) {
        if (name.size() <= script.Suffix.size()) continue;
        const std::size_t stem = name.size() - script.Suffix.size();
        if (MbEqualsNoCase(name.substr(stem), script.Suffix)) return {name.substr(0, stem), script.CharSet};
    }
    return {name};
}

std::string FaceAppendScript(std::string_view face, BYTE charSet) {
    std::string name(face);
    for (const Script& script : kScripts)
        if (script.CharSet == charSet && name.size() + script.Suffix.size() < LF_FACESIZE)
            name += script.Suffix;
    return name;
}

} // namespace qvrtc
