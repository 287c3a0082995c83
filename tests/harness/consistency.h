#pragma once

#include <string>

namespace qvrtc {
struct EngineRecord;
}

namespace qvrtc::test {

// A lead byte without its trail byte is a fault of the engine's, unless it was given one.
enum class StrayLeadBytes { Refused, Allowed };

// The first thing found wrong with a document, or an empty text. Call it between messages.
std::string CheckDocument(const EngineRecord& engine, StrayLeadBytes strays = StrayLeadBytes::Refused);

} // namespace qvrtc::test
