// Every text the game shows in both languages, by id, and the one place that chooses the
// running language. The table itself, English and Spanish side by side, is menus/texts.cpp (a
// translator edits that one file); "#" is a line break and "{}" stands for a value filled in
// when the text is shown. A text is chosen when the object that shows it is created.
#pragma once

#include <initializer_list>
#include <string>

#include "frame/game.hpp"

namespace qm {

enum class Text {
    // The menus' titles
    title_settings,
    title_bonus_levels,
    title_credits,
    title_stats,
    // Menu buttons ({} is the number or the percent)
    button_save_file,
    button_new_save_file,
    button_tutorial,
    button_bonus_levels,
    button_stats,
    button_settings,
    button_language,
    button_credits,
    button_quit,
    button_erase_save,
    button_erase_all,
    button_ambient,
    button_sound,
    button_fullscreen_on,
    button_fullscreen_off,
    button_export,
    button_import,
    button_back,
    button_locked_level,
    button_locked,
    button_after_hours,
    button_bonus_level,
    button_ending,
    // Questions and their answers
    question_delete_all,
    question_delete_file,
    question_tutorial,
    answer_delete,
    answer_cancel,
    answer_yes,
    answer_no,
    // The bonus levels' hint, the credits, the stats, the save folder
    bonus_levels_hint,
    credits_developer,
    credits_testing,
    credits_version,
    stats_not_complete,
    stats_complete,
    stats_save_files,
    stats_bonus_levels,
    save_location,
    // Export and import (the host shows them)
    transfer_file_name,
    transfer_no_saf,
    transfer_not_valid,
    transfer_cant_load,
    transfer_to_import,
    // The cursor's key, the HUD, the ending
    cursor_key,
    hud_checkpoint,
    hud_paused,
    the_end,
    // The tutorial: its controls (runs of blanks line the keys up in a column) and its signs (the
    // level gives the English text)
    controls_keyboard,
    controls_gamepad,
    controls_pad_icons,
    sign_climb,
    sign_bugs,
    sign_thorns,
    sign_pick_up,
    sign_exchange,
    sign_collect,
    sign_ride,
    sign_vine,
    sign_seed,
    kCount
};

// The running language: 0 English, 1 Spanish (the globals' is_spanish; not asked yet counts
// as English).
int language(const Game& game);
// The text in a language, and in the running one, each "{}" replaced by the next value.
std::string text_in(int language, Text id, std::initializer_list<std::string> values = {});
std::string say(const Game& game, Text id, std::initializer_list<std::string> values = {});
// In Spanish the text, in English nothing: for a dialog's options, whose English text is
// their label.
std::string say_unless_english(const Game& game, Text id);
// A number that differs by language (a text's scale).
inline double pick(const Game& game, double en, double es) {
    return language(game) == 1 ? es : en;
}
// A tutorial sign in the running language (the level gives its English text; a text the table
// does not know stays as it is).
std::string sign_text(const Game& game, const std::string& english);

}  // namespace qm
