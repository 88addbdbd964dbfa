// The hero's family of kinds: the hero, its HUD, checkpoints, food, friendly bugs, the six
// carryable items, threads and water.
#include "frame/object.hpp"
#include "gameplay/character.hpp"
#include "gameplay/checkpoint.hpp"
#include "gameplay/food.hpp"
#include "gameplay/hud.hpp"
#include "gameplay/items.hpp"
#include "gameplay/pause.hpp"
#include "gameplay/player.hpp"
#include "gameplay/register_parts.hpp"
#include "gameplay/thread.hpp"
#include "gameplay/water.hpp"
#include "input/gamepads.hpp"
#include "input/touch_keys.hpp"

namespace qm {

namespace {
// Looks the hero up afresh on each call and gives null when there is none, so a caller must check
// before using the flag.
double* hero_touch_flag(Game& game) {
    Player* hero = the_player(game);
    return hero ? &hero->touch_buttons_activated : nullptr;
}
}  // namespace

void register_hero_kinds(Game& game) {
    const SpriteIds& s = game.spr;
    register_kind<Player>(game, -1, s.player);
    register_kind<Hud>(game, -1);
    register_kind<Checkpoint>(game, -1, s.checkpoint);
    register_kind<Food>(game, -1, s.food);
    register_kind<Character>(game, -1, s.character);
    // The six kinds under par_holdable reach touch_item() when the hero meets them. A further item
    // also has to join kItemsInResetOrder, or a hazard leaves it where it lies.
    register_kind<Banana>(game, par_holdable, s.banana);
    register_kind<Apple>(game, par_holdable, s.apple);
    register_kind<Meteorite>(game, par_holdable, s.meteorite);
    register_kind<DryLeaf>(game, par_holdable, s.dry_leaf);
    register_kind<Dung>(game, par_holdable, s.dung);
    register_kind<Rock>(game, par_holdable, s.rock);
    // Sharing par_climbable with the vine lets climb() take either, and keeps spin_thread() from
    // starting a thread where the hero already overlaps one.
    register_kind<Thread>(game, par_climbable, s.thread);
    register_kind<Water>(game, -1, s.water);
    // Hands over the lookup, not a field's address, since the hero may not exist yet.
    set_touch_buttons_flag(game, &hero_touch_flag);
    set_pad_loss_pause(game, &pause_game);
}

}  // namespace qm
