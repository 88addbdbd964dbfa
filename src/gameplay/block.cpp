/*
 * Sets up the invisible solid blocks and, at room start, swaps a flagged one for the kind that
 * other objects test for in their collisions.
 */
#include "gameplay/block.hpp"

namespace qm {

using namespace block_tuning;

namespace {
// Blocks are never drawn: the ground the player sees comes from the tile layers.
void make_block(Instance& b) {
    b.depth = kDepth;
    b.solid = true;
    b.visible = false;
}
}  // namespace

void Block::on_create() {
    make_block(*this);
}

void Block::on_room_start() {
    KindId becomes = truthy(collides)       ? block_collide
                     : truthy(bug_collides) ? block_bug_collide
                                            : -1;
    if (becomes < 0) return;
    Engine& e = eng();
    // The replacement takes over position and both scales, so it covers the same ground as the
    // stretched original.
    if (Instance* b = e.create(becomes, x, y)) {
        b->image_xscale = image_xscale.get();
        b->image_yscale = image_yscale.get();
    }
    // Removed even if create returned nothing.
    e.destroy(*this);
}

void Block::visit_fields(FieldVisitor& v) {
    v.field("collides", collides);
    v.field("bug_collides", bug_collides);
}

void BlockCollide::on_create() {
    make_block(*this);
}

void BlockBugCollide::on_create() {
    make_block(*this);
}

}  // namespace qm
