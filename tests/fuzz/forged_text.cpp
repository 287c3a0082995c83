// Plain text and RTF.
#include "tests/fuzz/forgery.h"

#include "engine/storage/records.h"

#include <string_view>

namespace qvrtc::test {
namespace {

using namespace std::literals;

// A control word, and the range of its number if it has one.
struct Word {
    // Spell sets a backslash before this and a space after the whole word, so symbols and hex
    // escapes fit here as well as letters: "{" comes out as an escaped brace.
    const char* Name;
    int Low = 0;
    // Zero marks a word that takes no number, so a range must not end at zero: one from -5 to 0
    // would be spelled bare.
    int High = 0;
};

// A repeated entry makes its word come up more often. The space that Spell adds ends a word made
// of letters, but after a symbol or a hex escape RTF counts it as text. After "bin" with the
// number 2, a reader takes the next two bytes raw, even if they belong to the brace or word of the
// next piece.
constexpr Word kTextWords[] = {{"par"},
                               {"par"},
                               {"par"},
                               {"par"},
                               {"line"},
                               {"tab"},
                               {"tab"},
                               {"page"},
                               {"pagebb"},
                               {"pard"},
                               {"plain"},
                               {"ql"},
                               {"qr"},
                               {"qc"},
                               {"qj"},
                               {"tqr"},
                               {"tqc"},
                               {"tqdec"},
                               {"tx", 0, 6000},
                               {"tx", 0, 6000},
                               {"li", 0, 3000},
                               {"ri", 0, 3000},
                               {"fi", -900, 900},
                               {"sl", -500, 500},
                               {"s", 0, 2},
                               {"f", 0, 3},
                               {"af", 0, 3},
                               {"fs", 23, 24},
                               {"cf", 0, 3},
                               {"b", 0, 1},
                               {"i"},
                               {"ul"},
                               {"ulnone"},
                               {"strike"},
                               {"v", 0, 1},
                               {"caps"},
                               {"scaps"},
                               {"sub"},
                               {"super"},
                               {"nosupersub"},
                               {"up", 0, 6},
                               {"dn", 0, 6},
                               {"loch"},
                               {"hich"},
                               {"dbch"},
                               {"lang", 0, 1041},
                               {"trowd"},
                               {"intbl"},
                               {"cell"},
                               {"row"},
                               {"cellx", 0, 6000},
                               {"trleft", -200, 900},
                               {"trgaph", 0, 200},
                               {"absw", 0, 4000},
                               {"u", 0, 9000},
                               {"uc", 0, 2},
                               {"bin", 0, 2},
                               {"'e9"},
                               {"'82\\'a0"},
                               {"'00"},
                               {"'0d"},
                               {"'01"},
                               {"~"},
                               {"{"},
                               {"\\"},
                               {"unknown", 0, 9}};

// Each range is sound by itself, yet the words can clash: margins of 2000 left and right on paper
// 3000 wide leave no room for text.
constexpr Word kPageWords[] = {{"paperw", 3000, 12000}, {"paperh", 3000, 17000}, {"margl", 0, 2000},
                               {"margr", 0, 2000},      {"margt", 0, 2000},      {"margb", 0, 2000},
                               {"deftab", 0, 2000},     {"headery", 0, 900},     {"footery", 0, 900},
                               {"landscape"},           {"pgnstart", 0, 5},      {"deff", 0, 3},
                               {"ansicpg", 1250, 1252}};

// The wbm words have one value each, which suits the bitmap in Picture: one bit to a pixel and two
// bytes to a row. Metafiles draw from this table too, so the same words turn up where they mean
// nothing.
constexpr Word kPictureWords[] = {{"picwgoal", 0, 3000}, {"pichgoal", 0, 3000},  {"picscalex", 1, 300},
                                  {"picscaley", 1, 300}, {"piccropl", -90, 90},  {"piccropt", -90, 90},
                                  {"piccropr", -90, 90}, {"piccropb", -90, 90},  {"wbmbitspixel", 1, 1},
                                  {"wbmplanes", 1, 1},   {"wbmwidthbytes", 2, 2}};

// The parts are drawn one by one, so a date can lack some, repeat some, or be the 31st of
// February.
constexpr Word kDateWords[] = {
    {"yr", 1990, 2030}, {"mo", 1, 12}, {"dy", 1, 31}, {"hr", 0, 23}, {"min", 0, 59}};

// An empty entry leaves a bare group, which only bounds the formatting set inside it. The others
// bring their own closing space, as the content follows at once.
constexpr const char* kDestinations[] = {"",
                                         "",
                                         "",
                                         "",
                                         "\\header ",
                                         "\\footer ",
                                         "\\headerf ",
                                         "\\footerr ",
                                         "\\*\\other ",
                                         "\\pntext ",
                                         "\\*\\bkmkstart "};

// A lone brace shifts the nesting of all that follows: one "}" too many can end the document's
// group early. The rest are destinations and marks outside the groups they belong in.
constexpr const char* kMisplaced[] = {
    "{",          "}",           "\\field ",      "\\fldinst ", "\\fldrslt ", "\\pict ",
    "\\fonttbl ", "\\colortbl ", "\\stylesheet ", "\\info ",    "\\*",        "\\title ",
    ";"};

// The loop variable has to be unsigned: as a signed char, 0xD7 shifted right by four would be a
// negative index. Here it gives 13 and 7, so "d7".
std::string Hex(std::string_view bytes) {
    std::string digits;
    for (const unsigned char byte : bytes)
        digits += {"0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 15]};
    return digits;
}

// Builds the document as nested strings. Content asks Piece for its parts, and Piece may call
// Content again for the inside of a field or a group. Methods that open a group also close it, so
// braces go astray only through kMisplaced, odd bytes in ForgeWords or the damage done by
// ForgeRtf.
class RtfForger {
public:
    explicit RtfForger(Dice& dice) : dice_(dice) {}

    // The outer braces and the RTF mark stay out of DamageOrder, so shuffled parts still lie
    // inside one group. Styles and info form a single part and keep together, while text may come
    // before the fonts and colors it uses.
    std::string Document() {
        return "{\\rtf1" +
               dice_.DamageOrder({Fonts(), Colors(), dice_.OneIn(4) ? Styles() + Info() : "",
                                  Words(3, kPageWords), Content(8), Content(8), Content(8)}) +
               "}";
    }

private:
    // Gives "\li1200 " for a word with a range and "\par " for one without. Lacking the space,
    // "\par" before the text "to" would read as the word "\parto".
    std::string Spell(const Word& word) {
        std::string text = "\\"s + word.Name;
        if (word.High || dice_.OneIn(dice_.Oddness))
            text += std::to_string(dice_.Mostly(word.Low, word.High));
        return text + ' ';
    }

    // The table is taken as a reference to an array of any length, since a pointer would lose the
    // count of entries to draw from.
    std::string Words(int most, const auto& table) {
        return dice_.Several(most, [&] { return Spell(dice_.From(table)); });
    }

    // The counter lives across the calls of the lambda, so the entries are mostly numbered from 0
    // up. Text asks for fonts 0 to 3, and a shorter table leaves some of those undefined.
    std::string Fonts() {
        int number = 0;
        return "{\\fonttbl" + dice_.Several(4, [&] {
            ++number;
            return "{\\f" + std::to_string(dice_.Mostly(number - 1)) +
                   dice_.From({"\\fswiss", "\\froman", "\\ftech"}) + "\\fcharset" +
                   std::to_string(dice_.Mostly(dice_.From({0, 0, 2, 128}))) + ' ' + ForgeFace(dice_) + ";}";
        }) + "}";
    }

    // The semicolon up front is entry 0, the default color, so the drawn ones start at 1 and
    // "\cf3" needs all three. Green is not spelled and counts as 0.
    std::string Colors() {
        return "{\\colortbl;" + dice_.Several(3, [&] {
            return Spell({"red", 0, 255}) + Spell({"blue", 0, 255}) + ';';
        }) + "}";
    }

    // Number and base are drawn apart from each other, so a style may be based on itself, on one
    // that is not there, or on one that leads back to it.
    std::string Styles() {
        return "{\\stylesheet" + dice_.Several(3, [&] {
            return '{' + Spell({"s", 0, 2}) + Words(4, kTextWords) + Spell({"sbasedon", 0, 2}) + "name;}";
        }) + "}";
    }

    std::string Info() {
        return "{\\info{\\title " + ForgeWords(dice_) + "}{\\creatim" + Words(6, kDateWords) + "}" +
               Spell({"version", 0, 9}) + Spell({"vern", 0, 300000}) + "}";
    }

    // The result is made of pieces, so fields can nest. The last instruction holds a real "\b"
    // word, which changes the formatting in the middle of the instruction's text.
    std::string Field() {
        std::string field = "{\\field";
        if (dice_.OneIn(3)) field += "\\fldmuli";
        if (dice_.OneIn(3)) field += Spell({"fldwidth", 0, 4000});
        field += dice_.From(
            {"{\\*\\fldinst one}", "{\\*\\fldinst two}", "{\\fldinst three}", "{\\*\\fldinst a\\b b}"});
        return field + "{\\fldrslt " + Content(3) + "}}";
    }

    std::string Picture() {
        // Each word ends in a space, which also parts the last number from the data: "\pich3000"
        // followed directly by the digits 01 would read as 300001.
        const std::string words = Words(4, kPictureWords);
        // The eight digits are four bytes, two rows of two. That is why the height is 2 and the
        // width 9 to 16, the pixels that need a second byte at one bit each.
        if (dice_.OneIn(2))
            return "{\\pict\\wbitmap0" + Spell({"picw", 9, 16}) + Spell({"pich", 2, 2}) + words + "f00f0ff0}";
        return "{\\pict" + Spell({"wmetafile", 7, 8}) + Spell({"picw", 1, 3000}) + Spell({"pich", 1, 3000}) +
               words + Hex(ForgeMetafile(dice_)) + "}";
    }

    // The recursion dies out because a piece brings few others: at most 3 through a field and 6
    // through a group, each with a chance of 1 in 16, so 9/16 on average. Larger limits or chances
    // that lift this to 1 could let a document grow without end.
    std::string Piece() {
        if (dice_.OneIn(4 * dice_.Oddness)) return dice_.From(kMisplaced);
        switch (dice_.Below(16)) {
        case 0: return Field();
        case 1: return dice_.OneIn(2) ? Picture() : "\r\n";
        case 2: return "{"s + dice_.From(kDestinations) + Content(6) + '}';
        default: return dice_.OneIn(3) ? ForgeWords(dice_) : Spell(dice_.From(kTextWords));
        }
    }

    std::string Content(int most) {
        return dice_.Several(most, [&] { return Piece(); });
    }

    // Borrowed from the caller, who goes on drawing from it. One draw more or less in here changes
    // whatever the same seed gives afterwards.
    Dice& dice_;
};

} // namespace

// The bytes above 127 make whole characters in code page 932, punctuation that may not begin a line among
// them.
std::string ForgeWords(Dice& dice) {
    constexpr std::string_view kWords[] = {"a",
                                           "to ",
                                           "word ",
                                           "lengthy ",
                                           " ",
                                           "   ",
                                           "12,50",
                                           "3.5 ",
                                           "x-ray ",
                                           "Wide WWW ",
                                           "\x82\xA0\x82\xA2",
                                           "\x81\x42",
                                           "\x81\x75\x88\x9F",
                                           "\x81\x40"};
    // Tabs and breaks get into the words only from here. The suffix on the literal keeps its
    // length, as a view made from a plain pointer would end at the leading zero byte and be empty.
    constexpr std::string_view kOddBytes = "\0\1\2\3\4\5\6\t\n\v\f\r\x1A\x7F\x82\xB1\xE9\xFF\\{}"sv;
    // Comes out just under or just over the longest line allowed. In code page 932 a run of \x82
    // pairs up into characters, so an odd length ends in half of one.
    if (dice.OneIn(200 * dice.Oddness))
        return std::string(kMaxLineLength + dice.Between(-9, 9), dice.From({'i', ' ', '\x82'}));
    // Not tied to oddness: a long run of m offers no space to wrap at. The parentheses matter,
    // since braces would make a string of two characters.
    if (dice.OneIn(40)) return std::string(dice.Between(20, 120), dice.From({'m', ' '}));
    return dice.Several(dice.OneIn(8) ? 24 : 4, [&] {
        return dice.OneIn(dice.Oddness) ? std::string(1, dice.From(kOddBytes))
                                        : std::string(dice.From(kWords));
    });
}

// An empty separator joins two runs of words into one line. The bytes are damaged last, so the
// damage can also fall between a carriage return and its line feed.
std::string ForgeText(Dice& dice) {
    return dice.DamageBytes(dice.Several(6, [&] {
        return ForgeWords(dice) +
               dice.From({"\r\n", "\r\n", "\r\n", "\t", "\t", "", "", "\n", "\r", "\f", "\r\n\f"});
    }));
}

std::string ForgeFace(Dice& dice) {
    // A Windows face name has 32 bytes with its closing zero. So 32 letters are one too many, and
    // 31 bytes of \x82 just fit but end in half a character.
    if (dice.OneIn(dice.Oddness)) return dice.From({""s, std::string(32, 'F'), std::string(31, '\x82')});
    return dice.From({"Arial", "Arial", "Times New Roman", "Courier New"});
}

// Damages the finished text on top of what the forger did to numbers and order, so even the outer
// braces can be hit.
std::string ForgeRtf(Dice& dice) {
    return dice.DamageBytes(RtfForger(dice).Document());
}

} // namespace qvrtc::test
