// What is read from and written into a LOGFONT.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace qvrtc {

inline constexpr BYTE kFontFamilyBits = 0xF0; // of lfPitchAndFamily

// The kStyleFontBits that it describes.
std::uint8_t FontStyleOf(const LOGFONTA& font);

// The character set whose text is in the process's code page, which the default one stands for.
BYTE ProcessCharSet();
// That of a code page's text; the Western one for a code page that has none.
BYTE CharSetOfCodePage(UINT codePage);

// Windows names the scripts of one face apart, as in "Arial CE".
struct FaceAndScript {
    std::string_view Face;
    BYTE CharSet = DEFAULT_CHARSET; // stays so for a name without a script
};

FaceAndScript FaceSplitScript(std::string_view name);

// Whether a font that GDI made shows symbols, whose bytes are characters each in any code page.
bool ShowsSymbols(const TEXTMETRICA& metrics);
// Whether the face is a symbol font, which files may name in another character set or in none. It is asked
// for in the symbol set, in which GDI makes it a symbol font: itself, or another one for a well-known symbol
// face that is missing. Any other face that GDI lacks is not one.
bool FaceShowsSymbols(std::string_view face);

// The face as it is when the character set has no script name, or a LOGFONT no room for it.
std::string FaceAppendScript(std::string_view face, BYTE charSet);

} // namespace qvrtc
