// A beetle walking along the ground, turning at walls and at rocks. With `can_fall` it drops
// off ledges and lands on landing blocks; with `stopping` it queues behind a beetle of a
// higher placed number; with `collides_water_drop` it turns away from water drops and
// removes them. Its direction is its sprite: beatle_l walks left, beatle_r right.
#pragma once

#include "frame/object.hpp"

namespace qm {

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
