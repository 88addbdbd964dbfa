// Scenery: draws the sprite it was placed with and does nothing else. Placed behind the
// hero unless the level gives it a "depth" (-50 puts it in front).
#pragma once

#include "frame/object.hpp"

namespace qm {

class Decor final : public GameObject {
public:
    static constexpr KindId kKind = decor;
    void on_create() override;
};

}  // namespace qm
