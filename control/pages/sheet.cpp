#include "control/pages/sheet.h"

#include "control/engine_access.h"
#include "control/operations/binding.h"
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
std::vector<const ControlSheet*> openSheets;

WORD RunTypeAtCaret(const ControlRecord& control) {
    return SendEngine<WORD>(control, SBM_GETCARETRUNTYPE);
}

} // namespace

bool SheetTarget::IsCurrentRow(const ControlRecord& control) const {
    return control.sharedGridsheet == Gridsheet && control.currentRow == Row && control.rowOrder == RowOrder;
}

// Rows may have moved, or the binding changed; a row past the end was deleted.
bool SheetTarget::RowIsGone(const ControlRecord& control) const {
    return control.sharedGridsheet != Gridsheet || control.rowOrder != RowOrder ||
           Row > GridsheetRowCount(control);
}

AtSheetObject::AtSheetObject(const ControlRecord& control, const PropPageData& data) : control_(control) {
    const SheetTarget* target = ControlSheet::TargetOf(data);
    if (!target) return;
    const TextPlace caret = CaretPlace(control);
    if (caret == target->Place && RunTypeAtCaret(control) == target->RunType) return;
    hostsCaret_ = caret;
    reached_ = MoveCaret(control, target->Place) && RunTypeAtCaret(control) == target->RunType;
}

AtSheetObject::~AtSheetObject() {
    if (hostsCaret_) MoveCaret(control_, *hostsCaret_);
}

ControlSheet::ControlSheet(ControlRecord& control) : control_(control) {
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
    for (const char** text :
         {&Data.FieldName, &Data.BareFieldName, &Data.Expression, &Data.Caption, &Data.DataValue})
        ReplacePoolText(control_, *text, nullptr);
}

void ControlSheet::AddPage(int templateId, DLGPROC procedure) {
    if (pages_.empty()) Data.Template = templateId;
    Add(ModuleInstance(), templateId, procedure, &Data);
}

void ControlSheet::AddFontPage() {
    format_ = CaretFormat(control_, FontVariant::Screen).value_or(CharFormat{});
    format_.LogFont.lfHeight = format_.Size / 4;
    fontPage_ = {.BackColor = Send<COLORREF>(Data.Control, RTCM_GETPROPERTY, FontPageBackColor(Data)),
                 .Options = kVmFontPageOptions,
                 .TextColor = format_.Color,
                 .LogFont = &format_.LogFont,
                 .Context = Data.Context,
                 .Sheet = &Data,
                 .Update = RTC_UtilPropFontUpdate};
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
    if (page.dwSize == 0) return;
    PROPSHEETPAGEA_V1& copy = pages_.emplace_back();
    std::memcpy(&copy, &page, sizeof copy);
    copy.dwSize = sizeof copy;
}

void ControlSheet::AimAtCaret() {
    target_ = {.Place = CaretPlace(control_),
               .RunType = RunTypeAtCaret(control_),
               .Gridsheet = control_.sharedGridsheet,
               .Row = control_.currentRow,
               .RowOrder = control_.rowOrder};
}

const SheetTarget* ControlSheet::TargetOf(const PropPageData& data) {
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
    header.ppsp = reinterpret_cast<const PROPSHEETPAGEA*>(pages_.data());
    return VmPropertySheet(&header) == 1 || Data.Applied;
}

void ControlSheet::Add(HINSTANCE instance, int templateId, DLGPROC procedure, void* block,
                       const char* title) {
    PROPSHEETPAGEA_V1& page = pages_.emplace_back();
    page.dwSize = sizeof page;
    page.dwFlags = (Data.RunMode ? 0 : PSP_HASHELP) | (title ? PSP_USETITLE : 0);
    page.hInstance = instance;
    page.pszTemplate = MAKEINTRESOURCEA(templateId);
    page.pszTitle = title;
    page.pfnDlgProc = procedure;
    page.lParam = ToParam(block);
}

} // namespace qvrtc
