// A leaf raft floating on the water: solid ground for the hero and the items, moving
// sideways at 2 px per frame. It turns back rather than run into the hero, turns at turning
// blocks, and halts while the game is paused, resuming at the velocity it had.
#pragma once

#include "frame/object.hpp"

namespace qm {

class Leaf final : public GameObject {
public:
    static constexpr KindId kKind = leaf;
    double old_speed = 2;  // the velocity it resumes with after a pause

    void on_create() override;
    void on_step() override;
    void visit_fields(FieldVisitor& v) override;
};

}  // namespace qm
