/*
 * Draws a horizontal or vertical ruler with ticks and numbers in inches, centimetres or points.
 * Ruler keeps the scroll offset, unit, wrap and edge that its messages set, and most changes ask
 * for a repaint. Painting makes a RulerCanvas, which turns places along the ruler and depths into
 * rectangles for either direction and edge, and DrawScale walks over the visible major steps.
 * Steps are computed in thousandths of a pixel, so that uneven ones do not drift.
 */
#include "qvrtc/engine_styles.h"
#include "qvrtc/tool_ruler.h"
#include "support/arithmetic.h"
#include "tools/drawing.h"
#include "tools/tool_record.h"
#include "tools/tool_windows.h"

#include <cstdint>
#include <string>

namespace qvrtc {
namespace {

constexpr WPARAM kUnitsPoint = 72;
constexpr WPARAM kFarEdge = 1;
constexpr std::int64_t kFine = 1000; // steps are kept in thousandths of a pixel

struct Scale {
    // Counted over 100 inches to stay a whole number: 254 centimetres, or 72 steps of 100 points.
    int MajorsPer100Inches;
    int LabelStep;
    int Divisions;
};

constexpr Scale kInches{100, 1, 10};
constexpr Scale kCentimetres{254, 1, 4};
constexpr Scale kPoints{72, 100, 10};

// Where a tick starts, in tenths of the ruler's depth from the base line.
enum class Tick { Major = 2, Half = 6, Division = 9 };

Scale ScaleOfStyle(DWORD style) {
    // The order decides when several unit bits are set, and centimetres are also the choice when
    // none is.
    if (style & RLS_CENTIMETRES) return kCentimetres;
    if (style & RLS_INCHES) return kInches;
    return style & RLS_POINTS ? kPoints : kCentimetres;
}

// Draws in the ruler's own terms: a place along it, and a depth counted from the base line.
class RulerCanvas {
public:
    RulerCanvas(const ToolPaint& paint, bool horizontal, bool farEdge)
        : dc_(paint), client_(paint.Client()), horizontal_(horizontal), farEdge_(farEdge),
          depth_((horizontal ? client_.bottom : client_.right) - 1) {
        // One extent serves for all labels, so the text box has the same size whatever number it
        // holds: four digits across, two on a vertical ruler.
        const std::string_view widest = horizontal ? "0000" : "00";
        GetTextExtentPoint32A(dc_, widest.data(), widest.size(), &labelExtent_);
        GetTextMetricsA(dc_, &metrics_);
        SetBkColor(dc_, kToolFace);
    }

    int Length() const { return horizontal_ ? client_.right : client_.bottom; }
    int Resolution() const { return GetDeviceCaps(dc_, horizontal_ ? LOGPIXELSX : LOGPIXELSY); }

    void DrawBorder() const {
        Fill(0, Length(), depth_, depth_ + 1, kToolInk);
        Fill(0, Length(), depth_ - 1, depth_, kToolShadow);
    }

    void EngraveTick(int at, Tick tick) const {
        // The tick is three pixels wide, from at - 1 to at + 1, and runs from its own depth to the
        // base line, so a smaller Tick value makes a longer tick.
        Fill(at - 1, at, DepthOf(tick), depth_, kToolShadow);
        Fill(at, at + 1, DepthOf(tick), depth_, kToolInk);
        Fill(at + 1, at + 2, DepthOf(tick), depth_, kToolLight);
    }

    void DrawLabel(int major, const std::string& text) const {
        // The major's tick ends at major + 1, so the label's box begins just past it.
        const int start = major + 2;
        const int rise = DepthOf(Tick::Major) - 2;
        const int top = farEdge_ ? depth_ - rise - metrics_.tmAscent : rise;
        const RECT area = horizontal_ ? RECT{start, top, start + labelExtent_.cx, top + metrics_.tmAscent}
                          : farEdge_  ? RECT{3, start, client_.right - 1, start + labelExtent_.cy}
                                      : RECT{0, start, client_.right - 3, start + labelExtent_.cy};
        // ETO_OPAQUE first fills the box with the background colour set in the constructor, which
        // clears what lay under the label.
        ExtTextOutA(dc_, area.left, area.top, ETO_OPAQUE, &area, text.c_str(), text.size(), nullptr);
    }

private:
    int DepthOf(Tick tick) const { return static_cast<int>(tick) * depth_ / 10; }

    void Fill(int from, int to, int fromDepth, int toDepth, COLORREF color) const {
        // Mirrors the depth range for the far edge. With depth_ 30, a major tick from 6 to 30
        // moves to 1 to 25, and the border line from 30 to 31 moves to 0 to 1.
        const int low = farEdge_ ? depth_ + 1 - toDepth : fromDepth;
        const int high = low + toDepth - fromDepth;
        FillSolid(dc_, horizontal_ ? RECT{from, low, to, high} : RECT{low, from, high, to}, color);
    }

