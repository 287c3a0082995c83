// The RTF text of each writer message. The sender decides the order; nothing is added unasked.
#pragma once

#include "qvrtc/rtf_messages.h"
#include "rtf/converter/output.h"

#include <windows.h>

#include <cstdint>

namespace qvrtc {

class RtfWriter {
public:
    // The start of a document, which names its code page.
    void Begin(RtfOutput& out);

    // The writer messages that go between IXM_BEGINDOC and IXM_ENDDOC.
    static bool Knows(UINT message);

    // False when lParam lacks what the construct needs, as with a picture that has no bits.
    bool Write(RtfOutput& out, UINT message, LPARAM lParam);

private:
    void PutColor(RtfOutput& out, const RtfColorDef& entry);

    std::int64_t nextColor_ = 0;
};

} // namespace qvrtc
