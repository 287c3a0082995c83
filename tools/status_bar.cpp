/*
 * Draws a bar with a main text on the left and panes at the right end, or one message across all
 * of it. StatusWndFn passes messages to StatusBar::Handle, which changes the stored state and
 * invalidates what it affects; Paint then draws from that state. Positions are worked out afresh
 * from the client area and the pane widths, so a resize needs only a repaint.
 */
#include "qvrtc/host_vm.h"
#include "qvrtc/tool_status_bar.h"
#include "support/dbcs.h"
#include "tools/drawing.h"
#include "tools/tool_record.h"
#include "tools/tool_windows.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace qvrtc {
namespace {

constexpr std::size_t kMaxPanes = 10;
constexpr std::size_t kMaxPaneText = 19;
constexpr std::size_t kMaxText = 254;
constexpr int kMaxWidth = INT16_MAX;
constexpr int kGap = 2; // between the frames, and around them
constexpr int kFrameTop = 3;
constexpr int kTextTop = 4;
constexpr int kMessageX = 4;
constexpr int kMainTextX = 11;

// Looks at no more than one byte past the limit, however long the caller's text is. A null pointer
// gives an empty text.
std::string TextOf(LPARAM lParam, std::size_t length, std::size_t limit) {
    const auto* text = FromParam<const char*>(lParam);
    return text ? std::string(MbTruncate({text, strnlen(text, std::min(length, limit + 1))}, limit)) : "";
}

// The cast comes first, so a negative width sent as a WPARAM becomes 0, while 40000 becomes 32767.
// Ten panes of that width still add up within an int.
int WidthOf(WPARAM wParam) {
    return std::clamp(static_cast<int>(wParam), 0, kMaxWidth);
}

void DrawSunkenFrame(HDC dc, const RECT& area) {
    DrawBevel(dc, {area.left, area.top, area.right + 1, area.bottom + 1}, GetSysColor(COLOR_BTNSHADOW),
              kToolLight);
}

class StatusBar {
public:
    explicit StatusBar(HWND window) : window_(window) { SetFont(nullptr); }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_SETFONT: SetFont(FromParam<HFONT>(wParam)); break;
        case WM_SIZE: InvalidateRect(window_, nullptr, FALSE); break;
        case WM_PAINT: Paint(); break;
        case STM_SETMINWIDTH: minMainWidth_ = WidthOf(wParam); break;
        case STM_ADDPANE:
            if (panes_.size() < kMaxPanes) panes_.push_back({WidthOf(wParam), lParam != 0});
            break;
        case STM_SETPANETEXT:
            // The index is unsigned, so this turns away negative ones too.
            if (wParam >= panes_.size()) break;
            panes_[wParam].Text = TextOf(lParam, SIZE_MAX, kMaxPaneText);
            Repaint(PaneArea(wParam));
            break;
        case STM_SETTEXT:
            mainText_ = TextOf(lParam, wParam, kMaxText);
            Repaint(MainArea());
            break;
        case STM_SHOWMESSAGE:
            // A null text still makes an empty message, which covers the bar until STM_ENDMESSAGE.
            // Texts set meanwhile are stored and show afterwards.
            message_ = TextOf(lParam, wParam, kMaxText);
            RepaintTool(window_);
            break;
        case STM_ENDMESSAGE:
            message_.reset();
            RepaintTool(window_);
            break;
        case STM_GETHEIGHT: return height_;
        default: return DefWindowProcA(window_, message, wParam, lParam);
        }
        return 0;
    }

private:
    struct StatusPane {
        int Width;
        bool Framed;
        std::string Text;
    };

    // Without a model, or with one that GetObjectA can't describe, the bar gets its default font.
    // The height follows from the font: a text height of 16 gives 22, or 24 with a border.
    void SetFont(HFONT model) {
        LOGFONTA description{};
        font_ = model && GetObjectA(model, sizeof description, &description)
                    ? Font(VmCreateFont(&description))
                    : CreateToolFont(16, FW_THIN, VARIABLE_PITCH);
        const WindowDC dc(window_);
        const SelectedObject font(dc, font_.Get());
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        height_ = metrics.tmHeight + 6 + (WindowStyle(window_) & WS_BORDER ? 2 : 0);
        InvalidateRect(window_, nullptr, FALSE);
    }

    // Only that area, since an engine may have drawn its own texts into the others.
    void Repaint(const RECT& area) const {
        InvalidateRect(window_, &area, FALSE);
        UpdateWindow(window_);
    }

    int WidthOfPanes(std::size_t count) const {
        int width = 0;
        for (std::size_t pane = 0; pane < count; ++pane) width += panes_[pane].Width;
        return width;
    }

    // The panes keep to the bar's right end until the main area would get too narrow; then they run off it.
    int PanesEnd() const {
        // With panes of 60 and 40 and a minimum of 100, a client width of 400 gives 398. At a
        // width of 150 the second value wins, 100 + 2 + 100 = 202.
        return std::max<int>(ClientRect(window_).right - kGap,
                             minMainWidth_ + kGap + WidthOfPanes(panes_.size()));
    }

    RECT Area(int left, int right) const {
        return {left, kFrameTop, right, ClientRect(window_).bottom - kGap};
    }

    // Pane 0 is the rightmost. With the end at 398 and widths of 60 and 40, pane 0 spans 340 to
    // 398 and pane 1 spans 300 to 338.
    RECT PaneArea(std::size_t pane) const {
        const int right = PanesEnd() - WidthOfPanes(pane);
        return Area(right - panes_[pane].Width + kGap, right);
    }

    RECT MainArea() const { return Area(kGap, PanesEnd() - WidthOfPanes(panes_.size()) - 1); }

    void Paint() const {
        const ToolPaint dc(window_);
        const SelectedObject font(dc, font_.Get());
        DrawRule(dc, dc.Client(), 0, kToolLight);
        if (message_) {
            TextOutA(dc, kMessageX, kTextTop, message_->c_str(), message_->size());
            return;
        }
        DrawSunkenFrame(dc, MainArea());
        RECT textArea{kMainTextX, kTextTop, MainArea().right, MainArea().bottom};
        DrawTextA(dc, mainText_.c_str(), mainText_.size(), &textArea,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

        // DrawTextA needs the default alignment, so this has to come after the main text. From
        // here on, the x given for a text is its middle.
        SetTextAlign(dc, TA_CENTER);
        for (std::size_t pane = 0; pane < panes_.size(); ++pane) DrawPane(dc, panes_[pane], PaneArea(pane));
    }

    static void DrawPane(HDC dc, const StatusPane& pane, const RECT& area) {
        if (pane.Framed) DrawSunkenFrame(dc, area);
        const RECT inside{area.left + 1, kTextTop, area.right, area.bottom};
        ExtTextOutA(dc, (inside.left + inside.right) / 2, kTextTop, ETO_CLIPPED, &inside, pane.Text.c_str(),
                    pane.Text.size(), nullptr);
    }

    HWND window_;
    Font font_;
    int height_ = 0;
    int minMainWidth_ = 0;
    std::vector<StatusPane> panes_;
    std::string mainText_;
    std::optional<std::string> message_; // while there is one, it covers the bar
};

} // namespace

LRESULT CALLBACK StatusWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchToRecord<StatusBar>(window, message, wParam, lParam);
}

} // namespace qvrtc
