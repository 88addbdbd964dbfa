// A bee patrolling level in the air: 1 px per frame, turning at turning blocks and never
// more than 101 px from where it was placed. Scale 1 flies right, -1 left.
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace bee_tuning {
inline constexpr double kDepth = 20;
inline constexpr double kAnimation = 0.5;  // frames per frame
inline constexpr double kLeash = 100;      // px from the start x before it turns
inline constexpr double kLook = 5;         // px ahead that a turning block turns it
inline constexpr double kSpeed = 1;        // px per frame
}  // namespace bee_tuning

class Bee final : public GameObject {
  public:
    static constexpr KindId kKind = bee;
    void on_create() override;
    void on_step() override;
};

// Turns a flyer or swimmer at a turning block 5 px ahead, then moves it 1 px the way it
// faces (scale 1 right, -1 left). `leash` > 0 also turns it that far from its start.
void patrol_step(GameObject& self, double leash);

}  // namespace qm
