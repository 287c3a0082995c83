// The left button on any window, by messages. Editor has its own, which knows of modifier keys.
#pragma once

#include <windows.h>

namespace qvrtc::test {

// For a window that handles each message as it comes.
void SendClick(HWND window, POINT at);
void SendDrag(HWND window, POINT from, POINT to);

// For a window with a drag loop: the rest of the gesture waits in the queue when the button goes down.
void QueueClick(HWND window, POINT at);
void QueueDrag(HWND window, POINT from, POINT to);

} // namespace qvrtc::test
