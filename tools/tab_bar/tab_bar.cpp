/*
 * Shows indent markers and tab stops on a bar, lets the pointer drag them and tells the parent
 * what happened. TabBar keeps their positions in entries_ as pixels from the origin and converts
 * them through scale_. A drag lives in drag_ until the button is released, and only then do the
 * entries change. The current kind, entry and drag position are set before Notify, because the
 * parent reads them back while it handles the notification. It may also send a new list then,
 * which makes older indices stale.
 */
#include "qvrtc/tool_tab_bar.h"
#include "support/arithmetic.h"
#include "tools/tab_bar/tab_entries.h"
#include "tools/tab_bar/tab_scale.h"
#include "tools/tool_record.h"
#include "tools/tool_windows.h"

#include <algorithm>

namespace qvrtc {
namespace {

constexpr UINT kIgnoredMessage = 1074;
constexpr WPARAM kClearFirst = 1;
// Default stops closer together than this aren't drawn. The test also keeps a default tab of 0 out
// of the division in DrawDefaultStops.
constexpr int kLeastShownDefaultTab = 100;
constexpr auto kNoKind = static_cast<TabKind>(kTabBarNoKind);

// Only the four plain stops can be dragged off the bar.
bool IsRemovable(TabKind kind) {
    // Rests on the order of TabKind, in which the plain stops come first and Center is the last of
    // them.
    return kind <= TabKind::Center;
}

class TabBar {
public:
    explicit TabBar(HWND window) : window_(window), scale_{GetDeviceCaps(WindowDC(window), LOGPIXELSX)} {}
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // The entries stay as they are until the drop; meanwhile only the picture shows the drag.
    struct Drag {
        TabKind Kind;
        std::optional<std::size_t> Lifted; // none while a new stop is placed
        bool Snaps;
        int ScrollAtStart;
        std::optional<int> Left; // of the dragged glyph; none while it is off the bar
    };

    LRESULT HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Answer(std::int32_t position, std::int32_t value);
    LRESULT AnswerMarker(TabKind kind);
    void SetIndent(TabKind kind, int position);
    void ClearIndent(TabKind kind);
    void SetList(const TabList* list, bool clearFirst);
    void SetMarker(const TabBarMarker* marker);
    void SetUnit(std::uint16_t unitsPerInch);
    void Place(int position, bool dropStops);
    bool Insert(TabKind kind, int position, std::int32_t value);
    bool Notify(BYTE code);

    void Paint() const;
    void DrawDefaultStops(HDC dc, int clientWidth) const;
    bool IsDragged(std::size_t index) const;
    std::optional<int> ShownLeft(std::size_t index) const;

    void OnButtonDown(POINT point, bool snaps);
    void OnMouseMove(POINT point);
    void OnButtonUp(POINT point);
    void CancelDrag();
    std::optional<std::size_t> EntryAt(POINT point) const;
    int LastDragX() const { return ClientRect(window_).right + glyphs_.GlyphWidth(); }
    int Follow(const Drag& drag, int x);
    bool Collides(const Drag& drag, int left) const;
    BYTE Drop(const Drag& drag, int left);
    void Remove(std::size_t index);

    HWND window_;
    TabScale scale_;
    TabGlyphs glyphs_;
    TabEntries entries_;
    std::uint16_t defaultTab_ = 0;
    TabKind chosenKind_ = TabKind::Left;
    std::optional<Drag> drag_;

    // What the owner reads back while it is notified.
    std::size_t current_ = 0;
    TabKind currentKind_ = TabKind::Left;
    int dragX_ = 0;
    int grabOffset_ = 0;
    int dragUnits_ = 0;
    TabBarResult result_{};

