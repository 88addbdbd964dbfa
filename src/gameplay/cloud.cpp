/*
 * Picks one of two cloud looks at random, fades the cloud in, then out near the room's right edge,
 * destroys it when it is fully transparent, and draws it tinted with the sky's colour.
 */
#include "gameplay/cloud.hpp"

#include "frame/room_flow.hpp"
#include "gameplay/sky.hpp"

namespace qm {

using namespace cloud_tuning;

void Cloud::on_create() {
    image = eng().rng.whole(1);
    if (image == 0) {
        sprite_index = game().spr.cloud_big;
        hspeed = 1;
        depth = kDepth;
    } else {
        sprite_index = game().spr.cloud_small;
        hspeed = 2;
        depth = kNearDepth;
    }
    old_hspeed = hspeed;
    alpha = 0;
}

void Cloud::on_step() {
    if (truthy(g().paused)) return;
    // In a 2000 px room the fade starts past x = 1388 and takes about 100 frames from full
    // opacity.
    if (x > eng().room_width() - kFadeOutBefore) {
        alpha -= kFade;
        if (alpha <= 0) eng().destroy(*this);
    } else if (alpha < 1) {
        alpha += kFade;
    }
}

void Cloud::on_draw() {
    // Stays white when the room has no sky.
    Color tint = kWhite;
    if (auto* s = dynamic_cast<Sky*>(eng().first(sky))) tint = s->cloud_color;
    allow_alpha(game(), 1);
    eng().draw.sprite(sprite_index, 0, x, y, 1, 1, 0, tint, alpha);
    end_alpha(game());
}

void Cloud::visit_fields(FieldVisitor& v) {
    v.field("image", image);
    v.field("old_hspeed", old_hspeed);
    v.field("alpha", alpha);
}

}  // namespace qm
