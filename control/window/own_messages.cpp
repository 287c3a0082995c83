// The RTCM_ messages.
#include "control/operations/binding.h"
#include "control/operations/documents.h"
#include "control/operations/editing.h"
#include "control/operations/fields.h"
#include "control/operations/find_dialogs.h"
#include "control/operations/pointer.h"
#include "control/operations/preview.h"
#include "control/operations/printing.h"
#include "control/operations/properties.h"
#include "control/operations/scrolling.h"
#include "control/operations/selection.h"
#include "control/pages/property_sheets.h"
#include "control/window/design_time.h"
#include "control/window/message_table.h"
#include "control/window/user_commands.h"
#include "qvrtc/control_messages.h"
#include "resources/control_ids.h"
#include "support/dbcs.h"

#include <algorithm>
#include <cstdlib>

namespace qvrtc {
namespace {

// Documents, clipboard and preview

void OnInsertDocument(ControlRecord& control, const ControlMessage& message) {
    RTC_InsertDocument(control, message.Text(), FromParam<DocumentType>(message.wParam), InsertMode::AtCaret);
}

LRESULT OnSaveDocument(ControlRecord& control, const ControlMessage& message) {
    return OneOrRefused(RTC_SaveDocument(control, message.Text(), DocumentType::Rtf));
}

void OnInsertPicture(ControlRecord& control, const ControlMessage& message) {
    RTC_InsertPicture(control, message.Text());
}

LRESULT OnPreview(ControlRecord& control, const ControlMessage& message) {
    return OneOrRefused(RTC_Preview(control, message.wParam != 0));
}

LRESULT OnPrint(ControlRecord& control, const ControlMessage& message) {
    return OneOrRefused(PrintWithOwnSettings(control, message.Block<const PrintSpec>()));
}

LRESULT OnShowHeadFoot(ControlRecord& control, const ControlMessage& message) {
    RTC_ShowHeadFoot(control, message.wParam != 0);
    return 1;
}

LRESULT BlockSize(const GlobalBlock& block) {
    return block ? GlobalSize(block.Get()) : 0;
}

LRESULT DocumentRtfSize(ControlRecord& control) {
    return BlockSize(DocumentRtf(control));
}

LRESULT RTC_GetSelRTFSize(const ControlRecord& control) {
    return BlockSize(SelectionRtf(control));
}

void OnCopyDocumentRtf(ControlRecord& control, const ControlMessage& message) {
    if (!message.lParam) return;
    const GlobalBlock block = DocumentRtf(control);
    const GlobalView<const char> rtf(block);
    MbCopy({message.Block<char>(), rtf.size()}, StrFromBuffer(rtf));
}

void OnCopyRtf(ControlRecord& control, const ControlMessage& message) {
    const auto* buffer = message.Block<const TextBuffer>();
    if (buffer && buffer->Text) MbCopy({buffer->Text, buffer->Size}, GlobalText(SelectionRtf(control).Get()));
}

LRESULT OnPasteRtf(ControlRecord& control, const ControlMessage& message) {
    return RTC_PasteRTF(control, message.Text(), FromParam<Band>(message.wParam));
}

// Caret, selection and text

LRESULT OnLineLength(ControlRecord& control, const ControlMessage& message) {
    return LineLength(control, std::max<LONG>(message.lParam, 0) - 1);
}

void OnGetPosition(ControlRecord& control, const ControlMessage& message) {
    const auto* query = message.Block<const PositionQuery>();
    if (!query) return;
    const ScriptRange range = RTC_GetPosition(control, query->Count);
    if (query->Line) *query->Line = range.Line;
    if (query->Column) *query->Column = range.Column;
    if (query->EndLine) *query->EndLine = range.EndLine;
    if (query->EndColumn) *query->EndColumn = range.EndColumn;
}

LRESULT OnSetSel(ControlRecord& control, const ControlMessage& message) {
    return RTC_ExtendSel(control, message.wParam, message.lParam);
}

LONG CurrentPage(const ControlRecord& control) {
    return control.printing ? control.currentPage : RTC_GetCurrentPage(control);
}

void OnSelectAll(const ControlRecord& control) {
    SendEngine(control, SBM_SELECTALL);
    ShowPainterStatus(control, IDS_STATUS_ALL);
}

void OnSelect(ControlRecord& control, const ControlMessage& message) {
    const TextPlace given{message.lParam, LOWORD(message.wParam)};
    const auto select = [&](TextPlace from, TextPlace to) {
        MoveCaret(control, from);
        SendEngine(control, SBM_EXTENDSEL, to.Line == from.Line ? to.Column - from.Column : to.Column,
                   std::int64_t{to.Line} - from.Line);
    };
    switch (message.Id) {
    case RTCM_SELECTLINE: RTC_SelectLine(control); break;
    case RTCM_SELECTWORD: SendEngine(control, SBM_SELECTWORD); break;
    case RTCM_SELECTFROMSTART: select({}, given); break;
    case RTCM_SELECTLINEHEAD: select({given.Line, 0}, given); break;
    case RTCM_SELECTTOLINEEND:
        SendEngine(control, SBM_EXTENDSEL, RTC_GetCaretLineLength(control) - given.Column);
        break;
    case RTCM_SELECTTOEND:
        SendEngine(control, SBM_CARETTOEND);
        select(given, CaretPlace(control));
        break;
    }
    ShowPainterStatus(control, SendEngine(control, SBM_CANCUT) ? IDS_STATUS_TEXT : IDS_STATUS_NOTHING);
}

// Formatting, panes and undo

LRESULT OnGetCharFormat(ControlRecord& control, const ControlMessage& message) {
    auto* block = message.Block<ControlCharFormat>();
    const std::optional<CharFormat> format = CaretFormat(control, FontVariant::Printer);
    if (!block || !format || block->Size < sizeof *block) return kRefused;
    block->Style = SendEngine(control, SBM_GETCHARSTYLE);
    block->Height = format->LogFont.lfHeight;
    block->Color = format->Color;
    block->CharSet = format->LogFont.lfCharSet;
    block->PitchAndFamily = format->LogFont.lfPitchAndFamily;
    MbCopy(block->FaceName, StrFromBuffer(format->LogFont.lfFaceName));
    return 1;
}

void OnSetLogFont(ControlRecord& control, const ControlMessage& message) {
    const auto* font = message.Block<const LOGFONTA>();
    if (!font) return;
    const CharFormat format{static_cast<std::uint16_t>(std::llabs(font->lfHeight) * 4), *font};
    SendEngine(control, SBM_SETFONT, kChangeFace | kChangeSize | kHeightInPrinterPixels, &format);
}

LONG UndoTypeNumber(const ControlRecord& control) {
    return RTC_GetUndoType(control) + 1;
}

template <Pane Wanted>
LRESULT OnSelectPane(ControlRecord& control, const ControlMessage&) {
    const LRESULT previous = SendEngine(control, SBM_GETACTIVEPANE);
    return SelectPane(control, Wanted) ? previous : kRefused;
}

LRESULT ActiveBand(const ControlRecord& control) {
    return SendEngine(control, SBM_GETACTIVEPANE) + ToParam(Band::Body);
}

// Properties, sheets and events

bool NewComputeField(ControlRecord& control) {
    return RTC_ComputeSheet(control, 0);
}

void OnSetProperty(ControlRecord& control, const ControlMessage& message) {
    const bool isColor = message.wParam == RTCP_BACKCOLOR || message.wParam == RTCP_INPUTFIELDBACKCOLOR;
    if (const NumberProperty* property = PropertyOfId(message.wParam))
        property->Set(control, isColor ? RTC_HostColorToRGB(message.lParam) : message.lParam);
}

LRESULT OnGetProperty(ControlRecord& control, const ControlMessage& message) {
    const NumberProperty* property = PropertyOfId(message.wParam);
    return property ? property->Get(control) : 0;
}

void OnSetPointerName(ControlRecord& control, const ControlMessage& message) {
    RTC_SetPointer(control, message.Text());
}

const EventArguments* PendingEventArguments(const ControlRecord& control) {
    return &control.eventArgs;
}

// Input fields and rows

LRESULT OnSetCurrentFieldText(ControlRecord& control, const ControlMessage& message) {
    const FieldId id = FieldAtCaret(control);
    return OneOrRefused(id && SetFieldValue(control, id, OrEmpty(message.Text())));
}

void OnInsertInputField(ControlRecord& control, const ControlMessage& message) {
    if (message.Text()) RTC_InsertInputField(control, message.Text(), LOWORD(message.wParam));
}

void OnDeleteFieldsNamed(ControlRecord& control, const ControlMessage& message) {
    if (message.Text()) RTC_DeleteFieldsNamed(control, message.Text());
}

void OnAddComputeField(ControlRecord& control, const ControlMessage& message) {
    if (const auto* request = message.Block<const ComputeFieldRequest>())
        RTC_SetFieldCompute(control,
                            RTC_LookupInputField(control, OrEmpty(request->Name), MissingField::Skip),
                            {OrEmpty(request->Expression)});
}

char* CaretObjectName(const ControlRecord& control) {
    if (FieldAtCaret(control)) return PoolText(control, RTC_GetCurrentFieldName(control));
    return PoolText(control, IsCaretOnPicture(control) ? "bitmap" : "rte text");
}

std::string CaretFieldValue(const ControlRecord& control) {
    const FieldId id = FieldAtCaret(control);
    return id ? ReadField(control, id, FieldTextPart::Value).value_or("") : "";
}

char* CaretFieldData(const ControlRecord& control) {
    return PoolText(control, CaretFieldValue(control));
}

LONG CaretFieldDataLength(const ControlRecord& control) {
    return control.currentRow > 0 ? std::ssize(CaretFieldValue(control)) : kRefused;
}

LONG ShareHostData(ControlRecord& control) {
    return OneOrRefused(RTC_ShareData(control, control.hwndControl, Binding::Fill));
}

void OnRefillFields(ControlRecord& control, const ControlMessage& message) {
    if (message.lParam == control.currentRow) RTC_FillFieldsFromRow(control, Redraw::Now);
}

void OnWriteFieldToColumn(ControlRecord& control, const ControlMessage& message) {
    RTC_WriteFieldToColumn(control, LOWORD(message.wParam), OrEmpty(message.Text()), ColumnWrite::Plain);
}

void ResyncFields(ControlRecord& control) {
    RTC_SyncGridsheetFields(control);
    if (control.hosted && control.currentRow != 0) RTC_ScrollToRow(control, control.currentRow);
}

LONG RowOverrun(const ControlRecord& control) {
    return std::max<LONG>(control.currentRow - GridsheetRowCount(control), 1);
}

LRESULT OnSetCurrentCell(ControlRecord& control, const ControlMessage& message) {
    const int wanted = static_cast<SHORT>(LOWORD(message.wParam));
    for (int column = wanted < 0 ? 1 : wanted; column <= std::abs(wanted); ++column) {
        if (!GsColumnEditable(control.columnList, column)) continue;
        control.currentColumn = column;
        RTC_ScrollToRow(control, message.lParam);
        RTC_LocateField(control, FieldLocation::First, GsColumnValue(control.columnList, column));
        return 0;
    }
    return kRefused;
}

constexpr ControlMessageEntry kMessages[] = {
    {RTCM_INSERTDOCUMENT, Run<OnInsertDocument>},
    {RTCM_DELETE, Run<DeleteAtCaret>},
    {RTCM_COPY, Silent<ToEngine<WM_COPY>>},
    {RTCM_CUT, Silent<ToEngine<WM_CUT>>},
    {RTCM_INSERTPICTURE, Run<OnInsertPicture>},
    {RTCM_PASTE, Run<PasteAtCaret>},
    {RTCM_PREVIEW, OnPreview},
    {RTCM_PRINT, OnPrint},
    {RTCM_SAVEDOCUMENT, OnSaveDocument},
    {RTCM_SHOWHEADFOOT, OnShowHeadFoot},
    {RTCM_COPYDOCUMENTRTF, Run<OnCopyDocumentRtf>},
    {RTCM_GETDOCUMENTRTFSIZE, Run<DocumentRtfSize>},
    {RTCM_PASTERTF, OnPasteRtf},
    {RTCM_CANCUT, ToEngine<SBM_CANCUT>},
    {RTCM_CANPASTE, ToEngine<SBM_CANPASTE>},
    {RTCM_NEWDOCUMENT, Silent<ToEngine<SBM_NEWDOCUMENT>>},
    {RTCM_COPYRTF, Run<OnCopyRtf>},
    {RTCM_GETSELRTFSIZE, Run<RTC_GetSelRTFSize>},
    {RTCM_FIND, Run<RTC_FindDialog>},
    {RTCM_FINDNEXT, Run<FindNextMatch>},
    {RTCM_FINDPREVIOUS, Run<FindPreviousMatch>},
    {RTCM_REPLACE, Run<RTC_ReplaceDialog>},

    {RTCM_GETLINECOUNT, Run<RTC_GetLineCount>},
    {RTCM_LINELENGTH, OnLineLength},
    {RTCM_GETPAGECOUNT, Run<RTC_GetPageCount>},
    {RTCM_GETPOSITION, Run<OnGetPosition>},
    {RTCM_SETSEL, OnSetSel},
    {RTCM_SELECTALL, Run<OnSelectAll>},
    {RTCM_SELECTLINE, Run<OnSelect>},
    {RTCM_SELECTWORD, Run<OnSelect>},
    {RTCM_SELECTFROMSTART, Run<OnSelect>},
    {RTCM_SELECTTOEND, Run<OnSelect>},
    {RTCM_SELECTTOLINEEND, Run<OnSelect>},
    {RTCM_SELECTLINEHEAD, Run<OnSelect>},
    {RTCM_GETCARETLINE, ToEngine<SBM_GETCARETLINE>},
    {RTCM_GETCURRENTPAGE, Run<CurrentPage>},
    {RTCM_SETCARETPOS, Silent<ToEngine<SBM_SETCARETPOS>>},
    {RTCM_GETCHARSTYLE, ToEngine<SBM_GETCHARSTYLE>},
    {RTCM_GETCHARFORMAT, OnGetCharFormat},
    {RTCM_CLEARSELECTION, Run<ClearSelection>},

    {RTCM_CANUNDO, Run<RTC_CanUndo>},
    {RTCM_GETUNDOTYPE, Run<UndoTypeNumber>},
    {RTCM_UNDO, Silent<Run<RTC_Undo>>},
    {RTCM_HASACTIVEPANE, ToEngine<SBM_HASACTIVEPANE>},
    {RTCM_SELECTHEADER, OnSelectPane<Pane::Header>},
    {RTCM_SELECTFOOTER, OnSelectPane<Pane::Footer>},
    {RTCM_SELECTBODY, OnSelectPane<Pane::Body>},
    {RTCM_SETCHARFORMAT, Silent<ToEngine<SBM_SETCHARFORMAT>>},
    {RTCM_SETLOGFONT, Run<OnSetLogFont>},
    {RTCM_SETALIGNMENT, Silent<ToEngine<SBM_SETALIGNMENT>>},
    {RTCM_SETTEXTWIDTH, Silent<ToEngine<SBM_SETTEXTWIDTH>>},
    {RTCM_SETCURFIELDFLAGS, Silent<ToEngine<SBM_SETCURFIELDFLAGS>>},
    {RTCM_GETACTIVEBAND, Run<ActiveBand>},
    {RTCM_GETACTIVEPANE, ToEngine<SBM_GETACTIVEPANE>},

    {RTCM_NEWCOMPUTEFIELD, Run<NewComputeField>},
    {RTCM_PROPERTIES, Run<ShowSheetAtCaret>},
    {RTCM_GENERALPROPERTIES, Run<RTC_GeneralSheet>},
    {RTCM_SETPROPERTY, Run<OnSetProperty>},
    {RTCM_GETPROPERTY, OnGetProperty},
    {RTCM_SETPOINTERNAME, Run<OnSetPointerName>},
    {RTCM_GETEVENTARGS, Run<PendingEventArguments>},

    {RTCM_SETCURRENTFIELDTEXT, OnSetCurrentFieldText},
    {RTCM_INSERTINPUTFIELD, Run<OnInsertInputField>},
    {RTCM_SCROLLNEXTPAGE, Run<RTC_ScrollNextPage>},
    {RTCM_SCROLLPRIORPAGE, Run<RTC_ScrollPriorPage>},
    {RTCM_SCROLLNEXTROW, Run<RTC_ScrollNextRow>},
    {RTCM_SCROLLPRIORROW, Run<RTC_ScrollPriorRow>},
    {RTCM_SCROLLTOROW, OnScrollToRow},
    {RTCM_SHAREDATA, Run<ShareHostData>},
    {RTCM_ADDCOMPUTEFIELD, Run<OnAddComputeField>},
    {RTCM_GETCURRENTROW, Run<CurrentRow>},
    {RTCM_GETCARETOBJECTNAME, Run<CaretObjectName>},
    {RTCM_GETFIELDDATA, Run<CaretFieldData>},
    {RTCM_GETFIELDDATALENGTH, Run<CaretFieldDataLength>},
    {RTCM_REFILLFIELDS, Run<OnRefillFields>},
    {RTCM_WRITEFIELDTOCOLUMN, Run<OnWriteFieldToColumn>},
    {RTCM_RESYNCFIELDS, Run<ResyncFields>},
    {RTCM_GETROWOVERRUN, Run<RowOverrun>},
    {RTCM_DELETEFIELDSNAMED, Run<OnDeleteFieldsNamed>},
    {RTCM_SETCURRENTCELL, OnSetCurrentCell},
};

} // namespace

std::span<const ControlMessageEntry> OwnMessages() {
    return kMessages;
}

LRESULT OnScrollToRow(ControlRecord& control, const ControlMessage& message) {
    if (GridsheetRowCount(control) > 0) return OneOrRefused(RTC_ScrollToRow(control, message.lParam));
    RTC_ClearFields(control);
    return 0;
}

LONG CurrentRow(const ControlRecord& control) {
    return control.currentRow;
}

} // namespace qvrtc
