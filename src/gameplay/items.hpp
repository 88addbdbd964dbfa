// The six carryable items. They share one behaviour (HoldableItem); each kind is its own
// small class so that it has its own kind id. Banana, apple, meteorite, dry leaf and dung are
// what friendly bugs want (item kinds 0 to 4); nobody wants a rock.
#pragma once

#include <vector>

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace items_tuning {
inline constexpr double kItemDepth = 50;
// The carry position lies on the hero's face. A carried item is therefore drawn lifted onto
// the top of the hero and just behind it (the antennae stay in front), every kind alike; its
// position, and so everything it touches, stays the carry position.
inline constexpr double kCarriedDepth = 1;  // the hero's is 0
inline constexpr double kHeadTop = -24;     // px from the hero's y to the carried picture's bottom
inline constexpr double kBackTop = 2;       // ... while the hero crawls: on its back
inline constexpr double kMaxFall = 10;      // px per frame when the frame update ends
inline constexpr double kCarryLeft = -11;   // carry offset from the hero's x facing left
inline constexpr double kCarryRight = -4;   // ... facing right
inline constexpr double kCarryOther = -5;   // ... crawling or climbing
inline constexpr double kCarryAbove = -10;  // carry offset from the hero's y
inline constexpr double kRaftProbe = 5;     // a meteorite rides a raft this close below it
inline constexpr double kRaftOffset = 25;   // its x on a raft, from the raft's x
}  // namespace items_tuning

class HoldableItem : public GameObject {
  public:
    // 1 while the hero carries it.
    double pickup = 0;

    void on_create() override;
    void on_room_start() override;
    void on_step() override;
    void on_end_step() override;
    void on_collision(Instance& other) override;
    const std::vector<KindId>& collision_partners() const override;
    void on_draw() override;
    void visit_fields(FieldVisitor& v) override;

    // Sits on the carrying hero, or falls; lit up while the hero touches it.
    void update_holdable();
    // Picked up by the hero.
    void carry();
    // Back where the level placed it, not carried (the hero's hazard reset, which visits the
    // items the engine lists as having left their start).
    virtual void reset_to_start();

    // How far up (negative px) the picture is drawn from the position: only while carried.
    double carried_lift();

  protected:
    // At its start position, not carried.
    void put_back();
    // After the landing and the fall cap of the frame update.
    virtual void after_fall() {}
};

class Banana final : public HoldableItem {
  public:
    static constexpr KindId kKind = banana;
};

class Apple final : public HoldableItem {
  public:
    static constexpr KindId kKind = apple;
};

class Meteorite final : public HoldableItem {
  public:
    static constexpr KindId kKind = meteorite;
    // 1 for a meteorite that starts on a leaf raft.
    double leave = 0;

    void on_create() override;
    void on_room_start() override;
    void visit_fields(FieldVisitor& v) override;
    // One that starts on a raft goes back onto the raft nearest its start, at its height now.
    void reset_to_start() override;

  protected:
    void after_fall() override;
};

class DryLeaf final : public HoldableItem {
  public:
    static constexpr KindId kKind = dry_leaf;
};

class Dung final : public HoldableItem {
  public:
    static constexpr KindId kKind = dung;
};

class Rock final : public HoldableItem {
  public:
    static constexpr KindId kKind = rock;
};

// The item behind an instance of one of the six kinds, or nullptr.
HoldableItem* as_holdable(Instance* inst);

}  // namespace qm
