#pragma once

#include <memory>
#include <utility>

namespace qvrtc {

template <class T>
struct OpaqueDeleter {
    void (*Delete)(T*) = nullptr;
    void operator()(T* object) const { Delete(object); }
};

// Owns an object of a type that only an upper layer knows: it can be destroyed without the definition.
template <class T>
using Opaque = std::unique_ptr<T, OpaqueDeleter<T>>;

template <class T, class... Arguments>
Opaque<T> MakeOpaque(Arguments&&... arguments) {
    return Opaque<T>(new T(std::forward<Arguments>(arguments)...), {[](T* object) { delete object; }});
}

} // namespace qvrtc