    // The owner may answer a notification with a new list. The entry that it was about is then gone.
    bool notifying_ = false;
    bool relisted_ = false;
};

LRESULT TabBar::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: Paint(); break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: OnButtonDown(PointOf(lParam), message == WM_LBUTTONDOWN); break;
    case WM_MOUSEMOVE: OnMouseMove(PointOf(lParam)); break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: OnButtonUp(PointOf(lParam)); break;
    case WM_CAPTURECHANGED: CancelDrag(); break;
    case TABM_GETLEFTINDENT: return AnswerMarker(TabKind::LeftIndent);
    case TABM_GETRIGHTINDENT: return AnswerMarker(TabKind::RightIndent);
    case TABM_GETFIRSTINDENT: return AnswerMarker(TabKind::FirstIndent);
    case TABM_GETCURRENT:
        return Answer(dragUnits_, current_ < entries_.Count() ? entries_[current_].Value : 0);
    case TABM_GETSCROLL: return scale_.Scroll;
    case TABM_GETDRAGPOS: return dragX_ - grabOffset_ + glyphs_.HotSpot(currentKind_);
    case TABM_GETKIND: return ToParam(currentKind_);
    case TABM_GETDEFTAB: return defaultTab_;
    default: return HandleBarMessage(message, wParam, lParam);
    }
    return 0;
}

LRESULT TabBar::HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TABM_CLEARLEFTINDENT:
    case TABM_CLEARLEFTINDENTALT: ClearIndent(TabKind::LeftIndent); break;
    case TABM_CLEARRIGHTINDENT: ClearIndent(TabKind::RightIndent); break;
    case TABM_SETLEFTINDENT:
    case TABM_SETLEFTINDENTALT: SetIndent(TabKind::LeftIndent, WithinReach(lParam)); break;
    case TABM_SETRIGHTINDENT: SetIndent(TabKind::RightIndent, WithinReach(lParam)); break;
    case TABM_PLACE: Place(WithinReach(lParam), wParam == kClearFirst); break;
    case TABM_SETLIST: SetList(FromParam<const TabList*>(lParam), wParam == kClearFirst); break;
    case TABM_SETMARKER: SetMarker(FromParam<const TabBarMarker*>(lParam)); break;
    case TABM_SETORIGIN:
        scale_.Origin = WithinReach(lParam);
        if (wParam) RepaintTool(window_);
        break;
    case TABM_SCROLL:
        // A positive wParam lowers Scroll and so moves the glyphs to the right: from 0, a wParam
        // of 50 gives -50, and with an origin of 0 pixel 100 shows at 150. The difference is taken
        // in 64 bits, so it can't overflow before it is clamped.
        scale_.Scroll = WithinReach(std::int64_t{scale_.Scroll} - static_cast<int>(wParam));
        RepaintTool(window_);
        break;
    case TABM_SETUNIT: SetUnit(LOWORD(wParam)); break;
    case TABM_SETKIND: currentKind_ = chosenKind_ = static_cast<TabKind>(wParam); break;
    case TABM_SETDEFTAB: defaultTab_ = LOWORD(wParam); break;
    case kIgnoredMessage: break;
    default: return DefWindowProcA(window_, message, wParam, lParam);
    }
    return 0;
}

// The answer points into this object, and the next query that goes through here overwrites it. The
// caller has to copy what it needs before asking again.
LRESULT TabBar::Answer(std::int32_t position, std::int32_t value) {
    result_ = {position, value};
    return ToParam(&result_);
}

LRESULT TabBar::AnswerMarker(TabKind kind) {
    const TabBarEntry& marker = entries_.Marker(kind);
    return Answer(scale_.ToUnits(marker.Left.value_or(0)), marker.Value);
}

void TabBar::SetIndent(TabKind kind, int position) {
    CancelDrag();
    Insert(kind, position, 0);
    RepaintTool(window_);
}

void TabBar::ClearIndent(TabKind kind) {
    CancelDrag();
    entries_.Marker(kind).Left.reset();
    if (kind == TabKind::LeftIndent) entries_.Marker(TabKind::FirstIndent).Left.reset();
    RepaintTool(window_);
}

