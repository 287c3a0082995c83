// Movable global memory: what passes between windows, and to and from the clipboard.
#pragma once

#include "support/scope.h"
#include "support/unique_handle.h"

#include <windows.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace qvrtc {

using GlobalBlock = UniqueHandle<HGLOBAL, GlobalFree>;

// A locked block, as a span of the whole T that fit. False when it holds none or cannot be locked.
// The system may have made the block larger than was asked for.
template <class T = std::byte>
class GlobalView : public std::span<T>, Pinned {
public:
    explicit GlobalView(HGLOBAL block) {
        if (void* data = block ? GlobalLock(block) : nullptr) {
            block_ = block;
            std::span<T>::operator=({static_cast<T*>(data), GlobalSize(block) / sizeof(T)});
        }
    }
    explicit GlobalView(const GlobalBlock& block) : GlobalView(block.Get()) {}
    ~GlobalView() {
        if (block_) GlobalUnlock(block_);
    }

    explicit operator bool() const { return !this->empty(); }
    T* operator->() const { return this->data(); }
    T& operator*() const { return this->front(); }

private:
    HGLOBAL block_ = nullptr;
};

// These give an empty owner when memory runs out.
GlobalBlock GlobalZeroed(std::size_t size);
GlobalBlock GlobalFromBytes(std::span<const std::byte> bytes);
GlobalBlock GlobalFromText(std::string_view text); // with a terminating NUL
GlobalBlock MemDupGlobal(HGLOBAL block);

// A block's text, up to its first NUL or its end.
std::string GlobalText(HGLOBAL block);

} // namespace qvrtc
