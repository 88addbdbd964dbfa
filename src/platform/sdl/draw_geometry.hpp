// Small rules of pixel geometry the renderers over SDL share.
#pragma once

#include <SDL.h>

#include <cmath>

namespace qm::draw_geometry {

// The pixel whose centre a half-open edge at v reaches first: [a, b) covers the pixels
// snap(a) .. snap(b) - 1, the ones whose centres lie inside.
inline int snap(double v) {
    if (!(v > -1e8)) return -100000000;
    if (!(v < 1e8)) return 100000000;
    return static_cast<int>(std::ceil(v - 0.5));
}

inline Uint8 alpha_byte(double a) {
    if (!(a > 0)) return 0;
    if (a >= 1) return 255;
    return static_cast<Uint8>(std::lround(a * 255));
}

}  // namespace qm::draw_geometry
