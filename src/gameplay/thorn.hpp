// A thorny bramble: it never moves. Touching it sends the hero back to its checkpoint, and a
// carried item that touches it returns to where it lay.
#pragma once

#include "frame/object.hpp"

namespace qm {

class Thorn final : public GameObject {
  public:
    static constexpr KindId kKind = thorn;
    void on_create() override;
};

}  // namespace qm
