// The choices that many operations offer.
#pragma once

namespace qvrtc {

enum class Repaint { No, Now };
enum class Undo { Skip, Record };
enum class Direction { Backward, Forward };
enum class Device { Screen, Printer };

} // namespace qvrtc
