// A water beetle swimming back and forth at 1 px per frame, turning at turning blocks and
// swimming away from rocks. Scale 1 swims right, -1 left.
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace water_beetle_tuning {
inline constexpr double kDepth = 20;
inline constexpr double kAnimation = 0.5;  // frames per frame
}  // namespace water_beetle_tuning

class WaterBeetle final : public GameObject {
  public:
    static constexpr KindId kKind = water_beetle;
    void on_create() override;
    void on_step() override;
    void on_collision(Instance& other) override;
    const std::vector<KindId>& collision_partners() const override;
};

}  // namespace qm
