// A water drop: it falls, lands (on a landing block, or at `my_floor` without physics) and
// slides sideways at 1 px per frame, and is gone after 90 frames. Never more than 200 exist;
// in after_hours the water swallows them; rocks and thirsty beetles take them.
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace water_drop_tuning {
inline constexpr double kDepth = -110;   // over the water
inline constexpr int kLife = 90;         // frames
inline constexpr double kLandReach = 5;  // px it may sink onto a landing block
}  // namespace water_drop_tuning

class WaterDrop final : public GameObject {
  public:
    static constexpr KindId kKind = water_drop;
    // Its timers.
    static constexpr int kTimerLife = 0;  // the drop is gone at the end of its life
    static constexpr int kMaxDrops = 200;

    double move = 1;       // -1 or 1: which way it slides once landed
    double hit_solid = 0;  // 1 from the frame it lands until it falls again
    double has_phy = 1;
    double my_floor = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Instance& other) override;
    const std::vector<KindId>& collision_partners() const override;
    void visit_fields(FieldVisitor& v) override;
};

}  // namespace qm
