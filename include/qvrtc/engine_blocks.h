// Blocks that cross the engine's messages, other than those of formats, objects and printing.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace qvrtc {

// The document's information texts, in the order of the blocks below. The first six can be set.
enum DocInfoIndex : std::size_t {
    kDocTitle,
    kDocSubject,
    kDocOperator,
    kDocAuthor,
    kDocKeywords,
    kDocComment,
    kDocCreated,
    kDocRevised,
    kDocPrinted,
};
inline constexpr std::size_t kDocInfoSettable = 6;
inline constexpr std::size_t kDocInfoCount = 9;

#pragma pack(push, 1)

// What the pair getters point to. It lies inside the engine, and the next such message overwrites it.
struct ResultPair {
    std::uint32_t Column;
    std::uint32_t Line;
};

// SBM_GETDOCINFO. Each text is a movable global block that the receiver frees, or null when there is none.
struct DocInfoBlock {
    HGLOBAL Texts[kDocInfoCount];
    std::uint32_t FormatVersion; // counts the saves
    std::uint32_t EngineVersion;
};

// SBM_SETDOCINFO. A null pointer clears the text.
struct DocInfoTexts {
    const char* Texts[kDocInfoSettable];
};

// The two halves of a transfer block: SBM_COPYSELTEXT, SBM_INSERTBLOCK, SBM_GETCLIPHANDLES.
struct TransferHandles {
    HGLOBAL Text;
    HGLOBAL Format;
};

// SBM_GETPANES, SBM_PAGINATE.
struct PaneWindows {
    HWND Header;
    HWND Footer;
};

struct StatusField {
    RECT Rect;
    std::uint32_t Hidden; // non-zero: not drawn
    HFONT Font;
};

// Where the engine draws into a status window (SBM_SETSTATUSWINDOW). The window owns the block.
struct StatusLayout {
    StatusField Progress;
    StatusField Column;
    StatusField Line;
    StatusField Page;
};

// The data that GrayStringA hands to the exported GrayOutputFunc.
struct GrayTextBlock {
    HDC Dc; // the context whose text alignment is used
    std::int16_t X;
    std::int16_t Y;
    std::uint16_t Options; // of ExtTextOutA
    const RECT* Clip;
    const char* Text;
    const INT* Advances; // or null
};

#pragma pack(pop)

static_assert(sizeof(ResultPair) == 8 && sizeof(TransferHandles) == 8 && sizeof(PaneWindows) == 8);
static_assert(sizeof(DocInfoBlock) == 44 && sizeof(DocInfoTexts) == 24);
static_assert(sizeof(StatusLayout) == 96 && sizeof(GrayTextBlock) == 22);

} // namespace qvrtc
