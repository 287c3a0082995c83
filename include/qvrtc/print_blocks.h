// The blocks that cross the engine's printer, print and preview messages.
#pragma once

#include <windows.h>

#include <cstdint>

namespace qvrtc {

// wParam of SBM_PRINT.
enum class PrintMode : WPARAM {
    End = 0,                // ends what Begin started
    Begin = 1,              // starts at the first line, for SBM_FORMATPAGES and SBM_DRAWPAGE
    Resume = 2,             // as Begin, but goes on where the formatter stands
    ResumePage = 3,         // the same
    Document = 4,           // prints the block's pages as a document of their own
    Render = 5,             // draws the block's pages into its DC; the caller brackets the sheets
    Nothing = 6,            // answers 0
    DocumentWithDialog = 7, // as Document, with the engine's progress dialog
};

// What a drawing item asks the drawer to do.
enum class PrintItemKind : std::uint8_t {
    Text = 0,
    PageEnd = 1,
    LineEnd = 2,
    Advance = 3, // a tab, or a field that does not print
    BitmapNatural = 4,
    Drawing = 5,
    BitmapStretched = 8,
    MetafileNatural = 9,
    BitmapFitted = 10,
    MetafileStretched = 11,
    MetafileFitted = 12,
    Embedded = 14, // takes its room; nothing is drawn
};

enum class PrintWrapMode : std::int32_t { OneLine = 0, Left = 1, Right = 2 };

// Items of a progress dialog; a caller's own dialog may have them too.
inline constexpr int kPrintPageItem = 301;
inline constexpr int kPrintDocumentItem = 302;
inline constexpr int kPrintDeviceItem = 303;

inline constexpr std::size_t kDeviceNamesLength = 81;

#pragma pack(push, 1)

// A DEVNAMES block with room for the three names. Offsets count from the start of the block.
struct DeviceNamesBlock {
    std::uint16_t DriverOffset;
    std::uint16_t DeviceOffset;
    std::uint16_t PortOffset;
    std::uint16_t IsDefault;
    char Names[kDeviceNamesLength];
};
static_assert(sizeof(DeviceNamesBlock) == 89);

// lParam of SBM_SETPRINTER and SBM_GETPRINTER. Both blocks belong to the caller.
struct PrinterPair {
    HGLOBAL Names;   // a DeviceNamesBlock
    HGLOBAL DevMode; // null: the driver's default
};
static_assert(sizeof(PrinterPair) == 8);

// lParam of SBM_PRINT, SBM_DRAWPAGE, SBM_GETPAGERECT and SBM_SPLITPAGERECT. Zero asks for the default.
struct PrintPageBlock {
    HDC Dc;          // the engine's printer
    RECT Rect;       // device units; when empty it is computed and written back
    HWND HeaderPane; // the engine's own panes
    HWND FooterPane;
    std::uint32_t Reserved;
    std::uint16_t FirstPage;  // from 1
    std::uint16_t LastPage;   // to the end
    std::uint16_t PageNumber; // shown by the progress text
    const char* DocumentName;
};
static_assert(sizeof(PrintPageBlock) == 42);

// lParam of SBM_PRINTJOB. Zero asks for the default.
struct PrintJobBlock {
    HDC Dc;            // the engine's printer
    HWND Dialog;       // the engine's progress dialog
    HWND Parent;       // disabled during the job: the active window
    HWND ProgressItem; // kPrintPageItem of the dialog
    std::uint16_t PageNumber;
    const char* ProgressFormat; // takes the page number as %u
    const char* DocumentName;
    ABORTPROC AbortProc; // PrinterAbortProc
};
static_assert(sizeof(PrintJobBlock) == 30);

// The drawing item that SBM_FORMATPAGES points to, valid until the next one. Count characters follow it.
struct PrintJobRecord {
    PrintItemKind Kind;
    std::uint8_t ColorIndex;
    std::uint16_t RunType;
    std::int32_t YOffset; // of the item's top within its line
    std::int32_t Height;
    HDC Dc;
    RECT Body;
    std::int32_t X;     // from the body's left
    std::int32_t PageY; // of the line's top, from the body's top
    std::int32_t Width;
    union {
        std::int32_t WrapWidth;    // text
        std::int32_t NaturalWidth; // pictures
    };
    union {
        PrintWrapMode WrapMode;
        std::int32_t NaturalHeight;
    };
    POINT Source;      // origin inside a picture
    SIZE ViewportSize; // of a metafile at its natural size
    POINT ViewportOffset;
    HANDLE Handle;     // the font of a text, the DIB or metafile of a picture
    const INT* Widths; // one advance for each character
    std::uint16_t Count;
};
static_assert(sizeof(PrintJobRecord) == 86);

// Draws the block's page in place of the engine.
using PreviewRenderProc = void(CALLBACK*)(HWND engine, PrintPageBlock* block);

// lParam of SBM_PREVIEW.
struct PreviewParams {
    void* Engine; // filled in by the engine
    HWND HeaderPane;
    HWND FooterPane;
    PreviewRenderProc Render; // null: the engine renders
};
static_assert(sizeof(PreviewParams) == 16);

#pragma pack(pop)

} // namespace qvrtc
