/*
 * Switches food between two images by the hero's distance, and offers a drawing helper that turns
 * alpha blending on for translucent instances only.
 */
#include "gameplay/food.hpp"

#include "frame/room_flow.hpp"

namespace qm {

using namespace food_tuning;

void Food::on_create() {
    depth = kFoodDepth;
    image_speed = 0;
    image_index = 0;
}

// Lit up while the hero is close.
void Food::on_step() {
    Instance* hero = eng().first(player);
    // Without a hero it stays unlit; a gap of exactly 16 px is also unlit.
    image_index = hero && eng().distance_to_object(*this, *hero) < kHighlightGap ? 1 : 0;
}

void Food::on_draw() {
    draw_translucent_self(*this);
}

void Food::visit_fields(FieldVisitor& v) {
    v.field("leaf_id", leaf_id);
}

void draw_translucent_self(Instance& inst, double dy) {
    Game& game = Game::of(inst.engine());
    if (inst.image_alpha < 1) {
        allow_alpha(game, 1);
        inst.draw_self(dy);
        end_alpha(game);
    } else {
        inst.draw_self(dy);
    }
}

}  // namespace qm
