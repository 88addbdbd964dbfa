#include "gameplay/items.hpp"

#include "gameplay/food.hpp"
#include "gameplay/gravity.hpp"

namespace qm {

using namespace items_tuning;

HoldableItem* as_holdable(Instance* inst) {
    return dynamic_cast<HoldableItem*>(inst);
}

void HoldableItem::on_create() {
    depth = kItemDepth;
    pickup = 0;
    image_speed = 0;
    image_index = 0;
}

// Placed already carried: away from its start as far as the hazard's reset is concerned.
void HoldableItem::on_room_start() {
    if (pickup != 0) eng().mark_left_start(*this);
}

void HoldableItem::carry() {
    pickup = 1;
    eng().mark_left_start(*this);  // it may not have moved yet when a hazard comes
}

// Lands flush on the ground below and never falls faster than 10 px per frame. Landing also
// takes the gravity away for this frame's move, or the item would sink into the ground by one
// frame's gravity (the end of the frame chooses it again).
void HoldableItem::on_step() {
    if (eng().place_meeting(*this, x, y + vspeed, par_solid)) {
        eng().move_contact_solid_down(*this, vspeed);
        hspeed = 0;
        vspeed = 0;
        gravity = 0;
    }
    if (vspeed > kMaxFall) vspeed = kMaxFall;
    after_fall();
}

void HoldableItem::on_end_step() {
    update_holdable();
}

void HoldableItem::update_holdable() {
    Instance* h = eng().first(player);
    if (truthy(pickup) && h) {
        const SpriteIds& s = game().spr;
        double dx = h->sprite_index == s.player_left ? kCarryLeft
                    : h->sprite_index == s.player    ? kCarryRight
                                                     : kCarryOther;
        x = h->x + dx;
        y = h->y + kCarryAbove;
    } else if (!truthy(pickup)) {
        bool falls =
            eng().place_free(*this, x, y + 1) && !eng().place_meeting(*this, x, y, dandelion_seed);
        gravity = falls ? kGravity : 0;
    }
    image_index = !truthy(pickup) && eng().place_meeting(*this, x, y, player) ? 1 : 0;
    depth = truthy(pickup) ? kCarriedDepth : kItemDepth;
}

// A thorn puts the item back at its start (a carried one is put back on the hero at the end
// of the frame).
void HoldableItem::on_collision(Instance&) {
    x = xstart;
    y = ystart;
}

const std::vector<KindId>& HoldableItem::collision_partners() const {
    static const std::vector<KindId> partners{thorn};
    return partners;
}

void HoldableItem::on_draw() {
    draw_translucent_self(*this, carried_lift());
}

double HoldableItem::carried_lift() {
    Instance* h = eng().first(player);
    if (!truthy(pickup) || !h) return 0;
    const SpriteIds& s = game().spr;
    bool crawls = h->sprite_index == s.player_crawl_r || h->sprite_index == s.player_crawl_l;
    return h->y + (crawls ? kBackTop : kHeadTop) - bbox().b;
}

void HoldableItem::visit_fields(FieldVisitor& v) {
    v.field("pickup", pickup);
}

void HoldableItem::put_back() {
    x = xstart;
    y = ystart;
    pickup = 0;
}

void HoldableItem::reset_to_start() {
    put_back();
    eng().back_at_start(*this);
}

void Meteorite::on_create() {
    HoldableItem::on_create();
    leave = 0;
}

// The reset puts one that starts on a raft onto the raft nearest its start, which is seldom
// where it lies: it is always due for the reset.
void Meteorite::on_room_start() {
    HoldableItem::on_room_start();
    if (truthy(leave)) eng().mark_left_start(*this);
}

void Meteorite::visit_fields(FieldVisitor& v) {
    HoldableItem::visit_fields(v);
    v.field("leave", leave);
}

void Meteorite::reset_to_start() {
    double y_now = y;
    put_back();
    if (!truthy(leave))
        eng().back_at_start(*this);
    else if (Instance* raft = eng().instance_nearest(xstart, y_now, leaf))
        x = raft->x.get();
}

// Lying on a leaf raft it travels with it.
void Meteorite::after_fall() {
    if (truthy(pickup) || !eng().place_meeting(*this, x, y + kRaftProbe, leaf)) return;
    if (Instance* raft = eng().instance_nearest(x, y, leaf)) x = raft->x + kRaftOffset;
}

}  // namespace qm
