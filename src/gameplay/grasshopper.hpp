// A grasshopper hopping back and forth along its path: at rest (frame 0) near both ends,
// leaping (frame 1) in between. Its sprite faces left at scale 1.
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace grasshopper_tuning {
inline constexpr double kDepth = 20;
inline constexpr double kPathSpeed = 9;    // px per frame
inline constexpr double kRestEnds = 0.15;  // share of the path at each end where it sits
}  // namespace grasshopper_tuning

class Grasshopper final : public GameObject {
  public:
    static constexpr KindId kKind = grasshopper;
    void on_create() override;
    void on_step() override;
};

// Starts `inst` on the named path relative to where it stands; a missing path is reported
// and leaves it standing.
void start_creature_path(GameObject& inst, const char* path, double speed, PathEnd end);

}  // namespace qm
