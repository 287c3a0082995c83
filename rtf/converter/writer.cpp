/*
 * Turns each write message and its lParam into RTF. A constant table gives every message its word
 * and a shape, and Write chooses by the shape how the lParam is read and where braces, numbers and
 * text go. Knows has to accept a message before Write gets it, because Write looks it up
 * unchecked. Formatting words are put inside a group, so its closing brace undoes them and no word
 * is needed to switch them off. Between messages these methods carry over only the position of the
 * next colour, in nextColor_.
 */
#include "rtf/converter/writer.h"

#include "support/dbcs.h"
#include "support/log_font.h"
#include "support/metafile.h"
#include "support/window.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qvrtc {
namespace {

// How a message's word is put together with its lParam.
enum class Shape {
    // The lParam is not looked at.
    Bare,
    OnNewLine,
    WithSwitch,
    WithUnsigned,
    WithSigned,
    // Here 0 is a number like any other, not a null pointer.
    NumberGroup,
    InformationGroup,
    DateGroup,
    RunGroup,
    // The word follows the closed group of the run, so it stands outside the run's formatting.
    AfterRunGroup,
    Tab,
    ParagraphEnd,
    LineEnd,
    FontEntry,
    ColorEntry,
    StyleEntry,
    BitmapPicture,
    MetafilePicture,
};
using enum Shape;

// Rows of the table that name no form are Bare.
struct Construct {
    UINT Message = 0;
    std::string_view Word;
    Shape Form = Bare;
};

// The order of the rows is free, since they are found through kConstructOfMessage. A word that
// begins with "{" leaves its group open until the matching end message writes the "}", so the
// sender has to pair the two.
constexpr Construct kConstructs[] = {
    {IXM_WRITEFONTTABLE, "{\\fonttbl", OnNewLine},
    {IXM_WRITECOLORTABLE, "{\\colortbl", OnNewLine},
    {IXM_WRITESTYLESHEET, "{\\stylesheet", OnNewLine},
    {IXM_WRITEINFO, "{\\info", OnNewLine},
    {IXM_WRITEHEADER, "{\\header"},
    {IXM_WRITEFOOTER, "{\\footer"},
    {IXM_WRITEFIELD, "{\\field"},
    {IXM_ENDFONTTABLE, "}"},
    {IXM_ENDCOLORTABLE, "}"},
    {IXM_ENDSTYLESHEET, "}"},
    {IXM_ENDINFO, "}"},
    {IXM_ENDHEADER, "}"},
    {IXM_ENDFOOTER, "}"},
    {IXM_ENDFIELD, "}"},
    {IXM_WRITEPAGE, "\\page", OnNewLine},
    {IXM_WRITETROWD, "\\trowd", OnNewLine},
    {IXM_WRITEINTBL, "\\intbl", OnNewLine},
    {IXM_WRITEROW, "\\row"},
    {IXM_WRITEPARD, "\\pard"},
    {IXM_WRITEQL, "\\ql"},
    {IXM_WRITEQR, "\\qr"},
    {IXM_WRITEQC, "\\qc"},
    {IXM_WRITEQJ, "\\qj"},
    {IXM_WRITETQR, "\\tqr"},
    {IXM_WRITETQC, "\\tqc"},
    {IXM_WRITETQDEC, "\\tqdec"},
    {IXM_WRITEFLDMULI, "\\fldmuli"},
    {IXM_WRITELANDSCAPE, "\\landscape", WithSwitch},
    {IXM_WRITEDEFF, "\\deff", WithUnsigned},
    {IXM_WRITEPAPERW, "\\paperw", WithUnsigned},
    {IXM_WRITEPAPERH, "\\paperh", WithUnsigned},
    {IXM_WRITEPGNSTART, "\\pgnstart", WithUnsigned},
    {IXM_WRITEFOOTERY, "\\footery", WithUnsigned},
    {IXM_WRITEHEADERY, "\\headery", WithUnsigned},
    {IXM_WRITEDEFTAB, "\\deftab", WithUnsigned},
    {IXM_WRITESTYLE, "\\s", WithUnsigned},
    {IXM_WRITEMARGL, "\\margl", WithSigned},
    {IXM_WRITEMARGR, "\\margr", WithSigned},
    {IXM_WRITEMARGT, "\\margt", WithSigned},
    {IXM_WRITEMARGB, "\\margb", WithSigned},
    {IXM_WRITELI, "\\li", WithSigned},
    {IXM_WRITERI, "\\ri", WithSigned},
    {IXM_WRITESL, "\\sl", WithSigned},
    {IXM_WRITEFI, "\\fi", WithSigned},
    {IXM_WRITETX, "\\tx", WithSigned},
    {IXM_WRITETRGAPH, "\\trgaph", WithSigned},
    {IXM_WRITETRLEFT, "\\trleft", WithSigned},
    {IXM_WRITECELLX, "\\cellx", WithSigned},
    {IXM_WRITEFLDWIDTH, "\\fldwidth", WithSigned},
    {IXM_WRITEVERN, "\\vern", NumberGroup},
    {IXM_WRITEVERSION, "\\version", NumberGroup},
    {IXM_WRITETITLE, "\\title", InformationGroup},
    {IXM_WRITESUBJECT, "\\subject", InformationGroup},
    {IXM_WRITEOPERATOR, "\\operator", InformationGroup},
    {IXM_WRITEAUTHOR, "\\author", InformationGroup},
    {IXM_WRITEKEYWORDS, "\\keywords", InformationGroup},
    {IXM_WRITEDOCCOMM, "\\doccomm", InformationGroup},
    {IXM_WRITECREATIM, "\\creatim", DateGroup},
    {IXM_WRITEREVTIM, "\\revtim", DateGroup},
    {IXM_WRITEPRINTIM, "\\printim", DateGroup},
    {IXM_WRITEHEADERL, "\\headerl", RunGroup},
    {IXM_WRITEHEADERR, "\\headerr", RunGroup},
    {IXM_WRITEHEADERF, "\\headerf", RunGroup},
    {IXM_WRITEFOOTERL, "\\footerl", RunGroup},
    {IXM_WRITEFOOTERR, "\\footerr", RunGroup},
    {IXM_WRITEFOOTERF, "\\footerf", RunGroup},
    {IXM_WRITEFLDRSLT, "\\fldrslt", RunGroup},
    {IXM_WRITEFLDINST, "\\*\\fldinst", RunGroup},
    {IXM_WRITETEXT, "", AfterRunGroup},
    {IXM_WRITECELL, "\\cell", AfterRunGroup},
    {IXM_WRITETAB, "\\tab", Tab},
    {IXM_WRITEPAR, "\\par", ParagraphEnd},
    {IXM_WRITELINE, "\\line", LineEnd},
    {IXM_WRITEFONT, "", FontEntry},
    {IXM_WRITECOLOR, "", ColorEntry},
    {IXM_WRITESTYLEDEF, "", StyleEntry},
    {IXM_WRITEPICT, "\\pict", BitmapPicture},
    {IXM_WRITEMETAFILE, "\\pict", MetafilePicture},
};

// Has to be the lowest message in the table, as positions are counted from it.
constexpr UINT kFirstMessage = IXM_WRITEFONT;

// Maps a message to its row by position, with null for numbers in the range that have no row. It
// is worked out at compile time, so a row whose message lies outside the range stops the build
// instead of writing past the array.
constexpr auto kConstructOfMessage = [] {
    std::array<const Construct*, IXM_WRITEFLDWIDTH - kFirstMessage + 1> index{};
    for (const Construct& construct : kConstructs) index[construct.Message - kFirstMessage] = &construct;
    return index;
}();

// A negative number means that the value is not set; 0 is written.
void PutUnlessNegative(RtfOutput& out, std::string_view word, std::int32_t number) {
    if (number >= 0) out.Put(word, number);
}

void PutFlagWords(RtfOutput& out, std::uint32_t flags) {
    static constexpr std::pair<std::uint32_t, std::string_view> kWords[] = {
        {kRtfBold, "\\b"},    {kRtfItalic, "\\i"}, {kRtfStrike, "\\strike"}, {kRtfSmallCaps, "\\scaps"},
        {kRtfCaps, "\\caps"}, {kRtfHidden, "\\v"}, {kRtfUnderline, "\\ul"},
    };
    for (const auto& [flag, word] : kWords)
        if (flags & flag) out.Put(word);
}

// Of the character that starts the text.
RtfCharClass ClassOf(std::string_view text) {
    // A lead byte followed by something lower, such as a space or a digit, is not taken as a pair.
    // It counts as a single high byte, and the next character keeps its own meaning.
    constexpr unsigned char kLowestTrailByte = 0x40;
    if (static_cast<unsigned char>(text[0]) < 0x80) return RtfCharClass::Low;
    const bool pair = MbCharLength(text, 0) == 2 && static_cast<unsigned char>(text[1]) >= kLowestTrailByte;
    return pair ? RtfCharClass::DoubleByte : RtfCharClass::High;
}

bool IsSyntax(char character) {
    return character == '\\' || character == '{' || character == '}';
}

void PutHexEscape(RtfOutput& out, char byte) {
    out.Put("\\'");
    out.PutHex(static_cast<std::byte>(byte));
}

// Writes the character that starts the text, and gives its length. The second byte of a pair may be a
// backslash or a brace, which a reader that does not know the code page would take for RTF.
std::size_t PutCharacter(RtfOutput& out, std::string_view text, RtfCharClass charClass) {
    // Reads two bytes, so this class may be passed only for a text that ClassOf found to start
    // with a pair.
    if (charClass == RtfCharClass::DoubleByte) {
        PutHexEscape(out, text[0]);
        PutHexEscape(out, text[1]);
        return 2;
    }
    if (charClass == RtfCharClass::High) {
        PutHexEscape(out, text[0]);
        return 1;
    }
    // Low means "as it stands" apart from this backslash; PutName relies on that to write a high
    // byte unescaped.
    if (IsSyntax(text[0])) out.Put('\\');
    out.Put(text[0]);
    return 1;
}

// Writes the start of a run's text, as far as it needs one treatment, and gives the length of that.
std::size_t PutPiece(RtfOutput& out, std::string_view text, RtfCharClass charClass) {
    // For "ab{c" three calls write "ab", then "\{", then "c". Each call takes at least one byte of
    // a text that is not empty, which is what ends the loop in PutRun.
    const auto special = std::ranges::find_if(text, [](char character) {
        return static_cast<unsigned char>(character) >= 0x80 || IsSyntax(character) || character == '\r' ||
               character == '\n';
    });
    if (const std::string_view ordinary(text.begin(), special); !ordinary.empty()) {
        out.Put(ordinary);
        return ordinary.size();
    }
    if (text[0] != '\r' && text[0] != '\n') return PutCharacter(out, text, charClass);
    // The space ends the control word and is not part of the text; without it a following letter
    // would join the word.
    out.Put(text[0] == '\r' ? "\\par " : "\\line ");
    // "\r\n" is one paragraph end, so both bytes are taken; a "\n" by itself is a line break.
    return text.starts_with("\r\n") ? 2 : 1;
}

void PutClassWords(RtfOutput& out, RtfCharClass charClass, std::int32_t font) {
    out.Put(charClass == RtfCharClass::Low    ? "\\loch"
            : charClass == RtfCharClass::High ? "\\hich"
                                              : "\\dbch");
    // The font is named again for the class, since \f alone need not reach the characters of each
    // class.
    PutUnlessNegative(out, "\\af", font);
    out.Put(' ');
}

// Needs a group that the caller has opened, or the formatting would run on into what follows.
void PutRun(RtfOutput& out, const RtfRun* run) {
    if (!run) return;
    PutFlagWords(out, run->Flags);
    PutUnlessNegative(out, "\\f", run->Font);
    PutUnlessNegative(out, "\\fs", run->Size);
    PutUnlessNegative(out, "\\cf", run->Color);
    const bool onBaseline = run->Raise == 0 && run->Lower == 0;
    if (run->Raise > 0 || onBaseline) out.Put("\\up", run->Raise);
    if (run->Lower > 0 || onBaseline) out.Put("\\dn", run->Lower);
    if (!run->Text || run->Length == 0) return;

    // Ends the last control word. Without it \fs24 before the text "5" would read as \fs245.
    out.Put(' ');
    RtfCharClass announced = RtfCharClass::None;
    for (std::string_view text(run->Text, run->Length); !text.empty();) {
        const RtfCharClass charClass = ClassOf(text);
        // Class words are written only where the class changes: low, high, low text gets \loch,
        // \hich and \loch again. As announced starts at None, the first character always counts as
        // a change.
        if (std::exchange(announced, charClass) != charClass && !run->OmitCharClass)
            PutClassWords(out, charClass, run->Font);
        text.remove_prefix(PutPiece(out, text, charClass));
    }
}

void PutRunGroup(RtfOutput& out, const RtfRun* run) {
    // Without a run not even an empty pair of braces is written.
    if (!run) return;
    out.Put('{');
    PutRun(out, run);
    out.Put('}');
}

void PutInformation(RtfOutput& out, const RtfString& string) {
    out.Put(' ');
    // Each character is classed by itself and no class words are written, as information text has
    // no font.
    for (std::string_view text(string.Text, string.Length); !text.empty();)
        text.remove_prefix(PutCharacter(out, text, ClassOf(text)));
}

// National letters stay as they are in a name.
void PutName(RtfOutput& out, std::string_view name) {
    out.Put(' ');
    while (!name.empty()) {
        // A single high byte goes out raw by being passed as Low. A lead byte without a proper
        // second byte is still escaped, so that a reader does not join it to the character after
        // it.
        const bool national = ClassOf(name) == RtfCharClass::High && !MbIsLeadByte(name[0]);
        name.remove_prefix(PutCharacter(out, name, national ? RtfCharClass::Low : ClassOf(name)));
    }
}

// Parts below 0 are left out, while midnight still gives \hr0\min0.
void PutDate(RtfOutput& out, const RtfDate& date) {
    PutUnlessNegative(out, "\\yr", date.Year);
    PutUnlessNegative(out, "\\mo", date.Month);
    PutUnlessNegative(out, "\\dy", date.Day);
    PutUnlessNegative(out, "\\hr", date.Hour);
    PutUnlessNegative(out, "\\min", date.Minute);
    PutUnlessNegative(out, "\\sec", date.Second);
}

std::string_view FamilyWord(RtfFamily family) {
    switch (family) {
    case RtfFamily::Swiss: return "\\fswiss";
    case RtfFamily::Modern: return "\\fmodern";
    case RtfFamily::Roman: return "\\froman";
    case RtfFamily::Script: return "\\fscript";
    case RtfFamily::Decor: return "\\fdecor";
    case RtfFamily::Tech: return "\\ftech";
    default: return "\\fnil";
    }
}

// A reader takes a font without \fcharset to be in the code page that the document names, which need not
// be the one of its text; so every font says its own.
void PutFont(RtfOutput& out, const RtfFontDef& font, BYTE documentCharSet) {
    out.Put("\\f", font.Number);
    out.Put(FamilyWord(font.Family));
    // Only a definite set in one byte is taken: 161 gives \fcharset161, while -1, 256 and
    // DEFAULT_CHARSET give the document's set.
    const bool named = font.CharSet >= 0 && font.CharSet <= 0xFF && font.CharSet != DEFAULT_CHARSET;
    out.Put("\\fcharset", named ? font.CharSet : documentCharSet);
    PutName(out, {font.Name, font.NameLength});
    out.Put(';');
}

std::string_view AlignmentWord(RtfAlignment alignment) {
    switch (alignment) {
    case RtfAlignment::Left: return "\\ql";
    case RtfAlignment::Right: return "\\qr";
    case RtfAlignment::Center: return "\\qc";
    case RtfAlignment::Justify: return "\\qj";
    // The empty word names no alignment, so the style leaves it open.
    default: return "";
    }
}

void PutStyle(RtfOutput& out, const RtfStyleDef& style) {
    PutUnlessNegative(out, "\\s", style.Number);
    PutFlagWords(out, style.Flags);
    out.Put(AlignmentWord(style.Alignment));
    PutUnlessNegative(out, "\\f", style.Font);
    PutUnlessNegative(out, "\\fs", style.Size);
    // RtfStyleReader starts both links at -1, which leaves the words out here.
    PutUnlessNegative(out, "\\sbasedon", style.BasedOn);
    PutUnlessNegative(out, "\\snext", style.Next);
    PutUnlessNegative(out, "\\li", style.LeftIndent);
    PutUnlessNegative(out, "\\ri", style.RightIndent);
    // The name comes last because everything after its leading space is text. Unlike PutFont, this
    // adds no semicolon, so one has to come with the name.
    PutName(out, {style.Name, style.NameLength});
}

bool PutPicture(RtfOutput& out, const RtfPicture& picture, HMETAFILE metafile) {
    out.Put("\\wmetafile", MM_ANISOTROPIC);
    out.Put("\\picw", picture.PicWidth);
    out.Put("\\pich", picture.PicHeight);
    out.Put("\\picwgoal", picture.GoalWidth);
    out.Put("\\pichgoal", picture.GoalHeight);
    out.Put(' ');
    const auto putScale = [&out](std::string_view word, std::int32_t percent) {
        // Zero stands for no scale given, and the word is left out.
        if (percent == 0) return;
        out.Put(word, percent);
        // The space keeps the picture's hex digits out of the number: \picscaley50 followed
        // directly by "01" would read as \picscaley5001.
        out.Put(' ');
    };
    putScale("\\picscalex", picture.ScaleX);
    putScale("\\picscaley", picture.ScaleY);
    const std::vector<std::byte> bits = MetafileGetBits(metafile);
    for (const std::byte byte : bits) out.PutHex(byte);
    // No bits means failure, but by now the words of the picture have been written.
    return !bits.empty();
}

// The constructs that are one whole group, which starts with their word.
bool PutGroup(RtfOutput& out, const Construct& construct, LPARAM lParam, BYTE charSet) {
    // Refuses a null pointer before anything is written. A number may be 0, and a run may be
    // missing, which leaves a group with just its word, such as {\headerl}.
    if (lParam == 0 && construct.Form != NumberGroup && construct.Form != RunGroup) return false;
    const auto* picture = FromParam<const RtfPicture*>(lParam);
    bool complete = true;
    out.Put('{');
    out.Put(construct.Word);
    switch (construct.Form) {
    case NumberGroup: out.Put("", lParam); break;
    case InformationGroup: PutInformation(out, *FromParam<const RtfString*>(lParam)); break;
    case DateGroup: PutDate(out, *FromParam<const RtfDate*>(lParam)); break;
    case FontEntry: PutFont(out, *FromParam<const RtfFontDef*>(lParam), charSet); break;
    case StyleEntry: PutStyle(out, *FromParam<const RtfStyleDef*>(lParam)); break;
    case BitmapPicture:
        // The object behind Get() is a temporary that lasts until the end of the full expression,
        // thus through the whole of PutPicture. Taking the handle out beforehand would end that
        // object too early.
        complete = PutPicture(out, *picture, MetafileFromBitmap(picture->Bitmap).Get());
        break;
    case MetafilePicture: complete = PutPicture(out, *picture, picture->Metafile); break;
    // The run gets a group of its own inside the construct's, as in {\headerl{\b text}}.
    default: PutRunGroup(out, FromParam<const RtfRun*>(lParam)); break;
    }
    // Written even when the picture failed, so that the braces of the document stay balanced.
    out.Put('}');
    return complete;
}

// A tab or a break shares its group with the run before it.
void PutBreak(RtfOutput& out, const Construct& construct, const RtfRun* run) {
    // A tab without a run needs no group, as there is no formatting to confine.
    if (construct.Form == Tab && !run) return out.Put(construct.Word);
    out.Put('{');
    PutRun(out, run);
    // A bare line end is not text in RTF, so this only breaks up the output.
    if (construct.Form == ParagraphEnd) out.PutLineEnd();
    // Inside the group, the tab or break itself takes on the run's formatting.
    out.Put(construct.Word);
    out.Put('}');
}

} // namespace

