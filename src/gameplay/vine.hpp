// A climbable vine: a column of 32-px tiles, as many as its vertical scale (1 for the pieces
// a vine spawn leaves). It draws only the tiles that meet the game view.
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace vine_tuning {
inline constexpr double kDepth = 300;
inline constexpr double kTile = 32;  // px, both ways
}  // namespace vine_tuning

class Vine final : public GameObject {
  public:
    static constexpr KindId kKind = vine;
    void on_create() override;
    void on_draw() override;
};

}  // namespace qm
