// The one error type that stands for a run-time error of the game path, and checked array access.
#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform {

// Thrown where the game path meets a value outside the game (an index past a table, an overflow, a bad
// conversion). A procedure with an error handler catches it at its own boundary.
class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void fail(const std::string& what) { throw RuntimeError(what); }

// A fixed-size array whose every access is range-checked against any integer index.
template <class T, std::size_t N>
class CheckedArray {
public:
    CheckedArray() = default;
    // The first elements from a list (at most N); the rest are value-initialised.
    CheckedArray(std::initializer_list<T> init) {
        if (init.size() > N) fail("too many initial values");
        std::copy(init.begin(), init.end(), items_.begin());
    }
    template <class I>
    T& operator[](I i) {
        check(static_cast<long long>(i));
        return items_[static_cast<std::size_t>(i)];
    }
    template <class I>
    const T& operator[](I i) const {
        check(static_cast<long long>(i));
        return items_[static_cast<std::size_t>(i)];
    }
    static constexpr std::size_t size() { return N; }
    static constexpr bool contains(long long i) { return i >= 0 && i < static_cast<long long>(N); }
    void fill(const T& v) { items_.fill(v); }
    const T* data() const { return items_.data(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const CheckedArray&) const = default;

private:
    static void check(long long i) {
        if (!contains(i)) fail("index " + std::to_string(i) + " outside 0.." + std::to_string(N - 1));
    }
    std::array<T, N> items_{};
};

// Modulo that stays in 0..m-1 for negative operands too.
constexpr long long floorMod(long long a, long long m) { return ((a % m) + m) % m; }

}  // namespace platform
