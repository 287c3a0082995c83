/*
 * Runs a window that shows a row or grid of buttons and tells its parent when one is clicked.
 * Mouse, space bar and mnemonic input share one path: Hold records the state and presses the item,
 * then Release commits and notifies, or Cancel restores what was recorded. Items are drawn from
 * items_, whose frames LayOut fills in, and most changes just invalidate the window for Paint. The
 * current item, the focused item and the pressed items are separate states, and an index of -1
 * stands for none. Several Win32 calls here send messages back into Handle before they return, so
 * held_ is emptied before the capture is given up.
 */
#include "qvrtc/tool_button_group.h"
#include "tools/button_group/button_item.h"
#include "tools/button_group/button_layout.h"
#include "tools/drawing.h"
#include "tools/tool_record.h"
#include "tools/tool_windows.h"

#include <algorithm>
#include <optional>
#include <span>

namespace qvrtc {
namespace {

constexpr int kNoItem = -1;
// Has the same value as kNoItem: ItemsNamed reads -1 as the whole group, while IsItem rejects it.
constexpr int kAllItems = -1;
constexpr std::uint16_t kExclusiveStyles = BTNS_RADIO | BTNS_RADIOOPTIONAL;
constexpr std::uint16_t kPressableStyles = kExclusiveStyles | BTNS_CHECK | BTNS_PUSH;

class ButtonGroup {
public:
    explicit ButtonGroup(HWND window) : window_(window) {}
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // A press that waits for the mouse button or the space bar to come up, and what taking it back restores.
    struct HeldPress {
        int Item;
        int FormerCurrent;
        std::vector<bool> FormerlyPressed;
        bool ByMouse;
        // True while the pointer is off the item and the press is shown as taken back.
        bool PointerOff = false;
    };

    LRESULT HandleGroupMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Create(const CREATESTRUCTA& creation);
    void Reset(const ButtonGroupParams* params);
    void LayOut();
    void Paint() const;
    void Invalidate() const { InvalidateRect(window_, nullptr, FALSE); }

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsItem(int item) const { return item >= 0 && item < Count(); }
    bool IsEnabled(int item) const { return IsItem(item) && items_[item].Enabled; }
    std::span<ButtonItem> ItemsNamed(int item);
    int NextEnabled(int item, int step) const;
    int FirstEnabled() const { return NextEnabled(kNoItem, 1); }
    int LastEnabled() const { return NextEnabled(Count(), -1); }
    void Enable(int item, bool enable);

    void Press(int item);
    void Hold(int item, bool byMouse);
    void TakeBack(const HeldPress& press);
    void Release();
    void Cancel();

    void OnSetFocus();
    void OnKillFocus();
    void OnKeyDown(WPARAM key, bool repeated);
    void OnTab();
    void OnMnemonic(WPARAM key);
    void OnButtonDown(POINT point);
    void OnMouseMove(POINT point);
    void MoveFocus(int item);

    HWND window_;
    std::uint16_t style_ = 0;
    SIZE itemSize_{};
    Font font_;
    std::vector<ButtonItem> items_;
    // The item last pressed, which need not be down: with BTNS_CHECK a second press raises it and
    // it stays current.
    int current_ = kNoItem;
    int focus_ = kNoItem;
    // Where the focus was when the window lost it. It stays kNoItem after Tab has walked off the
    // end of the group.
    int rememberedFocus_ = kNoItem;
    std::optional<HeldPress> held_;
};

LRESULT ButtonGroup::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: Create(*FromParam<const CREATESTRUCTA*>(lParam)); break;
    case WM_SIZE:
        if (!(style_ & BTNS_NOAUTOLAYOUT)) LayOut();
        break;
    case WM_PAINT: Paint(); break;
    case WM_SETFOCUS: OnSetFocus(); break;
    case WM_KILLFOCUS: OnKillFocus(); break;
    // Asks for the keys a dialog would otherwise handle itself, which is why Tab and Escape are
    // dealt with in OnKeyDown.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_KEYDOWN: OnKeyDown(wParam, HIWORD(lParam) & KF_REPEAT); break;
    case WM_KEYUP:
        // Just a BTNS_PUSH group still holds a space bar press here, as OnKeyDown releases the
        // others at once.
        if (wParam == VK_SPACE && held_ && !held_->ByMouse) Release();
        break;
    case WM_SYSKEYDOWN: OnMnemonic(wParam); return DefWindowProcA(window_, message, wParam, lParam);
    case WM_LBUTTONDOWN: OnButtonDown(PointOf(lParam)); break;
    case WM_MOUSEMOVE: OnMouseMove(PointOf(lParam)); break;
    case WM_LBUTTONUP:
        // Brings PointerOff up to date with the place where the button came up, before it decides
        // between a click and a cancel.
        OnMouseMove(PointOf(lParam));
        if (held_ && held_->ByMouse) held_->PointerOff ? Cancel() : Release();
        break;
    // Losing the capture to another window takes the press back. When Release or Cancel gives it
    // up, held_ is already empty and this does nothing.
    case WM_CAPTURECHANGED: Cancel(); break;
    default: return HandleGroupMessage(message, wParam, lParam);
    }
    return 0;
}

