// The level's invisible blocks. Every block is solid ground. At room start a block with
// `collides` becomes a landing block (block_collide: water drops and beetles land on it), one
// with `bug_collides` a turning block (block_bug_collide: bees, water beetles, rafts and
// ladybugs with `collides` turn at it; beetles land on it too); `collides` wins. A block
// with neither stays a block (the hero's thread needs one above it).
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace block_tuning {
inline constexpr double kDepth = 900;
}  // namespace block_tuning

class Block final : public GameObject {
  public:
    static constexpr KindId kKind = block;
    double collides = 0;
    double bug_collides = 0;

    void on_create() override;
    void on_room_start() override;
    void visit_fields(FieldVisitor& v) override;
};

class BlockCollide final : public GameObject {
  public:
    static constexpr KindId kKind = block_collide;
    void on_create() override;
};

class BlockBugCollide final : public GameObject {
  public:
    static constexpr KindId kKind = block_bug_collide;
    void on_create() override;
};

}  // namespace qm
