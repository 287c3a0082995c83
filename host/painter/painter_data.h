// The design that a stand-in painter edits. The application owns and fills it; zadod80 serves it:
//
//     PainterObject design;
//     design.Columns["name"] = {};
//     PainterContext context{&design, "Letter"};    // for ControlCreateParams::Painter
#pragma once

#include "qvrtc/control_blocks.h"
#include "qvrtc/engine_styles.h"
#include "qvrtc/object_blocks.h"
#include "qvrtc/painter.h"

#include <windows.h>

#include <functional>
#include <map>
#include <string>

namespace qvrtc {

// What QGS_RTE_VerifyExpr answers.
inline constexpr SHORT kNumberExpression = 1;
inline constexpr SHORT kTextExpression = 2;

struct PainterSettings {
    BOOL WordWrap = TRUE;
    BOOL PopMenu = TRUE;
    BOOL HeaderFooter = FALSE;
    BOOL FieldNamesVisible = FALSE;
    BOOL FieldsVisible = TRUE;
    BOOL TabsVisible = FALSE;
    BOOL PictureFrame = FALSE;
    BOOL SpacesVisible = FALSE;
    BOOL ReturnsVisible = FALSE;
    BOOL RulerBar = FALSE;
    BOOL TabBar = FALSE;
    BOOL ToolBar = FALSE;
    BOOL DisplayOnly = FALSE;
    WORD Unit = kUnitsInch;
    COLORREF FieldBackColor = RGB(192, 192, 192);
    COLORREF BackColor = RGB(255, 255, 255);

    bool operator==(const PainterSettings&) const = default;
};

struct PainterPrintSettings {
    std::string DocumentName;
    PageMargins Margins{};
    WORD Orientation = 0;
    WORD PaperSize = 0;
    WORD PaperSource = 0;
    WORD Prompt = 0;
};

// A column or, with an expression, a computed field.
struct PainterField {
    WORD Flags = FieldAttrInput | FieldAttrVisible | FieldAttrEditable;
    WORD Width = 0;
    std::string Expression;
    SHORT Type = 0;
    std::string Format;
    std::string Validation;
};

// The block behind the Format and the Validation page, each of which edits one text of a field.
struct PainterPage : PainterFormatBlock {
    PainterObject* Painter = nullptr;
    std::string PainterField::*Text = nullptr;
    std::string FirstName; // Name points here until the Compute page has read one
};

struct PainterObject {
    PainterSettings Settings;
    PainterPrintSettings Print;
    std::string Pointer;
    std::map<std::string, PainterField> Columns; // by name, in lower case
    std::map<std::string, PainterField> Computes;
    bool NeedsSave = false;
    std::function<void()> RedoView;

    PainterPage FormatPage{};
    PainterPage ValidationPage{};
    std::string Answer; // the last text handed out

    // Null for a name that is neither a column's nor a computed field's.
    PainterField* Find(const char* name);
};

} // namespace qvrtc
