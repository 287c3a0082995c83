#include "host/painter/painter_data.h"
#include "qvrtc/host_pages.h"
#include "support/dbcs.h"

namespace qvrtc {
extern "C" {

void WINAPI QGS_RTE_SetNeedSave(PainterObject* painter) {
    painter->NeedsSave = true;
}

void WINAPI QGS_RTE_RedoView(PainterObject* painter) {
    if (painter->RedoView) painter->RedoView();
}

void WINAPI QGS_RTE_GeneralInit(PainterObject* painter, BOOL* wordWrap, BOOL* popMenu, BOOL* headerFooter,
                                BOOL* fieldNamesVisible, BOOL* fieldsVisible, BOOL* tabsVisible,
                                BOOL* pictureFrame, BOOL* spacesVisible, BOOL* returnsVisible, BOOL* rulerBar,
                                BOOL* tabBar, BOOL* toolBar, BOOL* displayOnly, WORD* unit,
                                COLORREF* fieldBackColor, COLORREF* backColor) {
    const PainterSettings& settings = painter->Settings;
    *wordWrap = settings.WordWrap;
    *popMenu = settings.PopMenu;
    *headerFooter = settings.HeaderFooter;
    *fieldNamesVisible = settings.FieldNamesVisible;
    *fieldsVisible = settings.FieldsVisible;
    *tabsVisible = settings.TabsVisible;
    *pictureFrame = settings.PictureFrame;
    *spacesVisible = settings.SpacesVisible;
    *returnsVisible = settings.ReturnsVisible;
    *rulerBar = settings.RulerBar;
    *tabBar = settings.TabBar;
    *toolBar = settings.ToolBar;
    *displayOnly = settings.DisplayOnly;
    *unit = settings.Unit;
    *fieldBackColor = settings.FieldBackColor;
    *backColor = settings.BackColor;
}

void WINAPI QGS_RTE_GeneralUpdate(PainterObject* painter, BOOL wordWrap, BOOL popMenu, BOOL headerFooter,
                                  BOOL fieldNamesVisible, BOOL fieldsVisible, BOOL tabsVisible,
                                  BOOL pictureFrame, BOOL spacesVisible, BOOL returnsVisible, BOOL rulerBar,
                                  BOOL tabBar, BOOL toolBar, BOOL displayOnly, WORD unit,
                                  COLORREF fieldBackColor, COLORREF backColor) {
    painter->Settings = {wordWrap,       popMenu,     headerFooter,   fieldNamesVisible,
                         fieldsVisible,  tabsVisible, pictureFrame,   spacesVisible,
                         returnsVisible, rulerBar,    tabBar,         toolBar,
                         displayOnly,    unit,        fieldBackColor, backColor};
}

void WINAPI QGS_RTE_BackColorUpdate(PainterObject* painter, COLORREF color) {
    painter->Settings.BackColor = color;
}

void WINAPI QGS_RTE_IFBackColorUpdate(PainterObject* painter, COLORREF color) {
    painter->Settings.FieldBackColor = color;
}

void WINAPI QGS_RTE_PrintSpecInit(PainterObject* painter, char* documentName, LONG* left, LONG* right,
                                  LONG* top, LONG* bottom, WORD* orientation, WORD* paperSize,
                                  WORD* paperSource, WORD* prompt) {
    const PainterPrintSettings& print = painter->Print;
    MbCopy({documentName, sizeof(PropPageData::DocumentName)}, print.DocumentName);
    *left = print.Margins.Left;
    *right = print.Margins.Right;
    *top = print.Margins.Top;
    *bottom = print.Margins.Bottom;
    *orientation = print.Orientation;
    *paperSize = print.PaperSize;
    *paperSource = print.PaperSource;
    *prompt = print.Prompt;
}

void WINAPI QGS_RTE_PrintSpecUpdate(PainterObject* painter, const char* documentName, LONG left, LONG right,
                                    LONG top, LONG bottom, WORD orientation, WORD paperSize, WORD paperSource,
                                    WORD prompt) {
    painter->Print = {documentName, {left, right, top, bottom}, orientation, paperSize, paperSource, prompt};
}

const char* WINAPI QGS_RTE_PtrGet(PainterObject* painter) {
    return painter->Pointer.empty() ? nullptr : painter->Pointer.c_str();
}

void WINAPI QGS_RTE_PtrUpdate(PainterObject* painter, const char* pointerName) {
    painter->Pointer = pointerName;
}

} // extern "C"
} // namespace qvrtc
