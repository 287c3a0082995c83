#include "engine/window/input_method.h"

#include "engine/storage/font_table.h"
#include "engine/window/format/char_format.h"
#include "support/dbcs.h"

#include <imm.h>

#include <string>

namespace qvrtc {
namespace {

// Fonts are told apart by face and not by character set, so the script goes into the face's name.
struct Script {
    BYTE CharSet;
    std::string_view Suffix;
};
constexpr Script kScripts[] = {{EASTEUROPE_CHARSET, " CE"},
                               {RUSSIAN_CHARSET, " CYR"},
                               {GREEK_CHARSET, " Greek"},
                               {TURKISH_CHARSET, " TUR"}};

std::string_view WithoutScript(std::string_view face) {
    for (const Script& script : kScripts) {
        if (face.size() <= script.Suffix.size()) continue;
        const std::size_t stem = face.size() - script.Suffix.size();
        if (MbEqualsNoCase(face.substr(stem), script.Suffix)) return face.substr(0, stem);
    }
    return face;
}

std::string FaceForScript(std::string_view face, BYTE charSet) {
    std::string name(WithoutScript(face));
    for (const Script& script : kScripts)
        if (script.CharSet == charSet && name.size() + script.Suffix.size() < LF_FACESIZE)
            name += script.Suffix;
    return name;
}

} // namespace

void WndImePlace(EngineRecord& engine) {
    if (!engine.HasDocument()) return;
    const HIMC context = ImmGetContext(engine.Window);
    if (!context) return;
    const ScopeExit release([&] { ImmReleaseContext(engine.Window, context); });

    COMPOSITIONFORM form{.dwStyle = CFS_POINT};
    GetCaretPos(&form.ptCurrentPos);
    ImmSetCompositionWindow(context, &form);
    LOGFONTA font = FontGetCache(engine, engine.CurFont).Screen.LogFont;
    ImmSetCompositionFontA(context, &font);
}

void WndOnInputLanguage(EngineRecord& engine, BYTE charSet) {
    CharFormat format{};
    if (!CharFmtGetCaret(engine, kCurrentFont, format) || format.LogFont.lfCharSet == charSet) return;
    format.LogFont.lfCharSet = charSet;
    MbCopy(format.LogFont.lfFaceName, FaceForScript(StrFromBuffer(format.LogFont.lfFaceName), charSet));
    CharFmtSetSelection(engine, kChangeFace, format);
}

} // namespace qvrtc
