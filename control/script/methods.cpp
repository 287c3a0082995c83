// The methods that scripts call. Each reads its arguments in order, and then does its work.
#include "control/engine_access.h"
#include "control/operations/binding.h"
#include "control/operations/documents.h"
#include "control/operations/editing.h"
#include "control/operations/fields.h"
#include "control/operations/formatting.h"
#include "control/operations/preview.h"
#include "control/operations/scrolling.h"
#include "control/operations/search.h"
#include "control/operations/selection.h"
#include "control/script/method_call.h"
#include "qvrtc/control_messages.h"
#include "support/dbcs.h"

#include <algorithm>

namespace qvrtc {
namespace {

constexpr ResultShape kBoolean{kFalse};
constexpr ResultShape kInt{kIntFailure};
constexpr ResultShape kLong{kLongFailure};
constexpr ResultShape kText{kNoText};
constexpr ResultShape kClipboardCount{kLongFailure, kFalse};
constexpr ResultShape kAlignment{{VmType::Alignment, kRefused}, {VmType::Alignment, 0}};
constexpr ResultShape kSpacing{{VmType::Spacing, kRefused}, {VmType::Spacing, 0}};

// The enumerations of scripts, each in the order of its values.
constexpr Band kBands[] = {Band::Body, Band::Header, Band::Footer};
constexpr UINT kBandMessages[] = {RTCM_SELECTBODY, RTCM_SELECTHEADER, RTCM_SELECTFOOTER};
constexpr Alignment kAlignments[] = {Alignment::Left, Alignment::Center, Alignment::Right,
                                     Alignment::Justified};
constexpr Spacing kSpacings[] = {Spacing::Single, Spacing::OneAndHalf, Spacing::Double};
constexpr TabKind kIndents[] = {TabKind::FirstIndent, TabKind::LeftIndent, TabKind::RightIndent};
constexpr FieldLocation kLocations[] = {FieldLocation::First, FieldLocation::Last, FieldLocation::Next,
                                        FieldLocation::Previous};
constexpr BYTE kStyles[] = {kStyleBold,      kStyleItalic,      kStyleStrikeout,
                            kStyleSubscript, kStyleSuperscript, kStyleUnderline};

// Reads an enumerated argument; empty for a value that the enumeration does not have.
template <class T, int Size>
std::optional<T> ReadChoice(MethodCall& call, const T (&choices)[Size]) {
    const int value = call.Enumerated();
    return value >= 0 && value < Size ? std::optional(choices[value]) : std::nullopt;
}

// A band argument is the optional last one.
std::optional<UINT> ReadBandMessage(MethodCall& call, int position) {
    return call.ArgumentCount() == position ? ReadChoice(call, kBandMessages) : std::nullopt;
}

// The band stays active after the method.
bool RTC_SelectBand(const ControlRecord& control, std::optional<UINT> bandMessage) {
    return !bandMessage || Send(control.hwndControl, *bandMessage) != kRefused;
}

bool RefuseFileAccess(const VmCallFrame& frame, const char* method) {
    if (!frame.Runtime->RestrictedMode) return false;
    VmRaiseError(frame.Runtime, kVmErrorRestricted, method);
    return true;
}

std::optional<bool> ReadRtfFlag(MethodCall& call, int position) {
    return call.ArgumentCount() == position ? std::optional(call.Flag()) : std::nullopt;
}

DocumentType FileType(const char* fileName, std::optional<bool> rtf) {
    return rtf.value_or(RTC_FileExtension(fileName) != "txt") ? DocumentType::Rtf : DocumentType::Text;
}

} // namespace

extern "C" {

// Documents and printing

int WINAPI rtcInsertDocument(VmCallFrame* frame, int count) {
    if (RefuseFileAccess(*frame, "InsertDocument")) return kRefused;
    MethodCall call(frame, count);
    const char* file = call.Text();
    const InsertMode mode = call.Flag() ? InsertMode::Replace : InsertMode::AtCaret;
    const std::optional<bool> rtf = ReadRtfFlag(call, 3);
    call.PreferControlWindow();
    return call.Answer({kIntFailure, kNoText}, [&](ControlRecord& control) {
        return OneOrRefused(RTC_InsertDocument(control, file, FileType(file, rtf), mode));
    });
}

int WINAPI rtcSaveDocument(VmCallFrame* frame, int count) {
    if (RefuseFileAccess(*frame, "SaveDocument")) return kRefused;
    MethodCall call(frame, count);
    const char* file = call.Text();
    const std::optional<bool> rtf = ReadRtfFlag(call, 2);
    return call.Answer(kInt, [&](ControlRecord& control) {
        return OneOrRefused(RTC_SaveDocument(control, file, FileType(file, rtf)));
    });
}

// Success is 0 here, unlike everywhere else.
int WINAPI rtcInsertPicture(VmCallFrame* frame, int count) {
    if (RefuseFileAccess(*frame, "InsertPicture")) return kRefused;
    MethodCall call(frame, count);
    const char* file = call.Text();
    return call.Answer(
        kInt, [&](ControlRecord& control) { return RTC_InsertPicture(control, file) ? 0 : kRefused; });
}

int WINAPI rtcCopyRTF(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const bool selected = count == 0 || call.Flag();
    const std::optional<UINT> band = ReadBandMessage(call, 2);
    if (!call.CanRun()) return call.SetResult(call.TextValue(""), call.IsObjectNull());
    call.PreferControlWindow();
    return call.Answer(kText, [&](ControlRecord& control) {
        if (!RTC_SelectBand(control, band)) return call.TextValue("");
        const GlobalBlock rtf = selected ? SelectionRtf(control) : DocumentRtf(control);
        const ScriptValue copy = call.TextValue(StrFromBuffer(GlobalView<const char>(rtf)));
        return copy.Number ? copy : call.TextValue("");
    });
}

int WINAPI rtcPasteRTF(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const char* rtf = call.Text();
    const std::optional<Band> band = count == 2 ? ReadChoice(call, kBands) : Band::Body;
    call.PreferControlWindow();
    return call.Answer({kLongFailure, kNoText},
                       [&](ControlRecord& control) { return band ? RTC_PasteRTF(control, rtf, *band) : 0; });
}

int WINAPI rtcPrint(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    Send(call.Window(), WM_WININICHANGE, 0, "windows"); // the default printer may have changed
    PrintSpec request{};
    request.Copies = static_cast<std::int16_t>(call.Int());
    request.PageRange = call.OptionalText();
    request.Collate = call.OptionalFlag().value_or(true);
    request.Quiet = !call.OptionalFlag().value_or(true);
    return call.Answer(
        kInt, [&](ControlRecord& control) { return Send(control.hwndControl, RTCM_PRINT, 0, &request); });
}

int WINAPI rtcPreview(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const bool open = call.Flag();
    return call.Answer(kInt,
                       [&](ControlRecord& control) { return OneOrRefused(RTC_Preview(control, open)); });
}

int WINAPI rtcIsPreview(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kBoolean, RTC_IsPreview);
}

int WINAPI rtcShowHeadFoot(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const bool shown = call.Flag();
    return call.Answer(kInt, [&](ControlRecord& control) {
        RTC_ShowHeadFoot(control, shown);
        return 1;
    });
}

// Editing and searching

int WINAPI rtcClear(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kClipboardCount, RTC_Clear);
}

