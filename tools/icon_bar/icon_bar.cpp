/*
 * Runs the icon bar's window: two font boxes and several groups of buttons that show a format and
 * let the user change it. Messages pass from Handle to HandleButtonMessage to HandleBoxMessage,
 * and what none of them knows goes to DefWindowProcA. The parent sets values with IBM_SET
 * messages, which update the fields and buttons without notifying it. A user's action comes in as
 * WM_COMMAND or as a key report; the bar stores the new value, then notifies the parent, which can
 * read it with an IBM_GET message.
 */
#include "qvrtc/para_format.h"
#include "qvrtc/tool_button_group.h"
#include "qvrtc/tool_dialogs.h"
#include "qvrtc/tool_icon_bar.h"
#include "resources/art_ids.h"
#include "support/arithmetic.h"
#include "support/dbcs.h"
#include "tools/fonts/font_boxes.h"
#include "tools/icon_bar/icon_bar_boxes.h"
#include "tools/icon_bar/icon_bar_buttons.h"
#include "tools/number_text.h"
#include "tools/tool_record.h"
#include "tools/tool_windows.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace qvrtc {
namespace {

constexpr int kGap = 6;
// Names with a script, like "Arial CE", are understood, and a typed size has to stay below 128
// points unless the box offers it.
constexpr SizeRules kSizeRules{SizeSearch::EveryScript, SizeTextToQuarterPoints, 128};

// What the items of each group stand for, from the left or the top.
constexpr std::array kStyleButtons{kStyleBold, kStyleItalic, kStyleUnderline, kStyleStrikeout};
// Superscript and subscript form a group of their own but share the style byte with the four
// buttons above.
constexpr std::array kScriptButtons{kStyleSuperscript, kStyleSubscript};
constexpr std::array kAlignmentButtons{Alignment::Left, Alignment::Center, Alignment::Right,
                                       Alignment::Justified};

// One object for each bar window. Its fields hold the last values set or clicked, and the IBM_GET
// messages are answered from them rather than from the buttons.
class IconBar {
public:
    explicit IconBar(HWND window)
        : window_(window), bitmaps_(BitmapSet::Shared<IDB_ALIGN_LEFT, IDB_FACE_SCREEN_MASK>()),
          font_(CreateToolFont(-10, FW_THIN, FF_SWISS)) {}
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    // Browsing a list with the arrow keys chooses nothing yet.
    bool ArrowKeyHeld = false;

private:
    LRESULT HandleButtonMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleBoxMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Create();
    void Paint() const;
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam) const;
    void OnCommand(int id, WORD code);
    // Callers store the new state before they notify, because the parent may ask for it while it
    // handles the notification.
    void Notify(WORD code) const { SendCommandToParent(window_, code); }

    bool IsPressed(int group, int item) const {
        return Send(GetDlgItem(window_, group), BTNM_GETPRESSED, item);
    }
    // A group's control id is also the group's number, so GetDlgItem finds its window.
    void SetPressed(int group, int item, bool down = true) const {
        Send(GetDlgItem(window_, group), BTNM_SETPRESSED, item, down);
    }
    void SetStyle(std::uint8_t style);
    void SetAlignment(Alignment alignment);
    // Reads both the style group and the script group into one byte.
    std::uint8_t StyleOfButtons() const;
    void OnClicked(int group);

    void ListFonts();
    void SetFormat(const CharFormat& format, bool printerFont);
    void OnFaceKey(UINT key);
    void OnSizeKey(UINT key);

    HWND window_;
    std::shared_ptr<const BitmapSet> bitmaps_;
    Font font_;
    std::optional<FontBoxes> boxes_; // none when one of the two could not be created
    std::uint8_t style_ = 0;
    Alignment alignment_ = Alignment::Left;
    Spacing spacing_ = Spacing::Single;
    TabKind tabKind_ = TabKind::Left;
    // Kept as the whole number that was given, while the button shows only whether it is 0.
    WPARAM showMarks_ = 0;
    COLORREF color_ = 0;
};

LRESULT IconBar::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: Create(); break;
    case WM_PAINT: Paint(); break;
    // The lower rules are placed from the bottom edge, so a new height makes the old ones wrong
    // and the whole bar is painted again.
    case WM_SIZE: InvalidateRect(window_, nullptr, TRUE); break;
    // Asks for Tab, Enter and the arrow keys too, which a dialog's keyboard handling would
    // otherwise take.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_MOUSEACTIVATE: return OnMouseActivate(wParam, lParam);
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); break;
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: Notify(IBN_DBLCLK); break;
    case WM_MEASUREITEM: MeasureListItem(*FromParam<MEASUREITEMSTRUCT*>(lParam)); return TRUE;
    case WM_CTLCOLORLISTBOX:
        SetBkColor(FromParam<HDC>(wParam), kToolLight);
        return ToParam(StockBrush(WHITE_BRUSH));
    default: return HandleButtonMessage(message, wParam, lParam);
    }
    return 0;
}

