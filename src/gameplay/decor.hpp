// Scenery: draws the sprite it was placed with and does nothing else. Placed behind the
// hero unless the level gives it a "depth" (-50 puts it in front).
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace decor_tuning {
inline constexpr double kDepth = 500;
inline constexpr double kSway =
    0.05;  // frames per frame: a slow sway for pieces with several frames
}  // namespace decor_tuning

class Decor final : public GameObject {
  public:
    static constexpr KindId kKind = decor;
    void on_create() override;
};

}  // namespace qm
