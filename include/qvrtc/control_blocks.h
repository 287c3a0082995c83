// The blocks that a host hands to the control, at creation and with its messages.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace qvrtc {

struct GsColumn;
struct GsCompute;
struct PainterContext;

enum class DocumentType : int { Native = 0, Text = 1, OemText = 2, Rtf = 3 };

enum class Band : int { Body = 1, Header = 2, Footer = 3 };

enum class PageParity : std::int16_t { All = 0, Even = 1, Odd = 2 };

// A host colour is a COLORREF unless it carries one of these; the first one here wins.
inline constexpr DWORD kHostColorWindow = 1u << 30;
inline constexpr DWORD kHostColorWindowText = 1u << 25;
inline constexpr DWORD kHostColorWorkspace = 1u << 28;
inline constexpr DWORD kHostColorButtonFace = 1u << 26;
inline constexpr DWORD kHostColorSystem = 1u << 27; // the low four bits are a COLOR_ index

// Where a script object keeps a property that was set before its window existed.
enum class ScriptField : int {
    None = 0,
    Pointer = 11,
    HScrollBar = 12,
    VScrollBar = 13,
    BackColor = 14,
    Modified = 15,
    WordWrap = 16,
    PictureFrame = 17,
    ReturnsVisible = 18,
    SpacesVisible = 19,
    TabsVisible = 20,
    InputFieldBackColor = 21,
    InputFieldsVisible = 22,
    InputFieldNamesVisible = 23,
    RulerBar = 24,
    TabBar = 25,
    ToolBar = 26,
    HeaderFooter = 27,
    PopMenu = 28,
    UndoDepth = 29,
    MarginLeft = 30,
    MarginTop = 31,
    MarginRight = 32,
    MarginBottom = 33,
    DocumentName = 34,
    DisplayOnly = 35,
};

#pragma pack(push, 1)

// lpCreateParams of a control window. Any text may be null. The control writes the two colours back as
// COLORREFs, and the unit that it settled on.
struct ControlCreateParams {
    DWORD InputFieldBackColor;
    BOOL HScrollBar;
    BOOL VScrollBar;
    BOOL Modified;
    BOOL WordWrap;
    BOOL PictureFrame;
    BOOL ReturnsVisible;
    BOOL SpacesVisible;
    BOOL TabsVisible;
    BOOL InputFieldsVisible;
    BOOL InputFieldNamesVisible;
    BOOL RulerBar;
    BOOL TabBar;
    BOOL ToolBar;
    BOOL HeaderFooter;
    BOOL PopMenu;
    const char* BodyText; // RTF, as are the next two
    const char* HeaderText;
    const char* FooterText;
    const char* DocumentFile; // an RTF file
    DWORD BackColor;
    LONG UndoDepth;
    DWORD Reserved;
    const char* Pointer;
    GsCompute* ComputeList; // of the hosting Gridsheet
    GsColumn* ColumnList;
    PainterContext* Painter; // only at design time
    std::int16_t Unit;       // per inch: 1000 or 2540; anything else follows the user's settings
    BOOL Hosted;             // the control lives inside a Gridsheet
    BOOL DisplayOnly;
    LONG MarginLeft;
    LONG MarginTop;
    LONG MarginRight;
    LONG MarginBottom;
    const char* DocumentName;
    BOOL KeepTextWidth; // a resize does not fit the text to the window
};
static_assert(offsetof(ControlCreateParams, Unit) == 0x6C && sizeof(ControlCreateParams) == 0x8E);

// In document units.
struct PageMargins {
    LONG Left;
    LONG Right;
    LONG Top;
    LONG Bottom;

    bool operator==(const PageMargins&) const = default;
};
static_assert(sizeof(PageMargins) == 16);

// Print settings. As the request of RTCM_PRINT only PageRange, Copies, Collate and Quiet count.
struct PrintSpec {
    const char* PageRange; // such as "1,3-5,8"; null for all pages
    const char* DocumentName;
    const char* DeviceName;
    const char* PortName;
    PageMargins Margins;
    std::int16_t Copies;
    PageParity Parity;
    std::uint16_t PaperSize; // these three and Prompt are only kept for the Gridsheet; 0 is the default
    std::uint16_t PaperSource;
    std::uint16_t Orientation; // 1 landscape, 2 portrait
    BOOL Collate;
    BOOL GivenContext; // draw into the caller's DC without starting a document
    BOOL Quiet;        // no Cancel dialog
    BOOL Prompt;
    BOOL NoDialog; // no Cancel dialog, whatever the job's caller asks
};
static_assert(sizeof(PrintSpec) == 62);

// lParam of RTCM_COPYRTF.
struct TextBuffer {
    char* Text;
    DWORD Size; // with the terminator
};
static_assert(sizeof(TextBuffer) == 8);

// lParam of RTCM_GETPOSITION: where to store the answers, which count from 1. With Count 2 the caret is
// reported; otherwise the two ends of the selection, if there is one.
struct PositionQuery {
    LONG* Line;
    LONG* Column;
    LONG* EndLine;
    LONG* EndColumn;
    LONG Count;
};
static_assert(sizeof(PositionQuery) == 20);

// lParam of RTCM_GETCHARFORMAT.
struct ControlCharFormat {
    DWORD Size; // set by the caller
    DWORD Reserved;
    DWORD Style;
    LONG Height;
    COLORREF Color;
    BYTE CharSet;
    BYTE PitchAndFamily;
    char FaceName[LF_FACESIZE];
};
static_assert(sizeof(ControlCharFormat) == 54);

// lParam of RTCM_ADDCOMPUTEFIELD, for a field that RTCM_INSERTINPUTFIELD has entered.
struct ComputeFieldRequest {
    const char* Name;
    const char* Expression;
    DWORD Reserved[2];
    const char* Detail; // may be null
};
static_assert(sizeof(ComputeFieldRequest) == 20);

#pragma pack(pop)

} // namespace qvrtc
