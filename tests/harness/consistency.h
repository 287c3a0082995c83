#pragma once

#include <string>

namespace qvrtc {
struct EngineRecord;
}

namespace qvrtc::test {

// The first thing found wrong with a document, or an empty text. Call it between messages.
std::string CheckDocument(const EngineRecord& engine);

} // namespace qvrtc::test
