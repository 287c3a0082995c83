/*
 * Turns a text of page numbers into ranges with the host's tokenizer. RTC_ParsePageRanges makes
 * the scanner and calls ReadRange until the text ends or a range is faulty, keeping the ranges
 * read so far.
 */
#include "control/operations/page_ranges.h"

#include "support/scope.h"

#include <cstdlib>

namespace qvrtc {
namespace {

// The host's scanner over one text.
class RangeScanner : Pinned {
public:
    RangeScanner(const ControlRecord& control, const char* text)
        : context_(control.vmContext), scanner_(VmTokenizerCreate(context_, text, control.vmPool)) {}

    // A tokenizer that could not be created counts as the end, so the parsing loop does not call
    // the readers without one.
    bool AtEnd() { return !scanner_ || VmTokenizerTest(scanner_.Get(), VmTokenKind::End); }

    std::optional<LONG> ReadNumber() {
        VmToken* token = VmTokenizerNext(scanner_.Get(), VmTokenKind::Number);
        if (!token) return std::nullopt;
        const LONG number = std::strtol(token->Text, nullptr, 10);
        Release(token);
        return number;
    }

    bool RTC_AcceptChar(char character) {
        VmToken* token = VmTokenizerNext(scanner_.Get(), VmTokenKind::Character);
        if (!token) return false;
        const bool accepted = token->Text == std::string_view(&character, 1);
        if (accepted)
            Release(token);
        else
            VmTokenizerUnget(scanner_.Get(), token, TRUE);
        return accepted;
    }

private:
    void Release(VmToken* token) {
        if (--token->References == 0) VmFree(context_, token);
    }

    VmContext* context_;
    UniqueHandle<VmTokenizer*, VmTokenizerDestroy> scanner_;
};

// After a single page the comma may be left out.
std::optional<PageRange> ReadRange(RangeScanner& scanner) {
    const std::optional<LONG> first = scanner.ReadNumber();
    if (!first) return std::nullopt;
    // In "1,3-5,8" the 1 is ended by its comma, while 8 meets neither character and stands alone.
    // A character that does not match is put back, so the test for '-' still sees what the test
    // for ',' refused.
    if (scanner.RTC_AcceptChar(',') || !scanner.RTC_AcceptChar('-')) return PageRange{*first, *first};
    const std::optional<LONG> last = scanner.ReadNumber();
    // After a dash a number must follow, and then a comma or the end: "3-" and "3-5-7" give no
    // range here.
    if (!last || !(scanner.RTC_AcceptChar(',') || scanner.AtEnd())) return std::nullopt;
    return PageRange{*first, *last};
}

} // namespace

std::vector<PageRange> RTC_ParsePageRanges(const ControlRecord& control, const char* text) {
    std::vector<PageRange> ranges;
    if (!text || !*text) return ranges;
    for (RangeScanner scanner(control, text); !scanner.AtEnd();) {
        const std::optional<PageRange> range = ReadRange(scanner);
        if (!range) break;
        ranges.push_back(*range);
    }
    return ranges;
}

} // namespace qvrtc
