/*
 * Looks up an RTF control word in a table built at compile time and tells what kind of word it is,
 * with a number that goes with the kind. The table is sorted by name and searched by halving, so
 * its order is a condition for every lookup. A word that is not in it gets a shared default entry
 * instead of an error, so callers need no test for a missing result.
 */
#include "rtf/converter/keyword_table.h"

#include <algorithm>
#include <array>

namespace qvrtc {
namespace {

using enum RtfWordKind;

// The overloads of Word derive the kind from the type of the enumerator, so an entry cannot pair a
// number with the wrong kind. The number loses its enum type here, and whoever reads it must look
// at the kind first and cast it back accordingly.
constexpr RtfKeyword Word(std::string_view name, RtfCharClass charClass) {
    return {name, CharClass, static_cast<UINT>(charClass)};
}

constexpr RtfKeyword Word(std::string_view name, RtfFamily family) {
    return {name, Family, static_cast<UINT>(family)};
}

// A setting may have the same number as a character class or a picture word; the kind alone tells
// them apart.
constexpr RtfKeyword Word(std::string_view name, RtfSetting setting) {
    return {name, Setting, static_cast<UINT>(setting)};
}

constexpr RtfKeyword Word(std::string_view name, RtfPictureWord word) {
    return {name, Picture, static_cast<UINT>(word)};
}

// New entries go where byte order puts them: a prefix before the longer word, as "b" before
// "bkmkend", and capitals before small letters, as "pichGoal" before "pichgoal". Lookup is
// case-sensitive, which is why both spellings are listed. The third value depends on the kind,
// such as an IXN_ code for a Destination or a style bit for a CharFlag. Entries with a name alone,
// like "rtf", keep the default kind, the same as a word that is not listed. Several words may
// share a code: "nestcell" reports IXN_CELL just as "cell" does.
constexpr auto RtfKeywordTable = std::to_array<RtfKeyword>({
    {"*", Ignorable},
    {"-"},
    {"absw", SignedValue, IXN_ABSW},
    Word("af", RtfSetting::AssociatedFont),
    Word("ansicpg", RtfSetting::CodePage),
    {"author", InfoText, IXN_AUTHOR},
    {"b", CharFlag, kRtfBold},
    {"bkmkend", Bookmark},
    {"bkmkstart", Bookmark},
    Word("blue", RtfSetting::Blue),
    {"break"},
    {"caps", CharFlag, kRtfCaps},
    {"cell", Notice, IXN_CELL},
    {"cellx", SignedValue, IXN_CELLX},
    Word("cf", RtfSetting::Color),
    {"colortbl", Destination, IXN_COLORTABLE},
    {"comment"},
    {"creatim", Date, IXN_CREATIM},
    Word("dbch", RtfCharClass::DoubleByte),
    Word("deff", RtfSetting::DefaultFont),
    {"deftab", UnsignedValue, IXN_DEFTAB},
    Word("dn", RtfSetting::Down),
    {"doccomm", InfoText, IXN_DOCCOMM},
    Word("dy", RtfSetting::Day),
    Word("f", RtfSetting::Font),
    {"facingp"},
    Word("fcharset", RtfSetting::FontCharSet),
    Word("fdecor", RtfFamily::Decor),
    {"fi", Paragraph, IXN_FI},
    {"field", Destination, IXN_FIELD},
    {"flddirty", Notice, IXN_FLDDIRTY},
    {"fldedit"},
    {"fldinst", FieldPart, IXN_FLDINST},
    {"fldmuli", Notice, IXN_FLDMULI},
    {"fldrslt", FieldPart, IXN_FLDRSLT},
    {"fldwidth", SignedValue, IXN_FLDWIDTH},
    Word("fmodern", RtfFamily::Modern),
    Word("fnil", RtfFamily::Nil),
    {"fonttbl", Destination, IXN_FONTTABLE},
    {"footer", Destination, IXN_FOOTER},
    {"footerf", Destination, IXN_FOOTERF},
    {"footerl", Destination, IXN_FOOTERL},
    {"footerr", Destination, IXN_FOOTERR},
    {"footery", UnsignedValue, IXN_FOOTERY},
    {"fprq"},
    Word("froman", RtfFamily::Roman),
    Word("fs", RtfSetting::Size),
    Word("fscript", RtfFamily::Script),
    Word("fswiss", RtfFamily::Swiss),
    Word("ftech", RtfFamily::Tech),
    Word("green", RtfSetting::Green),
    {"gutter"},
    {"header", Destination, IXN_HEADER},
    {"headerf", Destination, IXN_HEADERF},
    {"headerl", Destination, IXN_HEADERL},
    {"headerr", Destination, IXN_HEADERR},
    {"headery", UnsignedValue, IXN_HEADERY},
    Word("hich", RtfCharClass::High),
    Word("hr", RtfSetting::Hour),
    {"i", CharFlag, kRtfItalic},
    {"info", Destination, IXN_INFO},
    {"intbl", Notice, IXN_INTBL},
    {"keywords", InfoText, IXN_KEYWORDS},
    {"landscape", Switch, IXN_LANDSCAPE},
    {"lang", Paragraph, IXN_LANG},
    {"li", Paragraph, IXN_LI},
    {"line", Paragraph, IXN_LINE},
    Word("loch", RtfCharClass::Low),
    {"margb", SignedValue, IXN_MARGB},
    {"margl", SignedValue, IXN_MARGL},
    {"margr", SignedValue, IXN_MARGR},
    {"margt", SignedValue, IXN_MARGT},
    Word("min", RtfSetting::Minute),
    Word("mo", RtfSetting::Month),
    {"nestcell", Notice, IXN_CELL},
    {"nestrow", Notice, IXN_ROW},
    {"nextfile"},
    Word("nosupersub", RtfSetting::NoSuperSub),
    {"ogutter"},
    {"operator", InfoText, IXN_OPERATOR},
    {"page", Paragraph, IXN_PAGE},
    {"pagebb", Paragraph, IXN_PAGEBB},
    {"paperh", UnsignedValue, IXN_PAPERH},
    {"paperw", UnsignedValue, IXN_PAPERW},
    {"par", Break, IXN_PAR},
    {"pard", ParagraphReset},
    {"pgnstart", UnsignedValue, IXN_PGNSTART},
    Word("piccropb", RtfPictureWord::CropBottom),
    Word("piccropl", RtfPictureWord::CropLeft),
    Word("piccropr", RtfPictureWord::CropRight),
    Word("piccropt", RtfPictureWord::CropTop),
    Word("pich", RtfPictureWord::Height),
    Word("pichGoal", RtfPictureWord::GoalHeight),
    Word("pichgoal", RtfPictureWord::GoalHeight),
    Word("picscalex", RtfPictureWord::ScaleX),
    Word("picscaley", RtfPictureWord::ScaleY),
    {"pict", Destination, IXN_PICT},
    Word("picw", RtfPictureWord::Width),
    Word("picwGoal", RtfPictureWord::GoalWidth),
    Word("picwgoal", RtfPictureWord::GoalWidth),
    Word("plain", RtfSetting::Plain),
    {"pntext", Destination, IXN_PNTEXT},
    {"printim", Date, IXN_PRINTIM},
    {"qc", Paragraph, IXN_QC},
    {"qj", Paragraph, IXN_QJ},
    {"ql", Paragraph, IXN_QL},
    {"qr", Paragraph, IXN_QR},
    Word("red", RtfSetting::Red),
    {"revtim", Date, IXN_REVTIM},
    {"ri", Paragraph, IXN_RI},
    {"row", Notice, IXN_ROW},
    {"rtf"},
    Word("s", RtfSetting::StyleNumber),
    Word("sbasedon", RtfSetting::BasedOn),
    {"scaps", CharFlag, kRtfSmallCaps},
    Word("sec", RtfSetting::Second),
    {"sl", SignedValue, IXN_SL},
    Word("snext", RtfSetting::NextStyle),
    {"strike", CharFlag, kRtfStrike},
    {"stylesheet", Destination, IXN_STYLESHEET},
    Word("sub", RtfSetting::Sub),
    {"subject", InfoText, IXN_SUBJECT},
    Word("super", RtfSetting::Super),
    {"tab", Break, IXN_TAB},
    {"title", InfoText, IXN_TITLE},
    {"tqc", Notice, IXN_TQC},
    {"tqdec", Notice, IXN_TQDEC},
    {"tqr", Notice, IXN_TQR},
    {"trgaph", SignedValue, IXN_TRGAPH},
    {"trleft", SignedValue, IXN_TRLEFT},
    {"trowd", Notice, IXN_TROWD},
    {"tx", SignedValue, IXN_TX},
    {"u", Character},
    Word("uc", RtfSetting::FallbackLength),
    {"ud", UnicodeCopy},
    {"ul", CharFlag, kRtfUnderline},
    Word("ulnone", RtfSetting::NoUnderline),
    Word("up", RtfSetting::Up),
    {"v", CharFlag, kRtfHidden},
    {"vern", LongValue, IXN_VERN},
    {"version", LongValue, IXN_VERSION},
    Word("wbitmap", RtfPictureWord::Bitmap),
    Word("wbmbitspixel", RtfPictureWord::BitsPerPixel),
    Word("wbmplanes", RtfPictureWord::Planes),
    Word("wbmwidthbytes", RtfPictureWord::WidthBytes),
    Word("wmetafile", RtfPictureWord::Metafile),
    Word("yr", RtfSetting::Year),
});
// An entry out of order stops the build, where otherwise the search could miss words without a
// sign. Equal neighbours pass this test, and the search would then find the first of them. The
// comparison here is the library's, which agrees with SortsBefore on names in ASCII.
static_assert(std::ranges::is_sorted(RtfKeywordTable, {}, &RtfKeyword::Name));

// The answer for unknown words. It has static storage, so a reference to it stays valid, and its
// Name is empty.
constexpr RtfKeyword kUnlisted;

// Words are so short that this beats the library's comparison, which calls memcmp.
constexpr bool SortsBefore(std::string_view a, std::string_view b) {
    // Stops both iterators at the first difference, or at the end of the shorter word.
    const auto [inA, inB] = std::ranges::mismatch(a, b);
    // The end of b is tested first, which covers equal words and a longer a, and keeps *inB from
    // being read past the end. "fi" sorts before "field" because a has run out; "field" against
    // "fi" gives false; "fldinst" comes before "fldmuli" because 'i' is less than 'm'.
    return inB != b.end() && (inA == a.end() || *inA < *inB);
}

} // namespace

// The reference is to an entry of the table or to kUnlisted, both constant for the whole run, so
// callers may keep it.
const RtfKeyword& RtfFindKeyword(std::string_view word) {
    // Finds the first name that does not sort before the word, which need not be the word itself.
    const auto found = std::ranges::lower_bound(RtfKeywordTable, word, SortsBefore, &RtfKeyword::Name);
    // "fldx" lands on "fmodern", so the names must be compared before the entry counts as found.
    // "zz" sorts after the last name, "yr", and gives end(), which must be ruled out before found
    // is dereferenced. An empty word lands on "*" and is likewise unlisted.
    return found != RtfKeywordTable.end() && found->Name == word ? *found : kUnlisted;
}

} // namespace qvrtc
