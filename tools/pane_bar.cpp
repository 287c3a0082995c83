/*
 * Runs the bar between two panes that the user drags up and down. While the mouse is captured, a
 * line inverted on the screen follows the pointer; on release the parent is told and can ask for
 * the position. Inverting the same line twice restores the screen, so the drag methods must call
 * InvertTrackLine in pairs with position_ unchanged between drawing and erasing. The cursors and
 * box width are shared by the bars and exist between ToolsInit and ToolsExit.
 */
#include "qvrtc/tool_pane_bar.h"
#include "tools/drawing.h"
#include "tools/tool_record.h"
#include "tools/tool_windows.h"

#include <algorithm>

namespace qvrtc {
namespace {

constexpr UINT kIgnoredMessage = PANEM_GETPOS + 1;

using Cursor = UniqueHandle<HCURSOR, DestroyCursor>;

struct SplitLooks {
    Cursor Horizontal;
    Cursor Vertical;
    Cursor TwoWay;
    int BoxWidth = 0; // the black box at the bar's right end, above the scroll bar
};

SplitLooks splitLooks;

class PaneBar {
public:
    explicit PaneBar(HWND window) : window_(window) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_PAINT: Paint(); break;
        case WM_LBUTTONDOWN: BeginDrag(PointOf(lParam)); break;
        case WM_MOUSEMOVE: Track(PointOf(lParam)); break;
        case WM_LBUTTONUP: Drop(); break;
        // Also arrives when another window takes the capture; the drag then ends without
        // PANEN_MOVED.
        case WM_CAPTURECHANGED: EndDrag(); break;
        case PANEM_GETPOS: return LOWORD(position_);
        case kIgnoredMessage: break;
        default: return DefWindowProcA(window_, message, wParam, lParam);
        }
        return 0;
    }

private:
    void Paint() const {
        const PaintDC dc(window_);
        RECT box = ClientRect(window_);
        box.left = box.right - splitLooks.BoxWidth;
        FillSolid(dc, box, kToolInk);
    }

    void BeginDrag(POINT point) {
        if (dragging_) return;
        SetCapture(window_);
        dragging_ = true;
        // Draws the line at the former position, since Track begins by erasing it there.
        InvertTrackLine();
        Track(point);
    }

    void Track(POINT point) {
        SetCursor(splitLooks.Vertical.Get());
        if (!dragging_) return;
        MapWindowPoints(window_, GetParent(window_), &point, 1);
        InvertTrackLine();
        // May change only here, after the old line is erased and before the new one is drawn.
        position_ = point.y;
        InvertTrackLine();
    }

    void Drop() {
        if (!dragging_) return;
        // Must precede ReleaseCapture, which sends WM_CAPTURECHANGED and so comes back to EndDrag;
        // with the flag already cleared, the line is not inverted a second time.
        EndDrag();
        ReleaseCapture();
        SendCommandToParent(window_, PANEN_MOVED);
    }

    void EndDrag() {
        if (std::exchange(dragging_, false)) InvertTrackLine();
    }

    // On the screen's context, as the line crosses the panes on both sides of the bar.
    void InvertTrackLine() const {
        RECT bar{};
        RECT parent{};
        GetWindowRect(window_, &bar);
        GetWindowRect(GetParent(window_), &parent);
        // Keeps the line inside the parent while position_ stays as tracked: with the parent from
        // 100 to 400, a position of 350 is drawn at 399 and one of -20 at 101.
        const int y = std::max(parent.top + 1, std::min(parent.top + position_, parent.bottom - 1));
        const WindowDC screen(nullptr);
        const SelectedObject brush(screen, StockBrush(GRAY_BRUSH));
        PatBlt(screen, bar.left, y, Width(bar), 1, PATINVERT);
    }

    HWND window_;
    LONG position_ = 0;
    bool dragging_ = false;
};

} // namespace

void ToolsInit(HINSTANCE instance) {
    splitLooks = {Cursor(LoadCursorA(instance, "SPLITH_CURSOR")),
                  Cursor(LoadCursorA(instance, "SPLITV_CURSOR")),
                  Cursor(LoadCursorA(instance, "SPLITX_CURSOR")), GetSystemMetrics(SM_CXVSCROLL) - 1};
}

void ToolsExit() {
    splitLooks = {};
}

LRESULT CALLBACK PaneWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchToRecord<PaneBar>(window, message, wParam, lParam);
}

} // namespace qvrtc