LRESULT ButtonGroup::HandleGroupMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const int index = static_cast<int>(wParam);
    switch (message) {
    case BTNM_SETTEXT:
        for (ButtonItem& item : ItemsNamed(index)) item.Text = lParam ? FromParam<const char*>(lParam) : "";
        Invalidate();
        break;
    case BTNM_SETBITMAP:
        for (ButtonItem& item : ItemsNamed(index)) item.EnabledBitmap = FromParam<HBITMAP>(lParam);
        break;
    case BTNM_GETCURRENT: return current_;
    case BTNM_GETPRESSED: return IsItem(index) && items_[index].Pressed;
    case BTNM_SETPRESSED:
        // Press toggles in a BTNS_CHECK group, so it is called just when the wanted state differs
        // from the present one.
        if (IsItem(index) && items_[index].Pressed != (lParam != 0)) Press(index);
        break;
    case BTNM_RESET: Reset(FromParam<const ButtonGroupParams*>(lParam)); break;
    case BTNM_SETFONT:
        if (font_.Get() != FromParam<HFONT>(wParam)) font_.Reset(FromParam<HFONT>(wParam));
        Invalidate();
        break;
    // The parameters are the other way round from the messages above: lParam is the item and
    // wParam the new state.
    case BTNM_ENABLE: Enable(lParam, wParam != 0); break;
    default: return DefWindowProcA(window_, message, wParam, lParam);
    }
    return 0;
}

void ButtonGroup::Create(const CREATESTRUCTA& creation) {
    const bool empty = creation.style & kButtonGroupStartsEmpty;
    Reset(empty ? nullptr : static_cast<const ButtonGroupParams*>(creation.lpCreateParams));
}

void ButtonGroup::Reset(const ButtonGroupParams* params) {
    // Gives up a held press and its capture while held_ still knows of them; the assignment below
    // puts every field but the window back to its default.
    Cancel();
    *this = ButtonGroup(window_);
    font_ = CreateToolFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    if (params) {
        style_ = params->Style;
        itemSize_ = {params->ItemWidth, params->ItemHeight};
        // The item records follow the header directly in memory, Count of them. If several are
        // marked pressed, the last becomes current.
        for (const auto& item :
             std::span(reinterpret_cast<const ButtonItemParams*>(params + 1), params->Count))
            if (items_.emplace_back(item).Pressed) current_ = Count() - 1;
    }
    LayOut();
}

void ButtonGroup::LayOut() {
    const RECT client = ClientRect(window_);
    const SIZE size{client.right, client.bottom};
    // BTNS_FILLGRID wins when both bits are set. With neither there are no new frames, and items
    // that have had none stay empty and are skipped by Paint.
    const std::vector<RECT> frames = style_ & BTNS_FILLGRID   ? TileButtons(Count(), size)
                                     : style_ & BTNS_FITITEMS ? SpreadButtons(Count(), itemSize_, size)
                                                              : std::vector<RECT>();
    for (std::size_t i = 0; i < frames.size(); ++i) items_[i].Frame = frames[i];
    Invalidate();
}