int WINAPI rtcCopy(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kClipboardCount, RTC_Copy);
}

int WINAPI rtcCut(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kClipboardCount, RTC_Cut);
}

int WINAPI rtcPaste(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kInt, RTC_Paste);
}

int WINAPI rtcReplaceText(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const char* text = call.Text();
    return call.Answer(kInt, [&](ControlRecord& control) { return RTC_ReplaceSel(control, text); });
}

int WINAPI rtcCanUndo(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kBoolean, RTC_CanUndo);
}

int WINAPI rtcUndo(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kInt, RTC_Undo);
}

int WINAPI rtcFind(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const char* text = call.Text();
    const SearchOptions options{.Forward = call.Flag(),
                                .IgnoreCase = call.Flag(),
                                .WholeWords = call.Flag(),
                                .FromCaret = call.Flag()};
    return call.Answer(kInt, [&](ControlRecord& control) { return RTC_Find(control, text, options); });
}

int WINAPI rtcFindNext(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer({kIntFailure, kFalse}, RTC_FindNext);
}

// The caret and the selection

int WINAPI rtcLineCount(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer({kLongFailure, kIntFailure}, RTC_GetLineCount);
}

int WINAPI rtcLineLength(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kInt, RTC_GetCaretLineLength);
}

int WINAPI rtcTextLine(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kText, RTC_GetCaretLineText);
}