// A group ignores an item that it does not have, so a value without a button is only stored.
LRESULT IconBar::HandleButtonMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The enumerations are read from the low byte, so a wParam of 0x0102 sets the value 2.
    // IBM_SETSHOWMARKS and IBM_SETCOLOR use their full parameters instead.
    const BYTE value = LOBYTE(wParam);
    switch (message) {
    case IBM_GETSTYLE: return style_;
    case IBM_GETALIGNMENT: return ToParam(alignment_);
    case IBM_GETSPACING: return ToParam(spacing_);
    case IBM_GETTABKIND: return ToParam(tabKind_);
    case IBM_GETSHOWMARKS: return showMarks_;
    case IBM_GETCOLOR: return color_;
    case IBM_SETSTYLE: SetStyle(value); break;
    case IBM_SETALIGNMENT: SetAlignment(Alignment{value}); break;
    case IBM_SETSPACING:
        spacing_ = Spacing{value};
        SetPressed(kIconBarSpacingGroup, value);
        break;
    case IBM_SETTABKIND:
        tabKind_ = TabKind{value};
        SetPressed(kIconBarTabKindGroup, value);
        break;
    case IBM_SETSHOWMARKS:
        showMarks_ = wParam;
        SetPressed(kIconBarMarksGroup, 0, wParam != 0);
        break;
    // There is no pressed state for a colour, so it is just stored, and the colour dialog starts
    // from it.
    case IBM_SETCOLOR: color_ = lParam; break;
    default:
        // Without the boxes their messages get the default treatment, and the buttons go on
        // working.
        return boxes_ ? HandleBoxMessage(message, wParam, lParam)
                      : DefWindowProcA(window_, message, wParam, lParam);
    }
    return 0;
}

LRESULT IconBar::HandleBoxMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM: boxes_->DrawFace(*FromParam<const DRAWITEMSTRUCT*>(lParam), *bitmaps_); return TRUE;
    case WM_WININICHANGE:
        // The parameter names the changed section and may be null. The section "windows" holds the
        // default printer, whose faces may now differ.
        if (lParam && MbEqualsNoCase(FromParam<const char*>(lParam), "windows")) ListFonts();
        break;
    case IBM_SETFONTMODE: ListFonts(); break;
    case IBM_GETFACEFLAG: return boxes_->ScreenFace;
    case IBM_GETFORMAT:
        if (lParam) *FromParam<CharFormat*>(lParam) = boxes_->Format;
        break;
    case IBM_SETFORMAT:
        if (lParam) SetFormat(*FromParam<const CharFormat*>(lParam), wParam != 0);
        break;
    // Quarter points: 48 shows 12 points. Only the text changes; the format keeps its size.
    case IBM_SETSIZETEXT: boxes_->ShowSize(LOWORD(wParam)); break;
    case IBM_CLOSEDROPDOWNS:
        for (const HWND box : {boxes_->FaceBox(), boxes_->SizeBox()}) Send(box, CB_SHOWDROPDOWN, FALSE);
        break;
    case IBM_NAMEKEY:
    case IBM_SIZEKEY:
        if (const auto* report = FromParam<const IconBarBoxKey*>(lParam))
            message == IBM_NAMEKEY ? OnFaceKey(report->Key) : OnSizeKey(report->Key);
        // A key report ends the browsing, so the next choice from a list notifies the parent
        // again.
        ArrowKeyHeld = false;
        break;
    default: return DefWindowProcA(window_, message, wParam, lParam);
    }
    return 0;
}

void IconBar::Create() {
    // The middle of the row lies 8 pixels below half the bitmap's height: at 24 pixels, (24 + 16)
    // / 2 = 20.
    const int centerY = (BitmapSize((*bitmaps_)[IDB_ALIGN_LEFT]).cy + 16) / 2;
    const HWND faceBox = CreateFaceBox(window_, kGap, centerY, font_.Get());
    // The row is laid out from left to right, each part starting a gap after the actual right edge
    // of the one before. The order of creation therefore matters.
    const HWND sizeBox = CreateSizeBox(window_, RectInParent(faceBox).right + kGap, centerY, font_.Get());
    if (faceBox && sizeBox) {
        // The boxes must exist in boxes_ before the face list is attached, as the list is part of
        // them. ListFonts refills that same list object, so its address stays valid.
        boxes_.emplace(faceBox, sizeBox, kSizeRules);
        AttachFaceList(faceBox, boxes_->List());
        ListFonts();
    }
    CreateIconBarGroups(window_, RectInParent(sizeBox).right + kGap, *bitmaps_);
}

