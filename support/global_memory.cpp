#include "support/global_memory.h"

#include <algorithm>

namespace qvrtc {
namespace {

GlobalBlock ZeroedBlockStartingWith(std::span<const std::byte> bytes, std::size_t size) {
    GlobalBlock block = GlobalZeroed(size);
    const GlobalView view(block);
    if (view.size() < size) return {};
    std::ranges::copy(bytes, view.begin());
    return block;
}

} // namespace

GlobalBlock GlobalZeroed(std::size_t size) {
    return GlobalBlock(GlobalAlloc(GHND, size));
}

GlobalBlock GlobalFromBytes(std::span<const std::byte> bytes) {
    return ZeroedBlockStartingWith(bytes, bytes.size());
}

GlobalBlock GlobalFromText(std::string_view text) {
    return ZeroedBlockStartingWith(std::as_bytes(std::span(text)), text.size() + 1);
}

GlobalBlock MemDupGlobal(HGLOBAL block) {
    const GlobalView<const std::byte> bytes(block);
    return bytes ? GlobalFromBytes(bytes) : GlobalBlock();
}

std::string GlobalText(HGLOBAL block) {
    const GlobalView<const char> text(block);
    return {text.begin(), std::ranges::find(text, '\0')};
}

} // namespace qvrtc
