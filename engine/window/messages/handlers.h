// The handlers of the engine messages that do not map straight onto one operation.
#pragma once

#include "engine/objects/fields/field_properties.h"
#include "engine/window/messages/message_table.h"
#include "qvrtc/engine_blocks.h"
#include "qvrtc/engine_editing.h"
#include "qvrtc/engine_styles.h"
#include "qvrtc/para_format.h"
#include "qvrtc/print_blocks.h"

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace qvrtc {

// A declaration is enough here, because OnShareFieldTable takes the table by reference.
class FieldTable;

// Text, caret and selection.
bool OnReplaceSelection(EngineRecord& engine, UINT length, const char& text);
// The text comes as a length and a reference to its first character, so the handler needs no
// terminating zero to find the end, and a null pointer has no place in the call.
bool OnOverwriteText(EngineRecord& engine, UINT length, const char& text);
int OnGetCaretLine(EngineRecord& engine, UINT size, char& buffer);
int OnGetCaretLineTail(EngineRecord& engine, UINT size, char& buffer);
bool OnInsertTab(EngineRecord& engine);
FindResult OnFindReplace(EngineRecord& engine, unsigned options, std::string_view text);
bool OnSetCaretPos(EngineRecord& engine, int column, unsigned line);
// Both distances are signed, so one message moves the caret either way; OnSetCaretPos takes an
// absolute line instead, which is why its line is unsigned.
void OnMoveCaret(EngineRecord& engine, int columns, int lines);
bool OnExtendSelection(EngineRecord& engine, std::int16_t column, int lines);
// Cut, copy and clear all ask this before they touch anything, and on false they tell the parent
// SBN_READONLY. It takes a const record, so asking leaves the state alone.
bool OnCanCut(const EngineRecord& engine);
bool OnInsertBlock(EngineRecord& engine, bool record, const TransferHandles& handles);
TransferHandles* OnCopySelText(EngineRecord& engine, TransferHandles& handles);
TransferHandles* OnGetClipHandles(EngineRecord& engine, TransferHandles& handles);

// These answer the record's ResultBuf.
const ResultPair* OnGetCaretPos(EngineRecord& engine);
// The pointer leads into the record itself. Copy the pair before sending another message of this
// group, which answers through the same buffer, and do not keep it beyond the record's life.
const ResultPair* OnGetSelStart(EngineRecord& engine);
const ResultPair* OnGetPageStartPos(EngineRecord& engine);
const ResultPair* OnGetNotifyPos(EngineRecord& engine);

// Formats.
HFONT OnGetFont(EngineRecord& engine, WORD font, bool printer);
// WM_SETFONT fills redraw from the low word of its LPARAM and mode from the high word, so a mode
// that comes that way is at most 0xFFFF although the parameter has 32 bits.
void OnSetDefaultFont(EngineRecord& engine, HFONT font, bool redraw, std::uint32_t mode);
LRESULT OnGetColorEntry(const EngineRecord& engine, WPARAM index);
void OnSetAlignment(EngineRecord& engine, unsigned code);
void OnSetSpacing(EngineRecord& engine, unsigned code);
bool OnGetParaFormat(EngineRecord& engine, HGLOBAL& format);
bool OnSetParaFormat(EngineRecord& engine, const TabList* format);
int OnAddTabStop(EngineRecord& engine, int position, TabKind kind);
void OnNotifyParaFormat(EngineRecord& engine);
bool OnTogglePageBreak(EngineRecord& engine);
bool CaretLineHas(const EngineRecord& engine, std::uint16_t flag);
bool CaretLineLacks(const EngineRecord& engine, std::uint16_t flag);

// The view and the panes.
void OnSnapshot(EngineRecord& engine, bool thaw, bool repaint, bool keepImage);
void OnSetViewOrigin(EngineRecord& engine, bool repaint, POINT origin);
bool OnHasActivePane(const EngineRecord& engine);
Pane OnSetActivePane(EngineRecord& engine, unsigned pane);
PaneWindows* OnGetPanes(const EngineRecord& engine, PaneWindows& panes);

// Pictures and fields. An id list is of bytes in the messages that end in B.
bool OnInsertBitmap(EngineRecord& engine, HBITMAP bitmap);
bool OnInsertPicture(EngineRecord& engine, PictureSizeMode sizeMode, const char* fileName);
bool OnInsertField(EngineRecord& engine, const InsertFieldBlock& field);
// The id and its flags share 16 bits here, so they have to be taken apart before use;
// OnInsertField gets its input in a block instead.
bool OnInsertFieldPacked(EngineRecord& engine, WORD idAndFlags, const char* name);
bool OnDeleteField(EngineRecord& engine, WORD options);
bool OnAddField(EngineRecord& engine, FieldId id, const char* name);
bool OnSetFieldText(EngineRecord& engine, FieldId id, const char* text);
char* OnLockField(EngineRecord& engine, FieldId id, bool name);
bool OnCommitFieldEdit(EngineRecord& engine, bool refresh);
void OnShareFieldTable(EngineRecord& engine, FieldTable& table);
// These already have the signature that a MessageRow stores, so they go into a table without an
// adapter and unpack WParam and LParam themselves.
MessageHandler OnGetFieldText, OnGetFieldTextLength, OnLocateField, OnChangeFieldFlags, OnSetFieldWidths;

// Pages and printing.
SIZE OnGetRightBottomMargins(EngineRecord& engine);
HDC OnGetPrinterDC(EngineRecord& engine);
bool OnReleasePrinterDC(EngineRecord& engine);
PrinterPair* OnGetPrinter(const EngineRecord& engine, PrinterPair& printer);
void OnGetPageRect(EngineRecord& engine, WORD options, PrintPageBlock& block);
void OnSetPageBodyHeight(EngineRecord& engine, int header, int footer);
void OnPaginate(EngineRecord& engine, const PaneWindows* panes);
// The block is a pointer, so its absence can reach the handler; OnGetPageRect takes a reference
// and therefore needs a block from its caller.
bool OnPrint(EngineRecord& engine, PrintMode mode, PrintPageBlock* block);
void OnPrintJob(EngineRecord& engine, bool closeAlways, const PrintJobBlock* job);
bool OnPreview(EngineRecord& engine, const PreviewParams* params);
bool OnIsPreview(const EngineRecord& engine);

void OnEndRtfImport(EngineRecord& engine, bool screenValid, bool wordWrap);

} // namespace qvrtc
