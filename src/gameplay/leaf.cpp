#include "gameplay/leaf.hpp"

namespace qm {

namespace {
constexpr double kDepth = 20;
constexpr double kSpeed = 2;       // px per frame, rightwards at first
constexpr double kAnimation = 0.1;  // frames per frame: a slow rocking on the water
}  // namespace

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
    if (hspeed != 0 && e.place_meeting(*this, x, y, block_bug_collide)) {
        hspeed = -hspeed;
        old_speed = hspeed;
    }
}

void Leaf::visit_fields(FieldVisitor& v) { v.field("old_speed", old_speed); }

}  // namespace qm
