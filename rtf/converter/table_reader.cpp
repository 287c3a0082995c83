/*
 * Puts together the entries of the font table, the colour table and the style sheet, and sends the
 * parent a notification for each finished one. Font and style entries remember the group depth at
 * which they began, so text and closing braces at another depth pass them by. The notification
 * points to a member of the reader, and its name to a buffer here, so both hold only until a later
 * entry overwrites them. Fonts are also kept by number, for questions about their character set
 * and to derive fonts of the same face in another set.
 */
#include "rtf/converter/table_reader.h"

#include "support/log_font.h"

#include <algorithm>
#include <limits>

namespace qvrtc {
namespace {

void TrimBlanks(std::string& name) {
    // For a name of blanks alone the first search gives npos, and npos + 1 wraps to 0, so the
    // whole name goes.
    constexpr std::string_view kBlanks = " \t";
    name.erase(name.find_last_not_of(kBlanks) + 1);
    name.erase(0, name.find_first_not_of(kBlanks));
}

} // namespace

void RtfFontReader::Begin(std::int32_t number, std::size_t depth) {
    // A \f deeper than the open entry belongs to a group inside it. One at the same depth or
    // further out ends the entry, which then had no ";".
    if (depth_ && depth > *depth_) return;
    if (depth_) Report("");
    depth_ = depth;
    next_.Number = number;
    name_.clear();
}

void RtfFontReader::AddText(std::string_view text, std::size_t depth) {
    // An empty depth_ equals no depth, so text between entries is dropped.
    if (depth == depth_) name_ += text;
}

void RtfFontReader::Separator(std::size_t depth) {
    if (depth == depth_) Report(";");
}

void RtfFontReader::GroupClosed(std::size_t depth) {
    if (depth == depth_) Report("");
}

std::optional<std::int32_t> RtfFontReader::CharSetOf(std::int32_t number) const {
    const auto found = entries_.find(number);
    if (found == entries_.end()) return std::nullopt;
    return found->second.CharSet;
}

bool RtfFontReader::ShowsSymbols(std::int32_t number) const {
    const auto found = entries_.find(number);
    return found != entries_.end() && found->second.ShowsSymbols;
}

std::optional<std::int32_t> RtfFontReader::InCharSet(std::int32_t number, std::int32_t charSet) {
    const auto base = entries_.find(number);
    if (base == entries_.end()) return std::nullopt;
    if (base->second.CharSet.value_or(ANSI_CHARSET) == charSet) return number; // as the parent takes it
    const std::pair key(number, charSet);
    if (const auto known = inCharSets_.find(key); known != inCharSets_.end()) return known->second;

    // The map is sorted, so its first key is the lowest. With fonts 0 and 4 the first added number
    // is -2, the next -3.
    const std::int32_t lowest = std::min(entries_.begin()->first, std::int32_t{-1}); // -1 is no font
    if (lowest == std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    const std::int32_t added = lowest - 1;
    const Entry& entry =
        entries_.try_emplace(added, Entry{base->second.Family, base->second.Name, charSet}).first->second;
    inCharSets_.emplace(key, added);
    reported_ = {added, entry.Family, static_cast<std::uint32_t>(entry.Name.size()), entry.Name.data(),
                 charSet};
    parent_.Notify(IXN_FONT, &reported_);
    return added;
}

void RtfFontReader::Report(std::string_view terminator) {
    TrimBlanks(name_);
    const std::optional<std::int32_t> charSet = std::exchange(charSet_, std::nullopt);
    // A repeated number leaves the stored entry as it was, but the parent is still told of it
    // below.
    if (!entries_.contains(next_.Number)) {
        const bool symbols = charSet == SYMBOL_CHARSET || FaceShowsSymbols(name_);
        entries_.emplace(next_.Number,
                         Entry{next_.Family, name_ + std::string(terminator), charSet, symbols});
    }
    name_ += terminator;
    // Emptying next_ keeps the family and character set from leaking into the next entry.
    reported_ = std::exchange(next_, {});
    if (!charSet) reported_.CharSet = CharSetOfCodePage(fileCodePage_ ? fileCodePage_ : GetACP());
    reported_.Name = name_.data();
    reported_.NameLength = name_.size();
    depth_.reset();
    parent_.Notify(IXN_FONT, &reported_);
}

void RtfColorReader::SetBlue(std::int32_t blue) {
    // The index is the count of separators since BeginTable: after one ";" the colour is number 1.
    reported_ = {index_, RGB(red_, green_, static_cast<BYTE>(blue))};
    parent_.Notify(IXN_COLOR, &reported_);
}

void RtfStyleReader::GroupOpened(std::size_t depth) {
    // A group inside an open entry must not restart it.
    if (depth_) return;
    depth_ = depth;
    name_.clear();

    // The number and the language carry over from the entry before.
    RtfStyleDef fresh{};
    fresh.Number = entry_.Number;
    fresh.Language = entry_.Language;
    fresh.BasedOn = fresh.Next = -1;
    entry_ = fresh;
}

void RtfStyleReader::GroupClosed(std::size_t depth) {
    if (depth != depth_) return;
    depth_.reset();
    TrimBlanks(name_);
    entry_.Name = name_.data();
    entry_.NameLength = name_.size();
    parent_.Notify(IXN_STYLEDEF, &entry_);
}

void RtfStyleReader::AddText(std::string_view text, std::size_t depth) {
    if (depth == depth_) name_ += text;
}

void RtfStyleReader::SetParagraphWord(UINT code, std::int32_t number) {
    switch (code) {
    case IXN_LANG: entry_.Language = number; break;
    case IXN_LI:
    case IXN_FI: entry_.LeftIndent = number; break;
    case IXN_RI: entry_.RightIndent = number; break;
    case IXN_QR: entry_.Alignment = RtfAlignment::Right; break;
    case IXN_QC: entry_.Alignment = RtfAlignment::Center; break;
    case IXN_QJ: entry_.Alignment = RtfAlignment::Justify; break;
    default: entry_.Alignment = RtfAlignment::Left; break;
    }
}

} // namespace qvrtc