// Items are inserted in turn, and a stop outside the bounds known so far is left out, so the
// bounding markers have to precede the stops in the list. Without clearFirst the items join the
// present entries.
void TabBar::SetList(const TabList* list, bool clearFirst) {
    // A drag refers to its entry by index, which a new list would make stale, so it has to end
    // first.
    CancelDrag();
    // Set only when the list arrives during a notification. Notify then returns false, and
    // SetMarker ignores values meant for the old entry.
    relisted_ = notifying_;
    if (clearFirst) entries_ = TabEntries();
    if (list)
        for (const TabItem& item : list->Items())
            Insert(item.Kind, scale_.ToPixels(item.DocPosition), item.Position);
    RepaintTool(window_);
}

void TabBar::SetMarker(const TabBarMarker* marker) {
    if (!marker || relisted_ || current_ >= entries_.Count()) return;
    entries_[current_].Value = marker->Value;
    if (const auto companion = TabEntries::CompanionOf(current_))
        entries_[*companion].Value = marker->CompanionValue;
}

// The entries are held in pixels and need no change, but the default tab is in units and is
// rescaled while the old unit is still known: going from 1000 to 2000 units per inch turns 500
// into 1000. Zero is ignored because the unit is a divisor.
void TabBar::SetUnit(std::uint16_t unitsPerInch) {
    if (unitsPerInch == 0) return;
    defaultTab_ = Saturate<std::uint16_t>(std::int64_t{unitsPerInch} * defaultTab_ / scale_.UnitsPerInch);
    scale_.UnitsPerInch = unitsPerInch;
}

void TabBar::Place(int position, bool dropStops) {
    CancelDrag();
    if (dropStops) entries_.DropStops();
    const bool inserted = Insert(chosenKind_, position, position);
    currentKind_ = chosenKind_;
    // With no grab offset, TABM_GETDRAGPOS adds the hot spot back and so answers the given
    // position.
    dragX_ = position - glyphs_.HotSpot(chosenKind_);
    grabOffset_ = 0;
    dragUnits_ = scale_.ToUnits(position);
    RepaintTool(window_);
    Notify(inserted ? TABN_ADD : TABN_REFUSED);
}

// Turns the position into the glyph's left edge, which is what the entries store. A refused stop
// leaves current_ as it was.
bool TabBar::Insert(TabKind kind, int position, std::int32_t value) {
    const auto index = entries_.Insert(kind, position - glyphs_.HotSpot(kind), value);
    current_ = index.value_or(current_);
    return index.has_value();
}

// False when the owner has replaced the list meanwhile.
bool TabBar::Notify(BYTE code) {
    const ScopedValue notifying(notifying_, true);
    const ScopedValue relisted(relisted_);
    SendCommandToParent(window_, MAKEWORD(currentKind_, code));
    return !relisted_;
}

void TabBar::Paint() const {
    const ToolPaint dc(window_);
    DrawRule(dc, dc.Client(), 0, kToolLight);
    DrawRule(dc, dc.Client(), dc.Client().bottom - 1, kToolEdge);
    for (std::size_t index = 0; index < entries_.Count(); ++index)
        if (const auto left = ShownLeft(index))
            glyphs_.Draw(dc, entries_[index].Kind, scale_.ToClient(*left));
    if (drag_ && !drag_->Lifted && drag_->Left) glyphs_.Draw(dc, drag_->Kind, scale_.ToClient(*drag_->Left));
    DrawDefaultStops(dc, dc.Client().right);
}

