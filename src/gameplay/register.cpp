// What the hero lends the input layer: the touch keys' flag of the hero, and the pause a lost
// gamepad asks for.
#include "frame/object.hpp"
#include "gameplay/pause.hpp"
#include "gameplay/player.hpp"
#include "input/gamepads.hpp"
#include "input/touch_keys.hpp"

namespace qm {

namespace {
double* hero_touch_flag(Game& game) {
    Player* hero = the_player(game);
    return hero ? &hero->touch_buttons_activated : nullptr;
}
}  // namespace

void connect_gameplay_hooks(Game& game) {
    set_touch_buttons_flag(game, &hero_touch_flag);
    set_pad_loss_pause(game, &pause_game);
}

}  // namespace qm
