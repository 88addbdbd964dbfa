/*
 * Drives the raft by hspeed alone, with old_speed holding the signed velocity that a pause
 * interrupts.
 */
#include "gameplay/leaf.hpp"

namespace qm {

using namespace leaf_tuning;

void Leaf::on_create() {
    depth = kDepth;
    solid = true;
    image_speed = kAnimation;
    hspeed = kSpeed;
    old_speed = kSpeed;
}

void Leaf::on_step() {
    Engine& e = eng();
    if (hspeed != 0 && e.place_meeting(*this, x + hspeed, y, player)) {
        hspeed = -hspeed;
        old_speed = hspeed;
    }
    if (truthy(g().paused))
        hspeed = 0;
    else if (hspeed == 0)
        hspeed = old_speed;
    // Tested after the pause branch, so a halted raft lying over a block does not flip its
    // direction in every paused frame.
    if (hspeed != 0 && e.place_meeting(*this, x, y, block_bug_collide)) {
        hspeed = -hspeed;
        old_speed = hspeed;
    }
}

void Leaf::visit_fields(FieldVisitor& v) {
    v.field("old_speed", old_speed);
}

}  // namespace qm
