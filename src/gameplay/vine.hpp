// A climbable vine: a column of 32-px tiles, as many as its vertical scale (1 for the pieces
// a vine spawn leaves). It draws only the tiles that meet the game view.
#pragma once

#include "frame/object.hpp"

namespace qm {

class Vine final : public GameObject {
public:
    static constexpr KindId kKind = vine;
    void on_create() override;
    void on_draw() override;
};

}  // namespace qm
