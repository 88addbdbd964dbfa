/*
 * Leaves the swimming to patrol_step and names rocks as the only collision partner, so the
 * collision handler does not check what it touched.
 */
#include "gameplay/water_beetle.hpp"

#include "gameplay/bee.hpp"

namespace qm {

using namespace water_beetle_tuning;

void WaterBeetle::on_create() {
    depth = kDepth;
    image_speed = kAnimation;
}

void WaterBeetle::on_step() {
    patrol_step(*this, 0);
}

const std::vector<KindId>& WaterBeetle::collision_partners() const {
    static const std::vector<KindId> partners{rock};
    return partners;
}

void WaterBeetle::on_collision(Instance& other) {
    image_xscale = other.x < x ? 1.0 : -1.0;  // away from the rock
}

}  // namespace qm
