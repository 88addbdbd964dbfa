/*
 * Lets a press on the hidden hero turn the menu into a bonus level. A release is tested in
 * on_end_step against the hit box, while playing_bonus makes the same change at room start without
 * a press. Both go through play_bonus_level.
 */
#include "menus/player_prop.hpp"

#include "audio/sounds.hpp"
#include "input/actions.hpp"
#include "menus/menu_hooks.hpp"
#include "menus/mouse.hpp"

namespace qm {

PlayerProp* the_player_prop(Game& game) {
    return static_cast<PlayerProp*>(game.eng.first(player_prop));
}

void PlayerProp::on_create() {
    image_speed = 0;
    any_button_pressed = 0;
}

void PlayerProp::on_room_start() {
    Game& gm = game();
    if (g().playing_bonus == 1) play_bonus_level(gm, *this);
    ambience_menu_background(gm);
}

bool PlayerProp::cursor_on_hero() const {
    const Mouse* m = the_cursor(game());
    if (!m) return false;
    // The menu camera shows the world at twice its size.
    const View& v = eng().views[1];
    // Halving undoes the zoom: with the view at 100, a cursor at 640 points to 100 + 320 = 420 in
    // the room.
    double wx = v.x + m->x / 2, wy = v.y + m->y / 2;
    return x - kPropHalfW < wx && wx < x + kPropHalfW && y - kPropHalfH < wy && wy < y + kPropHalfH;
}

void PlayerProp::on_end_step() {
    Game& gm = game();
    // An open dialog leaves any_button_pressed as it is, so a set flag still blocks the first
    // release handled afterwards.
    if (message_is_open(gm)) return;
    if (!left_released(gm) && !menu_confirm_hero_released(gm)) return;
    if (!truthy(any_button_pressed) && cursor_on_hero()) {
        play_bonus_level(gm, *this);
        return;
    }
    any_button_pressed = 0;
}

void PlayerProp::visit_fields(FieldVisitor& v) {
    v.field("any_button_pressed", any_button_pressed);
}

void play_bonus_level(Game& game, PlayerProp& prop) {
    Engine& e = game.eng;
    double x = prop.x, y = prop.y;
    e.change_kind(prop, player);
    e.create(hud, x, y);
    for (Instance* i : e.list(menu_view)) e.destroy(*i);
    e.views[1].visible = false;
    for (Instance* i : e.list(button)) e.destroy(*i);
    for (Instance* i : e.list(mouse)) e.destroy(*i);
    SaveStore& s = game.saves;
    // The profile is the one MenuView took from the screen, such as 5 for the settings.
    s.open_savefile(SaveStore::file_name(game.g.profile));
    s.save_write_number("General", "Unlocked", 1);
    s.close_savefile(1);
}

}  // namespace qm
