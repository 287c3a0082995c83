/*
 * Builds a modal property sheet, runs it, and finds the edited object again whenever a page
 * applies. A caller constructs the sheet, aims it if it edits an object, adds the pages and calls
 * Run. Update callbacks lead back to the PropPageData block alone, so the list of open sheets is
 * searched for the sheet that owns it. AtSheetObject then moves the caret to that sheet's target
 * and puts it back when it is destroyed. The pages point into the sheet's members, which must stay
 * in place until Run returns.
 */
#include "control/pages/sheet.h"

#include "control/engine_access.h"
#include "control/operations/binding.h"
#include "control/operations/fields.h"
#include "control/pages/page_procedures.h"
#include "qvrtc/control_messages.h"
#include "resources/pages_ids.h"
#include "support/dbcs.h"
#include "support/module.h"

#include <algorithm>
#include <cstring>

namespace qvrtc {
namespace {

// Sheets are modal, but a host's script can open one over another.
std::vector<ControlSheet*> openSheets;

WORD RunTypeAtCaret(const ControlRecord& control) {
    return SendEngine<WORD>(control, SBM_GETCARETRUNTYPE);
}

std::array<LRESULT, 3> PictureAtCaret(const ControlRecord& control) {
    // Away from a picture all three values are zero, so for a field the comparison in IsAtTarget
    // rests on the run type.
    if (!IsCaretOnPicture(control)) return {};
    return {SendEngine(control, SBM_GETPICTURESIZEMODE), SendEngine(control, SBM_GETPICTURESIZE),
            SendEngine(control, SBM_GETPICTUREOFFSET)};
}

bool IsAtTarget(const ControlRecord& control, const SheetTarget& target) {
    return RunTypeAtCaret(control) == target.RunType && PictureAtCaret(control) == target.Picture;
}

// The field at the caret is found elsewhere only where no other field of the document has its id.
bool GoToSoleField(const ControlRecord& control, FieldId id) {
    // Lower run types are not field ids. A picture that has moved is therefore not searched for.
    if (id < kFirstFieldId) return false;
    const FieldId ids[] = {id};
    if (!GoToFirstField(control, ids)) return false;
    // A second hit further on means that the id is ambiguous, and the answer is false. Otherwise
    // the caret is set on the first place again, wherever the second search left it.
    const TextPlace first = CaretPlace(control);
    return !GoToField(control, ids, FieldLocateForward) && MoveCaret(control, first);
}

} // namespace

// A row that rows before it left, or that was written meanwhile, no longer holds what the sheet showed.
SheetTarget::Where SheetTarget::RowNow(const ControlRecord& control) const {
    // Without a Gridsheet or a row there is nothing that could have moved.
    if (!Gridsheet || Row <= 0) return Where::Current;
    // The row's text is compared last, after the row is known to lie within the current count.
    if (control.sharedGridsheet != Gridsheet || control.rowOrder != RowOrder ||
        Row > GridsheetRowCount(control) || RTC_FieldTextOfRow(control, RunType, Row) != RowText)
        return Where::Gone;
    // A sheet opened on row 3 while the host has since gone to row 5 gives Other, as row 3 still
    // holds the same text.
    return control.currentRow == Row ? Where::Current : Where::Other;
}

AtSheetObject::AtSheetObject(const ControlRecord& control, const PropPageData& data) : control_(control) {
    const SheetTarget* target = ControlSheet::TargetOf(data);
    // A sheet that was never aimed has no object to look for: reached_ stays true and the caret is
    // left alone.
    if (!target) return;
    // In another document the stored place means nothing, so the update is given up without moving
    // the caret.
    if (control.documentsMade != target->Document) {
        reached_ = false;
        return;
    }
    const TextPlace caret = CaretPlace(control);
    // The caret is already on the object. hostsCaret_ stays empty, and the destructor then leaves
    // the selection as it is.
    if (caret == target->Place && IsAtTarget(control, *target)) return;
    // Saved before Reach moves anything, because even a search that fails may leave the caret
    // elsewhere.
    hostsAnchor_ = AnchorPlace(control);
    hostsCaret_ = caret;
    reached_ = Reach(*target);
}

AtSheetObject::~AtSheetObject() {
    if (hostsCaret_) MarkSelection(control_, hostsAnchor_, *hostsCaret_);
}

bool AtSheetObject::Reach(const SheetTarget& target) const {
    // The old place counts only if the same object is still there; otherwise the field is looked
    // for by its id.
    return (MoveCaret(control_, target.Place) && IsAtTarget(control_, target)) ||
           GoToSoleField(control_, target.RunType);
}

ControlSheet::ControlSheet(ControlRecord& control) : control_(control) {
    // From here on TargetOf can find the sheet by the address of its block.
    openSheets.push_back(this);
    Data.Engine = control.hwndEngine;
    Data.Control = control.hwndControl;
    Data.Gridsheet = control.sharedGridsheet;
    Data.Hosted = control.hosted;
    Data.Context = control.vmContext;
    Data.Pool = control.vmPool;
    Data.Instance = ModuleInstance();
    Data.RunMode = !control.painterContext;
    if (const PainterContext* painter = control.painterContext) {
        Data.Painter = painter->Object;
        Data.Help = painter->Help;
        ReplacePoolText(control, Data.Caption, painter->Caption);
    }
}

ControlSheet::~ControlSheet() {
    std::erase(openSheets, this);
    // Passing null gives up the pool texts that the block holds, the caption from the constructor
    // among them.
    for (const char** text :
         {&Data.FieldName, &Data.BareFieldName, &Data.Expression, &Data.Caption, &Data.DataValue})
        ReplacePoolText(control_, *text, nullptr);
}

void ControlSheet::AddPage(int templateId, DLGPROC procedure) {
    if (pages_.empty()) Data.Template = templateId;
    Add(ModuleInstance(), templateId, procedure, &Data);
}

void ControlSheet::AddFontPage() {
    // The format is kept in a member because the page's block points to its LogFont. Without a
    // format at the caret it is all zero.
    format_ = CaretFormat(control_, FontVariant::Screen).value_or(CharFormat{});
    format_.LogFont.lfHeight = format_.Size / 4;
    fontPage_ = {.BackColor = Send<COLORREF>(Data.Control, RTCM_GETPROPERTY, FontPageBackColor(Data)),
                 .Options = kVmFontPageOptions,
                 .TextColor = format_.Color,
                 .LogFont = &format_.LogFont,
                 .Context = Data.Context,
                 .Sheet = &Data,
                 .Update = RTC_UtilPropFontUpdate};
    // The page keeps only a pointer to its title, so the text must live as long as the sheet.
    fontTitle_ = LoadText(IDS_PAGE_FONT);
    Add(VmGetInstance(), kVmFontPageTemplate, VmFontPageProc, &fontPage_, fontTitle_.c_str());
}

void ControlSheet::AddPointerPage(const std::string& pointerName) {
    pointerPage_ = {.Options = kVmPointerPageOptions,
                    .Context = Data.Context,
                    .Sheet = &Data,
                    .Update = RTC_PropPtrUpdate};
    MbCopy(pointerPage_.Name, pointerName);
    VmPrepareText(pointerPage_.Name);
    pointerTitle_ = LoadText(IDS_PAGE_POINTER);
    Add(VmGetInstance(), kVmPointerPageTemplate, VmPointerPageProc, &pointerPage_, pointerTitle_.c_str());
}

void ControlSheet::AddPainterPage(const PROPSHEETPAGEA& page) {
    // A size of 0 marks a page that the painter left blank.
    if (page.dwSize == 0) return;
    // Only the first version of the structure is copied, and its size is set to match, so that all
    // pages form one array of equal elements.
    PROPSHEETPAGEA_V1& copy = pages_.emplace_back();
    std::memcpy(&copy, &page, sizeof copy);
    copy.dwSize = sizeof copy;
}

// Takes a snapshot for AtSheetObject and RowNow to compare with later, so it has to happen before
// Run, while the caret and the current row are still those that the sheet shows.
void ControlSheet::AimAtCaret() {
    const WORD runType = RunTypeAtCaret(control_);
    target_ = {.Place = CaretPlace(control_),
               .RunType = runType,
               .Picture = PictureAtCaret(control_),
               .Document = control_.documentsMade,
               .Gridsheet = control_.sharedGridsheet,
               .Row = control_.currentRow,
               .RowOrder = control_.rowOrder,
               .RowText = RTC_FieldTextOfRow(control_, runType, control_.currentRow)};
}

SheetTarget* ControlSheet::TargetOf(const PropPageData& data) {
    // Blocks are matched by address, so a copy of a block finds no sheet.
    const auto sheet =
        std::ranges::find(openSheets, &data, [](const ControlSheet* each) { return &each->Data; });
    return sheet != openSheets.end() && (*sheet)->target_ ? &*(*sheet)->target_ : nullptr;
}

bool ControlSheet::Run(UINT captionId) {
    PROPSHEETHEADERA header{};
    header.dwSize = offsetof(PROPSHEETHEADERA, hbmWatermark); // the first version of the block
    header.dwFlags = PSH_PROPSHEETPAGE;
    header.hwndParent = Data.Control;
    header.hInstance = ModuleInstance();
    header.pszCaption = MAKEINTRESOURCEA(captionId);
    header.nPages = pages_.size();
    // Taken only now, after the last page was added, since adding a page may move the array.
    header.ppsp = reinterpret_cast<const PROPSHEETPAGEA*>(pages_.data());
    // Applied covers a sheet that was cancelled after one of its pages had applied.
    return VmPropertySheet(&header) == 1 || Data.Applied;
}

void ControlSheet::Add(HINSTANCE instance, int templateId, DLGPROC procedure, void* block,
                       const char* title) {
    PROPSHEETPAGEA_V1& page = pages_.emplace_back();
    page.dwSize = sizeof page;
    // Pages have a Help button only in the painter. Without a title of its own, a page shows the
    // caption of its dialog template.
    page.dwFlags = (Data.RunMode ? 0 : PSP_HASHELP) | (title ? PSP_USETITLE : 0);
    page.hInstance = instance;
    page.pszTemplate = MAKEINTRESOURCEA(templateId);
    page.pszTitle = title;
    page.pfnDlgProc = procedure;
    page.lParam = ToParam(block);
}

} // namespace qvrtc
