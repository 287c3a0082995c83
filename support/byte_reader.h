// The one way in for bytes that come from outside: files, clipboard blocks and pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qvrtc {

using Bytes = std::span<const std::byte>;

template <class T>
Bytes BytesOf(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::as_bytes(std::span(&value, 1));
}

inline Bytes AsBytes(std::string_view text) {
    return std::as_bytes(std::span(text));
}

inline std::string_view AsText(Bytes bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The text in a field of fixed size, which need not end in a NUL.
inline std::string_view UpToNul(std::string_view field) {
    return field.substr(0, field.find('\0'));
}

// A cursor that fails instead of reading past the end. Failure sticks, and reads then give zeros
// and empty spans, so a parser can take a whole record and test once.
class ByteReader {
public:
    explicit ByteReader(Bytes bytes) : rest_(bytes) {}

    explicit operator bool() const { return !failed_; }
    std::size_t Remaining() const { return rest_.size(); }

    void Fail() {
        failed_ = true;
        rest_ = {};
    }

    Bytes Take(std::size_t count) {
        if (count > rest_.size()) {
            Fail();
            return {};
        }
        const Bytes taken = rest_.first(count);
        rest_ = rest_.subspan(count);
        return taken;
    }

    Bytes TakeRest() { return Take(Remaining()); }
    std::string_view TakeText(std::size_t count) { return AsText(Take(count)); }
    void Skip(std::size_t count) { Take(count); }

    template <class T>
    T Read() {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        const Bytes bytes = Take(sizeof value);
        if (!bytes.empty()) std::memcpy(static_cast<void*>(&value), bytes.data(), sizeof value);
        return value;
    }

private:
    Bytes rest_;
    bool failed_ = false;
};

// The reader's counterpart, for putting a record together.
class ByteWriter {
public:
    void Append(Bytes bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    void AppendText(std::string_view text) { Append(AsBytes(text)); }
    void AppendZeros(std::size_t count) { bytes_.resize(bytes_.size() + count); }

    template <class T>
    void Write(const T& value) {
        Append(BytesOf(value));
    }

    Bytes Written() const { return bytes_; }
    std::vector<std::byte> Release() { return std::move(bytes_); }

private:
    std::vector<std::byte> bytes_;
};

} // namespace qvrtc
