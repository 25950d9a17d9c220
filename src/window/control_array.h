// A control array: element 0 comes with the window design, start-up adds the rest; access is checked.
#pragma once

#include <string>
#include <vector>

#include "platform/error.h"

namespace yx {

template <class T>
class ControlArray {
public:
    T& operator[](long long i) const {
        if (i < 0 || i >= static_cast<long long>(items_.size()))
            platform::fail("control index " + std::to_string(i) + " outside 0.." + std::to_string(items_.size() - 1));
        return *items_[static_cast<std::size_t>(i)];
    }
    int count() const { return static_cast<int>(items_.size()); }
    bool contains(long long i) const { return i >= 0 && i < static_cast<long long>(items_.size()); }
    void add(T& control) { items_.push_back(&control); }

private:
    std::vector<T*> items_;
};

}  // namespace yx
