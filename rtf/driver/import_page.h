// The page that an imported document asks for.
#pragma once

#include "rtf/driver/rtf_units.h"

namespace qvrtc {

// Twips. They are collected until the first content arrives.
struct RtfPageValues {
    int PaperWidth = kRtfDefaultPaper.cx;
    int PaperHeight = kRtfDefaultPaper.cy;
    int Left = 1800, Right = 1800;
    int Top = 1440, Bottom = 1440;
    bool Pending = true;
};

void RtfApplyPageSetup(EngineRecord& engine, RtfPageValues& page);

void RtfSetDefaultTab(EngineRecord& engine, int twips);

} // namespace qvrtc
