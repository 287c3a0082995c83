#include "tests/harness/mouse.h"

#include "support/window.h"
#include "tests/harness/surroundings.h"

namespace qvrtc::test {
namespace {

LPARAM Packed(POINT at) {
    return MAKELPARAM(at.x, at.y);
}

void PressWithReleaseQueued(HWND window, POINT from, POINT to) {
    PostMessageA(window, WM_LBUTTONUP, 0, Packed(to));
    Send(window, WM_LBUTTONDOWN, MK_LBUTTON, Packed(from));
    PumpMessages();
}

} // namespace

void SendClick(HWND window, POINT at) {
    Send(window, WM_LBUTTONDOWN, MK_LBUTTON, Packed(at));
    Send(window, WM_LBUTTONUP, 0, Packed(at));
}

void SendDrag(HWND window, POINT from, POINT to) {
    Send(window, WM_LBUTTONDOWN, MK_LBUTTON, Packed(from));
    Send(window, WM_MOUSEMOVE, MK_LBUTTON, Packed(to));
    Send(window, WM_LBUTTONUP, 0, Packed(to));
}

void QueueClick(HWND window, POINT at) {
    PressWithReleaseQueued(window, at, at);
}

void QueueDrag(HWND window, POINT from, POINT to) {
    PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, Packed(to));
    PressWithReleaseQueued(window, from, to);
}

} // namespace qvrtc::test
