#include "qvrtc/host_vm.h"
#include "qvrtc/tool_dialogs.h"
#include "resources/art_ids.h"
#include "resources/tools_ids.h"
#include "support/combo_box.h"
#include "support/module.h"
#include "tools/dialogs/color_grid.h"
#include "tools/dialogs/tool_dialog.h"
#include "tools/fonts/font_boxes.h"
#include "tools/number_text.h"

#include <cstdlib>

namespace qvrtc {
namespace {

constexpr SizeRules kSizeRules{SizeSearch::DefaultScript, ToolDlgSizeTextToQuarterPoints, 127};
constexpr int kSampleMargin = 4;

class FontDialog final : public ToolDialog {
public:
    FontDialog(HWND window, FontDialogBlock& block);

private:
    void OnCommand(int id, WORD code) override;
    void OnDrawItem(const DRAWITEMSTRUCT& item) override;
    void OnStyleClicked(int id);
    void OnFaceBox(WORD code);
    void OnSizeBox(WORD code);
    void OnScreenFonts();
    void Confirm();

    void ListFaces() {
        boxes_.ListFaces(IsChecked(IDC_FONT_SCREEN) ? ScreenFaces::Offer : ScreenFaces::Omit);
    }
    void TakeFirstSize();
    void TakePrinterHeight();
    void DrawSample(HDC dc, const RECT& frame) const;

    FontDialogBlock& block_;
    FontBoxes boxes_;
    BitmapSet icons_{IDB_FACE_SCALABLE, IDB_FACE_SCREEN_MASK};
};

FontDialog::FontDialog(HWND window, FontDialogBlock& block)
    : ToolDialog(window), block_(block), boxes_(Item(IDC_FONT_FACE), Item(IDC_FONT_SIZE), kSizeRules) {
    Send(boxes_.FaceBox(), CB_SETITEMHEIGHT, -1, Send(boxes_.SizeBox(), CB_GETITEMHEIGHT, -1));
    boxes_.Format = block.Format;
    Check(IDC_FONT_SCREEN, block.ScreenFonts);
    ListFaces();

    const LOGFONTA& font = boxes_.Format.LogFont;
    const bool complete = block.Format.Size > 0 && font.lfFaceName[0] != '\0';
    if (complete) {
        boxes_.ShowFormat();
    } else {
        boxes_.ShowFirstFace();
        TakeFirstSize();
    }
    Check(IDC_FONT_BOLD, font.lfWeight == FW_BOLD);
    Check(IDC_FONT_ITALIC, font.lfItalic);
    Check(IDC_FONT_UNDERLINE, font.lfUnderline);
    Check(IDC_FONT_STRIKEOUT, font.lfStrikeOut);
    FillColorGrid(Item(IDC_COLOR_GRID), complete ? block.Format.Color : kToolInk);
}

void FontDialog::OnCommand(int id, WORD code) {
    switch (id) {
    case IDOK: return Confirm();
    case IDCANCEL: return End(kDialogCancelled);
    case IDC_FONT_FACE: OnFaceBox(code); break;
    case IDC_FONT_SIZE: OnSizeBox(code); break;
    case IDC_FONT_SCREEN:
        if (code == BN_CLICKED) OnScreenFonts();
        break;
    default:
        if (code == BN_CLICKED) OnStyleClicked(id);
    }
    InvalidateRect(Item(IDC_FONT_SAMPLE), nullptr, FALSE);
}

void FontDialog::OnDrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlID == IDC_FONT_FACE) boxes_.DrawFace(item, icons_);
    if (item.CtlID == IDC_COLOR_GRID) DrawSwatch(item);
    if (item.CtlID == IDC_FONT_SAMPLE) DrawSample(item.hDC, item.rcItem);
}

