// A dripping spout: a water drop every 2 to 4 frames. Its drops land on landing blocks
// (`has_phy` 1) or stop at the height `my_floor` wherever they fall (`has_phy` 0).
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace water_spawn_tuning {
inline constexpr double kDepth = 500;  // with the decoration
inline constexpr int kFirstDrop = 10;  // frames after creation
inline constexpr int kDropEvery = 3;   // frames, give or take one
}  // namespace water_spawn_tuning

class WaterSpawn final : public GameObject {
  public:
    static constexpr KindId kKind = water_spawn;
    // Its timers.
    static constexpr int kTimerDrop = 0;  // the next drop
    double has_phy = 1;
    double my_floor = 0;  // its start y unless the level sets it

    void on_create() override;
    void on_timer(int n) override;
    void visit_fields(FieldVisitor& v) override;
};

}  // namespace qm
