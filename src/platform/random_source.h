// Uniform random numbers re-seeded from the clock's time of day.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class RandomSource {
public:
    // Seeds the generator from a time of day in seconds (fractions count).
    void seed(double timeOfDay) { engine_.seed(static_cast<std::uint64_t>(timeOfDay * 1000.0) ^ 0x9e3779b97f4a7c15ULL); }
    // A whole number drawn uniformly from lo..hi (both included); lo when hi < lo.
    int uniform(int lo, int hi) {
        if (hi <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi)(engine_);
    }
    // A number drawn uniformly from [0, 1).
    double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937_64 engine_{12345};
};

}  // namespace platform
