#include "rtf/converter/reader.h"

#include "support/arithmetic.h"
#include "support/dbcs.h"

#include <algorithm>
#include <cstdlib>

namespace qvrtc {
namespace {

using TokenKind = RtfToken::Kind;

constexpr std::int32_t kPlainSize = 24;
constexpr std::uint32_t kProgressReports = 20;

// A symbol font's bytes, which are characters by themselves.
const CodePage kSingleBytes{};

// A stretch of text ends in whole characters. Half of a double-byte character at its end would take what
// follows into a character, and shows as "?" instead. That is so for a fallback, which stands for one
// character but may have been written for readers of another code page, and for a text that ends in the
// middle of a character, as in a file that was cut short.
void EndInWholeCharacters(std::string& text, std::size_t from, std::size_t to, const CodePage& codePage) {
    to = std::min(to, text.size());
    for (std::size_t at = from; at < to; ++at) {
        if (!codePage.LeadBytes[static_cast<unsigned char>(text[at])]) continue;
        if (at + 1 == to) text[at] = '?';
        ++at;
    }
}

// Writers give a symbol font's byte as the character that stands for it in Unicode's private area.
std::optional<std::string> SymbolByte(std::int32_t number) {
    constexpr std::uint16_t kSymbolArea = 0xF000;
    const auto character = static_cast<std::uint16_t>(number); // \u writes those above 32767 as negative
    if (character < kSymbolArea + ' ' || character > kSymbolArea + 0xFF) return std::nullopt;
    return std::string(1, static_cast<char>(character - kSymbolArea));
}

bool IsWord(const RtfToken& token, RtfWordKind kind) {
    return token.Is == TokenKind::Word && token.Keyword->Kind == kind;
}

bool IsSetting(const RtfToken& token, RtfSetting setting) {
    return IsWord(token, RtfWordKind::Setting) && token.Keyword->As<RtfSetting>() == setting;
}

// \loch, \hich, \dbch and \af, which writers put between the pieces of one text.
bool AnnouncesCharClass(const RtfToken& token) {
    return IsWord(token, RtfWordKind::CharClass) || IsSetting(token, RtfSetting::AssociatedFont);
}

// Words that change only the look of the characters, or that we do not know.
bool ChangesCharacters(const RtfToken& token) {
    return IsWord(token, RtfWordKind::CharFlag) || IsWord(token, RtfWordKind::CharClass) ||
           IsWord(token, RtfWordKind::Inert) ||
           (IsWord(token, RtfWordKind::Setting) && !IsSetting(token, RtfSetting::DefaultFont));
}

// \u and \uc, which stand inside a text.
bool IsUnicodeWord(const RtfToken& token) {
    return IsWord(token, RtfWordKind::Character) || IsSetting(token, RtfSetting::FallbackLength);
}

// Reads "{" and \rtf, and gives the second.
std::optional<RtfToken> ReadSignature(RtfLexer& lexer) {
    if (lexer.Next().Is != TokenKind::Open) return std::nullopt;
    std::string between;
    lexer.ReadText(between, RtfTextEnd::Nothing);
    const RtfToken word = lexer.Next();
    if (word.Is != TokenKind::Word || word.Keyword->Name != "rtf") return std::nullopt;
    return word;
}

} // namespace

RtfReader::RtfReader(RtfParentLink& parent)
    : parent_(parent), fonts_(parent), colors_(parent), styles_(parent), picture_(parent) {
    group_.Format.Font = -1;
}

RtfReadResult RtfReader::RtfParseFile(const char* fileName) {
    HostFile file(fileName, OF_READ | OF_SHARE_DENY_NONE);
    const auto size = file ? file.Seek(0, FILE_END) : std::nullopt;
    if (!size || !file.Seek(0)) return RtfReadResult::OpenFailed;
    progressStep_ = std::max<std::uint32_t>(*size / kProgressReports, 1);
    group_.Format.Size = kPlainSize;

    RtfLexer lexer(std::move(file));
    const RtfReadResult result = Parse(lexer);
    return lexer.Failed() ? RtfReadResult::Aborted : result;
}

RtfReadResult RtfReader::RtfParseMemory(const char* text) {
    RtfLexer lexer(text ? text : "");
    return Parse(lexer);
}

// The document ends at the "}" of its own group, or with the input when that is missing.
RtfReadResult RtfReader::Parse(RtfLexer& lexer) {
    const auto signature = ReadSignature(lexer);
    if (!signature) return RtfReadResult::NotRtf;
    textUse_ = UseOfTextAfter(*signature);
    while (!parent_.Aborted()) {
        TakeText(lexer);
        const RtfToken token = lexer.Next();
        if (progressStep_ != 0) ReportProgress(lexer.FileBytesTaken());
        if (ContinuesText(token)) {
            Dispatch(token);
            continue;
        }
        DeliverText();
        if (token.Is == TokenKind::End || (token.Is == TokenKind::Close && Depth() == 0)) break;
        Dispatch(token);
        text_.clear();
        runCodePage_ = 0;
        lacksCharacter_ = false;
        textUse_ = UseOfTextAfter(token);
    }
    return parent_.Aborted() ? RtfReadResult::Aborted : RtfReadResult::Done;
}

void RtfReader::ReportProgress(std::uint32_t bytesTaken) {
    while (progressReports_ < kProgressReports && bytesTaken > (progressReports_ + 1) * progressStep_)
        parent_.Notify(IXN_PROGRESS, ++progressReports_ * 100 / kProgressReports);
}

void RtfReader::Dispatch(const RtfToken& token) {
    switch (token.Is) {
    case TokenKind::Open: OpenGroup(); break;
    case TokenKind::Close: CloseGroup(); break;
    case TokenKind::Separator: OnSeparator(); break;
    case TokenKind::Word: OnWord(*token.Keyword, token.Number); break;
    case TokenKind::End: break;
    }
    afterUnlistedWord_ = token.Is == TokenKind::Word && token.Keyword->Name.empty();
}

void RtfReader::OpenGroup() {
    outerGroups_.push_back(group_);
    group_.Ignorable = false;
    if (In(IXN_STYLESHEET)) styles_.GroupOpened(Depth());
}

void RtfReader::CloseGroup() {
    fonts_.GroupClosed(Depth());
    styles_.GroupClosed(Depth());
    picture_.GroupClosed(Depth());
    if (group_.Ignorable) parent_.Notify(IXN_ENDIGNORABLE);
    for (; !scopes_.empty() && scopes_.back().Depth == Depth(); scopes_.pop_back())
        CloseScope(scopes_.back().Code);
    group_ = outerGroups_.back();
    outerGroups_.pop_back();
}

void RtfReader::OpenDestination(UINT code) {
    group_.Destination = code;
    scopes_.push_back({code, Depth()});
    if (code == IXN_COLORTABLE) colors_.BeginTable();
    if (code == IXN_PICT) picture_.Begin(Depth());
    parent_.Notify(code);
}

void RtfReader::CloseScope(UINT code) {
    switch (code) {
    case IXN_PICT: break;
    case IXN_FONTTABLE: parent_.Notify(IXN_ENDFONTTABLE); break;
    case IXN_COLORTABLE: parent_.Notify(IXN_ENDCOLORTABLE); break;
    case IXN_STYLESHEET: parent_.Notify(IXN_ENDSTYLESHEET); break;
    case IXN_INFO: parent_.Notify(IXN_ENDINFO); break;
    case IXN_FIELD: parent_.Notify(IXN_ENDFIELD); break;
    case IXN_PNTEXT: parent_.Notify(IXN_ENDPNTEXT); break;
    case IXN_CREATIM:
    case IXN_REVTIM:
    case IXN_PRINTIM:
        parent_.Notify(code, &date_);
        date_ = {};
        break;
    default:
        // Each header, footer and field part has its end code right after its own.
        run_ = group_.Format;
        ReportRun(code + 1);
        break;
    }
}

void RtfReader::OnSeparator() {
    if (In(IXN_FONTTABLE)) fonts_.Separator(Depth());
    if (In(IXN_COLORTABLE)) colors_.Separator();
}

void RtfReader::OnWord(const RtfKeyword& keyword, std::int32_t number) {
    using enum RtfWordKind;
    const UINT code = keyword.Argument;
    switch (keyword.Kind) {
    case Inert:
    case Bookmark: break;
    case Ignorable:
        if (!std::exchange(group_.Ignorable, true)) parent_.Notify(IXN_IGNORABLE);
        break;
    case Notice:
        if (code == IXN_FLDMULI) group_.InMultiLineField = true;
        parent_.Notify(code);
        break;
    case UnsignedValue: parent_.Notify(code, static_cast<std::uint16_t>(number)); break;
    case SignedValue: parent_.Notify(code, static_cast<std::int16_t>(number)); break;
    case LongValue: parent_.Notify(code, number); break;
    case Switch: parent_.Notify(code, 0); break;
    case ParagraphReset: OnParagraphReset(); break;
    case Paragraph: OnParagraphWord(code, number); break;
    case Break: OnBreak(code); break;
    case Destination: OpenDestination(code); break;
    case FieldPart:
        group_.InFieldPart = true;
        scopes_.push_back({code, Depth()});
        parent_.Notify(code);
        break;
    case Date: scopes_.push_back({code, Depth()}); break;
    case InfoText: informationCode_ = code; break;
    case Character: OnCharacter(number); break;
    case UnicodeCopy: OnUnicodeCopy(); break;
    case CharFlag: SetCharFlag(keyword.Argument, number != 0); break;
    case CharClass: SetCharClass(keyword.As<RtfCharClass>()); break;
    case Family: fonts_.SetFamily(keyword.As<RtfFamily>()); break;
    case Setting: SetFormat(keyword.As<RtfSetting>(), number); break;
    case Picture: picture_.Set(keyword.As<RtfPictureWord>(), number); break;
    }
}

void RtfReader::OnParagraphWord(UINT code, std::int32_t number) {
    if (code == IXN_RI) number = Saturate<std::int32_t>(std::abs(std::int64_t{number}));
    if (In(IXN_STYLESHEET))
        styles_.SetParagraphWord(code, number);
    else if (code == IXN_LI || code == IXN_RI || code == IXN_FI)
        parent_.Notify(code, static_cast<std::int16_t>(number));
    else
        parent_.Notify(code);
}

void RtfReader::OnParagraphReset() {
    styles_.Entry().LeftIndent = styles_.Entry().RightIndent = 0;
    group_.Format.Flags &= ~kRtfHidden;
    parent_.Notify(IXN_SL, 0);
    parent_.Notify(IXN_QL);
    parent_.Notify(IXN_PARD);
}

// A break that follows no text is preceded by an empty run, which tells its format.
void RtfReader::OnBreak(UINT code) {
    if (text_.empty() && InDocumentText()) {
        run_ = group_.Format;
        ReportRun(IXN_TEXT);
    }
    parent_.Notify(code);
}

void RtfReader::SetCharFlag(std::uint32_t flag, bool on) {
    const auto changed = [&](std::uint32_t flags) { return on ? flags | flag : flags & ~flag; };
    if (In(IXN_STYLESHEET))
        styles_.Entry().Flags = changed(styles_.Entry().Flags);
    else
        group_.Format.Flags = changed(group_.Format.Flags);
}

void RtfReader::SetCharClass(RtfCharClass charClass) {
    RtfRun& format = group_.Format;
    format.CharClass = charClass;
    // Word processors name their Asian font last, for every paragraph.
    if (charClass == RtfCharClass::Low)
        format.Font = group_.SingleByteFont;
    else
        format.DoubleByte = charClass == RtfCharClass::DoubleByte;
}

void RtfReader::SetFormat(RtfSetting setting, std::int32_t number) {
    using enum RtfSetting;
    RtfRun& format = group_.Format;
    switch (setting) {
    case Plain:
        format.Size = kPlainSize;
        format.Flags = 0;
        format.Color = format.Raise = format.Lower = 0;
        group_.HasOwnFont = false;
        break;
    case Font: SetFont(number); break;
    case AssociatedFont: SetAssociatedFont(number); break;
    case DefaultFont:
        format.Font = group_.SingleByteFont = group_.TextFont = number;
        parent_.Notify(IXN_DEFF, static_cast<std::uint16_t>(number));
        break;
    case Size:
        format.Size = number;
        if (In(IXN_STYLESHEET)) styles_.Entry().Size = number;
        break;
    case Color: format.Color = number; break;
    case Up:
    case Super:
        format.Raise = setting == Up ? number : format.Size / 3;
        if (format.Raise != 0) format.Lower = 0;
        break;
    case Down:
    case Sub:
        format.Lower = setting == Down ? number : format.Size / 3;
        if (format.Lower != 0) format.Raise = 0;
        break;
    case NoSuperSub: format.Raise = format.Lower = 0; break;
    case NoUnderline: SetCharFlag(kRtfUnderline, false); break;
    case FallbackLength: group_.FallbackLength = static_cast<std::size_t>(std::max(number, 0)); break;
    case CodePage:
        fileCodePage_ =
            number > 0 && RtfKnowsCodePage(static_cast<UINT>(number)) ? static_cast<UINT>(number) : 0;
        fonts_.SetFileCodePage(fileCodePage_);
        break;
    default: SetEntry(setting, number); break;
    }
}

void RtfReader::SetFont(std::int32_t number) {
    group_.Format.Font = group_.SingleByteFont = group_.TextFont = number;
    group_.HasOwnFont = true;
    if (In(IXN_FONTTABLE)) fonts_.Begin(number, Depth());
    if (In(IXN_STYLESHEET)) styles_.Entry().Font = number;
}

// After a word such as \rtlch it names the font of a script that we lack, which is only better than none.
void RtfReader::SetAssociatedFont(std::int32_t number) {
    if (group_.Format.CharClass == RtfCharClass::DoubleByte) group_.DoubleByteFont = number;
    if (afterUnlistedWord_ && group_.HasOwnFont) return;
    group_.Format.Font = number;
    if (group_.Format.CharClass != RtfCharClass::DoubleByte) group_.SingleByteFont = number;
}

void RtfReader::SetEntry(RtfSetting setting, std::int32_t number) {
    using enum RtfSetting;
    switch (setting) {
    case FontCharSet: fonts_.SetCharSet(number); break;
    case Red: colors_.SetRed(number); break;
    case Green: colors_.SetGreen(number); break;
    case Blue:
        if (In(IXN_COLORTABLE)) colors_.SetBlue(number);
        break;
    case StyleNumber: styles_.Entry().Number = number; break;
    case BasedOn: styles_.Entry().BasedOn = number; break;
    case NextStyle: styles_.Entry().Next = number; break;
    case Year: date_.Year = number; break;
    case Month: date_.Month = number; break;
    case Day: date_.Day = number; break;
    case Hour: date_.Hour = number; break;
    case Minute: date_.Minute = number; break;
    case Second: date_.Second = number; break;
    default: break;
    }
}

// Its fallback is skipped only where the character takes its place.
void RtfReader::OnCharacter(std::int32_t number) {
    if (textUse_ == TextUse::PictureData) return;
    auto character = ForeignCodePage() == CP_SYMBOL ? SymbolByte(number) : std::nullopt;
    if (!character) character = TakesScripts() ? CharInScript(number) : RtfCharFromUnicode(number);
    if (!character) {
        lacksCharacter_ = true;
        fallbackShown_ = group_.FallbackLength;
        return;
    }
    text_ += *character;
    fallbackDue_ = group_.FallbackLength;
}

// In a single-byte process a font shows the bytes of one script, and a character of another comes in the same
// face in that script's character set. A field's value has one look, and text in no font stays as it was.
bool RtfReader::TakesScripts() const {
    return !MbIsMultiByte() && textUse_ == TextUse::Report && InDocumentText() && !group_.InFieldPart &&
           fonts_.Defines(group_.Format.Font) && CodePageOfFont(group_.Format.Font) != CP_SYMBOL &&
           ForeignCodePage() != CP_SYMBOL;
}

// The script of the text before it is kept where it holds the character, and then the font's own.
std::optional<std::string> RtfReader::CharInScript(std::int32_t number) {
    const UINT own = TextCodePage();
    if (auto character = RtfCharFromUnicode(number, runCodePage_ ? runCodePage_ : own)) return character;
    if (runCodePage_ != 0) {
        if (auto character = RtfCharFromUnicode(number, own)) {
            SwitchScript(0, group_.Format.Font);
            return character;
        }
    }
    auto script = RtfCharInScript(number);
    const auto font = script ? fonts_.InCharSet(group_.Format.Font, script->CharSet) : std::nullopt;
    if (!font) return std::nullopt;
    SwitchScript(script->CodePage, *font);
    return std::move(script->Bytes);
}

// Text in another script than the text before it is a run of its own.
void RtfReader::SwitchScript(UINT codePage, std::int32_t font) {
    DeliverText();
    text_.clear();
    run_ = group_.Format;
    run_.Font = font;
    runCodePage_ = codePage;
}

// The information is given once more in Unicode, after it has been given in the file's code page. The copy
// is taken where the process's code page holds every character of it.
void RtfReader::OnUnicodeCopy() {
    if (!In(IXN_INFO)) return;
    if (std::exchange(group_.Ignorable, false)) parent_.Notify(IXN_ENDIGNORABLE);
    group_.InUnicodeCopy = true;
}

// The code page of the next text, or 0 for the process's own. A font's \fcharset says more than the file's
// \ansicpg, and a file that names neither, as the control's older files do, is in the process's code page.
// Text in no font, such as the document information, is in the file's.
UINT RtfReader::ForeignCodePage() const {
    std::optional<UINT> codePage;
    if (In(IXN_FONTTABLE)) {
        if (const auto charSet = fonts_.PendingCharSet()) codePage = RtfCodePageOfCharSet(*charSet);
    } else if (CodePageOfFont(group_.Format.Font) == CP_SYMBOL && InDocumentText()) {
        codePage = CP_SYMBOL; // the run's font, though its text be announced as double-byte text in another
    } else if (InDocumentText()) {
        const bool doubleByte =
            group_.Format.CharClass == RtfCharClass::DoubleByte && group_.DoubleByteFont >= 0;
        codePage = CodePageOfFont(doubleByte ? group_.DoubleByteFont : group_.TextFont);
    } else if (CodePageOfFont(group_.TextFont) == CP_SYMBOL) {
        codePage = CP_SYMBOL; // a symbol's byte stands alone, in the document information too
    }
    const UINT result = codePage.value_or(fileCodePage_);
    return result == GetACP() ? 0 : result;
}

UINT RtfReader::TextCodePage() const {
    const UINT codePage = ForeignCodePage();
    return codePage ? codePage : GetACP();
}

std::optional<UINT> RtfReader::CodePageOfFont(std::int32_t number) const {
    if (fonts_.ShowsSymbols(number)) return CP_SYMBOL;
    const auto charSet = fonts_.CharSetOf(number);
    return charSet ? RtfCodePageOfCharSet(*charSet) : std::nullopt;
}

bool RtfReader::InDocumentText() const {
    return In(kBody) || In(IXN_FIELD) || In(IXN_PNTEXT) || In(IXN_HEADER) || In(IXN_FOOTER);
}

RtfReader::TextUse RtfReader::UseOfTextAfter(const RtfToken& token) const {
    if (In(IXN_PICT)) return TextUse::PictureData;
    if (In(IXN_FONTTABLE)) return TextUse::FontName;
    if (In(IXN_STYLESHEET)) return TextUse::StyleName;
    if (IsWord(token, RtfWordKind::InfoText)) return TextUse::Information;
    if (IsWord(token, RtfWordKind::Bookmark)) return TextUse::Drop;
    if (InDocumentText() || IsWord(token, RtfWordKind::Paragraph) || IsWord(token, RtfWordKind::FieldPart))
        return TextUse::Report;
    return TextUse::Keep;
}

// A field's name, its value and a title must each arrive in one piece, and every text keeps its characters.
bool RtfReader::ContinuesText(const RtfToken& token) const {
    if (IsUnicodeWord(token)) return textUse_ != TextUse::PictureData;
    if (textUse_ == TextUse::Information)
        return AnnouncesCharClass(token) || IsWord(token, RtfWordKind::Inert);
    return textUse_ == TextUse::Report && (IsBraceInFieldPart(token) || ChangesLookInFieldPart(token));
}

// Writers give a field's value in as many groups as it changes fonts, and the value takes the look of its
// first piece. A brace that opens or closes only such a group leaves the field part, and what the parent is
// told of it, as they were.
bool RtfReader::ChangesLookInFieldPart(const RtfToken& token) const {
    return group_.InFieldPart && ChangesCharacters(token);
}

bool RtfReader::IsBraceInFieldPart(const RtfToken& token) const {
    if (!group_.InFieldPart || group_.InMultiLineField) return false;
    if (token.Is == TokenKind::Open) return true;
    return token.Is == TokenKind::Close && Depth() > 0 && !group_.Ignorable &&
           (scopes_.empty() || scopes_.back().Depth != Depth());
}

// A TAB character stays in a title or a field's value, which the writer put it in and \tab would end.
void RtfReader::TakeText(RtfLexer& lexer) {
    if (text_.empty()) run_ = group_.Format;
    RtfTextEnd end = RtfTextEnd::Tab;
    if (In(IXN_FONTTABLE) || In(IXN_COLORTABLE) || In(IXN_STYLESHEET))
        end = RtfTextEnd::Separator;
    else if (In(IXN_PICT) || In(IXN_INFO) || group_.InFieldPart)
        end = RtfTextEnd::Nothing;

    const UINT codePage = In(IXN_PICT) ? 0 : ForeignCodePage();
    const std::size_t fallback = std::exchange(fallbackDue_, 0);
    const std::size_t fallbackShown = std::exchange(fallbackShown_, 0);
    if (codePage == 0 && fallback == 0 && fallbackShown == 0 && runCodePage_ == 0) {
        const std::size_t from = text_.size();
        lexer.ReadText(text_, end);
        return EndInWholeCharacters(text_, from, text_.size(), kAnsiCodePage);
    }
    // Only a double-byte process converts, since there a byte of another code page takes the one after it
    // into a character. Elsewhere the bytes stand as they are, but the code page still tells the second byte
    // of a pair from a brace.
    const bool converts = MbIsMultiByte() && codePage != 0 && codePage != CP_SYMBOL;
    const CodePage& leadBytes = codePage == CP_SYMBOL ? kSingleBytes : decoder_.LeadBytes(codePage);
    std::string piece;
    lexer.ReadText(piece, end, leadBytes);
    piece.erase(0, fallback);
    EndInWholeCharacters(piece, 0, fallbackShown, leadBytes);
    EndInWholeCharacters(piece, 0, piece.size(), leadBytes);
    if (converts) piece = RtfTextDecoder::Decode(piece, codePage);
    // What follows characters of another script, such as the spaces between their words, joins them where
    // that script holds it too.
    if (runCodePage_ != 0 && !piece.empty()) {
        if (auto same = RtfRecode(piece, TextCodePage(), runCodePage_))
            piece = *std::move(same);
        else
            SwitchScript(0, group_.Format.Font);
    }
    text_ += piece;
}

void RtfReader::DeliverText() {
    switch (textUse_) {
    case TextUse::Report:
        if (text_.empty()) break;
        // Small capitals are capitals too, only smaller, which the engine cannot show.
        if (run_.Flags & (kRtfCaps | kRtfSmallCaps)) StrToUpper(text_);
        ReportRun(IXN_TEXT);
        break;
    case TextUse::Keep: break;
    case TextUse::Drop: text_.clear(); break;
    case TextUse::Information:
        if (group_.InUnicodeCopy && lacksCharacter_) break;
        information_ = {text_.size(), text_.data()};
        parent_.Notify(informationCode_, &information_);
        break;
    case TextUse::FontName: fonts_.AddText(text_, Depth()); break;
    case TextUse::StyleName: styles_.AddText(text_, Depth()); break;
    case TextUse::PictureData: picture_.AddText(text_, Depth()); break;
    }
}

void RtfReader::ReportRun(UINT code) {
    run_.Text = text_.empty() ? nullptr : text_.data();
    run_.Length = text_.size();
    parent_.Notify(code, &run_);
}

} // namespace qvrtc