// A reader that is told no code page takes 1252, whatever the process that wrote the text had.
void RtfWriter::Begin(RtfOutput& out) {
    // This group stays open, and all that is written later belongs inside it.
    out.Put("{\\rtf1\\ansi");
    out.Put("\\ansicpg", GetACP());
}

bool RtfWriter::Knows(UINT message) {
    // The subtraction is unsigned: a message below the first wraps to a huge number and fails the
    // size check. The null check then catches the gaps in the range.
    return message - kFirstMessage < kConstructOfMessage.size() &&
           kConstructOfMessage[message - kFirstMessage];
}

bool RtfWriter::Write(RtfOutput& out, UINT message, LPARAM lParam) {
    const Construct& construct = *kConstructOfMessage[message - kFirstMessage];
    switch (construct.Form) {
    case OnNewLine: out.PutLineEnd(); [[fallthrough]];
    case Bare: out.Put(construct.Word); break;
    case WithSwitch:
        // Only the low word counts. "Off" has to be written as \landscape0, since the word without
        // a number switches landscape on.
        LOWORD(lParam) == kRtfLandscapeOff ? out.Put(construct.Word, 0) : out.Put(construct.Word);
        break;
    // Only the low 16 bits are used, so an lParam of -1 gives 65535.
    case WithUnsigned: out.Put(construct.Word, static_cast<std::uint16_t>(lParam)); break;
    // The low 16 bits carry the sign: 0xFFFF gives -1, even if the sender did not extend the sign
    // to the whole lParam.
    case WithSigned: out.Put(construct.Word, static_cast<std::int16_t>(lParam)); break;
    case AfterRunGroup:
        // Without a run only the word is left, so an empty cell is a plain \cell.
        PutRunGroup(out, FromParam<const RtfRun*>(lParam));
        out.Put(construct.Word);
        break;
    case Tab:
    case ParagraphEnd:
    case LineEnd: PutBreak(out, construct, FromParam<const RtfRun*>(lParam)); break;
    case ColorEntry:
        // As in PutGroup, a missing entry fails with nothing written.
        if (lParam == 0) return false;
        PutColor(out, *FromParam<const RtfColorDef*>(lParam));
        break;
    // The shapes left over are those that PutGroup wraps in braces; only a font entry uses the
    // character set.
    default: return PutGroup(out, construct, lParam, ProcessCharSet());
    }
    return true;
}

void RtfWriter::PutColor(RtfOutput& out, const RtfColorDef& entry) {
    // A colour has no number in RTF, only its place among the semicolons, as RtfColorReader counts
    // them. With nextColor_ at 0, an entry of index 2 gets ";;" before it, and nextColor_ becomes
    // 3. Entries therefore have to come in rising order.
    for (; nextColor_ < entry.Index; ++nextColor_) out.Put(';');
    // Widened first, so that adding 1 to the highest index cannot overflow.
    nextColor_ = std::int64_t{entry.Index} + 1;
    out.Put("\\red", GetRValue(entry.Color));
    out.Put("\\green", GetGValue(entry.Color));
    out.Put("\\blue", GetBValue(entry.Color));
    out.Put(';');
}

} // namespace qvrtc
