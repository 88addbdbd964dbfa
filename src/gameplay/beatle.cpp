/*
 * Moves a beetle each frame in a fixed order: fall, turn at walls, step, then clear water drops.
 * The sprite is the only record of its direction, so every turn is a change of sprite and the step
 * just reads it. Collisions afterwards correct the result by landing it, holding it back or
 * turning it at a rock.
 */
#include "gameplay/beatle.hpp"

#include <algorithm>

#include "gameplay/gravity.hpp"

namespace qm {

using namespace beatle_tuning;

void Beatle::on_create() {
    depth = kDepth;
    image_speed = kAnimation;
    gravity = kGravity;
    friction = kFriction;
}

void Beatle::on_step() {
    Engine& e = eng();
    const SpriteIds& spr = game().spr;
    // Falling off a ledge.
    if (truthy(can_fall) && e.place_free(*this, x, y + 1)) {
        // Gravity is switched on only over free space; the cap keeps a long fall at 12 px per
        // frame.
        gravity = kGravity;
        vspeed = std::min(vspeed, kMaxFall);
    } else {
        // Also the case without can_fall: such a beetle walks on level past a ledge.
        gravity = 0;
    }
    // Turning at walls.
    if (sprite_index != spr.beatle_r && !e.place_free(*this, x - kWallLook, y))
        sprite_index = spr.beatle_r;
    else if (sprite_index != spr.beatle_l && !e.place_free(*this, x + kWallLook, y))
        sprite_index = spr.beatle_l;
    // Walking, a little unevenly.
    double step = kStep + e.rng.real(1.0);
    if (walking_left())
        x -= step;
    else
        x += step;
    // Water drops: turn away from each and take it.
    if (truthy(collides_water_drop)) {
        std::vector<Instance*> drops;
        e.instances_in(bbox(), water_drop, this, drops);
        for (Instance* d : drops) {
            // Faces away from the drop: one to the left of the previous x turns it right. With
            // several drops the last one decides.
            sprite_index = d->x < xprevious ? spr.beatle_r : spr.beatle_l;
            e.destroy(*d);
        }
    }
}

const std::vector<KindId>& Beatle::collision_partners() const {
    static const std::vector<KindId> partners{block_collide, block_bug_collide, beatle, rock};
    return partners;
}

void Beatle::on_collision(Instance& other) {
    switch (other.kind()) {
        case block_collide:
        case block_bug_collide:
            // Landing: put back by the solid block, then down onto it.
            eng().move_contact_solid_down(*this, kLandReach);
            hspeed = 0;
            vspeed = 0;
            break;
        case beatle:
            // Undoes this frame's step for the lower number only: when 3 meets 5, 3 waits and 5
            // walks on, so the two cannot block each other.
            if (truthy(stopping) && other.number > number) x = xprevious;
            break;
        case rock:
            sprite_index = other.x < x ? game().spr.beatle_r : game().spr.beatle_l;
            break;
        default:
            break;
    }
}

void Beatle::visit_fields(FieldVisitor& v) {
    v.field("stopping", stopping);
    v.field("collides_water_drop", collides_water_drop);
    v.field("can_fall", can_fall);
}

}  // namespace qm
