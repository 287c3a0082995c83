/*
 * Runs a page for choosing a font, its styles and two colours, with a sample that follows the
 * controls. VmFontPageProc does the owner drawing and then passes every message to RunStandInPage,
 * which calls Fill at the start and Apply when changes are applied. Until then the page's data
 * stays untouched, and the sample is derived from the controls by the same ChosenFont that Apply
 * uses. The data's lfHeight is in points here; only DrawSample converts it.
 */
#include "host/stand_in_page.h"
#include "host/vm/page_ids.h"
#include "support/combo_box.h"
#include "support/dbcs.h"
#include "support/gdi.h"

#include <cstdlib>
#include <set>

namespace qvrtc {
namespace {

static_assert(IDD_VM_FONT == kVmFontPageTemplate);

constexpr int kMaxPoints = 127;

int CALLBACK CollectFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM faces) {
    // Faces with a leading @ are the variants for vertical writing. The set sorts the others and
    // drops duplicates.
    const bool sideways = font->lfFaceName[0] == '@';
    if (!sideways) FromParam<std::set<std::string>*>(faces)->insert(font->lfFaceName);
    return 1;
}

void Fill(const DialogControls& page, const FontPageData& data) {
    const LOGFONTA& font = *data.LogFont;
    std::set<std::string> faces;
    EnumFontFamiliesA(WindowDC(page.Window()), nullptr, CollectFace, ToParam(&faces));
    ComboFill(page.Item(IDC_VM_FACE), {faces.begin(), faces.end()});
    ComboShowText(page.Item(IDC_VM_FACE), std::string(StrFromBuffer(font.lfFaceName)));
    ComboFill(page.Item(IDC_VM_SIZE),
              {"8", "9", "10", "11", "12", "14", "16", "18", "20", "24", "28", "36", "48", "72"});
    // A height can be negative in a LOGFONT; the page shows its size alone.
    ComboShowText(page.Item(IDC_VM_SIZE), std::to_string(std::labs(font.lfHeight)));
    page.Check(IDC_VM_BOLD, font.lfWeight > FW_NORMAL);
    page.Check(IDC_VM_ITALIC, font.lfItalic);
    page.Check(IDC_VM_UNDERLINE, font.lfUnderline);
    page.Check(IDC_VM_STRIKEOUT, font.lfStrikeOut);
    VmFillColorCombo(nullptr, page.Item(IDC_VM_TEXT_COLOR), data.TextColor, 0);
    VmFillColorCombo(nullptr, page.Item(IDC_VM_BACK_COLOR), data.BackColor, 0);
}

// An empty face or a size that makes no sense leaves the font's own.
LOGFONTA ChosenFont(const DialogControls& page, LOGFONTA font) {
    const std::string face = page.Text(IDC_VM_FACE);
    if (!face.empty() && face != StrFromBuffer(font.lfFaceName)) {
        // A new face starts afresh, because the old character set, pitch and family could lead the
        // font mapper away from it. The same face keeps such details.
        font = {.lfHeight = font.lfHeight, .lfCharSet = DEFAULT_CHARSET};
        MbCopy(font.lfFaceName, face);
    }
    // Text that is not a number reads as 0, so "abc", "0" and "200" all keep the old height.
    const UINT points = GetDlgItemInt(page.Window(), IDC_VM_SIZE, nullptr, FALSE);
    if (points > 0 && points <= kMaxPoints) font.lfHeight = points;
    font.lfWeight = page.IsChecked(IDC_VM_BOLD) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = page.IsChecked(IDC_VM_ITALIC);
    font.lfUnderline = page.IsChecked(IDC_VM_UNDERLINE);
    font.lfStrikeOut = page.IsChecked(IDC_VM_STRIKEOUT);
    return font;
}

COLORREF ChosenColor(const DialogControls& page, int id) {
    // A box without a selection gives 0, which is black.
    return ComboSelectedData(page.Item(id)).value_or(0);
}

void Apply(const DialogControls& page, FontPageData& data) {
    *data.LogFont = ChosenFont(page, *data.LogFont);
    data.TextColor = ChosenColor(page, IDC_VM_TEXT_COLOR);
    data.BackColor = ChosenColor(page, IDC_VM_BACK_COLOR);
    // Comes last, so that the callback finds the new font and colours in place.
    if (data.Update) data.Update(&data);
}

void DrawSample(const DialogControls& page, const DRAWITEMSTRUCT& item) {
    LOGFONTA description = ChosenFont(page, *static_cast<FontPageData*>(VmPageEnter(page.Window()))->LogFont);
    // At 96 dots per inch 12 points become -16; the minus sign asks for character height rather
    // than cell height.
    description.lfHeight = -MulDiv(std::labs(description.lfHeight), GetDeviceCaps(item.hDC, LOGPIXELSY), 72);
    // A width of 0 lets the mapper choose one that suits the new height.
    description.lfWidth = 0;
    const Font font(VmCreateFont(&description));
    const SavedDC saved(item.hDC);
    SelectObject(item.hDC, font.Get());
    SetTextColor(item.hDC, ChosenColor(page, IDC_VM_TEXT_COLOR));
    SetBkColor(item.hDC, ChosenColor(page, IDC_VM_BACK_COLOR));
    RECT area = item.rcItem;
    // Draws no text, but fills the whole area with the background colour.
    ExtTextOutA(item.hDC, 0, 0, ETO_OPAQUE, &area, "", 0, nullptr);
    DrawTextA(item.hDC, "Sample", -1, &area, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

} // namespace

INT_PTR CALLBACK VmFontPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const DialogControls page(window);
    // Only WM_DRAWITEM carries this structure, so the pointer must not be read for other messages.
    const auto* item = FromParam<const DRAWITEMSTRUCT*>(lParam);
    if (message == WM_MEASUREITEM) VmMeasureColorItem(window, FromParam<MEASUREITEMSTRUCT*>(lParam));
    if (message == WM_DRAWITEM) wParam == IDC_VM_SAMPLE ? DrawSample(page, *item) : VmDrawColorItem(item);
    if (message == WM_COMMAND) InvalidateRect(page.Item(IDC_VM_SAMPLE), nullptr, FALSE);
    return host::RunStandInPage(window, message, wParam, lParam, Fill, Apply);
}

} // namespace qvrtc
