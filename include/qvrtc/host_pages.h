// Property sheets: the services and ready-made pages that the control takes from the host's virtual machine,
// and the blocks that pass between the two. All of it is imported by ordinal from module ROZA80.
#pragma once

#include "qvrtc/control_blocks.h"
#include "qvrtc/host_vm.h"
#include "qvrtc/object_blocks.h"
#include "qvrtc/painter.h"

#include <windows.h>

#include <prsht.h>

#include <cstddef>
#include <cstdint>

namespace qvrtc {

// Templates of the VM's own pages, in the module of VmGetInstance.
inline constexpr int kVmFontPageTemplate = 165;
inline constexpr int kVmPointerPageTemplate = 166;

inline constexpr DWORD kVmFontPageOptions = 0x3E;
inline constexpr DWORD kVmPointerPageOptions = 4;

struct PropPageData;

// Applies what a page has read back into its block.
using PageUpdate = void(WINAPI*)(PropPageData* data);

#pragma pack(push, 1)

// What the pages of one sheet share. Texts are blocks of the control's pool; lengths are in document units.
struct PropPageData {
    HWND Engine;
    HWND Control;
    HWND Gridsheet;
    PageUpdate InputFieldUpdate;
    PageUpdate BitmapUpdate;
    PageUpdate GeneralUpdate;
    PageUpdate ComputeUpdate;
    PageUpdate SelectedTextUpdate;
    PageUpdate PrintSpecUpdate;
    VmContext* Context;
    PainterHelp* Help; // null in run mode, as are Painter and Caption
    PainterObject* Painter;
    const char* FieldName; // in braces, until the Compute page has read a name
    const char* BareFieldName;
    const char* Expression;
    const char* Caption; // of message boxes
    const char* DataValue;
    HINSTANCE Instance;
    VmPool* Pool;
    int Template; // of the sheet's first page
    COLORREF BackColor;
    COLORREF FieldBackColor;
    std::uint32_t Field; // its id; 0 for a new computed field
    WORD Unit;
    WORD ParagraphAlignment;
    PictureSizeMode SizeMode;
    WORD PictureWidth;
    WORD PictureHeight;
    SHORT PictureX;
    SHORT PictureY;
    WORD FieldWidth;
    WORD FieldAttributes;
    BOOL Applied; // set by every update callback
    BOOL WordWrap;
    BOOL PopMenu;
    BOOL PictureFrame;
    BOOL HeaderFooter;
    BOOL FieldNamesVisible;
    BOOL FieldsVisible;
    BOOL TabsVisible;
    BOOL SpacesVisible;
    BOOL ReturnsVisible;
    std::uint8_t Reserved1[20];
    BOOL RunMode;
    BOOL DataValueRead; // DataValue is waiting to be stored
    BOOL TabBar;
    BOOL RulerBar;
    BOOL ToolBar;
    BOOL Hosted;
    BOOL DisplayOnly;
    char DocumentName[32];
    PageMargins Margins;
    WORD Orientation; // as in a PrintSpec
    WORD PaperSize;
    WORD PaperSource;
    WORD Prompt;
    SHORT ExpressionType;
    std::uint8_t Reserved2[8];
    PainterFormatBlock* FormatPage; // on the Compute sheet at design time
};
static_assert(offsetof(PropPageData, Applied) == 110 && offsetof(PropPageData, DocumentName) == 198);
static_assert(sizeof(PropPageData) == 268);

// The parameters of the VM's pages. Each page edits its block and hands it to Update when it is applied.
struct FontPageData {
    DWORD Reserved1;
    COLORREF BackColor;
    DWORD Options;
    COLORREF TextColor;
    LOGFONTA* LogFont; // its height is in points
    VmContext* Context;
    DWORD Reserved2;
    PropPageData* Sheet;
    void(WINAPI* Update)(FontPageData* data);
};
static_assert(sizeof(FontPageData) == 36);

struct PointerPageData {
    char Name[260];
    DWORD Reserved1;
    DWORD Options;
    VmContext* Context;
    DWORD Reserved2;
    PropPageData* Sheet;
    void(WINAPI* Update)(PointerPageData* data);
};
static_assert(sizeof(PointerPageData) == 284);

#pragma pack(pop)

extern "C" {

// Runs a modal sheet; 1 when it was closed with OK.
int WINAPI VmPropertySheet(const PROPSHEETHEADERA* header);

HINSTANCE WINAPI VmGetInstance();
INT_PTR CALLBACK VmFontPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK VmPointerPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// A page procedure attaches its block at WM_INITDIALOG, and brackets every message with the other two.
void* WINAPI VmPageAttach(HWND page, void* data); // -> data
void* WINAPI VmPageEnter(HWND page);              // -> the attached block, null before there is one
void WINAPI VmPageLeave(HWND page, UINT message);

// VmPageDefProc notices the user's edits. A page stays changed until its sheet gets PSM_UNCHANGED for it.
INT_PTR WINAPI VmPageDefProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI VmPageChanged(HWND page);

// An owner-drawn combo box of colours, each the data of its item, with `color` selected.
void WINAPI VmFillColorCombo(PainterHelp* help, HWND box, COLORREF color, int reserved);
void WINAPI VmMeasureColorItem(HWND page, MEASUREITEMSTRUCT* item);
void WINAPI VmDrawColorItem(const DRAWITEMSTRUCT* item);

// Readies a text for a page, in place.
void WINAPI VmPrepareText(char* text);

// Makes a number as the user wrote it readable by atof. It does not grow, and may be rewritten in place.
void WINAPI VmPrepareNumberText(const char* text, char* prepared);

} // extern "C"

} // namespace qvrtc
