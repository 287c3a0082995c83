#include "engine/window/input_method.h"

#include "engine/storage/font_table.h"
#include "engine/window/format/char_format.h"
#include "support/dbcs.h"
#include "support/log_font.h"

#include <imm.h>

#include <string>
#include <string_view>

namespace qvrtc {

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
    // The face is the one that the user chose, not the printer's stand-in for it, so that coming back to a
    // language comes back to the font that was left. The script goes into the face's name too, as the font
    // list names the face in each of its scripts.
    const std::string& chosen = FontGetEntry(engine, engine.CurFont).Face;
    const std::string_view face =
        FaceSplitScript(chosen.empty() ? StrFromBuffer(format.LogFont.lfFaceName) : chosen).Face;
    MbCopy(format.LogFont.lfFaceName, FaceAppendScript(face, charSet));
    CharFmtSetSelection(engine, kChangeFace, format);
}

} // namespace qvrtc
