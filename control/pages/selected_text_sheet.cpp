/*
 * Runs the sheet for selected text, with one page for the alignment and one for the font. The
 * current alignment is put into the block, edited there as a position in a combo box, and set on
 * the control by the update callback. The sheet is not aimed at an object, so applying does not
 * move the caret first.
 */
#include "control/operations/formatting.h"
#include "control/pages/page.h"
#include "control/pages/page_procedures.h"
#include "control/pages/property_sheets.h"
#include "control/pages/sheet.h"
#include "resources/pages_ids.h"
#include "support/combo_box.h"

#include <algorithm>
#include <array>

namespace qvrtc {
namespace {

constexpr int kHelpId = 246;

// In the order of the box.
constexpr std::array kAlignments{Alignment::Center, Alignment::Justified, Alignment::Left, Alignment::Right};

void FillPage(const PropertyPage& page) {
    const auto current = std::ranges::find(kAlignments, static_cast<Alignment>(page.Data.ParagraphAlignment));
    // The strings must follow the order of kAlignments. An alignment that is not in it gives
    // position 4, which selects nothing, and reading back then leaves the block's value alone.
    page.Offer(IDC_TEXT_ALIGNMENT, {IDS_ALIGN_CENTER, IDS_ALIGN_JUSTIFY, IDS_ALIGN_LEFT, IDS_ALIGN_RIGHT},
               current - kAlignments.begin());
}

bool RTC_SelectedTextReadBack(const PropertyPage& page) {
    if (const std::optional<int> choice = ComboSelection(page.Item(IDC_TEXT_ALIGNMENT)))
        page.Data.ParagraphAlignment = static_cast<WORD>(kAlignments.at(*choice));
    MarkDesignChanged(page.Control);
    return true;
}

constexpr PageBehaviour kSelectedTextPage{kHelpId, &PropPageData::SelectedTextUpdate, FillPage,
                                          RTC_SelectedTextReadBack};

} // namespace

bool RTC_SelectedTextSheet(ControlRecord& control) {
    ControlSheet sheet(control);
    sheet.Data.SelectedTextUpdate = RTC_SelectedTextUpdate;
    sheet.Data.ParagraphAlignment = static_cast<WORD>(RTC_GetAlignment(control));
    sheet.AddPage(IDD_PAGE_SELECTED_TEXT, RTC_DlgSelectedTextProc);
    // The first page must already be there, as adding it records its template in the block from
    // which the Font page's background is chosen.
    sheet.AddFontPage();
    return sheet.Run(IDS_SHEET_SELECTED_TEXT);
}

INT_PTR CALLBACK RTC_DlgSelectedTextProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunPage(kSelectedTextPage, page, message, wParam, lParam);
}

void WINAPI RTC_SelectedTextUpdate(PropPageData* data) {
    ApplyToControl(*data, [&](const ControlRecord& control) {
        RTC_SetAlignment(control, static_cast<Alignment>(data->ParagraphAlignment));
    });
}

} // namespace qvrtc