    HDC dc_;
    RECT client_;
    bool horizontal_;
    bool farEdge_;
    int depth_;
    SIZE labelExtent_{};
    TEXTMETRICA metrics_{};
};

class Ruler {
public:
    explicit Ruler(HWND window)
        : window_(window), horizontal_(WindowStyle(window) & RLS_HORIZONTAL),
          scale_(ScaleOfStyle(WindowStyle(window))),
          font_(CreateToolFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS)) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_PAINT: Paint(); break;
        // Kept as a flag that Paint tests; turning drawing on again does not repaint by itself.
        case WM_SETREDRAW: drawing_ = wParam != 0; break;
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
        case WM_LBUTTONDBLCLK: SendCommandToParent(window_, RLN_DBLCLK); break;
        case WM_RBUTTONDBLCLK: SendCommandToParent(window_, RLN_RDBLCLK); break;
        case RLM_SCROLL:
        case RLM_SCROLLBY: Scroll(static_cast<int>(wParam)); break;
        case RLM_SETOFFSET:
            // The offset comes in lParam; wParam says whether to repaint now.
            offset_ = lParam;
            if (wParam) RepaintTool(window_);
            break;
        case RLM_SETUNIT: SetUnit(wParam); break;
        case RLM_SETWRAP:
            wrap_ = static_cast<int>(wParam);
            RepaintTool(window_);
            break;
        case RLM_SETEDGE:
            farEdge_ = wParam == kFarEdge;
            RepaintTool(window_);
            break;
        default: return DefWindowProcA(window_, message, wParam, lParam);
        }
        return 0;
    }

private:
    void Scroll(int delta) {
        // A positive delta lowers the offset: 100 scrolled by 30 becomes 70. The wider type keeps
        // the subtraction from overflowing before it is saturated.
        offset_ = Saturate<int>(std::int64_t{offset_} - delta);
        if (delta != 0) RepaintTool(window_);
    }

    void SetUnit(WPARAM unit) {
        // Read before scale_ changes, as the wrap below is converted from the old label step to
        // the new one.
        const int formerLabelStep = scale_.LabelStep;
        if (unit == kUnitsPoint) scale_ = kPoints;
        if (unit == kUnitsInch) scale_ = kInches;
        if (unit == kUnitsMetric) scale_ = kCentimetres;
        // A wrap of 5 in inches becomes 500 in points, so numbering still restarts after the same
        // count of steps.
        wrap_ = Saturate<int>(std::int64_t{wrap_} * scale_.LabelStep / formerLabelStep);
        RepaintTool(window_);
    }

    void Paint() const {
        if (!drawing_) {
            // Without this the window would stay invalid and WM_PAINT would keep coming.
            ValidateRect(window_, nullptr);
            return;
        }
        const ToolPaint paint(window_);
        // Selected before the canvas is made, because the canvas measures its labels with the
        // current font.
        const SelectedObject font(paint, font_.Get());
        const RulerCanvas canvas(paint, horizontal_, farEdge_);
        canvas.DrawBorder();
        DrawScale(canvas);
    }

    void DrawScale(const RulerCanvas& canvas) const {
        // At 96 pixels per inch, a step is 96000 for inches and 37795 for centimetres, that is
        // 37.795 pixels.
        const std::int64_t step = canvas.Resolution() * 100 * kFine / scale_.MajorsPer100Inches;
        // A step of zero would be a divisor in the lines below.
        if (step <= 0) return;
        // The pixels by which the first major lies before the ruler's start: an offset of 100 with
        // a step of 96 gives 4, and scrolledMajors is 1.
        const int phase = offset_ * kFine % step / kFine;
        const std::int64_t scrolledMajors = offset_ * kFine / step;
        // Goes one major past the end, since the ticks before it may still be visible: length 500
        // with phase 4 and step 96 gives 6, at pixel 572.
        const int lastMajor = (canvas.Length() + phase) * kFine / step + 1;

        // The small ticks of a step are counted back from the major that ends it.
        for (int major = 0; major <= lastMajor; ++major) {
            // Multiplied before dividing, so rounding does not add up: ten centimetre steps of
            // 37795 give 377, not 370.
            const int at = major * step / kFine - phase;
            for (int division = 1; division < scale_.Divisions; ++division)
                canvas.EngraveTick(at - division * step / scale_.Divisions / kFine, Tick::Division);
            canvas.EngraveTick(at, Tick::Major);
            // Falls on the middle division, so it is drawn afterwards and its longer tick covers
            // that one.
            canvas.EngraveTick(at - step / 2 / kFine, Tick::Half);
            canvas.DrawLabel(at, std::to_string(LabelOf(scrolledMajors + major)));
        }
    }

    std::int64_t LabelOf(std::int64_t major) const {
        const std::int64_t value = major * scale_.LabelStep;
        // The wrap itself is still shown before the numbers restart: with a wrap of 5 and a label
        // step of 1, the labels run from 0 to 5 and then begin again at 0.
        return wrap_ > 0 ? value % (std::int64_t{wrap_} + scale_.LabelStep) : value;
    }

    HWND window_;
    bool horizontal_;
    Scale scale_;
    Font font_;
    // In pixels, as DrawScale sets it against the step.
    int offset_ = 0;
    // The highest label before numbering restarts, in label units; zero or less means no restart.
    int wrap_ = 0;
    bool farEdge_ = false;
    bool drawing_ = true;
};

} // namespace

LRESULT CALLBACK RulerWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchToRecord<Ruler>(window, message, wParam, lParam);
}

} // namespace qvrtc
