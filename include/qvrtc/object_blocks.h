// Fields and pictures as an embedder sees them: flags, modes and the blocks that cross their messages.
#pragma once

#include <windows.h>

#include <cstdint>

namespace qvrtc {

// All fields of one id share a name and a value. The id is also the type of their runs.
using FieldId = std::uint16_t;
inline constexpr FieldId kFirstFieldId = 10;

// The attribute word of a field.
inline constexpr std::uint16_t FieldAttrAlign = 0x0003;        // mask; FieldAlignRight, or else left
inline constexpr std::uint16_t FieldAlignRight = 0x0001;       // the text ends at the field's right edge
inline constexpr std::uint16_t FieldAttrEditable = 0x0004;     // may be edited in place
inline constexpr std::uint16_t FieldAttrInput = 0x0008;        // shows its id's value, not its own text
inline constexpr std::uint16_t FieldAttrVisible = 0x0020;      // is shown, and the caret stops on it
inline constexpr std::uint16_t FieldAttrControlsLine = 0x0040; // hides its line while it is not visible
inline constexpr std::uint16_t FieldAttrOwnWidth = 0x0080;     // an input field of fixed width
inline constexpr std::uint16_t FieldAttrMultiLine = 0x0100;    // the text may hold lines, parted by CR
inline constexpr std::uint16_t FieldAttrShowValue = 0x0200;    // shows its value byte as a number

// How SBM_LOCATEFIELD and SBM_LOCATEFIELDB search; sent in the second byte of wParam.
using FieldLocateFlags = std::uint8_t;
inline constexpr FieldLocateFlags FieldLocateForward = 0x01;      // backward without it
inline constexpr FieldLocateFlags FieldLocateEditableOnly = 0x02; // ignored while value bytes are shown
inline constexpr FieldLocateFlags FieldLocateVisibleOnly = 0x10;  // skips invisible fields and hidden lines
inline constexpr FieldLocateFlags FieldLocateNoWrap = 0x20;       // stops at the document's end or start

// The messages that act on fields by id take a counted list by address: a 16-bit count and that many 16-bit
// ids or, where the message's name ends in B, a count byte and that many id bytes.

// What a field shows until its value is set.
inline constexpr char kUnsetFieldValue[] = "??";

// Answers that mean "the caret is not on a field".
inline constexpr std::uint16_t kNoFieldAttributes = 0xFFFF; // SBM_GETCURFIELDFLAGS
inline constexpr std::uint8_t kNoFieldByte = 0xFF;          // SBM_GETFIELDBYTE

// How a picture fills the room that it takes in its line.
enum class PictureSizeMode : std::uint16_t {
    Natural = 0,   // unscaled, and cropped by the room and the offsets
    Stretch = 1,   // stretched to the room
    KeepRatio = 2, // as large as fits the room without distortion
};

// Answers that mean "the caret is not on a picture".
inline constexpr std::uint16_t kNoPictureSizeMode = 0xFFFF;    // SBM_GETPICTURESIZEMODE
inline constexpr std::uint32_t kNoPictureMeasure = 0x80008000; // SBM_GETPICTURESIZE, SBM_GETPICTUREOFFSET

#pragma pack(push, 1)

// lParam of SBM_INSERTFIELD.
struct InsertFieldBlock {
    FieldId Id;
    std::uint16_t Attributes;
    const char* Name; // may be null
};
static_assert(sizeof(InsertFieldBlock) == 8);

// The parent answers SBN_FIELDVALIDATE with the address of one of these.
struct FieldValidateAnswer {
    HGLOBAL Replacement;    // the text to store, which may be the block offered; null refuses the edit
    std::uint32_t FreeFlag; // non-zero: the engine frees Replacement
};
static_assert(sizeof(FieldValidateAnswer) == 8);

#pragma pack(pop)

} // namespace qvrtc
