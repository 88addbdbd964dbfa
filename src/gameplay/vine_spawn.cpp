/*
 * A one-way state machine kept in `active`: the begin step turns idle into set off on contact with
 * a drop, the step starts the rise and both timers, and the timers leave the pieces and end the
 * growth.
 */
#include "gameplay/vine_spawn.hpp"

namespace qm {

using namespace vine_spawn_tuning;

void VineSpawn::on_create() {
    depth = kDepth;
}

void VineSpawn::on_room_start() {
    if (length < 0 && eng().on_content_problem)
        eng().on_content_problem(eng().room_data().file + ": object " + std::to_string(number) +
                                 ": vine_spawn has no length; it will not grow");
}

void VineSpawn::on_begin_step() {
    // Only the idle state reacts, so later drops cannot restart the growth.
    if (active == kIdle && eng().place_meeting(*this, x, y, water_drop)) active = kSetOff;
}

void VineSpawn::leave_piece() {
    eng().create(vine, x, y + kPieceBelow);
}

void VineSpawn::on_step() {
    if (active != kSetOff) return;
    if (length < 1) {
        // Nothing to grow (no length): a single piece under the top.
        active = kGrown;
        leave_piece();
        return;
    }
    vspeed = -kRise;
    timer[kTimerPiece] = kPieceEvery;
    active = kGrowing;
    leave_piece();
    timer[kTimerGrown] = length;
}

void VineSpawn::on_timer(int n) {
    if (n == kTimerPiece) {
        leave_piece();
        // Rearmed only while growing: a piece timer still pending when the rise ends fires once
        // more, leaves the closing piece and then stays off.
        if (active == kGrowing) timer[kTimerPiece] = kPieceEvery;
    } else if (n == kTimerGrown) {
        vspeed = 0;
        active = kGrown;
    }
}

void VineSpawn::on_draw() {
    const SpriteIds& spr = game().spr;
    if (active == kGrowing || active == kGrown)
        eng().draw.sprite(spr.vine_top, 0, x - 16, y - 16);
    else
        eng().draw.sprite(spr.vine_spawn, 0, x, y);
}

void VineSpawn::visit_fields(FieldVisitor& v) {
    v.field("active", active);
    v.field("length", length);
}

}  // namespace qm
