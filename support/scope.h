// Things that are put back when a scope ends, however it ends.
#pragma once

#include <type_traits>
#include <utility>

namespace qvrtc {

// Base of objects that stand for one acquisition and so can be neither copied nor moved.
struct Pinned {
    Pinned() = default;
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;
};

// Runs an action at the end of the scope, unless dismissed. The action must not throw.
template <class Action>
class ScopeExit : Pinned {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ~ScopeExit() {
        if (armed_) action_();
    }
    void Dismiss() { armed_ = false; }

private:
    Action action_;
    bool armed_ = true;
};

// Gives a variable its present value back at the end of the scope, and optionally another until then.
template <class T>
class ScopedValue : Pinned {
public:
    explicit ScopedValue(T& variable) : variable_(variable), saved_(variable) {}
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : variable_(variable), saved_(std::exchange(variable, std::move(value))) {}
    ~ScopedValue() { variable_ = std::move(saved_); }

    const T& Saved() const { return saved_; }

private:
    T& variable_;
    T saved_;
};

} // namespace qvrtc
