/*
 * Shows and stores the print settings: orientation, paper, prompt, document name and margins.
 * LoadPrintSettings copies them into the sheet's block from the painter, the Gridsheet or the
 * control's record. The page fills its boxes from that block and reads them back into it, and the
 * update callback then hands the block to whichever of the three it belongs to. The block is the
 * only link between these steps, so it has to be loaded before the page is filled.
 */
#include "control/operations/formatting.h"
#include "control/pages/page.h"
#include "control/pages/page_procedures.h"
#include "control/pages/paper_lists.h"
#include "qvrtc/engine_styles.h"
#include "resources/pages_ids.h"
#include "support/combo_box.h"
#include "support/dbcs.h"

#include <algorithm>
#include <array>

namespace qvrtc {
namespace {

constexpr int kHelpId = 322;
// One byte of the buffer is kept for the terminator.
constexpr std::size_t kMaxDocumentName = sizeof(PropPageData::DocumentName) - 1;

// The host's codes, which are not those of Windows, in the order of the box: default, portrait, landscape.
constexpr std::array<WORD, 3> kOrientations{0, 2, 1};
constexpr WORD kAskForOrientation = 3;

// Filling and reading back both loop over these pairs, so a box cannot be read into another side
// than the one it showed.
constexpr std::pair<int, LONG PageMargins::*> kMarginBoxes[] = {{IDC_PRINT_LEFT, &PageMargins::Left},
                                                                {IDC_PRINT_RIGHT, &PageMargins::Right},
                                                                {IDC_PRINT_TOP, &PageMargins::Top},
                                                                {IDC_PRINT_BOTTOM, &PageMargins::Bottom}};

// Only a Gridsheet does anything with them.
bool HasPaperSettings(const PropPageData& data) {
    return data.Hosted || !data.RunMode;
}

PrintSpec CurrentPrintSpec(const ControlRecord& control) {
    // A hosted control takes its settings from the Gridsheet, and its own record is not consulted.
    if (!control.hosted) return control.printSpec;
    PrintSpec spec{};
    GsGetPrintSpec(control.hwndControl, &spec);
    return spec;
}

// A code that this printer lacks shows as the default, and stays behind it so that applying keeps it.
void OfferPapers(HWND box, const std::vector<PaperChoice>& choices, WORD code) {
    Send(box, CB_RESETCONTENT);
    // Entry 0 stays selected when no code matches. If the driver lists a code twice, the later
    // entry wins.
    LRESULT selection = 0;
    for (const PaperChoice& choice : choices) {
        const LRESULT index = Send(box, CB_ADDSTRING, 0, choice.Name.c_str());
        Send(box, CB_SETITEMDATA, index, choice.Code);
        if (choice.Code == code) selection = index;
    }
    // With the choices 0, 1 and 9 and a stored code of 5, entry 0 is selected and its data becomes
    // 5, so reading the box back gives 5 again. When the code was found, this writes the value
    // that is already there.
    Send(box, CB_SETITEMDATA, selection, code);
    Send(box, CB_SETCURSEL, selection);
}

void FillPaperSettings(const PropertyPage& page) {
    const PropPageData& data = page.Data;
    const auto orientation = std::ranges::find(kOrientations, data.Orientation);
    // The strings must keep the order of kOrientations, as only the position links them: code 2
    // stands at position 1 and shows as portrait.
    page.Offer(IDC_PRINT_ORIENTATION, {IDS_PAPER_DEFAULT, IDS_PAPER_PORTRAIT, IDS_PAPER_LANDSCAPE},
               orientation == kOrientations.end() ? 0 : orientation - kOrientations.begin());
    // Code 3 is not in kOrientations, so the box shows the default and the prompt is ticked
    // instead. Left alone, it is read back as orientation 0 with Prompt set.
    page.Check(IDC_PRINT_PROMPT, data.Prompt || data.Orientation == kAskForOrientation);
    OfferPapers(page.Item(IDC_PRINT_PAPER_SIZE), RTC_PaperSizeList(), data.PaperSize);
    OfferPapers(page.Item(IDC_PRINT_PAPER_SOURCE), RTC_PaperSourceList(), data.PaperSource);
}

void RTC_PrintSpecInit(const PropertyPage& page) {
    const PropPageData& data = page.Data;
    // The hiding loop runs over a range of ids, so the paper controls and their labels must stay
    // numbered between those two.
    if (HasPaperSettings(data))
        FillPaperSettings(page);
    else
        for (int id = IDC_PRINT_ORIENTATION; id <= IDC_PRINT_SOURCE_LABEL; ++id) page.SetVisible(id, false);
    page.SetText(IDC_PRINT_DOCUMENT_NAME, std::string(StrFromBuffer(data.DocumentName)));
    page.LimitText(IDC_PRINT_DOCUMENT_NAME, kMaxDocumentName);
    // Hides the label of the unit that is not in use, and leaves the other visible.
    page.SetVisible(data.Unit == kUnitsMetric ? IDC_PRINT_MARGINS_INCHES : IDC_PRINT_MARGINS_CENTIMETRES,
                    false);
    for (const auto& [id, side] : kMarginBoxes) RTC_SetThousandthsText(page, id, data.Margins.*side);
}

// Changes only the block; the control is reached later, through the update callback. No input is
// refused, so the user is never kept on the page.
bool RTC_PrintSpecReadBack(const PropertyPage& page) {
    PropPageData& data = page.Data;
    // Where the paper settings were hidden, their boxes were never filled, and value_or supplies
    // code 0 for a box without a selection.
    data.Orientation = kOrientations.at(ComboSelection(page.Item(IDC_PRINT_ORIENTATION)).value_or(0));
    data.Prompt = page.IsChecked(IDC_PRINT_PROMPT);
    data.PaperSize = ComboSelectedData(page.Item(IDC_PRINT_PAPER_SIZE)).value_or(0);
    data.PaperSource = ComboSelectedData(page.Item(IDC_PRINT_PAPER_SOURCE)).value_or(0);
    MbCopy(data.DocumentName, page.Text(IDC_PRINT_DOCUMENT_NAME));
    for (const auto& [id, side] : kMarginBoxes) data.Margins.*side = RTC_GetThousandthsText(page, id);
    return true;
}

// The page shows only the start of a long name, which keeps its end unless that start was edited.
std::string NewDocumentName(const PropPageData& data, std::string_view former) {
    // If the limit were 5, a stored "Quarterly" would show as "Quart". Left alone it gives back
    // "Quarterly", but edited to "Quar" it becomes "Quar". This needs MbTruncate to cut at the
    // same place as the copy into the block did.
    const std::string_view shown = StrFromBuffer(data.DocumentName);
    return std::string(shown == MbTruncate(former, kMaxDocumentName) ? former : shown);
}

void StorePrintSettings(ControlRecord& control, const PropPageData& data) {
    const PageMargins& margins = data.Margins;
    // In the painter the whole block goes to its own function, and neither the Gridsheet nor the
    // control's record is touched.
    if (!data.RunMode)
        return CallPainter(control, &PainterFunctions::QGS_RTE_PrintSpecUpdate, data.DocumentName,
                           margins.Left, margins.Right, margins.Top, margins.Bottom, data.Orientation,
                           data.PaperSize, data.PaperSource, data.Prompt);

    PrintSpec spec = CurrentPrintSpec(control);
    // The name has to be a string of its own, because the former text may be the very one that
    // ReplacePoolText replaces below.
    const std::string name = NewDocumentName(data, OrEmpty(spec.DocumentName));
    spec.Orientation = data.Orientation;
    spec.PaperSize = data.PaperSize;
    spec.PaperSource = data.PaperSource;
    spec.Prompt = data.Prompt;
    if (control.hosted) {
        // Points into the local string, which lives until both calls are done. The margins go to
        // the Gridsheet in a call of their own.
        spec.DocumentName = name.c_str();
        GsSetPrintOptions(control.hwndControl, &spec);
        GsSetPrintSpec(control.hwndControl, &margins);
        return;
    }
    // The document may have brought margins of its own, which only an edit replaces.
    const bool newMargins = std::exchange(spec.Margins, margins) != margins;
    // At this point spec still carries the former DocumentName pointer, so the record does not
    // lose its pool text before the next line replaces it.
    control.printSpec = spec;
    ReplacePoolText(control, control.printSpec.DocumentName, name.c_str());
    if (newMargins) RTC_SetMargins(control, margins);
}

constexpr PageBehaviour kPrintPage{kHelpId, &PropPageData::PrintSpecUpdate, RTC_PrintSpecInit,
                                   RTC_PrintSpecReadBack};

} // namespace

void LoadPrintSettings(const ControlRecord& control, PropPageData& data) {
    PageMargins& margins = data.Margins;
    if (!data.RunMode)
        return CallPainter(control, &PainterFunctions::QGS_RTE_PrintSpecInit, data.DocumentName,
                           &margins.Left, &margins.Right, &margins.Top, &margins.Bottom, &data.Orientation,
                           &data.PaperSize, &data.PaperSource, &data.Prompt);
    const PrintSpec spec = CurrentPrintSpec(control);
    // A name longer than the block's buffer is cut here, which NewDocumentName allows for when the
    // settings are stored.
    MbCopy(data.DocumentName, OrEmpty(spec.DocumentName));
    margins = spec.Margins;
    data.Orientation = spec.Orientation;
    data.PaperSize = spec.PaperSize;
    data.PaperSource = spec.PaperSource;
    data.Prompt = spec.Prompt != 0;
}

INT_PTR CALLBACK RTC_DlgPrintSpecProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunPage(kPrintPage, page, message, wParam, lParam);
}

void WINAPI RTC_PrintSpecUpdate(PropPageData* data) {
    ApplyToControl(*data, [&](ControlRecord& control) { StorePrintSettings(control, *data); });
}

} // namespace qvrtc
