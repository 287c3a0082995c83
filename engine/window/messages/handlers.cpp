/*
 * Turns the arguments of the engine's messages into the types that the engine functions take, and
 * turns their results into message answers. The message table binds its rows to these functions:
 * those with typed parameters get them already taken out of wParam and lParam, while a few take
 * the whole Message and read it themselves. The state they share is the EngineRecord, including
 * the single ResultBuf through which positions are answered, so such an answer has to be read
 * before the next one is asked for. Steps that move the caret as a sender would go back through
 * Send to the engine window.
 */
#include "engine/window/messages/handlers.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/clipboard_owner.h"
#include "engine/layout/edit/paragraph_flags.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/edit/tab_commands.h"
#include "engine/layout/edit/typing.h"
#include "engine/layout/pages/page_geometry.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/preview/preview.h"
#include "engine/layout/printing/print_driver.h"
#include "engine/layout/printing/print_job.h"
#include "engine/layout/printing/printer_setup.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/held_notifications.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/status.h"
#include "engine/layout/view/system_caret.h"
#include "engine/objects/fields/field_editor.h"
#include "engine/objects/fields/field_insert.h"
#include "engine/objects/fields/field_locate.h"
#include "engine/objects/fields/field_text.h"
#include "engine/objects/pictures/picture_insert.h"
#include "engine/storage/color_table.h"
#include "engine/storage/field_table.h"
#include "engine/storage/record_pool.h"
#include "engine/storage/tab_list.h"
#include "engine/window/clipboard/paste.h"
#include "engine/window/clipboard/selection_export.h"
#include "engine/window/editing/find.h"
#include "engine/window/format/char_format.h"
#include "engine/window/line_commands.h"
#include "qvrtc/engine_messages.h"
#include "rtf/driver/rtf_import.h"
#include "support/arithmetic.h"
#include "support/window.h"

#include <algorithm>

