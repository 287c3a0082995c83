// Imported fields. Each becomes an input field, named by its instruction, with its result as the value,
// unless a field of that name already shows another value.
#pragma once

#include "engine/core/engine_record.h"
#include "qvrtc/rtf_messages.h"
#include "rtf/driver/import_text.h"

#include <optional>
#include <string>

namespace qvrtc {

// Whatever answers bool is false when the document could not take something.
class RtfFieldImport {
public:
    RtfFieldImport(EngineRecord& engine, RtfTextImport& text) : engine_(engine), text_(text) {}

    bool Begin();
    bool End();
    bool IsOpen() const { return depth_ > 0; }

    // An instruction is usually an ignorable group itself; only those inside it are ignored.
    void BeginInstruction(int ignorableDepth);
    void EndInstruction(int ignorableDepth);
    bool InInstruction() const { return field_.InstructionDepth.has_value(); }
    void SetInResult(bool inResult) { field_.InResult = inResult; }
    void SetMultiLine() { field_.MultiLine = true; }
    void SetWidth(int twips);

    // Gathers a run for the field, or else inserts it.
    bool AddText(const RtfRun& run, int ignorableDepth);

    // Whether a \par or a \line belongs to a multi-line value and not to the document.
    bool TakeBreak(UINT code);

    // Gives up on making a value of the result, and inserts what has been gathered as text.
    bool FlushResult();

    // Whether a value has changed that fields further up show too.
    bool ChangedEarlierFields() const { return changedEarlierFields_; }

private:
    // The outermost field; those inside it are only text.
    struct Gathered {
        std::optional<int> InstructionDepth; // of ignorable groups, while inside the instruction
        std::optional<std::string> Name;
        bool InResult = false;
        std::optional<std::string> Value;
        std::string_view Break; // met since the value's last line
        bool ResultIsText = false;
        RtfRun Format{};
        bool MultiLine = false;
        int Width = 0; // printer pixels; 0 for that of the value
    };

    bool AddInstruction(const RtfRun& run, int ignorableDepth);
    bool AddResult(const RtfRun& run);
    bool MakeField();

    EngineRecord& engine_;
    RtfTextImport& text_;
    int depth_ = 0;
    Gathered field_;
    bool changedEarlierFields_ = false;
};

} // namespace qvrtc
