// What one engine window remembers between the notifications of an import.
#pragma once

#include "engine/core/engine_record.h"
#include "engine/layout/view/status.h"
#include "engine/objects/files/transfer_result.h"
#include "rtf/driver/import_field.h"
#include "rtf/driver/import_page.h"
#include "rtf/driver/import_paragraph.h"
#include "rtf/driver/import_text.h"

#include <optional>

namespace qvrtc {

struct RtfImportState {
    RtfImportState(EngineRecord& engine, HWND converter, ReadPurpose purpose)
        : Converter(converter), Purpose(purpose), Text(engine), Paragraph(engine), Field(engine, Text) {}

    HWND Converter;
    ReadPurpose Purpose;
    PaneWindows Panes{};   // those that take part
    bool PaneFell = false; // short: a pane could not begin, or could not take all that it was given

    // Where in the input the converter is.
    int BandDepth = 0;       // open header and footer groups
    HWND BandPane = nullptr; // takes the outermost one's content; null when that is dropped
    int StyleSheetDepth = 0;
    int IgnorableDepth = 0;
    bool InParagraphNumber = false;

    RtfPageValues Page;
    RtfTextImport Text;
    RtfParagraphImport Paragraph;
    RtfFieldImport Field;

    std::optional<int> FirstLineNo; // of the imported text, once the document has been touched
    StatusProgress* Progress = nullptr;
    std::optional<UINT> Serving; // the code being handled, whose block the converter holds
};

} // namespace qvrtc
