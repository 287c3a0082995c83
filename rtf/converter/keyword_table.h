// The control words that the reader knows, and what each one means to it.
#pragma once

#include "qvrtc/rtf_messages.h"

#include <string_view>

namespace qvrtc {

// A part of the reading state that a word sets to its number.
enum class RtfSetting : UINT {
    // The character format.
    Plain,
    Font,
    AssociatedFont,
    DefaultFont,
    Size,
    Color,
    Up,
    Down,
    Super,
    Sub,
    NoSuperSub,
    NoUnderline,
    FallbackLength, // of \u, in bytes
    // The code page of the text in fonts without a character set of their own.
    CodePage,
    // The entry or date being read.
    FontCharSet,
    Red,
    Green,
    Blue,
    StyleNumber,
    BasedOn,
    NextStyle,
    Year,
    Month,
    Day,
    Hour,
    Minute,
    Second,
};

enum class RtfPictureWord : UINT {
    Bitmap,
    Metafile,
    Width,
    Height,
    GoalWidth,
    GoalHeight,
    CropLeft,
    CropTop,
    CropRight,
    CropBottom,
    ScaleX,
    ScaleY,
    BitsPerPixel,
    Planes,
    WidthBytes,
};

// The comments say what RtfKeyword::Argument holds.
enum class RtfWordKind {
    Inert,          // changes nothing, like every word that is not in the table
    Bookmark,       // swallows the text after it
    Ignorable,      // marks its group as one that may be skipped
    Notice,         // the IXN_ code to send
    UnsignedValue,  // the IXN_ code to send with the number as a u16
    SignedValue,    // the same as an s16
    LongValue,      // the same as an i32
    Switch,         // the IXN_ code to send with 0
    ParagraphReset, // \pard
    Paragraph,      // the IXN_ code; in the style sheet the word describes the entry instead
    Break,          // the IXN_ code of \par or \tab
    Destination,    // the IXN_ code that opens it
    FieldPart,      // the IXN_ code that opens it
    Date,           // the IXN_ code to send when the group closes
    InfoText,       // the IXN_ code to send with the text after the word
    Character,      // a Unicode character by its number, with a fallback for readers that lack it
    UnicodeCopy,    // \ud: the group before it once more, in \u characters
    CharFlag,       // a bit of RtfRun::Flags
    CharClass,      // an RtfCharClass
    Family,         // an RtfFamily
    Setting,        // an RtfSetting
    Picture,        // an RtfPictureWord
};

struct RtfKeyword {
    std::string_view Name; // without the backslash
    RtfWordKind Kind = RtfWordKind::Inert;
    UINT Argument = 0;

    template <class Enum>
    constexpr Enum As() const {
        return static_cast<Enum>(Argument);
    }
};

// An inert keyword without a name for a word that is not in the table.
const RtfKeyword& RtfFindKeyword(std::string_view word);

} // namespace qvrtc
