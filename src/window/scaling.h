// The layout scale: design values of the 1024 x 768 board multiplied by ScaleX and ScaleY.
#pragma once

#include <cmath>

#include "client/client.h"

namespace yx {

// A horizontal (left, width) and a vertical (top, height) design value on the scaled board, unrounded.
inline double SX(const Client& c, double v) { return v * static_cast<double>(c.flags.ScaleX); }
inline double SY(const Client& c, double v) { return v * static_cast<double>(c.flags.ScaleY); }

// A scaled value held as a whole number: the nearest integer, halves to the even neighbour
// (48 x 0.78125 = 37.5 gives 38).
inline int RoundHalfEven(double v) {
    const double f = std::floor(v);
    const double d = v - f;
    double r = f;
    if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0.0)) r = f + 1.0;
    return static_cast<int>(r);
}

// True on a small screen, where the board is drawn at 800 x 600.
inline bool SmallScreen(const Client& c) { return c.flags.ScaleX < 1.0f; }

}  // namespace yx