void IconBar::Paint() const {
    const PaintDC dc(window_);
    const RECT client = ClientRect(window_);
    DrawRule(dc, client, 0, kToolLight);
    // In a client area 34 pixels high, the three lower rules lie at 31, 32 and 33.
    DrawRule(dc, client, client.bottom - 3, kToolEdge);
    DrawRule(dc, client, client.bottom - 2, kToolInk);
    DrawRule(dc, client, client.bottom - 1, kToolLight);
}

// The click that activates the application must not format anything; the bar itself gets it instead.
LRESULT IconBar::OnMouseActivate(WPARAM wParam, LPARAM lParam) const {
    // When the bar's own top-level window is already active, the click is an ordinary one and
    // reaches the button or box under it.
    if (GetAncestor(window_, GA_ROOT) == GetActiveWindow())
        return DefWindowProcA(window_, WM_MOUSEACTIVATE, wParam, lParam);
    // The low word tells which part of the window was hit and the high word which mouse message
    // caused this.
    if (LOWORD(lParam) == HTCLIENT) {
        MSG waiting{};
        // A double click still waiting in the queue would reach the parent as IBN_DBLCLK, so one
        // of each kind is taken out.
        for (const UINT doubleClick : {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK})
            PeekMessageA(&waiting, window_, doubleClick, doubleClick, PM_REMOVE);
        POINT point = PointOf(GetMessagePos());
        ScreenToClient(window_, &point);
        // MA_ACTIVATEANDEAT below discards the real click. This copy takes its place, addressed to
        // the bar and not to the child under the mouse, and so needs the bar's client coordinates.
        PostMessageA(window_, HIWORD(lParam), 0, MAKELPARAM(point.x, point.y));
    }
    return MA_ACTIVATEANDEAT;
}

void IconBar::OnCommand(int id, WORD code) {
    // An id other than those of the two boxes belongs to a button group.
    if (id != kIconBarFaceBox && id != kIconBarSizeBox) {
        if (code == BTNN_CLICKED) OnClicked(id);
        return;
    }
    if (!boxes_) return;
    // Leaving the size box tidies its text only. The format has followed the typing already, and
    // the next line returns for this code.
    if (id == kIconBarSizeBox && code == CBN_KILLFOCUS) boxes_->NormalizeSizeText();
    if (code != CBN_SELCHANGE && code != CBN_EDITCHANGE) return;

    // Typing and browsing update the boxes and the format but stay silent. The parent hears of
    // them when Enter is pressed, or Tab in the face box.
    const bool chosen = code == CBN_SELCHANGE && !ArrowKeyHeld;
    if (id == kIconBarFaceBox) {
        // FollowFaceBox lists the new face's sizes without touching the format. The next call then
        // writes face and size together, taking the first size when none is selected, so the two
        // must stay in this order.
        boxes_->FollowFaceBox(code);
        boxes_->ApplySelectedSize();
        if (chosen) Notify(IBN_FACE);
    } else if (boxes_->FollowSizeBox(code) && chosen) {
        Notify(IBN_SIZE);
    }
}

// Each button is pressed when its bit is set and released otherwise, so no former state remains.
// Bits without a button are still kept in style_.
void IconBar::SetStyle(std::uint8_t style) {
    style_ = style;
    for (std::size_t item = 0; item < kStyleButtons.size(); ++item)
        SetPressed(kIconBarStyleGroup, item, style & kStyleButtons[item]);
    for (std::size_t item = 0; item < kScriptButtons.size(); ++item)
        SetPressed(kIconBarScriptGroup, item, style & kScriptButtons[item]);
}

void IconBar::SetAlignment(Alignment alignment) {
    alignment_ = alignment;
    // For a value that is not in the table the search gives 4, an item that the group does not
    // have.
    SetPressed(kIconBarAlignmentGroup,
               std::ranges::find(kAlignmentButtons, alignment) - kAlignmentButtons.begin());
}

// The result holds only bits that have a button, whatever else IBM_SETSTYLE has stored before.
std::uint8_t IconBar::StyleOfButtons() const {
    std::uint8_t style = 0;
    for (std::size_t item = 0; item < kStyleButtons.size(); ++item)
        if (IsPressed(kIconBarStyleGroup, item)) style |= kStyleButtons[item];
    for (std::size_t item = 0; item < kScriptButtons.size(); ++item)
        if (IsPressed(kIconBarScriptGroup, item)) style |= kScriptButtons[item];
    return style;
}

