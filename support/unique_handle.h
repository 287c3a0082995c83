#pragma once

#include <utility>

namespace qvrtc {

// The sole owner of a Windows handle, which it gives to `Close` when it goes.
template <class Handle, auto Close>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~UniqueHandle() { Reset(); }

    explicit operator bool() const { return handle_ != Handle{}; }
    Handle Get() const { return handle_; }

    // Hands the handle to a new owner.
    Handle Release() { return std::exchange(handle_, Handle{}); }

    void Reset(Handle handle = {}) {
        if (const Handle old = std::exchange(handle_, handle)) Close(old);
    }

private:
    Handle handle_{};
};

} // namespace qvrtc
