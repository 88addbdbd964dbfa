// Water: what the hero swims in. Placed as a rectangle; drawn translucent over the hero, its
// body tiled with the water sprite's frame 0 and its surface with frame 1.
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace water_tuning {
inline constexpr double kWaterDepth = -100;
inline constexpr double kTile = 32;  // px of one water tile
inline constexpr double kBodyFrame = 0;
inline constexpr double kSurfaceFrame = 1;
}  // namespace water_tuning

class Water final : public GameObject {
  public:
    static constexpr KindId kKind = water;

    void on_create() override;
    void on_draw() override;
};

}  // namespace qm
