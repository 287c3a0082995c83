// The entries of the font table, the colour table and the style sheet, each put together word by word.
#pragma once

#include "qvrtc/rtf_messages.h"
#include "rtf/converter/parent_link.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qvrtc {

// An entry runs from its \f to a ";". It may have a group of its own or not.
class RtfFontReader {
public:
    explicit RtfFontReader(RtfParentLink& parent) : parent_(parent) {}

    void Begin(std::int32_t number, std::size_t depth);
    void SetFamily(RtfFamily family) { next_.Family = family; }
    void SetCharSet(std::int32_t charSet) {
        next_.CharSet = charSet;
        charSet_ = charSet;
    }
    // Of the file's \ansicpg, 0 for the process's: the parent takes a font that names no \fcharset in its
    // character set.
    void SetFileCodePage(UINT codePage) { fileCodePage_ = codePage; }

    // The \fcharset of a font, or of the entry being read, where it has one. The first entry of a number
    // counts, as for the parent.
    std::optional<std::int32_t> CharSetOf(std::int32_t number) const;
    std::optional<std::int32_t> PendingCharSet() const { return charSet_; }

    bool Defines(std::int32_t number) const { return entries_.contains(number); }

    // Whether a font's bytes are symbols, each a character by itself: it names the symbol set, or its face is
    // one that GDI makes as a symbol font, as older files and other programs give without the set or with
    // another one.
    bool ShowsSymbols(std::int32_t number) const;

    // The number of a font of the same face in another character set, which the parent is told of when it is
    // first asked for. Its number is one that the input has not used, below those that it has. Nothing when
    // `number` is not defined or no number is left.
    std::optional<std::int32_t> InCharSet(std::int32_t number, std::int32_t charSet);

    // The entry's name is its own text, not that of a group inside it.
    void AddText(std::string_view text, std::size_t depth);
    void Separator(std::size_t depth);
    void GroupClosed(std::size_t depth);

private:
    void Report(std::string_view terminator);

    RtfParentLink& parent_;
    std::optional<std::size_t> depth_; // of the open entry
    RtfFontDef next_{};
    std::optional<std::int32_t> charSet_; // of next_, which cannot tell \fcharset0 from none
    UINT fileCodePage_ = 0;
    struct Entry {
        RtfFamily Family;
        std::string Name;
        std::optional<std::int32_t> CharSet;
        bool ShowsSymbols = false;
    };

    RtfFontDef reported_{};
    std::string name_;
    std::map<std::int32_t, Entry> entries_;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> inCharSets_; // by number and character set
};

class RtfColorReader {
public:
    explicit RtfColorReader(RtfParentLink& parent) : parent_(parent) {}

    void BeginTable() { index_ = 0; }
    void Separator() { ++index_; }
    void SetRed(std::int32_t red) { red_ = static_cast<BYTE>(red); }
    void SetGreen(std::int32_t green) { green_ = static_cast<BYTE>(green); }

    // The last component completes the entry.
    void SetBlue(std::int32_t blue);

private:
    RtfParentLink& parent_;
    std::int32_t index_ = 0;
    BYTE red_ = 0;
    BYTE green_ = 0;
    RtfColorDef reported_{};
};

// An entry is a group directly inside the style sheet.
class RtfStyleReader {
public:
    explicit RtfStyleReader(RtfParentLink& parent) : parent_(parent) {}

    RtfStyleDef& Entry() { return entry_; }

    void GroupOpened(std::size_t depth);
    void GroupClosed(std::size_t depth);
    void AddText(std::string_view text, std::size_t depth);

    // Takes in the paragraph word that would send `code` outside the style sheet.
    void SetParagraphWord(UINT code, std::int32_t number);

private:
    RtfParentLink& parent_;
    std::optional<std::size_t> depth_; // of the open entry
    RtfStyleDef entry_{};
    std::string name_;
};

} // namespace qvrtc