// From the last stop, or else from the leftmost indent, up to the right indent.
void TabBar::DrawDefaultStops(HDC dc, int clientWidth) const {
    const std::span<const TabBarEntry> stops = entries_.Stops();
    // An empty optional sorts below any number, so if either indent is hidden the minimum is empty
    // and no default stops are drawn.
    const std::optional<int> start = stops.empty() ? std::min(entries_.Marker(TabKind::LeftIndent).Left,
                                                              entries_.Marker(TabKind::FirstIndent).Left)
                                                   : *stops.back().Left + glyphs_.HotSpot(stops.back().Kind);
    const std::optional<int> end = entries_.Marker(TabKind::RightIndent).Left;
    if (defaultTab_ < kLeastShownDefaultTab || !start || !end) return;

    // Limiting the range to the visible part, plus a glyph's width on each side, keeps the loop
    // short however far apart the ends are.
    const std::int64_t from = scale_.ToUnits(std::max(*start, scale_.FromClient(-glyphs_.GlyphWidth())));
    const std::int64_t to =
        scale_.ToUnits(std::min(*end, scale_.FromClient(clientWidth + glyphs_.GlyphWidth())));
    // Begins at the next multiple after the start: from 1200 with a tab of 500 it is (2 + 1) * 500
    // = 1500. A multiple exactly at the end is left out.
    for (std::int64_t units = (from / defaultTab_ + 1) * defaultTab_; units < to; units += defaultTab_)
        glyphs_.DrawDefaultStop(dc, scale_.ToClient(scale_.ToPixels(units)));
}

bool TabBar::IsDragged(std::size_t index) const {
    return drag_ && drag_->Lifted &&
           (index == drag_->Lifted || index == TabEntries::CompanionOf(*drag_->Lifted));
}

std::optional<int> TabBar::ShownLeft(std::size_t index) const {
    const std::optional<int> left = entries_[index].Left;
    if (!left || !IsDragged(index)) return left;
    if (!drag_->Left) return std::nullopt;
    // A companion shifts by as much as the lifted marker: when that goes from 100 to 130, a
    // companion at 120 shows at 150.
    return *left + *drag_->Left - *entries_[*drag_->Lifted].Left;
}

// With no entry under the pointer, the drag places a new stop of the chosen kind. A press of the
// other button during a drag is ignored, but the release of either button ends it.
void TabBar::OnButtonDown(POINT point, bool snaps) {
    if (drag_) return;
    SetCapture(window_);
    const std::optional<std::size_t> hit = EntryAt(point);
    currentKind_ = hit ? entries_[*hit].Kind : chosenKind_;
    current_ = hit.value_or(current_);
    // A free drag keeps the pointer's distance from the hot spot, so that the glyph doesn't jump:
    // a press at 103 on a glyph whose hot spot is at 100 gives 3. A snapping drag brings the hot
    // spot to the pointer instead.
    grabOffset_ =
        hit && !snaps ? scale_.FromClient(point.x) - *entries_[*hit].Left - glyphs_.HotSpot(currentKind_) : 0;
    drag_ = Drag{currentKind_, hit, snaps, scale_.Scroll};
    OnMouseMove(point);
}

void TabBar::OnMouseMove(POINT point) {
    if (!drag_) {
        currentKind_ = kNoKind;
        dragX_ = point.x;
    } else if (IsRemovable(drag_->Kind) && !glyphs_.InBand(point.y)) {
        // Off the band the stop vanishes from the picture, since a release here would remove it.
        // Its entry is still untouched.
        drag_->Left.reset();
        dragX_ = 0;
    } else if (point.x >= 0 && point.x <= LastDragX()) {
        drag_->Left = Follow(*drag_, point.x);
        dragX_ = point.x;
    } else {
        return;
    }
    if (drag_) RepaintTool(window_);
    Notify(TABN_DRAGGING);
}

void TabBar::OnButtonUp(POINT point) {
    if (!drag_) return;
    // The drag is taken out first, because ReleaseCapture sends WM_CAPTURECHANGED to this window
    // and CancelDrag must then find nothing to do.
    const Drag drag = *std::exchange(drag_, std::nullopt);
    ReleaseCapture();
    currentKind_ = drag.Kind;
    if (IsRemovable(drag.Kind) && !glyphs_.InBand(point.y)) {
        if (drag.Lifted) Remove(*drag.Lifted);
        RepaintTool(window_);
    } else {
        // Dropped beside the bar, an entry goes to its end; further out it could never be grabbed again.
        const BYTE code = Drop(drag, Follow(drag, std::clamp<int>(point.x, 0, LastDragX())));
        RepaintTool(window_);
        Notify(code);
        if (const auto companion = drag.Lifted ? TabEntries::CompanionOf(*drag.Lifted) : std::nullopt)
            currentKind_ = entries_[*companion].Kind;
    }
    // If the bar was scrolled during the drag, the parent gets this notification last, after the
    // outcome of the drop.
    if (scale_.Scroll != drag.ScrollAtStart) {
        currentKind_ = TabKind::Left;
        Notify(TABN_SCROLLED);
    }
}

