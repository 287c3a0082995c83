#include "control/engine_access.h"
#include "control/pages/page.h"
#include "control/pages/page_procedures.h"
#include "qvrtc/control_messages.h"
#include "resources/pages_ids.h"
#include "support/arithmetic.h"
#include "support/dbcs.h"
#include "support/log_font.h"

#include <cstdlib>

namespace qvrtc {
namespace {

void StoreBackColor(const ControlRecord& control, const PropPageData& data, COLORREF color) {
    const UINT property = FontPageBackColor(data);
    if (!data.RunMode)
        CallPainter(control,
                    property == RTCP_BACKCOLOR ? &PainterFunctions::QGS_RTE_BackColorUpdate
                                               : &PainterFunctions::QGS_RTE_IFBackColorUpdate,
                    color);
    else if (Send<COLORREF>(data.Control, RTCM_GETPROPERTY, property) != color)
        Send(data.Control, RTCM_SETPROPERTY, property, color);
}

// The page shows one format of a selection that may have several, and no fraction of a point. So only what
// differs from that format is applied.
void StoreFont(const ControlRecord& control, const LOGFONTA& font, COLORREF color) {
    const CharFormat shown = CaretFormat(control, FontVariant::Screen).value_or(CharFormat{});
    const auto style = SendEngine<BYTE>(control, SBM_GETCHARSTYLE);
    CharFormat format{Saturate<WORD>(std::llabs(font.lfHeight) * 4), font, color};
    format.LogFont.lfHeight = format.Size / 4;

    WPARAM changes = 0;
    if (StrFromBuffer(font.lfFaceName) != StrFromBuffer(shown.LogFont.lfFaceName)) changes |= kChangeFace;
    if (format.Size != 0 && format.Size / 4 != shown.Size / 4) changes |= kChangeSize;

    if (color != shown.Color) SendEngine(control, SBM_SETCHARFORMAT, kKeepStyle, color);
    if (changes) SendEngine(control, SBM_SETFONT, changes | kHeightInPrinterPixels, &format);
    if (FontStyleOf(font) != (style & kStyleFontBits))
        SendEngine(control, SBM_SETCHARFORMAT, FontStyleOf(font) | (style & ~kStyleFontBits), kKeepColor);
}

} // namespace

UINT FontPageBackColor(const PropPageData& data) {
    return data.Template == IDD_PAGE_SELECTED_TEXT ? RTCP_BACKCOLOR : RTCP_INPUTFIELDBACKCOLOR;
}

void WINAPI RTC_UtilPropFontUpdate(FontPageData* page) {
    ApplyToControl(*page->Sheet, [&](const ControlRecord& control) {
        StoreBackColor(control, *page->Sheet, page->BackColor);
        StoreFont(control, *page->LogFont, page->TextColor);
    });
}

} // namespace qvrtc
