// Wine's GetGuiResources answers 0. But a handle is an index into a table, and it takes the bare index too.
#pragma once

#include "support/window.h"

#include <windows.h>

namespace qvrtc::test {

template <class Handle>
int CountHandles(int last, int step, auto isLive) {
    int count = 0;
    for (int index = step; index <= last; index += step) count += isLive(FromParam<Handle>(index)) != 0;
    return count;
}

inline int LiveGdiObjects() {
    return CountHandles<HGDIOBJ>(0xFFFF, 1, GetObjectType);
}

} // namespace qvrtc::test
