// Water: what the hero swims in. Placed as a rectangle; drawn translucent over the hero, its
// body tiled with the water sprite's frame 0 and its surface with frame 1.
#pragma once

#include "frame/object.hpp"

namespace qm {

class Water final : public GameObject {
public:
    static constexpr KindId kKind = water;

    void on_create() override;
    void on_draw() override;
};

}  // namespace qm
