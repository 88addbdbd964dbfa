// A piece of food: a leaf the hero eats. Placed food is numbered when the room loads; a
// friendly bug's reward food is numbered 1000 + the item kind the bug wanted.
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace food_tuning {
inline constexpr double kFoodDepth = 100;
inline constexpr double kHighlightGap = 16;  // px between the boxes of food and hero
}  // namespace food_tuning

class Food final : public GameObject {
  public:
    static constexpr KindId kKind = food;
    // Names the food in the save key "leaf_id" + leaf_id.
    double leaf_id = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void visit_fields(FieldVisitor& v) override;
};

// Draws an instance's sprite, switching alpha blending on around it when it is translucent.
void draw_translucent_self(Instance& inst, double dy = 0);

}  // namespace qm
