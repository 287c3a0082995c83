// The help system behind a PainterContext. The application owns it; daror80 passes requests on to it.
#pragma once

#include <functional>

namespace qvrtc {

struct PainterHelp {
    std::function<void(int topic)> Show;
};

} // namespace qvrtc
