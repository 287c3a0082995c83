#include "control/engine_access.h"
#include "control/operations/formatting.h"
#include "control/operations/tool_bars.h"
#include "control/window/message_table.h"
#include "control/window/user_commands.h"
#include "qvrtc/tool_dialogs.h"
#include "qvrtc/tool_icon_bar.h"
#include "qvrtc/tool_ruler.h"
#include "qvrtc/tool_tab_bar.h"

namespace qvrtc {
namespace {

void ApplyFont(const ControlRecord& control, const CharFormat& format, std::uint32_t changes,
               FontVariant variant) {
    changes |= variant == FontVariant::Screen ? kHeightInScreenPixels : kHeightInPrinterPixels;
    SendEngine(control, SBM_SETFONT, changes, &format);
}

void ApplyBarFont(const ControlRecord& control, std::uint32_t changes) {
    CharFormat format{};
    Send(control.hwndIconBar, IBM_GETFORMAT, 0, &format);
    ApplyFont(control, format, changes,
              Send(control.hwndIconBar, IBM_GETFACEFLAG) ? FontVariant::Screen : FontVariant::Printer);
}

void ShowMarks(const ControlRecord& control, LRESULT shown) {
    const RedrawSuspended suspended(control);
    for (const UINT message : {SBM_SETRETURNSVISIBLE, SBM_SETSPACESVISIBLE, SBM_SETTABSVISIBLE})
        SendEngine(control, message, shown);
}

void ApplyBarFormat(const ControlRecord& control, WORD code) {
    const HWND bar = control.hwndIconBar;
    switch (code) {
    case IBN_STYLE: RTC_SetTextStyle(control, Send<BYTE>(bar, IBM_GETSTYLE)); break;
    case IBN_ALIGNMENT: RTC_SetAlignment(control, Send<Alignment>(bar, IBM_GETALIGNMENT)); break;
    case IBN_SPACING: RTC_SetSpacing(control, Send<Spacing>(bar, IBM_GETSPACING)); break;
    case IBN_COLOR: RTC_SetTextColor(control, Send<COLORREF>(bar, IBM_GETCOLOR)); break;
    case IBN_FACE: ApplyBarFont(control, kChangeFace); break;
    case IBN_SIZE: ApplyBarFont(control, kChangeSize); break;
    case IBN_DBLCLK: RTC_FontDialog(control); break;
    }
}

TabBarMarker MoveEntry(const ControlRecord& control, TabKind kind, TabBarResult entry) {
    if (IsIndent(kind)) {
        IndentChange indent{.DocPosition = entry.Position, .Position = entry.Value, .Kind = kind};
        SendEngine(control, SBM_SETINDENTS, 0, &indent);
        return {indent.Position, indent.FirstPosition};
    }
    TabStopMove move{.To = entry.Position, .From = entry.Value};
    SendEngine(control, SBM_MOVETABSTOP, 0, &move);
    return {move.To, move.From};
}

} // namespace

void OnIconBarCommand(ControlRecord& control, WORD code) {
    if (code == IBN_SHOWMARKS)
        ShowMarks(control, Send(control.hwndIconBar, IBM_GETSHOWMARKS));
    else if (code == IBN_TABKIND)
        Send(control.hwndTabBar, TABM_SETKIND, Send(control.hwndIconBar, IBM_GETTABKIND));
    else if (control.displayOnly)
        PostToSelf(control, kResetBarsMessage);
    else
        ApplyBarFormat(control, code);
    FocusEngine(control);
}

void OnRulerCommand(const ControlRecord& control, WORD code) {
    if ((code == RLN_DBLCLK || code == RLN_RDBLCLK) && !control.displayOnly) ShowParagraphDialog(control);
}

void OnTabBarCommand(const ControlRecord& control, WORD code) {
    const BYTE action = HIBYTE(code);
    if (action != TABN_ADD && action != TABN_MOVE && action != TABN_REMOVE) return;
    if (control.displayOnly) return PostToSelf(control, kResetBarsMessage);

    const HWND bar = control.hwndTabBar;
    const auto* current = Send<const TabBarResult*>(bar, TABM_GETCURRENT);
    if (!current) return;
    if (action == TABN_REMOVE) {
        SendEngine(control, SBM_DELETETABSTOP, 0, current->Value);
        return;
    }
    const TabBarResult entry = *current;
    const TabBarMarker marker = action == TABN_MOVE
                                    ? MoveEntry(control, static_cast<TabKind>(LOBYTE(code)), entry)
                                    : TabBarMarker{SendEngine(control, SBM_ADDTABSTOP, entry.Position,
                                                              Send<BYTE>(bar, TABM_GETKIND))};
    Send(bar, TABM_SETMARKER, 0, &marker);
}

void RTC_FontDialog(const ControlRecord& control) {
    const FontVariant variant = CaretFontVariant(control);
    const std::optional<CharFormat> format = CaretFormat(control, variant);
    if (!format) return;
    const BOOL pixelFonts = SendEngine<BOOL>(control, SBM_GETPIXELFONTS);
    FontDialogBlock block{
        .Format = *format, .ScreenFace = variant == FontVariant::Screen, .ScreenFonts = pixelFonts};
    if (FontDialogBox(GetActiveWindow(), &block) < 1) return;
    SendEngine(control, SBM_SETPIXELFONTS, pixelFonts);
    Send(control.hwndIconBar, IBM_SETFONTMODE, pixelFonts);
    ApplyFont(control, block.Format, kChangeAll, variant);
}

void ShowParagraphDialog(const ControlRecord& control) {
    ParagraphDialogBlock block{control.hwndEngine};
    ParagraphDialogBox(GetActiveWindow(), &block);
}

} // namespace qvrtc