void ButtonGroup::Paint() const {
    const ToolPaint dc(window_);
    const SelectedObject font(dc, font_.Get());
    for (const ButtonItem& item : items_)
        if (!IsRectEmpty(&item.Frame)) item.Draw(dc, style_);
    // Comes after the items because a focus frame reaches one pixel beyond its button, where a
    // neighbour could paint over it.
    if (IsEnabled(focus_)) items_[focus_].DrawFocus(dc, style_);
}

std::span<ButtonItem> ButtonGroup::ItemsNamed(int item) {
    if (item == kAllItems) return items_;
    return IsItem(item) ? std::span(&items_[item], 1) : std::span<ButtonItem>();
}

int ButtonGroup::NextEnabled(int item, int step) const {
    // Steps before it looks, so a start at -1 or Count() takes in the first or last item. It does
    // not wrap round.
    for (item += step; IsItem(item); item += step)
        if (items_[item].Enabled) return item;
    return kNoItem;
}

void ButtonGroup::Enable(int item, bool enable) {
    if (!IsItem(item)) return;
    if (std::exchange(items_[item].Enabled, enable) != enable) Invalidate();
    // Enabled is already false by now, so the search cannot choose this item again. With no
    // enabled item left the focus becomes kNoItem.
    if (!enable && focus_ == item) focus_ = FirstEnabled();
    UpdateWindow(window_);
}

void ButtonGroup::Press(int item) {
    // In a BTNS_RADIO group the current item cannot be pressed again, so a click does not raise
    // it.
    if (!IsEnabled(item) || ((style_ & BTNS_RADIO) && item == current_)) return;
    current_ = item;
    if (!(style_ & kPressableStyles)) return;
    // Read before the loop clears the items. In a BTNS_RADIOOPTIONAL group with item 2 down,
    // pressing 2 gives false and leaves the enabled items up; pressing 0 instead gives true,
    // raises 2 and lowers 0. Disabled items keep their state.
    const bool down = !items_[item].Pressed;
    if (style_ & kExclusiveStyles)
        for (ButtonItem& other : items_)
            if (other.Enabled) other.Pressed = false;
    items_[item].Pressed = down;
    Invalidate();
}

void ButtonGroup::Hold(int item, bool byMouse) {
    HeldPress press{item, current_, {}, byMouse};
    // The states must be copied before Press changes them.
    for (const ButtonItem& each : items_) press.FormerlyPressed.push_back(each.Pressed);
    held_ = std::move(press);
    Press(item);
}

void ButtonGroup::TakeBack(const HeldPress& press) {
    // The current item has to go back too, or Press would refuse the item in a BTNS_RADIO group
    // when the pointer returns to it. The recorded list matches items_ in length because Reset,
    // which alone changes the count, cancels first.
    current_ = press.FormerCurrent;
    for (int item = 0; item < Count(); ++item) items_[item].Pressed = press.FormerlyPressed[item];
    Invalidate();
}

void ButtonGroup::Release() {
    // Needs a held press: callers test held_ or have just called Hold. It is emptied first because
    // ReleaseCapture sends WM_CAPTURECHANGED, and Cancel would then undo the click.
    const HeldPress press = *std::exchange(held_, std::nullopt);
    if (press.ByMouse) ReleaseCapture();
    const bool push = style_ & BTNS_PUSH;
    // A push button is up again, and repainted so, before the parent hears of the click.
    if (push) items_[press.Item].Pressed = false;
    RepaintTool(window_);
    // The parent asks for the current item while it is notified.
    SendCommandToParent(window_, BTNN_CLICKED);
    if (push) current_ = kNoItem;
}

void ButtonGroup::Cancel() {
    if (!held_) return;
    const HeldPress press = *std::exchange(held_, std::nullopt);
    TakeBack(press);
    // When WM_CAPTURECHANGED brought us here the capture has already gone, and there is nothing to
    // release. The parent is not told of a cancelled press.
    if (GetCapture() == window_) ReleaseCapture();
}