namespace qvrtc {
namespace {

// Masks a raw code to 0 to 3 before it is cast to an enum, so 6 becomes 2 and higher bits are
// dropped without an error.
constexpr unsigned kTwoBits = 3;

// Answers with a pointer into the record, as a message result has no room for both numbers. There
// is one buffer per record: the next pair answered through here overwrites it, and the pointer
// must not outlive the record.
const ResultPair* AnswerPair(EngineRecord& engine, std::uint32_t column, std::uint32_t line) {
    engine.ResultBuf = {column, line};
    return &engine.ResultBuf;
}

// The caret steps on whether or not anything was inserted.
bool StepOverObject(EngineRecord& engine, bool inserted) {
    // Sent as a message, one column and no lines, so that it takes the path of OnMoveCaret and
    // reaches the active pane.
    Send(engine.Window, SBM_MOVECARET, 1, 0);
    return inserted;
}

// Keeps a null pointer apart from a text of no length: null gives no value at all, so the callee
// can tell a missing name from one that is present.
std::optional<std::string_view> OptionalText(const char* text) {
    if (!text) return std::nullopt;
    return text;
}

// Tells how the id list behind lParam is laid out: bytes for the messages named here, words for
// any other. A new message with a byte list must be added here, or its list would be read two
// bytes at a time.
bool HasByteList(const Message& message) {
    switch (message.Id) {
    case SBM_LOCATEFIELDB:
    case SBM_SETFIELDFLAGSB:
    case SBM_ADDFIELDFLAGSB:
    case SBM_REMOVEFIELDFLAGSB:
    case SBM_SETFIELDWIDTHSB: return true;
    default: return false;
    }
}

FieldIdList IdListOf(const Message& message) {
    // The element type picks the ReadFieldIdList overload, so the cast must agree with the
    // message.
    return HasByteList(message) ? ReadFieldIdList(FromParam<const BYTE*>(message.LParam))
                                : ReadFieldIdList(FromParam<const WORD*>(message.LParam));
}

} // namespace

bool OnReplaceSelection(EngineRecord& engine, UINT length, const char& text) {
    // Length 0 means that the text is null-terminated and is measured here; any other length is
    // taken as given, so the text may then hold null characters. The reference stands for the
    // first character of the caller's text.
    return EditReplaceSelection(engine, length ? std::string_view(&text, length) : &text);
}

bool OnOverwriteText(EngineRecord& engine, UINT length, const char& text) {
    // Unlike OnReplaceSelection, a length of 0 is no request to measure: it gives an empty text.
    return WndOverwriteText(engine, {&text, length});
}

int OnGetCaretLine(EngineRecord& engine, UINT size, char& buffer) {
    return WndGetCaretLine(engine, 0, {&buffer, size});
}

int OnGetCaretLineTail(EngineRecord& engine, UINT size, char& buffer) {
    // Starts at the caret column, where OnGetCaretLine starts at 0; otherwise the two are the
    // same.
    return WndGetCaretLine(engine, engine.CaretColumn, {&buffer, size});
}

// A refused tab counts as done; only running out of memory fails, and the parent must hear of that.
bool OnInsertTab(EngineRecord& engine) {
    // The tab goes in without an undo record and with the kind check off.
    const bool inserted = EditInsertTab(engine, KindCheck::Off, Undo::Skip);
    if (!inserted) WndNotifyParent(engine, SBN_FAILED);
    // Runs after a failure too, so the caret is brought up to date either way.
    WndUpdateCaret(engine);
    return inserted;
}

FindResult OnFindReplace(EngineRecord& engine, unsigned options, std::string_view text) {
    const FindResult result = FindExecute(engine, options, text);
    // The preview is repainted for Found alone; any other result goes back to the sender without a
    // repaint.
    if (result == FindResult::Found) PreviewRepaint(engine);
    return result;
}

bool OnSetCaretPos(EngineRecord& engine, int column, unsigned line) {
    return EditMoveCaretTo(engine,
                           {static_cast<int>(std::min<unsigned>(line, engine.LineCount - 1)), column});
}

// It goes by messages, to reach the active pane.
void OnMoveCaret(EngineRecord& engine, int columns, int lines) {
    // The answer points into a result buffer that later pair answers reuse, so both numbers are
    // read before the next Send. No answer means no move.
    const auto* caret = Send<const ResultPair*>(engine.Window, SBM_GETCARETPOS);
    if (!caret) return;
    // The sum is made in 64 bits and then clamped, so it can't wrap: column 3 moved by -5 gives 0,
    // not 65534. The column is held to 16 bits because SBM_SETCARETPOS takes it from the low word
    // of wParam.
    const auto column = Saturate<std::uint16_t>(std::int64_t{caret->Column} + columns);
    // Clamped at 0 below; OnSetCaretPos cuts the upper end to the last line.
    const auto line = Saturate<std::uint32_t>(std::int64_t{caret->Line} + lines);
    Send(engine.Window, SBM_SETCARETPOS, column, line);
}

bool OnExtendSelection(EngineRecord& engine, std::int16_t column, int lines) {
    // Caret and status are refreshed even when SelMark reports failure, since the result is kept
    // and returned afterwards.
    const bool marked = SelMark(engine, column, lines);
    WndUpdateCaret(engine);
    StatusShowPosition(engine);
    return marked;
}

bool OnCanCut(const EngineRecord& engine) {
    // A picture at the caret can be cut without a selection.
    return engine.StateFlags.SelectionActive || engine.CaretItemKind == RunPicture;
}

bool OnInsertBlock(EngineRecord& engine, bool record, const TransferHandles& handles) {
    return ClipPasteBlock(engine, handles, record ? Undo::Record : Undo::Skip);
}

TransferHandles* OnCopySelText(EngineRecord& engine, TransferHandles& handles) {
    // Success gives the caller its own block back, filled in; null tells it that nothing was
    // copied.
    return ClipCopySelText(engine, handles) ? &handles : nullptr;
}

TransferHandles* OnGetClipHandles(EngineRecord&, TransferHandles& handles) {
    // The handles do not come from the record, which is why that parameter has no name.
    handles = ClipRetained();
    return &handles;
}

const ResultPair* OnGetCaretPos(EngineRecord& engine) {
    return AnswerPair(engine, engine.CaretColumn, engine.CaretLineNo);
}

const ResultPair* OnGetSelStart(EngineRecord& engine) {
    if (!engine.StateFlags.SelectionActive) return nullptr;
    return AnswerPair(engine, engine.Sel.Anchor.Column, engine.Sel.Anchor.Line);
}

const ResultPair* OnGetPageStartPos(EngineRecord& engine) {
    return AnswerPair(engine, engine.Page.Cursor.LineColumn, engine.Page.Cursor.LineNumber);
}

const ResultPair* OnGetNotifyPos(EngineRecord& engine) {
    // PosHigh takes the column's place in the pair and Pos the line's.
    return AnswerPair(engine, engine.Notify.PosHigh, engine.Notify.Pos);
}

HFONT OnGetFont(EngineRecord& engine, WORD font, bool printer) {
    // Release gives the bare handle out of its wrapper; without it the wrapper would still hold
    // the font when this function returns.
    return FontGetCurrentHandle(engine, font, printer ? Device::Printer : Device::Screen).Release();
}

void OnSetDefaultFont(EngineRecord& engine, HFONT font, bool redraw, std::uint32_t mode) {
    FontSetDefault(engine, font, redraw ? Repaint::Now : Repaint::No, mode);
}

LRESULT OnGetColorEntry(const EngineRecord& engine, WPARAM index) {
    // Only the low word is compared, so kCaretEntry is recognized whatever the upper bits hold.
    // The index is then replaced by the color at the caret and goes through the same range check.
    if (LOWORD(index) == kCaretEntry) index = engine.CurColor;
    // An index at or past the table size gives -1; with 16 entries, 15 is the last one answered.
    return index < engine.Store.ColorTable.size() ? ToParam(ColorAt(engine, index)) : -1;
}

void OnSetAlignment(EngineRecord& engine, unsigned code) {
    ParaSetAlignment(engine, static_cast<Alignment>(code & kTwoBits));
}

void OnSetSpacing(EngineRecord& engine, unsigned code) {
    ParaSetSpacing(engine, static_cast<Spacing>(code & kTwoBits));
}

bool OnGetParaFormat(EngineRecord& engine, HGLOBAL& format) {
    // Release passes the memory on to the caller through the reference. On failure the handle is
    // null, and the result is false.
    format = TabCopyForFormat(engine, ReadLine(engine, engine.CaretLine)).Release();
    return format;
}

bool OnSetParaFormat(EngineRecord& engine, const TabList* format) {
    // A null format is passed on as an empty list of tab items.
    return ParaSetFormat(engine, format ? format->Items() : std::span<const TabItem>());
}

int OnAddTabStop(EngineRecord& engine, int position, TabKind kind) {
    // A refused tab stop gives kTabNotAdded in place of a position.
    return TabAddStop(engine, position, kind).value_or(kTabNotAdded);
}

void OnNotifyParaFormat(EngineRecord& engine) {
    WndNotifyParaFormat(engine);
}

bool OnTogglePageBreak(EngineRecord& engine) {
    const bool set = WndTogglePageBreak(engine);
    // Moves the caret one line down after setting and after removing a break alike; on the last
    // line it stays there, as OnSetCaretPos limits the line.
    Send(engine.Window, SBM_MOVECARET, 0, 1);
    return set;
}

bool CaretLineHas(const EngineRecord& engine, std::uint16_t flag) {
    // Looks at the line in the store that holds the caret; which flag to test is a constant in the
    // message's row.
    return ReadLine(engine, engine.CaretLine).Has(flag);
}

bool CaretLineLacks(const EngineRecord& engine, std::uint16_t flag) {
    return !CaretLineHas(engine, flag);
}

void OnSnapshot(EngineRecord& engine, bool thaw, bool repaint, bool keepImage) {
    // The first flag decides which of the others counts: repaint matters for a thaw and keepImage
    // for a freeze, and the one not used is ignored.
    if (thaw)
        WndThaw(engine, repaint ? Repaint::Now : Repaint::No);
    else
        WndFreeze(engine, keepImage ? KeepImage::Yes : KeepImage::No);
}

void OnSetViewOrigin(EngineRecord& engine, bool repaint, POINT origin) {
    WndSetViewOrigin(engine, origin, repaint ? Repaint::Now : Repaint::No);
}

bool OnHasActivePane(const EngineRecord& engine) {
    const Pane active = engine.PaneFlags.ActivePane;
    // An active header or footer is enough even when PanesShown is off, and PanesShown is enough
    // when neither is active.
    return active == Pane::Header || active == Pane::Footer || engine.PaneFlags.PanesShown;
}

Pane OnSetActivePane(EngineRecord& engine, unsigned pane) {
    // Answers the pane that was active before, so a sender can put it back later. Just the field
    // changes here: no window is shown, focused or repainted.
    return std::exchange(engine.PaneFlags.ActivePane, static_cast<Pane>(pane & kTwoBits));
}

PaneWindows* OnGetPanes(const EngineRecord& engine, PaneWindows& panes) {
    panes = {engine.HeaderPane, engine.FooterPane};
    return &panes;
}

bool OnInsertBitmap(EngineRecord& engine, HBITMAP bitmap) {
    return PicInsertBitmap(engine, bitmap);
}

bool OnInsertPicture(EngineRecord& engine, PictureSizeMode sizeMode, const char* fileName) {
    // A null file name skips the insert and counts as not inserted.
    return StepOverObject(engine, fileName && PicInsertFile(engine, fileName, sizeMode));
}

bool OnInsertField(EngineRecord& engine, const InsertFieldBlock& field) {
    // The new field takes the character attributes in force at the caret, read before the insert.
    const NewField wanted{field.Id, OptionalText(field.Name), field.Attributes, engine.CurAttributes()};
    return StepOverObject(engine, FieldInsert(engine, wanted, FieldNotice::TableChange));
}

bool OnInsertFieldPacked(EngineRecord& engine, WORD idAndFlags, const char* name) {
    // The low byte is the id and the high byte the flags, so 0x0207 gives id 7 and flags 2. This
    // form can't name an id above 255; SBM_INSERTFIELD can, through its block.
    return OnInsertField(engine, {LOBYTE(idAndFlags), HIBYTE(idAndFlags), name});
}

bool OnDeleteField(EngineRecord& engine, WORD options) {
    const bool deleted = FieldDeleteCurrent(engine);
    // Depends on the high byte alone and not on the result, so a failed delete can still repaint.
    if (HIBYTE(options)) WndRepaint(engine);
    return deleted;
}

bool OnAddField(EngineRecord& engine, FieldId id, const char* name) {
    return FieldTableAdd(engine, id, OptionalText(name));
}

bool OnSetFieldText(EngineRecord& engine, FieldId id, const char* text) {
    return FieldChangeData(engine, id, text ? text : "");
}

char* OnLockField(EngineRecord& engine, FieldId id, bool name) {
    return FieldTableLockData(engine, id, name ? FieldPart::Name : FieldPart::Value);
}

bool OnCommitFieldEdit(EngineRecord& engine, bool refresh) {
    return FieldEditCommit(engine, refresh ? FieldEditRefresh::Everything : FieldEditRefresh::Line);
}

void OnShareFieldTable(EngineRecord& engine, FieldTable& table) {
    // The record becomes a co-owner, so the table lives as long as any record uses it, and the
    // record's hold on its former table is dropped. The table must already be owned by a
    // shared_ptr, or shared_from_this throws.
    engine.Store.Fields = table.shared_from_this();
}

LRESULT OnGetFieldText(EngineRecord& engine, const Message& message) {
    const auto buffer = FromParam<char*>(message.LParam);
    // The row lets this message through at any time, so the state is checked here: -1 when the
    // record is not editable or there is no buffer.
    return engine.StateFlags.Editable && buffer ? FieldGetText(engine, buffer) : -1;
}

LRESULT OnGetFieldTextLength(EngineRecord& engine, const Message&) {
    return engine.StateFlags.Editable ? FieldGetTextLength(engine) : -1;
}

LRESULT OnLocateField(EngineRecord& engine, const Message& message) {
    // An open field editor is committed first, so that the search runs on its final text. A
    // refused commit answers 0, the same as nothing found.
    if (!FieldEditCommit(engine, FieldEditRefresh::Everything)) return 0;
    const auto found = FieldLocate(engine, IdListOf(message), HIBYTE(message.WParam));
    if (!found) return 0;
    EditMoveCaretTo(engine, {found->LineNo, found->Column});
    // A sender with a byte list gets an id of one byte, matching the list: 0x0105 is answered as
    // 5.
    return HasByteList(message) ? LOBYTE(found->Id) : found->Id;
}

// Two of the six take the flags in the whole of wParam, the others in its second byte.
LRESULT OnChangeFieldFlags(EngineRecord& engine, const Message& message) {
    const UINT id = message.Id;
    const bool wholeWord = id == SBM_SETFIELDFLAGS || id == SBM_REMOVEFIELDFLAGSB;
    // Any id that is neither a set nor an add counts as a remove, so a new message bound to this
    // handler needs its own case here.
    const FlagChange change = id == SBM_SETFIELDFLAGS || id == SBM_SETFIELDFLAGSB   ? FlagChange::Assign
                              : id == SBM_ADDFIELDFLAGS || id == SBM_ADDFIELDFLAGSB ? FlagChange::Add
                                                                                    : FlagChange::Remove;
    // With wParam 0x0300, SBM_SETFIELDFLAGS uses flags 0x0300, while SBM_ADDFIELDFLAGS uses 3.
    const WORD flags = wholeWord ? LOWORD(message.WParam) : HIBYTE(message.WParam);
    return FieldSetAttributesByIds(engine, IdListOf(message), flags, change);
}

LRESULT OnSetFieldWidths(EngineRecord& engine, const Message& message) {
    FieldSetWidths(engine, IdListOf(message), LOWORD(message.WParam), WidthUnit::Document);
    return 0;
}

SIZE OnGetRightBottomMargins(EngineRecord& engine) {
    const SIZE paper = PrnGetPhysPageSize(engine);
    // What is left of the paper after the text area and the opposite margin: paper 850 wide, text
    // 650 and left margin 100 leave 100. A text area too large for the paper gives a negative
    // number.
    return {paper.cx - engine.TextWidth - engine.LeftMargin, paper.cy - engine.TextHeight - engine.TopMargin};
}

HDC OnGetPrinterDC(EngineRecord& engine) {
    // While a preview is open, its rendering DC stands in for the printer's, and no printer DC is
    // obtained.
    return engine.PreviewWnd ? engine.Page.RenderDC : PrnObtainDC(engine);
}

bool OnReleasePrinterDC(EngineRecord& engine) {
    // A running job still draws on the DC, so deleting it now would break the job; the sender
    // learns of the refusal by false.
    if (PrnJobRunning()) return false;
    PrnDeleteDCs(engine);
    return true;
}

PrinterPair* OnGetPrinter(const EngineRecord& engine, PrinterPair& printer) {
    printer = PrnGetSettings(engine);
    return &printer;
}

void OnGetPageRect(EngineRecord& engine, WORD options, PrintPageBlock& block) {
    // The two bytes are separate switches: 0x0100 measures from the paper's edge and leaves
    // block.Dc as it was, while 0x0001 measures from the printable area and fills the DC in.
    block.Rect = PrnGetPageRect(engine, HIBYTE(options) ? PageOrigin::Paper : PageOrigin::PrintableArea);
    if (LOBYTE(options)) block.Dc = PrnObtainDC(engine);
}

void OnSetPageBodyHeight(EngineRecord& engine, int header, int footer) {
    PaginateSetBodyHeight(engine, {header, footer});
}

void OnPaginate(EngineRecord& engine, const PaneWindows* panes) {
    // No panes given means a pair of null windows.
    PaginateDocument(engine, panes ? *panes : PaneWindows{});
}

bool OnPrint(EngineRecord& engine, PrintMode mode, PrintPageBlock* block) {
    // Paints what is still pending before the print driver takes over this thread. It comes before
    // the mode check, so a refused mode updates the window too.
    UpdateWindow(engine.Window);
    return mode <= PrintMode::DocumentWithDialog && PrintDriver(engine, mode, block);
}

void OnPrintJob(EngineRecord& engine, bool closeAlways, const PrintJobBlock* job) {
    // The block decides between start and end; closeAlways is read just for the end.
    if (job)
        PrintJobStart(engine, *job);
    else
        PrintJobEnd(engine, closeAlways ? CloseDialog::Always : CloseDialog::UnlessCancelled);
}

bool OnPreview(EngineRecord& engine, const PreviewParams* params) {
    // Null, which SBM_TOGGLEPREVIEW passes, stands for default parameters.
    return PreviewToggle(engine, params ? *params : PreviewParams{});
}

bool OnIsPreview(const EngineRecord& engine) {
    return engine.PreviewWnd;
}

void OnEndRtfImport(EngineRecord& engine, bool screenValid, bool wordWrap) {
    RtfPaneImportEnd(engine, {screenValid, wordWrap});
}

} // namespace qvrtc
