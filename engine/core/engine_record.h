// The state of one engine window. Every engine operation takes it as its first argument.
//
// Layout works in the device units of the document's printer; caret, hit testing and painting work
// in screen pixels; messages and files carry document units, UnitsPerInch to the inch.
#pragma once

#include "engine/core/char_attributes.h"
#include "engine/core/edit_options.h"
#include "engine/core/engine_flags.h"
#include "engine/core/notify.h"
#include "engine/core/page_state.h"
#include "engine/core/printer_table.h"
#include "engine/core/record_ref.h"
#include "engine/core/search_state.h"
#include "engine/core/selection_state.h"
#include "engine/core/text_store.h"
#include "qvrtc/engine_blocks.h"
#include "qvrtc/para_format.h"
#include "support/gdi.h"

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvrtc {

class KeptSelection;
class PagedHeap;
struct RtfImportState;

struct DocumentInfo {
    std::array<std::optional<std::string>, kDocInfoCount> Texts; // by DocInfoIndex; an empty text is there
    std::uint32_t FormatVersion = 0;                             // counts the saves
    std::uint32_t EngineVersion = 0;
};

// Ends a handler whose document the parent has replaced during a notification: its lines, runs and fonts
// mean nothing in the new one. The window procedure catches it.
struct DocumentReplaced : std::exception {};

struct EngineRecord : Pinned {
    HWND Window = nullptr;
    int MessageDepth = 0;   // messages now being handled; the record lives until the outermost returns
    bool Destroyed = false; // the window is gone
    // The remains of documents that were replaced during a notification, for the handler that sent it.
    std::vector<std::shared_ptr<void>> Retired;
    unsigned DocumentSerial = 0; // counts the documents that the window has had
    unsigned HandlerSerial = 0;  // the one that the running handler works on

    qvrtc::ViewFlags ViewFlags;
    qvrtc::StateFlags StateFlags;
    qvrtc::StateFlags2 StateFlags2;
    qvrtc::OptionFlags OptionFlags;
    qvrtc::PaneFlags PaneFlags;

    // The document.
    std::shared_ptr<PagedHeap> Heap; // panes and the field editor share their main window's
    TextStore Store;
    DocumentInfo DocInfo;
    int LineCount = 0;
    int PageCount = 0;
    std::int64_t TotalHeight = 0; // of all lines, in pixels
    char ParaMark = 0;            // ends the last line, and shows where paragraphs end
    char DecimalSep = ',';

    // The page, in document units and again in printer units.
    int UnitsPerInch = kUnitsMetric;
    int TextWidth = 0, TextHeight = 0, DefaultTab = 0, LeftMargin = 0, TopMargin = 0;
    int DevTextWidth = 0, DevTextHeight = 0, DevDefaultTab = 0, DevLeftMargin = 0, DevTopMargin = 0;
    int PrinterIndex = kNoPrinterIndex;
    PageState Page;
    PaginationState Pagination;

    // The view.
    RECT TextRect{}; // right and bottom are the window's logical size
    Region ClipRgn;
    int HOffset = 0;
    int SavedHOffset = 0; // during a batch update
    int HeaderHOffset = 0, FooterHOffset = 0;
    int HScrollMax = 0;
    std::int64_t ViewTop = 0;
    int Line12pt = 0; // height of a 12-point line on the screen
    bool ParentVScroll = false, ParentHScroll = false;

    // The top of the view, while OptionFlags.PageView lets it move apart from the caret.
    RecordRef PageTopLine{};
    int PageTopLineNo = 0;
    int PageTopSkip = 0;            // pixels of that line above the view
    std::int64_t PageTopOffset = 0; // of the view's top from the caret line's top

    // The caret.
    RecordRef CaretLine{};
    int CaretLineNo = 0;
    int CaretColumn = 0;
    int CaretPage = 0;
    int CaretX = 0; // relative to HOffset
    int CaretY = 0; // of the caret line's top in the view
    int GoalX = 0;  // what a run of moves up and down keeps
    int CaretHeight = 0;
    int CaretItemWidth = 0;
    SelectionState Sel;
    SearchState Search;

    // What is at the caret, and so what the next character typed will be like.
    std::uint16_t CaretItemKind = 0; // a run type
    std::uint8_t CurStyle = 0;
    std::uint8_t CurColor = 0;
    std::uint16_t CurFont = 0;
    Alignment CurAlign = Alignment::Left;
    Spacing CurSpacing = Spacing::Single;
    int TypeAheadCount = 0; // characters typed whose re-fit waits for the keyboard to go quiet

    // The object frame and dragging.
    RECT FrameRect{};
    bool FrameHasOneHandle = false;
    std::int16_t FrameHandleHit = 0;
    RECT DragRect{};
    unsigned ButtonUps = 0; // left-button releases, so that a press sees one that came while it was told of

    // Related windows.
    HWND NotifyWnd = nullptr; // the main engine window: this one, or a pane's parent
    HWND HeaderPane = nullptr, FooterPane = nullptr, SizeBar = nullptr;
    int PaneSplit = 0;
    DWORD SavedStyleBits = 0; // the scroll bars taken away while panes or preview cover the window
    HWND FieldEditorWnd = nullptr;
    HWND PreviewWnd = nullptr;
    HWND ClipViewerChild = nullptr, ClipViewerWnd = nullptr;
    HWND StatusWnd = nullptr;
    const qvrtc::StatusLayout* StatusLayout = nullptr;
    HWND RtfWnd = nullptr;
    Opaque<RtfImportState> RtfImport;
    KeptSelection* SelectionKept = nullptr; // where a deletion of the selection sets its lines aside

    // Drawing.
    HDC DrawTarget = nullptr; // while set, it takes the place of the window's DC
    Bitmap BkBitmap, SnapshotBitmap;
    Bitmap DottedLineBitmap, DashedLineBitmap;
    Bitmap PosBoxImage, PosBoxSaveUnder;
    Brush BackBrush, FieldBrush;
    COLORREF BackBrushColor = 0, FieldBrushColor = 0;
    HCURSOR AltCursor = nullptr, SavedClassCursor = nullptr, TextCursor = nullptr;
    int TabMarkWidth = 0, TabMarkHeight = 0, GlyphWidth = 0, GlyphHeight = 0;

    // What the parent has been told, and what it can fetch.
    NotifyData Notify;
    HWND NotifySource = nullptr; // whose notification the parent is handling: this window's or a pane's
    HeldNotifications Held;
    std::optional<HeapHandle> LastTabList; // nothing until a paragraph format has been reported
    std::optional<int> LowResPercent;      // the worst shortage reported since things were last well
    std::uint32_t SavedSize = 0;           // of the last native save
    ResultPair ResultBuf{};

    TextPosition Caret() const { return {CaretLineNo, CaretColumn}; }
    CharAttributes CurAttributes() const { return {CurStyle, CurColor, CurFont}; }

    void SetCurAttributes(CharAttributes attributes) {
        CurStyle = attributes.Style;
        CurColor = attributes.Color;
        CurFont = attributes.Font;
    }

    // False before the document is made, and when that has failed.
    bool HasDocument() const { return !Store.LineSegs.empty(); }

    bool IsReplaced() const { return HandlerSerial != DocumentSerial; }
    void StopIfReplaced() const {
        if (IsReplaced()) throw DocumentReplaced();
    }

    // For a handler that holds nothing of the old document.
    void AcceptReplacement() { HandlerSerial = DocumentSerial; }

    // The field editor or an embedded object has the window to itself.
    bool IsHeld() const { return StateFlags.ReadOnly || OptionFlags.Locked; }
    bool CanEdit() const { return StateFlags.Editable && !IsHeld(); }
};

// The record of an engine window, or null when it has none.
inline EngineRecord* EngineOf(HWND window) {
    return reinterpret_cast<EngineRecord*>(GetWindowLongA(window, 0));
}

// What the engine draws and measures on: its drawing target, or else its window's DC.
struct ScreenDC : WindowDC {
    explicit ScreenDC(const EngineRecord& engine) : WindowDC(engine.Window, engine.DrawTarget) {}
};

} // namespace qvrtc
