#include "menus/bonus_levels_menu.hpp"

#include "menus/button.hpp"
#include "menus/menu_view.hpp"
#include "menus/texts.hpp"

namespace qm {

const BonusUnlock kBonusUnlocks[6] = {
    {0, room_main_menu, "Unlocked", "1 (Locked)", "Bonus Level 1", Text::button_bonus_level, "1",
     0.9, 0.75},
    {5, room_settings, "Unlocked", "2 (Locked)", "Bonus Level 2", Text::button_bonus_level, "2",
     0.9, 0.75},
    {6, room_bonus_levels, "Unlocked", "3 (Locked)", "Bonus Level 3", Text::button_bonus_level, "3",
     0.9, 0.75},
    {8, room_credits, "Unlocked", "4 (Locked)", "Bonus Level 4", Text::button_bonus_level, "4", 0.9,
     0.75},
    {9, room_stats, "Unlocked", "5 (Locked)", "Bonus Level 5", Text::button_bonus_level, "5", 0.9,
     0.75},
    // The ending keeps the scale it has.
    {0, -1, "FinishedOnce", "(Locked)", "Ending", Text::button_ending, "", 1, 1},
};

bool bonus_unlocked(Game& game, const BonusUnlock& row) {
    SaveStore& s = game.saves;
    s.open_savefile(SaveStore::file_name(row.save_file));
    // A missing key reads as 0 and so counts as locked.
    bool on = s.read_number("General", row.key, 0) == 1;
    s.close_savefile(0);
    return on;
}

void BonusLevelsMenu::on_room_start() {
    Game& gm = game();
    for (Instance* i : eng().list(button)) {
        auto& b = static_cast<Button&>(*i);
        b.set_up_placed();  // the screen's own texts first, whatever the order of the room
        for (const BonusUnlock& row : kBonusUnlocks) {
            if (b.button_text != row.locked_label) continue;
            if (!bonus_unlocked(gm, row)) break;
            b.button_text = row.unlocked_label;
            b.display_text = say(gm, row.display, {row.display_value});
            b.text_scale = pick(gm, row.scale_en, row.scale_es);
            break;
        }
    }
    bool all = true;
    for (int r = 0; r < 5; ++r) all = all && bonus_unlocked(gm, kBonusUnlocks[r]);
    if (all)
        if (MenuView* mv = the_menu_view(gm)) mv->show_hint = 0;
}

}  // namespace qm
