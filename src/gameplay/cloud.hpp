// A cloud drifting right across the sky, fading in over 100 frames and fading out from 612 px
// before the room's right edge. One of two images: the big one at 1 px per frame, the small
// one at 2 px per frame a little nearer. Frozen while the game is paused: the pause sets its
// speed 0 and gives it back `old_hspeed` on resume.
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace cloud_tuning {
inline constexpr double kDepth = 9999998;      // just in front of the sky
inline constexpr double kNearDepth = 9999997;  // the small, faster cloud
inline constexpr double kFade = 0.01;          // opacity per frame
inline constexpr double kFadeOutBefore = 612;  // px before the room's right edge
}  // namespace cloud_tuning

class Cloud final : public GameObject {
  public:
    static constexpr KindId kKind = cloud;
    double image = 0;       // 0 the big cloud, 1 the small one
    double old_hspeed = 1;  // its speed, kept for the pause
    double alpha = 0;       // opacity, 0 to 1

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void visit_fields(FieldVisitor& v) override;
};

}  // namespace qm
