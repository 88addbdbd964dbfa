#include "gameplay/water_drop.hpp"

#include <cmath>

#include "engine/room.hpp"
#include "gameplay/gravity.hpp"

namespace qm {

using namespace water_drop_tuning;

void WaterDrop::on_create() {
    depth = kDepth;
    static constexpr double kWays[] = {-1, 1};
    move = eng().rng.choose(kWays);
    hit_solid = 0;
    has_phy = 1;
    my_floor = ystart;
    gravity = kGravity;
    timer[kTimerLife] = kLife;
}

void WaterDrop::on_timer(int n) {
    if (n == kTimerLife) eng().destroy(*this);
}

void WaterDrop::on_step() {
    Engine& e = eng();
    double vs = vspeed;
    bool lands =
        truthy(has_phy) ? e.place_meeting(*this, x, y + vs, block_collide) : y + vs >= my_floor;
    if (lands) {
        if (!truthy(hit_solid)) {
            if (truthy(has_phy))
                e.move_contact_solid_down(*this, kLandReach);
            else
                y = my_floor;
            hit_solid = 1;
        }
        gravity = 0;
        vspeed = 0;
        hspeed = move;
    } else {
        hit_solid = 0;
        gravity = kGravity;
    }
    // A drop sent far out of any room (a floor set at 1e308) would sleep there for ever, out
    // of every activation region, and drops would pile up: it is gone instead.
    const bool out_of_room = !(std::fabs(y) < kMaxObjectReach);
    if (out_of_room || e.count(water_drop) > kMaxDrops ||
        (game().in_room(room_after_hours) && e.place_meeting(*this, x, y, water)))
        e.destroy(*this);
}

const std::vector<KindId>& WaterDrop::collision_partners() const {
    static const std::vector<KindId> partners{rock};
    return partners;
}

void WaterDrop::on_collision(Instance&) {
    eng().destroy(*this);
}

void WaterDrop::visit_fields(FieldVisitor& v) {
    v.field("move", move);
    v.field("hit_solid", hit_solid);
    v.field("has_phy", has_phy);
    v.field("my_floor", my_floor);
}

}  // namespace qm
