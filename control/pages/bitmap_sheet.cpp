#include "control/engine_access.h"
#include "control/pages/page.h"
#include "control/pages/page_procedures.h"
#include "control/pages/property_sheets.h"
#include "control/pages/sheet.h"
#include "resources/pages_ids.h"

namespace qvrtc {
namespace {

constexpr int kHelpId = 245;

void FillPage(const PropertyPage& page) {
    const PropPageData& data = page.Data;
    page.SetText(IDC_BITMAP_WIDTH, std::to_string(data.PictureWidth));
    page.SetText(IDC_BITMAP_HEIGHT, std::to_string(data.PictureHeight));
    page.SetText(IDC_BITMAP_X, std::to_string(data.PictureX));
    page.SetText(IDC_BITMAP_Y, std::to_string(data.PictureY));
    // The engine draws a picture of an unknown mode unscaled.
    const bool known = data.SizeMode <= PictureSizeMode::KeepRatio;
    page.Check(IDC_BITMAP_ORIGINAL + (known ? static_cast<int>(data.SizeMode) : 0), true);
}

INT_PTR OnClick(const PropertyPage& page, int id) {
    if (id < IDC_BITMAP_ORIGINAL || id > IDC_BITMAP_KEEP_RATIO) return FALSE;
    for (const int box : {IDC_BITMAP_WIDTH, IDC_BITMAP_HEIGHT}) page.Enable(box, id != IDC_BITMAP_ORIGINAL);
    for (const int box : {IDC_BITMAP_X, IDC_BITMAP_Y}) page.Enable(box, id == IDC_BITMAP_ORIGINAL);
    return FALSE;
}

bool RTC_BitmapReadBack(const PropertyPage& page) {
    PropPageData& data = page.Data;
    data.PictureWidth = LOWORD(GetDlgItemInt(page.Window(), IDC_BITMAP_WIDTH, nullptr, FALSE));
    data.PictureHeight = LOWORD(GetDlgItemInt(page.Window(), IDC_BITMAP_HEIGHT, nullptr, FALSE));
    data.PictureX = static_cast<SHORT>(GetDlgItemInt(page.Window(), IDC_BITMAP_X, nullptr, TRUE));
    data.PictureY = static_cast<SHORT>(GetDlgItemInt(page.Window(), IDC_BITMAP_Y, nullptr, TRUE));
    data.SizeMode = page.IsChecked(IDC_BITMAP_ORIGINAL)    ? PictureSizeMode::Natural
                    : page.IsChecked(IDC_BITMAP_RESIZABLE) ? PictureSizeMode::Stretch
                                                           : PictureSizeMode::KeepRatio;
    return true;
}

constexpr PageBehaviour kBitmapPage{kHelpId, &PropPageData::BitmapUpdate, FillPage, RTC_BitmapReadBack,
                                    OnClick};

} // namespace

bool RTC_BitmapSheet(ControlRecord& control) {
    ControlSheet sheet(control);
    sheet.AimAtCaret();
    PropPageData& data = sheet.Data;
    const LRESULT size = SendEngine(control, SBM_GETPICTURESIZE);
    const POINT offset = PointOf(SendEngine(control, SBM_GETPICTUREOFFSET));
    data.BitmapUpdate = RTC_BitmapUpdate;
    data.SizeMode = SendEngine<PictureSizeMode>(control, SBM_GETPICTURESIZEMODE);
    data.PictureWidth = LOWORD(size);
    data.PictureHeight = HIWORD(size);
    data.PictureX = offset.x;
    data.PictureY = offset.y;
    sheet.AddPage(IDD_PAGE_BITMAP, RTC_DlgBitmapProc);
    return sheet.Run(IDS_SHEET_BITMAP);
}

INT_PTR CALLBACK RTC_DlgBitmapProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunPage(kBitmapPage, page, message, wParam, lParam);
}

void WINAPI RTC_BitmapUpdate(PropPageData* data) {
    ApplyToControl(*data, [&](const ControlRecord& control) {
        SendEngine(control, SBM_SETPICTURESIZEMODE, data->SizeMode);
        SendEngine(control, SBM_SETPICTUREOFFSET, 0, MAKELONG(data->PictureX, data->PictureY));
        SendEngine(control, SBM_SETPICTURESIZE, 0, MAKELONG(data->PictureWidth, data->PictureHeight));
        MarkDesignChanged(control);
    });
}

} // namespace qvrtc
