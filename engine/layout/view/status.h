// Progress and the caret position: drawn into the status window when there is one, else told to the parent.
#pragma once

#include "resources/engine_ids.h"
#include "support/scope.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace qvrtc {

struct EngineRecord;

// A progress display, from its construction to its destruction.
class StatusProgress : Pinned {
public:
    // `prefixId` is a text such as IDS_LOADING.
    StatusProgress(EngineRecord& engine, UINT prefixId);
    ~StatusProgress();

    void ShowPercent(unsigned percent);
    // Cheap enough for every line: shows the percentage only when it has changed.
    void Advance(std::int64_t done, std::int64_t total);

private:
    EngineRecord& engine_;
    std::string prefix_;
    unsigned shown_ = 0;
};

// The pieces of a progress display, for one that outlasts a message. An empty text ends it.
void StatusShowProgressText(EngineRecord& engine, std::string_view text);

void StatusShowPosition(EngineRecord& engine);

} // namespace qvrtc
