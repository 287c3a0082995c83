#include "support/log_font.h"

#include "qvrtc/char_format.h"
#include "support/dbcs.h"
#include "support/gdi.h"

#include <algorithm>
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

// Faces that are symbol fonts wherever they are installed. Where one is missing, GDI gives another symbol
// face for it in the symbol set, which shows its bytes one by one as it would.
constexpr std::string_view kSymbolFaces[] = {"Symbol",        "Wingdings",   "Wingdings 2", "Wingdings 3",
                                             "Webdings",      "Marlett",     "MT Extra",    "Monotype Sorts",
                                             "Zapf Dingbats", "ZapfDingbats"};

} // namespace

std::uint8_t FontStyleOf(const LOGFONTA& font) {
    return (font.lfWeight > FW_NORMAL ? kStyleBold : 0) | (font.lfUnderline ? kStyleUnderline : 0) |
           (font.lfItalic ? kStyleItalic : 0) | (font.lfStrikeOut ? kStyleStrikeout : 0);
}

bool ShowsSymbols(const TEXTMETRICA& metrics) {
    return metrics.tmCharSet == SYMBOL_CHARSET;
}

bool FaceShowsSymbols(std::string_view face) {
    if (face.empty() || face.size() >= LF_FACESIZE) return false;
    LOGFONTA asked{};
    asked.lfCharSet = SYMBOL_CHARSET; // a text face comes in a set of its own, a missing face as another
    MbCopy(asked.lfFaceName, face);
    const Font font(CreateFontIndirectA(&asked));
    const OwnedDC dc(CreateCompatibleDC(nullptr));
    if (!font || !dc) return false;
    const SelectedObject selected(dc.Get(), font.Get());
    TEXTMETRICA metrics{};
    char made[LF_FACESIZE]{};
    if (!GetTextMetricsA(dc.Get(), &metrics) || !GetTextFaceA(dc.Get(), LF_FACESIZE, made)) return false;
    const auto named = [face](std::string_view symbols) { return MbEqualsNoCase(symbols, face); };
    return ShowsSymbols(metrics) && (named(StrFromBuffer(made)) || std::ranges::any_of(kSymbolFaces, named));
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