// The key that brought the focus here is still down, and tells at which end to start.
void ButtonGroup::OnSetFocus() {
    // An arrow key counts just when no earlier focus is remembered.
    if (rememberedFocus_ == kNoItem) {
        if (IsKeyDown(VK_LEFT) || IsKeyDown(VK_DOWN)) rememberedFocus_ = FirstEnabled();
        if (IsKeyDown(VK_RIGHT) || IsKeyDown(VK_UP)) rememberedFocus_ = LastEnabled();
    }
    // Tab overrides the remembered item, so the group is entered at its first enabled item, or
    // with Shift at its last.
    if (IsKeyDown(VK_TAB))
        MoveFocus(IsKeyDown(VK_SHIFT) ? LastEnabled() : FirstEnabled());
    else
        MoveFocus(rememberedFocus_);
}

void ButtonGroup::OnKillFocus() {
    Cancel();
    // Has to be saved before MoveFocus clears focus_.
    rememberedFocus_ = focus_;
    MoveFocus(kNoItem);
}

void ButtonGroup::OnKeyDown(WPARAM key, bool repeated) {
    if (key == VK_TAB) OnTab();
    if (key == VK_ESCAPE) Send(GetParent(window_), WM_COMMAND, IDCANCEL);
    // Auto-repeat is ignored, so that a space bar kept down presses once. Push buttons then wait
    // for the key to come up; other styles click at once.
    if (key == VK_SPACE && !repeated && !held_ && IsEnabled(focus_)) {
        Hold(focus_, false);
        if (!(style_ & BTNS_PUSH)) Release();
    }
}

void ButtonGroup::OnTab() {
    if (focus_ == kNoItem) return;
    const bool backward = IsKeyDown(VK_SHIFT);
    // With items 0 to 2 and item 1 disabled, Tab goes from 0 to 2, and the next Tab finds none and
    // moves on to the parent's next control.
    MoveFocus(NextEnabled(focus_, backward ? -1 : 1));
    if (focus_ != kNoItem) return;
    if (const HWND next = GetNextDlgTabItem(GetParent(window_), window_, backward)) SetFocus(next);
}

// Only the keys from 0 to Z have their character's code: F4 has that of an "s".
void ButtonGroup::OnMnemonic(WPARAM key) {
    if (key < '0' || key > 'Z') return;
    const char letter = static_cast<char>(key);
    const auto found =
        std::ranges::find_if(items_, [&](const auto& item) { return item.HasMnemonic(letter); });
    // Without a match this equals Count(), which IsEnabled rejects. The first match decides: if it
    // is disabled, no later item with the same letter is tried.
    const int item = found - items_.begin();
    if (held_ || !IsEnabled(item)) return;
    MoveFocus(item);
    Hold(item, false);
    Release();
}

void ButtonGroup::OnButtonDown(POINT point) {
    const auto found = std::ranges::find_if(items_, [&](const auto& item) { return item.Holds(point); });
    const int item = found - items_.begin();
    if (held_ || !IsEnabled(item)) return;
    SetFocus(window_);
    // Whoever lost the focus may have had the group rebuilt.
    if (!IsEnabled(item)) return;
    // Keeps mouse moves and the button's release coming here while the pointer is outside the
    // window.
    SetCapture(window_);
    MoveFocus(item);
    Hold(item, true);
}

void ButtonGroup::OnMouseMove(POINT point) {
    if (!held_ || !held_->ByMouse) return;
    const bool off = !items_[held_->Item].Holds(point);
    // Acts just when the pointer crosses the item's edge. Press can be repeated on return because
    // TakeBack has restored the state it toggles from.
    if (std::exchange(held_->PointerOff, off) == off) return;
    off ? TakeBack(*held_) : Press(held_->Item);
}

void ButtonGroup::MoveFocus(int item) {
    focus_ = item;
    Invalidate();
}

} // namespace

LRESULT CALLBACK Button3WndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchToRecord<ButtonGroup>(window, message, wParam, lParam);
}

} // namespace qvrtc
