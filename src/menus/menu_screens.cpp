// What every placed button of the five menu screens shows: the room gives a button its label
// and place; here it chooses its display text and scale in the running language, and whether
// it exists at all on this device.
#include <string>

#include "frame/capabilities.hpp"
#include "menus/button.hpp"
#include "menus/menu_view.hpp"
#include "menus/texts.hpp"

namespace qm {

namespace {

// The digit that ends a label such as "Save File 3" or "Erase Save 3", else 0.
int last_digit(const std::string& label) {
    // back() on an empty string is undefined behaviour.
    if (label.empty()) return 0;
    char c = label.back();
    // Only the final character counts: "Save File 3" gives '3' - '0' = 3, and a final '0' gives 0,
    // the same as no digit.
    return c >= '1' && c <= '9' ? c - '0' : 0;
}

// The button shows the text in the running language, at that language's scale.
void show(Button& b, const Game& game, Text text, double en_scale, double es_scale,
          std::initializer_list<std::string> values = {}) {
    b.display_text = say(game, text, values);
    b.text_scale = pick(game, en_scale, es_scale);
}

// False when the button does not belong on this device.
bool main_menu_button(Game& game, Button& b) {
    const std::string& l = b.button_text;
    if (l.starts_with("Save File")) {
        int n = last_digit(l);
        b.set_button_label(l);
        bool exists = truthy(game.saves.savefile_exists(n));
        std::string d = std::to_string(n);
        if (exists)
            show(b, game, Text::button_save_file, 1, 0.7, {d});
        else
            show(b, game, Text::button_new_save_file, 0.7, 0.7);
    } else if (l == "Tutorial") {
        show(b, game, Text::button_tutorial, 1, 1);
    } else if (l == "Bonus Levels") {
        show(b, game, Text::button_bonus_levels, 0.95, 0.7);
    } else if (l == "Stats") {
        show(b, game, Text::button_stats, 1, 1);
    } else if (l == "Settings") {
        show(b, game, Text::button_settings, 1, 1);
    } else if (l == "Language") {
        show(b, game, Text::button_language, 0.7, 0.7);
    } else if (l == "Credits") {
        show(b, game, Text::button_credits, 1, 1);
    } else if (l == "Quit") {
        if (!device_can_quit_game(game)) return false;
        show(b, game, Text::button_quit, 1, 1);
    }
    return true;
}

bool settings_button(Game& game, Button& b) {
    Globals& G = game.g;
    const std::string& l = b.button_text;
    bool windowed = device_is_windowed(game);
    if (l.starts_with("Erase Save")) {
        int n = last_digit(l);
        show(b, game, Text::button_erase_save, 1, 0.7, {std::to_string(n)});
        if (!truthy(game.saves.savefile_exists(n))) b.disabled = 1;
    } else if (l == "Erase All") {
        show(b, game, Text::button_erase_all, 1, 0.8);
    } else if (l.starts_with("Ambient")) {
        b.button_text = ambient_label(G.ambience_volume);
        show(b, game, Text::button_ambient, 0.85, 0.75, {percent_text(G.ambience_volume)});
    } else if (l.starts_with("Sound")) {
        b.button_text = sound_label(G.fx_volume);
        show(b, game, Text::button_sound, 0.95, 0.95, {percent_text(G.fx_volume)});
    } else if (l == "Export Saves") {
        if (!device_has_saf(game)) return false;
        show(b, game, Text::button_export, 0.9, 0.7);
    } else if (l.starts_with("Fullscreen")) {
        if (device_has_saf(game) || !windowed) return false;
        bool on = game.eng.window().fullscreen();
        b.button_text = fullscreen_label(on);
        show(b, game, on ? Text::button_fullscreen_on : Text::button_fullscreen_off, 0.85, 0.68);
    } else if (l == "Import Saves") {
        if (!device_has_saf(game)) return false;
        show(b, game, Text::button_import, 0.9, 0.7);
    } else if (l == "Back") {
        b.v_possition = device_has_saf(game) ? 5 : windowed ? 4 : 3;
        show(b, game, Text::button_back, 1, 1);
    }
    return true;
}

void bonus_levels_button(Game& game, Button& b) {
    const std::string& l = b.button_text;
    if (l.size() == 10 && l.substr(1) == " (Locked)") {
        b.set_button_label(l);
        show(b, game, Text::button_locked_level, 1, 0.9, {l.substr(0, 1)});
    } else if (l == "(Locked)") {
        b.set_button_label(l);
        show(b, game, Text::button_locked, 1, 1);
    } else if (l == "After Hours") {
        b.set_button_label(l);
        show(b, game, Text::button_after_hours, 1, 0.8);
    } else if (l == "Back") {
        show(b, game, Text::button_back, 1, 1);
    }
}

}  // namespace

void Button::set_up_placed() {
    if (set_up_) return;
    set_up_ = true;
    Game& gm = game();
    if (display_text.empty()) display_text = button_text;
    bool keep = true;
    switch (gm.room()) {
        case room_main_menu:
            keep = main_menu_button(gm, *this);
            break;
        case room_settings:
            keep = settings_button(gm, *this);
            break;
        case room_bonus_levels:
            bonus_levels_button(gm, *this);
            break;
        case room_credits:
        case room_stats:
            if (button_text == "Back") {
                show(*this, gm, Text::button_back, 1, 1);
                if (MenuView* mv = the_menu_view(gm)) mv->on_user_event(0);
            }
            break;
        default:
            break;
    }
    if (!keep) eng().destroy(*this);
}

}  // namespace qm
