// Small value types shared by the whole runtime.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace qm {

// Every game number is a double; one tested as a condition is true only above 0.5.
inline bool truthy(double v) {
    return v > 0.5;
}

struct Color {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color&) const = default;
};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};

inline constexpr Color rgb(int r, int g, int b) {
    return Color{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                 static_cast<std::uint8_t>(b)};
}

// An axis-aligned box in room pixels, half open: it covers [l, r) × [t, b).
struct Box {
    double l = 0, t = 0, r = 0, b = 0;
    bool empty() const { return !(l < r && t < b); }
    bool overlaps(const Box& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
    // Overlap that also counts touching edges (used for activation regions).
    bool touches(const Box& o) const { return l <= o.r && o.l <= r && t <= o.b && o.t <= b; }
    bool contains(double x, double y) const { return x >= l && x < r && y >= t && y < b; }
    // Straight-line distance to another box (0 when they overlap or touch).
    double gap(const Box& o) const {
        double dx = std::max(0.0, std::max(l - o.r, o.l - r));
        double dy = std::max(0.0, std::max(t - o.b, o.t - b));
        return std::hypot(dx, dy);
    }
};

using KindId = int;
using SpriteId = int;
using FontId = int;
using SoundId = int;
using PathId = int;
using InstanceId = std::int64_t;
inline constexpr InstanceId kNoInstance = -1;

}  // namespace qm
