// A beetle walking along the ground, turning at walls and at rocks. With `can_fall` it drops
// off ledges and lands on landing blocks; with `stopping` it queues behind a beetle of a
// higher placed number; with `collides_water_drop` it turns away from water drops and
// removes them. Its direction is its sprite: beatle_l walks left, beatle_r right.
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace beatle_tuning {
inline constexpr double kDepth = 20;
inline constexpr double kAnimation = 1.0 / 3;  // frames per frame
inline constexpr double kFriction = 0.3;       // px per frame, taken off the speed every frame
inline constexpr double kMaxFall = 12;         // px per frame
inline constexpr double kWallLook = 5;         // px ahead that a wall turns it
inline constexpr double kStep = 2;             // px per frame, plus a random 0 to 1
inline constexpr double kLandReach = 5;        // px it may sink onto a landing block
}  // namespace beatle_tuning

class Beatle final : public GameObject {
  public:
    static constexpr KindId kKind = beatle;
    double stopping = 0;
    double collides_water_drop = 0;
    double can_fall = 0;

    void on_create() override;
    void on_step() override;
    void on_collision(Instance& other) override;
    const std::vector<KindId>& collision_partners() const override;
    void visit_fields(FieldVisitor& v) override;

    bool walking_left() const { return sprite_index == game().spr.beatle_l; }
};

}  // namespace qm