void IconBar::OnClicked(int group) {
    const auto item = Send<BYTE>(GetDlgItem(window_, group), BTNM_GETCURRENT);
    switch (group) {
    case kIconBarStyleGroup:
    // Both groups are read again whichever was clicked, because a press in one must not lose the
    // bits of the other.
    case kIconBarScriptGroup: style_ = StyleOfButtons(); return Notify(IBN_STYLE);
    // The alignment goes through the table, so item 2 gives Right. For spacing and tab kind the
    // item's number is the value itself.
    case kIconBarAlignmentGroup: alignment_ = kAlignmentButtons.at(item); return Notify(IBN_ALIGNMENT);
    case kIconBarSpacingGroup: spacing_ = Spacing{item}; return Notify(IBN_SPACING);
    case kIconBarTabKindGroup: tabKind_ = TabKind{item}; return Notify(IBN_TABKIND);
    // The group has a single toggling item, so its state matters and not its number.
    case kIconBarMarksGroup: showMarks_ = IsPressed(group, 0); return Notify(IBN_SHOWMARKS);
    case kIconBarColorGroup:
        // The dialog gets the address of color_, so a new colour is stored before the parent is
        // notified.
        if (ColorDialogBox(GetActiveWindow(), &color_) != kColorDialogCancelled) Notify(IBN_COLOR);
        return;
    }
}

// The parent sends the format again only when the face changes, so the box must go on showing it.
void IconBar::ListFonts() {
    boxes_->ListFaces(ScreenFaces::Offer);
    // An empty face name means that no format has named a face yet, and the first listed one is
    // shown. The format itself is left as it is.
    const std::string face(StrFromBuffer(boxes_->Format.LogFont.lfFaceName));
    face.empty() ? boxes_->ShowFirstFace() : boxes_->ShowFace(face);
}

void IconBar::SetFormat(const CharFormat& format, bool printerFont) {
    boxes_->Format = format;
    // A size of 0 asks for the size to be worked out from the height, at the resolution of the
    // device that the font belongs to. A height of -16 at 96 per inch gives 12 points, stored as
    // 48.
    if (format.Size == 0) {
        const FontList& list = boxes_->List();
        // The sign only tells GDI how to read the height. Widening to 64 bits before dropping it
        // keeps the lowest int from overflowing.
        const int height = Saturate<int>(std::llabs(format.LogFont.lfHeight));
        boxes_->Format.Size = Saturate<std::uint16_t>(
            HeightToSize(printerFont ? list.PrinterResolution() : list.ScreenResolution(), height));
    }
    // Must come before ShowFormat, which corrects the flag for a listed face but relies on this
    // value for any other when it lists the sizes.
    boxes_->ScreenFace = !printerFont;
    boxes_->ShowFormat();
}

void IconBar::OnFaceKey(UINT key) {
    // Other keys need no action here, as the box's own notifications follow the typing.
    if (key != VK_TAB && key != VK_RETURN) return;
    // Looks the typed name up and lists its sizes. ApplySelectedSize depends on that, since it
    // gives the format the face that was listed last.
    boxes_->ShowFace(WindowText(boxes_->FaceBox()));
    boxes_->ApplySelectedSize();
    Notify(IBN_FACE);
    // The focus moves after the notification, so the size box gets it even if the parent has set
    // the focus elsewhere.
    if (key == VK_TAB) SetFocus(boxes_->SizeBox());
}

void IconBar::OnSizeKey(UINT key) {
    // Tab changes the focus without a notification; Enter is what confirms a typed size.
    if (key == VK_TAB) SetFocus(boxes_->FaceBox());
    if (key != VK_RETURN) return;
    // The text is applied once more, as it may have been put there without typing. If it is
    // refused, the format and the text stay as they are and a beep tells the user.
    if (boxes_->ApplySizeText(WindowText(boxes_->SizeBox()))) {
        boxes_->NormalizeSizeText();
        Notify(IBN_SIZE);
    } else {
        MessageBeep(MB_OK);
    }
}

} // namespace

void IconBarSetArrowKeyHeld(HWND bar, bool held) {
    // A window without a record, such as one already destroyed, is passed over.
    if (const auto record = RecordOf<IconBar>(bar)) record->ArrowKeyHeld = held;
}

LRESULT CALLBACK SBIconBarWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchToRecord<IconBar>(window, message, wParam, lParam);
}

} // namespace qvrtc
