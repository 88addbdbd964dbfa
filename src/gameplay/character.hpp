// A friendly bug. Its frame (0 to 4) is its look and the item kind it wants; after five items
// of that kind it leaves a reward food. A thought bubble shows the count and the wanted item.
#pragma once

#include <vector>

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace character_tuning {
inline constexpr double kCharacterDepth = 150;
inline constexpr double kBubbleTick = 6;       // frames per bubble phase
inline constexpr double kRewardAbove = -20;    // the reward food appears this far above the bug
inline constexpr double kRewardLeafId = 1000;  // + the item kind
inline constexpr double kMirrorShift = 16;     // × (scale - 1): a mirrored bubble sits 32 px left
inline constexpr double kIconDy = -29;
inline constexpr double kCounterDx = -28;
inline constexpr double kCounterDy = -38;
}  // namespace character_tuning

// Item kinds: what a friendly bug wants, by its frame.
enum ItemKind : int {
    item_banana,
    item_apple,
    item_meteorite,
    item_dry_leaf,
    item_dung,
    kItemKinds
};
// The object of an item kind, and the prefix of its delivery keys in the save.
KindId item_object(int item_kind);
const char* item_key_prefix(int item_kind);

class Character final : public GameObject {
  public:
    static constexpr KindId kKind = character;
    static constexpr int kTimerBubble = 0;
    static constexpr double kWanted = 5;  // items until the reward
    static constexpr double kServed = 6;  // the reward was given or restored

    double collected = 0;
    double thought = 0;  // bubble phase 0, 1, 2

    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other) override;
    const std::vector<KindId>& collision_partners() const override;
    void on_draw() override;
    void visit_fields(FieldVisitor& v) override;

    // The item kind it wants (its frame).
    int wants() const;
    // Receives the item touching it when it is of the wanted kind.
    void character_food(Instance& item, int item_kind);
};

}  // namespace qm