int WINAPI rtcPageCount(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kInt, RTC_GetPageCount);
}

int WINAPI rtcSelectedColumn(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kLong, RTC_GetCaretColumn);
}

int WINAPI rtcSelectedLength(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kLong, RTC_GetSelLength);
}

int WINAPI rtcSelectedLine(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kLong, RTC_GetCaretLine);
}

int WINAPI rtcSelectedPage(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kLong, RTC_GetCaretPage);
}

int WINAPI rtcSelectedStart(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kInt, RTC_GetSelStart);
}

int WINAPI rtcSelectedText(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kText, RTC_GetSelText);
}

int WINAPI rtcSelectTextLine(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kInt, RTC_SelectLine);
}

int WINAPI rtcSelectTextWord(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kInt, RTC_SelectWord);
}

int WINAPI rtcSelectTextAll(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const std::optional<UINT> band = ReadBandMessage(call, 1);
    return call.Answer(kLong, [&](ControlRecord& control) {
        return RTC_SelectBand(control, band) ? RTC_SelectAll(control) : kRefused;
    });
}

int WINAPI rtcSelectText(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const ScriptRange range{
        .Line = call.Long(), .Column = call.Long(), .EndLine = call.Long(), .EndColumn = call.Long()};
    const std::optional<UINT> band = ReadBandMessage(call, 5);
    return call.Answer(kLong, [&](ControlRecord& control) {
        return RTC_SelectBand(control, band) ? SelectRange(control, range) : kRefused;
    });
}

// Even without a window it writes its outputs, as zeros, and names a band.
int WINAPI rtcPosition(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    VmVariable* const line = call.Reference();
    VmVariable* const column = call.Reference();
    VmVariable* const endLine = count > 2 ? call.Reference() : nullptr;
    VmVariable* const endColumn = count > 2 ? call.Reference() : nullptr;

    ScriptRange range;
    if (call.CanRun()) {
        const ControlRef control = RTC_GetRecord(call.Window());
        if (!control) return call.SetResult({VmType::Band, 0}, false);
        range = RTC_GetPosition(*control, count);
    }
    call.Assign(line, range.Line);
    call.Assign(column, range.Column);
    call.Assign(endLine, range.EndLine);
    call.Assign(endColumn, range.EndColumn);
    const LRESULT pane = Send(call.Window(), RTCM_GETACTIVEPANE);
    return call.SetResult({VmType::Band, pane >= 0 && pane < std::ssize(kBands) ? pane : kRefused},
                          call.IsNull());
}

// Formatting

int WINAPI rtcGetAlignment(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kAlignment, [](ControlRecord& control) {
        return std::ranges::find(kAlignments, RTC_GetAlignment(control)) - kAlignments;
    });
}

int WINAPI rtcSetAlignment(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const std::optional<Alignment> alignment = ReadChoice(call, kAlignments);
    return call.Answer(kInt, [&](ControlRecord& control) {
        if (alignment) RTC_SetAlignment(control, *alignment);
        return OneOrRefused(alignment.has_value());
    });
}

int WINAPI rtcGetSpacing(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kSpacing, RTC_GetSpacing);
}

int WINAPI rtcSetSpacing(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const std::optional<Spacing> spacing = ReadChoice(call, kSpacings);
    return call.Answer(kInt, [&](ControlRecord& control) {
        if (spacing) RTC_SetSpacing(control, *spacing);
        return OneOrRefused(spacing.has_value());
    });
}

