// A cloud drifting right across the sky, fading in over 100 frames and fading out from 612 px
// before the room's right edge. One of two images: the big one at 1 px per frame, the small
// one at 2 px per frame a little nearer. Frozen while the game is paused: the pause sets its
// speed 0 and gives it back `old_hspeed` on resume.
#pragma once

#include "frame/object.hpp"

namespace qm {

class Cloud final : public GameObject {
public:
    static constexpr KindId kKind = cloud;
    double image = 0;        // 0 the big cloud, 1 the small one
    double old_hspeed = 1;   // its speed, kept for the pause
    double alpha = 0;        // opacity, 0 to 1

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void visit_fields(FieldVisitor& v) override;
};

}  // namespace qm
