// A grasshopper hopping back and forth along its path: at rest (frame 0) near both ends,
// leaping (frame 1) in between. Its sprite faces left at scale 1.
#pragma once

#include "frame/object.hpp"

namespace qm {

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
