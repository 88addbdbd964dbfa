// The bonus-levels menu's checker: at room start it relabels the locked buttons of every
// level already unlocked and hides the hint once all five bonus levels are found.
#pragma once

#include <string>

#include "frame/object.hpp"
#include "menus/texts.hpp"

namespace qm {

class BonusLevelsMenu final : public GameObject {
  public:
    static constexpr KindId kKind = bonus_levels_menu;
    void on_room_start() override;
};

// One row of the unlock table.
struct BonusUnlock {
    int save_file;
    RoomId room;      // the menu room whose background the level is; -1 for the ending
    const char* key;  // in section "General"
    const char* locked_label;
    const char* unlocked_label;
    Text display;               // what the unlocked button shows (menus/texts.cpp) ...
    const char* display_value;  // ... with its "{}" filled in
    double scale_en, scale_es;
};
// Rows 0 to 4: Bonus Levels 1 to 5; row 5: the ending.
extern const BonusUnlock kBonusUnlocks[6];

// The row's key reads exactly 1.
bool bonus_unlocked(Game& game, const BonusUnlock& row);

}  // namespace qm