void FontDialog::OnStyleClicked(int id) {
    LOGFONTA& font = boxes_.Format.LogFont;
    if (id == IDC_FONT_BOLD) font.lfWeight = Toggle(id) ? FW_BOLD : FW_NORMAL;
    if (id == IDC_FONT_ITALIC) font.lfItalic = Toggle(id);
    if (id == IDC_FONT_UNDERLINE) font.lfUnderline = Toggle(id);
    if (id == IDC_FONT_STRIKEOUT) font.lfStrikeOut = Toggle(id);
}

// The new face keeps the size, whether or not its list has it.
void FontDialog::OnFaceBox(WORD code) {
    if (code != CBN_SELCHANGE && code != CBN_EDITCHANGE) return;
    boxes_.FollowFaceBox(code);
    if (!boxes_.ApplySizeText(Text(IDC_FONT_SIZE)) &&
        !boxes_.ApplySizeText(QuarterPointsToSizeText(boxes_.Format.Size)))
        TakeFirstSize();
}

void FontDialog::OnSizeBox(WORD code) {
    if (code == CBN_KILLFOCUS) boxes_.NormalizeSizeText();
    if (code != CBN_SELCHANGE && code != CBN_EDITCHANGE) return;
    if (boxes_.FollowSizeBox(code) && code == CBN_EDITCHANGE) TakePrinterHeight();
}

void FontDialog::OnScreenFonts() {
    const std::string face = Text(IDC_FONT_FACE);
    Toggle(IDC_FONT_SCREEN);
    ListFaces();
    boxes_.List().FindFace(face) ? boxes_.ShowFace(face) : boxes_.ShowFirstFace();
    TakeFirstSize();
}

void FontDialog::Confirm() {
    block_.Format = boxes_.Format;
    block_.Format.Color = SelectedColor(Item(IDC_COLOR_GRID));
    block_.ScreenFace = boxes_.ScreenFace;
    block_.ScreenFonts = IsChecked(IDC_FONT_SCREEN);
    End(kDialogConfirmed);
}

void FontDialog::TakeFirstSize() {
    boxes_.List().ApplyOfferedSize(0, boxes_.Format);
    boxes_.ShowSize(boxes_.Format.Size);
}

// Replaces the height by the one that the printer really gives the characters.
void FontDialog::TakePrinterHeight() {
    if (boxes_.ScreenFace || !boxes_.Printer()) return;
    LOGFONTA description = boxes_.Format.LogFont;
    description.lfHeight = -std::abs(description.lfHeight);
    const Font font(VmCreateFont(&description));
    const SelectedObject selected(boxes_.Printer(), font.Get());
    TEXTMETRICA metrics{};
    if (font && GetTextMetricsA(boxes_.Printer(), &metrics))
        boxes_.Format.LogFont.lfHeight = metrics.tmInternalLeading - metrics.tmHeight;
}

void FontDialog::DrawSample(HDC dc, const RECT& frame) const {
    LOGFONTA description = boxes_.Format.LogFont;
    description.lfHeight = -SizeToHeight(boxes_.List().ScreenResolution(), boxes_.Format.Size);
    description.lfWidth = 0;
    const Font font(VmCreateFont(&description));
    const SavedDC saved(dc);
    SelectObject(dc, font.Get());

    RECT area = Inflated(frame, -1);
    DrawBevel(dc, frame, kToolShadow, kToolShadow);
    FillSolid(dc, area, kToolLight);
    area.left += kSampleMargin;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, SelectedColor(Item(IDC_COLOR_GRID)));
    DrawTextA(dc, LoadText(IDS_FONT_SAMPLE).c_str(), -1, &area, DT_SINGLELINE | DT_VCENTER);
}

} // namespace

INT_PTR CALLBACK FontDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return ToolDialogProc<FontDialog, FontDialogBlock>(dialog, message, wParam, lParam);
}

int WINAPI FontDialogBox(HWND owner, FontDialogBlock* block) {
    return RunToolDialog(owner, IDD_FONT, FontDlgProc, block);
}

} // namespace qvrtc
