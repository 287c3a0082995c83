// Walks the groups of RTF input and tells the converter's parent of every construct.
#pragma once

#include "qvrtc/rtf_messages.h"
#include "rtf/converter/foreign_text.h"
#include "rtf/converter/lexer.h"
#include "rtf/converter/parent_link.h"
#include "rtf/converter/picture_reader.h"
#include "rtf/converter/table_reader.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace qvrtc {

enum class RtfReadResult { Done, OpenFailed, NotRtf, Aborted };

// Serves one read.
class RtfReader {
public:
    explicit RtfReader(RtfParentLink& parent);

    RtfReadResult RtfParseFile(const char* fileName);
    RtfReadResult RtfParseMemory(const char* text);

private:
    // A destination goes by the code that announced it.
    static constexpr UINT kBody = 0;

    // What a "}" puts back.
    struct Group {
        RtfRun Format{};
        std::int32_t SingleByteFont = -1; // the font, unless \dbch\af has changed it
        bool HasOwnFont = false;          // there has been a \f since the last \plain
        // What the bytes of the text are in: \f, and \dbch\af for double-byte text. \af names fonts only
        // for scripts that the text may hold, not the code page of the text.
        std::int32_t TextFont = -1;
        std::int32_t DoubleByteFont = -1;
        bool InUnicodeCopy = false;
        bool InMultiLineField = false;  // whose value has a line in each group
        std::size_t FallbackLength = 1; // bytes of the fallback after each \u
        UINT Destination = kBody;
        bool InFieldPart = false;
        bool Ignorable = false; // not handed on to inner groups
    };

    // A destination, field part or date, which ends with the group that it began in.
    struct Scope {
        UINT Code;
        std::size_t Depth;
    };

    // Where the text after a token goes.
    enum class TextUse { Report, Keep, Drop, Information, FontName, StyleName, PictureData };

    RtfReadResult Parse(RtfLexer& lexer);
    void ReportProgress(std::uint32_t bytesTaken);
    void Dispatch(const RtfToken& token);

    void OpenGroup();
    void CloseGroup();
    void OpenDestination(UINT code);
    void CloseScope(UINT code);
    void OnSeparator();

    void OnWord(const RtfKeyword& keyword, std::int32_t number);
    void OnParagraphWord(UINT code, std::int32_t number);
    void OnParagraphReset();
    void OnBreak(UINT code);
    void SetCharFlag(std::uint32_t flag, bool on);
    void SetCharClass(RtfCharClass charClass);
    void SetFormat(RtfSetting setting, std::int32_t number);
    void SetFont(std::int32_t number);
    void SetAssociatedFont(std::int32_t number);
    void SetEntry(RtfSetting setting, std::int32_t number);
    void OnCharacter(std::int32_t number);
    bool TakesScripts() const;
    std::optional<std::string> CharInScript(std::int32_t number);
    void SwitchScript(UINT codePage, std::int32_t font);
    void OnUnicodeCopy();

    TextUse UseOfTextAfter(const RtfToken& token) const;
    bool ContinuesText(const RtfToken& token) const;
    bool IsBraceInFieldPart(const RtfToken& token) const;
    bool ChangesLookInFieldPart(const RtfToken& token) const;
    void TakeText(RtfLexer& lexer);
    void DeliverText();
    void ReportRun(UINT code);

    bool In(UINT destination) const { return group_.Destination == destination; }
    bool InDocumentText() const;
    UINT ForeignCodePage() const;
    UINT TextCodePage() const; // the same, with the process's for 0
    std::optional<UINT> CodePageOfFont(std::int32_t number) const;
    std::size_t Depth() const { return outerGroups_.size(); }

    RtfParentLink& parent_;
    Group group_;
    std::deque<Group> outerGroups_;
    std::vector<Scope> scopes_;

    bool afterUnlistedWord_ = false;
    std::string text_;              // what followed the last token
    std::size_t fallbackDue_ = 0;   // bytes of the next text that stand for a \u which text_ holds
    bool lacksCharacter_ = false;   // text_ holds the fallback of a \u
    std::size_t fallbackShown_ = 0; // bytes of the next text that stand for a \u which the code page lacks
    UINT runCodePage_ = 0;          // of another script that text_ has come to for a \u, 0 for its font's own
    UINT fileCodePage_ = 0;
    RtfTextDecoder decoder_;
    TextUse textUse_ = TextUse::Drop;
    UINT informationCode_ = 0;

    RtfFontReader fonts_;
    RtfColorReader colors_;
    RtfStyleReader styles_;
    RtfPictureReader picture_;
    RtfDate date_{};
    RtfRun run_{};
    RtfString information_{};

    std::uint32_t progressStep_ = 0; // bytes to a report; 0 for none
    std::uint32_t progressReports_ = 0;
};

} // namespace qvrtc