void TabBar::CancelDrag() {
    // Cleared before the capture is released, because the release leads back here. A capture that
    // another window holds is left alone.
    if (!std::exchange(drag_, std::nullopt)) return;
    if (GetCapture() == window_) ReleaseCapture();
    RepaintTool(window_);
}

std::optional<std::size_t> TabBar::EntryAt(POINT point) const {
    point.x = scale_.FromClient(point.x);
    // The first hit wins, so a marker is found before a stop that it overlaps. A hidden marker has
    // an empty area, which contains no point.
    for (std::size_t index = 0; index < entries_.Count(); ++index) {
        const TabBarEntry& entry = entries_[index];
        const RECT area = entry.Left ? glyphs_.Area(entry.Kind, *entry.Left) : RECT{};
        if (PtInRect(&area, point)) return index;
    }
    return std::nullopt;
}

// Takes the drag position from the pointer, and gives the left edge of the dragged glyph.
int TabBar::Follow(const Drag& drag, int x) {
    int position = scale_.FromClient(x);
    dragUnits_ = scale_.ToUnits(position);
    if (drag.Snaps) {
        dragUnits_ = scale_.Snap(dragUnits_);
        position = scale_.ToPixels(dragUnits_);
    }
    return position - grabOffset_ - glyphs_.HotSpot(drag.Kind);
}

bool TabBar::Collides(const Drag& drag, int left) const {
    // A marker that takes another along may go anywhere.
    if (drag.Lifted && TabEntries::CompanionOf(*drag.Lifted)) return false;
    const RECT dropped = glyphs_.Area(drag.Kind, left);
    for (std::size_t index = 0; index < entries_.Count(); ++index) {
        const TabBarEntry& entry = entries_[index];
        if (index == drag.Lifted || !entry.Left) continue;
        // Areas that merely touch don't intersect. With glyphs 16 pixels wide, a stop at 100 has
        // an area from 100 up to 117, so another may be dropped at 117 but not at 116.
        RECT area = glyphs_.Area(entry.Kind, *entry.Left);
        if (IntersectRect(&area, &area, &dropped)) return true;
    }
    return false;
}

// The notification that tells what came of it.
BYTE TabBar::Drop(const Drag& drag, int left) {
    // The entries haven't changed yet, so a refused one shows at its old place again.
    if (Collides(drag, left)) return TABN_REFUSED;
    dragX_ = left;
    if (!drag.Lifted) {
        const int position = left + glyphs_.HotSpot(drag.Kind);
        // A new stop starts with its pixel position as its value. The parent can replace it
        // through TABM_SETMARKER while it handles TABN_ADD.
        return Insert(drag.Kind, position, position) ? TABN_ADD : TABN_REFUSED;
    }
    const auto index = entries_.Move(*drag.Lifted, left);
    current_ = index.value_or(current_);
    return index ? TABN_MOVE : TABN_REFUSED;
}

// The owner is told first, so that it can still ask for the stop's value.
void TabBar::Remove(std::size_t index) {
    const std::size_t count = entries_.Count();
    // A stop that the parent adds during the notification could shift the indices without a new
    // list. The changed count reveals that, and then nothing is removed.
    if (Notify(TABN_REMOVE) && entries_.Count() == count) entries_.RemoveStop(index);
}

} // namespace

LRESULT CALLBACK TabWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchToRecord<TabBar>(window, message, wParam, lParam);
}

} // namespace qvrtc
