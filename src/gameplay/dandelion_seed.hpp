// A dandelion seed drifting along its path for ever at a speed chosen once (1.5 to 3 px per
// frame); at the end of the path it starts again from the first point. The hero floats
// with it.
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace dandelion_seed_tuning {
inline constexpr double kDepth = 20;
inline constexpr double kAnimation = 0.1;  // frames per frame: the fluff sways slowly
}  // namespace dandelion_seed_tuning

class DandelionSeed final : public GameObject {
  public:
    static constexpr KindId kKind = dandelion_seed;
    void on_create() override;
    void on_path_end() override;
};

}  // namespace qm