int WINAPI rtcGetParagraphSetting(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const std::optional<TabKind> indent = ReadChoice(call, kIndents);
    return call.Answer(kLong, [&](ControlRecord& control) {
        return indent ? RTC_GetParagraphSetting(control, *indent) : 0;
    });
}

int WINAPI rtcSetParagraphSetting(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const std::optional<TabKind> indent = ReadChoice(call, kIndents);
    const LONG value = call.Long();
    return call.Answer(kInt, [&](ControlRecord& control) {
        return OneOrRefused(!indent || RTC_SetParagraphSetting(control, *indent, value));
    });
}

int WINAPI rtcGetText(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const std::optional<BYTE> style = ReadChoice(call, kStyles);
    return call.Answer(kBoolean,
                       [&](ControlRecord& control) { return style && RTC_GetStyleBit(control, *style); });
}

int WINAPI rtcSetTextStyle(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    BYTE style = 0;
    for (const BYTE bit :
         {kStyleBold, kStyleUnderline, kStyleSubscript, kStyleSuperscript, kStyleItalic, kStyleStrikeout})
        if (call.Flag()) style |= bit;
    return call.Answer(
        kInt, [&](ControlRecord& control) { return OneOrRefused(RTC_SetTextStyle(control, style)); });
}

int WINAPI rtcGetTextColor(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kLong, RTC_GetTextColor);
}

int WINAPI rtcSetTextColor(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const COLORREF color = call.Long();
    return call.Answer(
        kInt, [&](ControlRecord& control) { return OneOrRefused(RTC_SetTextColor(control, color)); });
}

// Input fields

int WINAPI rtcInputFieldInsert(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const char* name = call.Text();
    return call.Answer(kInt, [&](ControlRecord& control) {
        return OneOrRefused(RTC_InsertInputField(control, name, FieldAttrVisible | FieldAttrEditable));
    });
}

int WINAPI rtcInputFieldChangeData(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const char* name = call.Text();
    const char* data = call.Text();
    return call.Answer(
        kInt, [&](ControlRecord& control) { return OneOrRefused(RTC_SetFieldData(control, name, data)); });
}

int WINAPI rtcInputFieldGetData(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const char* name = call.Text();
    return call.Answer(kText, [&](ControlRecord& control) { return RTC_GetFieldData(control, name); });
}

int WINAPI rtcInputFieldCurrentName(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kText, RTC_GetCurrentFieldName);
}

int WINAPI rtcInputFieldDeleteCurrent(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kInt, [](ControlRecord& control) {
        return OneOrRefused(RTC_DeleteCurrentField(control));
    });
}

int WINAPI rtcInputFieldLocate(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const std::optional<FieldLocation> location = ReadChoice(call, kLocations);
    const char* name = count == 2 ? call.Text() : nullptr;
    return call.Answer(kText, [&](ControlRecord& control) {
        if (location) RTC_LocateField(control, *location, name);
        return RTC_GetCurrentFieldName(control);
    });
}

// Scrolling and rows

int WINAPI rtcScroll(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const int lines = call.Int();
    return call.Answer(kInt, [&](ControlRecord& control) {
        RTC_ScrollLines(control, lines);
        return 1;
    });
}

int WINAPI rtcScrollNextPage(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kLong, RTC_ScrollNextPage);
}

int WINAPI rtcScrollPriorPage(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kLong, RTC_ScrollPriorPage);
}

int WINAPI rtcScrollNextRow(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kLong, RTC_ScrollNextRow);
}

int WINAPI rtcScrollPriorRow(VmCallFrame* frame, int count) {
    return MethodCall(frame, count).Answer(kLong, RTC_ScrollPriorRow);
}

int WINAPI rtcScrollToRow(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const int row = call.Int();
    return call.Answer(kInt,
                       [&](ControlRecord& control) { return OneOrRefused(RTC_ScrollToRow(control, row)); });
}

int WINAPI rtcgsShareData(VmCallFrame* frame, int count) {
    MethodCall call(frame, count);
    const HWND gridsheet = call.ObjectWindow();
    return call.Answer(
        kInt, [&](ControlRecord& control) { return OneOrRefused(RTC_BindGridsheet(control, gridsheet)); });
}

} // extern "C"

} // namespace qvrtc
