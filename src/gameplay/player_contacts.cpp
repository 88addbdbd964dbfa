// What happens when the hero touches things: the ground, hazards, items, dandelion seeds,
// ladybugs, crumbling platforms and food.
#include "audio/sounds.hpp"
#include "gameplay/checkpoint.hpp"
#include "gameplay/food.hpp"
#include "gameplay/items.hpp"
#include "gameplay/level_progress.hpp"
#include "gameplay/old_platform.hpp"
#include "gameplay/player.hpp"
#include "gameplay/tutorial_hooks.hpp"
#include "input/actions.hpp"

namespace qm {

using namespace hero_tuning;

namespace {

// The items the hazard reset puts back at their start, kind by kind.
constexpr KindId kItemsInResetOrder[] = {rock, banana, apple, dry_leaf, dung, meteorite};
}  // namespace

void Player::on_collision(Instance& other) {
    switch (collision_partner()) {
        case par_solid:
            land(other);
            break;
        case par_hazerd:
            hazard();
            break;
        case par_holdable:
            touch_item(other);
            break;
        case dandelion_seed:
            ride_seed(other);
            break;
        case ladybug:
            ride_ladybug(other);
            break;
        case old_platform:
        case big_old_platform:
            step_on_platform(other);
            break;
        case food:
            eat(other);
            break;
        default:
            break;
    }
}

// Landing, and bumping the head: the engine has put the hero back where the frame started.
void Player::land(Instance& ground) {
    if (playing_sound < 1) {
        playing_sound = kLandGuard;
        play_effect(game(), snd_land);
    }
    eng().move_contact_solid_down(*this, kSettle);
    hspeed = 0;
    vspeed = 0;
    if (ground.solid && eng().overlaps(*this, ground)) y += kUnstick;
}

bool Player::back_to_checkpoint() {
    Checkpoint* c = marked_checkpoint(game());
    if (!c) return false;
    x = c->x.get();
    y = c->y.get();
    return true;
}

// Back to the marked checkpoint, and every item back where the level placed it, far and
// asleep ones too. An item that never left its start is there and not carried already, so
// the reset visits only those that left it (the refresh below decides what is awake).
void Player::hazard() {
    Engine& e = eng();
    back_to_checkpoint();
    for (KindId k : kItemsInResetOrder)
        for (Instance* i : e.left_start(k)) static_cast<HoldableItem*>(i)->reset_to_start();
    to_hold = Ref{};
    holding = 0;
    activation_refresh();
}

void Player::touch_item(Instance& item) {
    if (!pick_up_pressed(game(), touch())) return;
    to_hold = item.ref();
    timer[kTimerPickUp] = 1;
}

// One frame after the press: pick the chosen item up, or drop what is carried.
void Player::pick_up_toggle() {
    play_effect(game(), snd_pick_up);
    HoldableItem* item = as_holdable(eng().get(to_hold));
    if (!truthy(holding)) {
        if (item) item->carry();
        holding = 1;
    } else {
        if (item) item->pickup = 0;
        holding = 0;
    }
}

// Carried: the hero moves as far as its carrier moved in this frame unless that runs into the
// ground, and has no speed of its own.
void Player::move_with(const Instance& carrier) {
    double dx = carrier.x - carrier.xprevious, dy = carrier.y - carrier.yprevious;
    if (!eng().place_meeting(*this, x + dx, y + dy, par_solid)) {
        x += dx;
        y += dy;
    }
    hspeed = 0;
    vspeed = 0;
}

void Player::ride_seed(Instance& seed) {
    if (eng().place_meeting(*this, x, y, par_solid)) return;
    gravity = 0;
    move_with(seed);
    if (truthy(up))
        y -= kSeedSlide;
    else if (truthy(down))
        y += kSeedSlide;
}

void Player::ride_ladybug(Instance& bug) {
    Engine& e = eng();
    if (!truthy(up) && !e.place_meeting(*this, x, y, par_solid) && y > bug.y + kRideTop &&
        y < bug.y + kRideBottom) {
        y = bug.y + kRideAbove;
        gravity = 0;
        move_with(bug);
    }
    if (truthy(up)) {
        jump = 1;
        vspeed = kJumpSpeed;
    }
}

void Player::step_on_platform(Instance& platform) {
    auto& p = static_cast<CrumblingPlatform&>(platform);
    if (!p.whole()) return;
    p.crumble();
    eng().move_contact_solid_down(*this, kSettle);
    hspeed = 0;
    vspeed = 0;
}

// Eating is written to the save at once; the last food of a save file starts the ending.
void Player::eat(Instance& piece) {
    Game& gm = game();
    Globals& gl = g();
    double leaf_id = static_cast<Food&>(piece).leaf_id;
    eng().destroy(piece);
    bool finished = truthy(gl.level_already_finished);
    if (!finished) {
        if (gl.profile != kTutorialProfile) {
            SaveStore& s = gm.saves;
            s.open_savefile(SaveStore::file_name(gl.profile));
            s.save_write_number("Savefile", numbered_key("leaf_id", leaf_id), 1);
            s.save_write_number("Savefile", "TotalLeaves", gl.leaves + 1);
            s.close_savefile(1);
        } else if (gl.total_food == gl.leaves + 1) {
            complete_tutorial(gm);
        }
    }
    play_effect_at(gm, snd_eat, x, y);
    if (!finished) {
        gl.leaves += 1;
        if (gl.leaves == gl.total_food && gl.profile >= 1 && gl.profile <= 4)
            timer[kTimerEnding] = kEndingDelay;
    }
}

}  // namespace qm
