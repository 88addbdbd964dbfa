// A leaf raft floating on the water: solid ground for the hero and the items, moving
// sideways at 2 px per frame. It turns back rather than run into the hero, turns at turning
// blocks, and halts while the game is paused, resuming at the velocity it had.
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace leaf_tuning {
inline constexpr double kDepth = 20;
inline constexpr double kSpeed = 2;        // px per frame, rightwards at first
inline constexpr double kAnimation = 0.1;  // frames per frame: a slow rocking on the water
}  // namespace leaf_tuning

class Leaf final : public GameObject {
  public:
    static constexpr KindId kKind = leaf;
    double old_speed = 2;  // the velocity it resumes with after a pause

    void on_create() override;
    void on_step() override;
    void visit_fields(FieldVisitor& v) override;
};

}  // namespace qm
