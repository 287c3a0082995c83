// Design time: what the control tells the host's painter, and the functions that it loads by name from the
// painter's two modules. Field names cross without their braces.
#pragma once

#include <windows.h>

#include <prsht.h>

#include <cstddef>
#include <cstdint>

namespace qvrtc {

inline constexpr char kPainterModule[] = "zadod80.dll";
inline constexpr char kPainterSystemModule[] = "daror80.dll";

// Sent to the painter's frame, the parent of the control's parent.
inline constexpr UINT kPainterStatusMessage = 5555; // lParam: text for the status line
inline constexpr WORD kPainterClickId = 1;          // WM_COMMAND after a click; lParam: the control
inline constexpr WORD kPainterClickCode = 0x18;

// A property of the control's parent: a movable global block that holds the address of the last ClickRecord.
inline constexpr char kClickProperty[] = "RTC_CLICK";

// The edit box of the Compute page from which QGS_RTE_VerifyExpr reads.
inline constexpr int kPainterExpressionBox = 2022;

struct PainterObject;
struct PainterHelp;

#pragma pack(push, 1)

struct PainterContext {
    PainterObject* Object;
    const char* Caption; // of message boxes
    PainterHelp* Help;
    BOOL NoValidationPage;
};
static_assert(sizeof(PainterContext) == 16);

struct ClickRecord {
    HWND Control;
    std::uint16_t Column;
    LONG Line;
    LOGFONTA Font; // its height is in points
    COLORREF BackColor;
    LONG TextColorIndex;
    std::uint16_t Alignment;
    std::uint16_t Reserved[2];
    BOOL InField;
};
static_assert(sizeof(ClickRecord) == 88);

// The start of the block behind the painter's Format page. The Compute page keeps these three up to date.
struct PainterFormatBlock {
    std::uint8_t Reserved1[48];
    const char* Name;
    std::uint8_t Reserved2[4];
    const char* Expression;
    std::uint8_t Reserved3[78];
    SHORT ExpressionType;
};
static_assert(offsetof(PainterFormatBlock, Expression) == 56 && sizeof(PainterFormatBlock) == 140);

#pragma pack(pop)

// Each is null outside design time, and when its module lacks it.
struct PainterFunctions {
    void(WINAPI* QV_HelpForDialogEx)(PainterHelp* help, int helpId);
    void(WINAPI* QGS_RTE_SetNeedSave)(PainterObject*);
    void(WINAPI* QGS_RTE_GeneralInit)(PainterObject*, BOOL* wordWrap, BOOL* popMenu, BOOL* headerFooter,
                                      BOOL* fieldNamesVisible, BOOL* fieldsVisible, BOOL* tabsVisible,
                                      BOOL* pictureFrame, BOOL* spacesVisible, BOOL* returnsVisible,
                                      BOOL* rulerBar, BOOL* tabBar, BOOL* toolBar, BOOL* displayOnly,
                                      WORD* unit, COLORREF* fieldBackColor, COLORREF* backColor);
    void(WINAPI* QGS_RTE_GeneralUpdate)(PainterObject*, BOOL wordWrap, BOOL popMenu, BOOL headerFooter,
                                        BOOL fieldNamesVisible, BOOL fieldsVisible, BOOL tabsVisible,
                                        BOOL pictureFrame, BOOL spacesVisible, BOOL returnsVisible,
                                        BOOL rulerBar, BOOL tabBar, BOOL toolBar, BOOL displayOnly, WORD unit,
                                        COLORREF fieldBackColor, COLORREF backColor);
    void(WINAPI* QGS_RTE_PrintSpecInit)(PainterObject*, char* documentName, LONG* left, LONG* right,
                                        LONG* top, LONG* bottom, WORD* orientation, WORD* paperSize,
                                        WORD* paperSource, WORD* prompt);
    void(WINAPI* QGS_RTE_PrintSpecUpdate)(PainterObject*, const char* documentName, LONG left, LONG right,
                                          LONG top, LONG bottom, WORD orientation, WORD paperSize,
                                          WORD paperSource, WORD prompt);
    const char*(WINAPI* QGS_RTE_PtrGet)(PainterObject*);
    void(WINAPI* QGS_RTE_PtrUpdate)(PainterObject*, const char* pointerName);
    WORD(WINAPI* QGS_RTE_GetColumnAttributes)(PainterObject*, const char* name);
    WORD(WINAPI* QGS_RTE_GetColumnWidth)(PainterObject*, const char* name);
    const char*(WINAPI* QGS_RTE_GetComputeExpression)(PainterObject*, const char* name);
    WORD(WINAPI* QGS_RTE_GetComputeAttributes)(PainterObject*, const char* name);
    WORD(WINAPI* QGS_RTE_GetComputeWidth)(PainterObject*, const char* name);
    BOOL(WINAPI* QGS_RTE_VerifyComputeName)(PainterObject*, const char* name); // valid and still free
    SHORT(WINAPI* QGS_RTE_VerifyExpr)(PainterObject*, HWND page, BOOL report); // its type; 0 when invalid
    const char*(WINAPI* QGS_RTE_ModifyExpr)(PainterObject*, HWND sheet, const char* expression,
                                            const char* name);
    void(WINAPI* QGS_RTE_ModifyCompute)(PainterObject*, const char* name, const char* expression, WORD flags,
                                        WORD width, SHORT type);
    void(WINAPI* QGS_RTE_ModifyColumn)(PainterObject*, const char* name, WORD flags, WORD width);
    void(WINAPI* QGS_RTE_DeleteCompute)(PainterObject*, const char* name);
    void(WINAPI* QGS_RTE_AddCompute)(PainterObject*, const char* name, const char* expression, WORD flags,
                                     WORD width, SHORT type);
    void(WINAPI* QGS_RTE_ValidationPropSheet)(PainterObject*, const char* name, PROPSHEETPAGEA* page);
    void(WINAPI* QGS_RTE_FormatPropSheet)(PainterObject*, const char* name, PROPSHEETPAGEA* page,
                                          BOOL inputField);
    void(WINAPI* QGS_RTE_BackColorUpdate)(PainterObject*, COLORREF color);
    void(WINAPI* QGS_RTE_IFBackColorUpdate)(PainterObject*, COLORREF color);
    void(WINAPI* QGS_RTE_RedoView)(PainterObject*);
};

} // namespace qvrtc
