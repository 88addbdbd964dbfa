// How the hero moves: water at the start of the frame, the twenty steps of the frame update,
// and climbing at its end. The motion step between them (friction 0.3 on the speed, then
// gravity, then the move) is the engine's.
#include <cmath>
#include <limits>

#include "audio/sounds.hpp"
#include "gameplay/player.hpp"
#include "input/actions.hpp"
#include "input/touch_keys.hpp"

namespace qm {

using namespace hero_tuning;

// In water the hero floats: no gravity of its own, and up and down swim.
void Player::on_begin_step() {
    Engine& e = eng();
    if (!e.place_meeting(*this, x, y, water)) return;
    gravity = 0;
    hspeed = 0;
    vspeed = 0;
    bool head_under = !truthy(g().paused) && e.place_meeting(*this, x, y - kHead, water);
    if (head_under) g().oxygen -= kBreathLoss;
    if (truthy(up) && head_under)
        vspeed = kSwimUp;
    else if (truthy(up))
        vspeed = kLeapOut;
    else if (truthy(down) && e.place_free(*this, x, y + kSwimProbe))
        vspeed = kSwimDown;
}

void Player::on_step() {
    Game& gm = game();
    touch_key_tick(gm);
    read_input();
    walk();
    spin_thread();
    // The ground jump: again at every landing while jump is held.
    if (truthy(jump_up) && !eng().place_free(*this, x, y + 1)) {
        jump = 1;
        vspeed = kJumpSpeed;
    }
    choose_gravity();
    if (vspeed > kMaxFall) vspeed = kMaxFall;
    crawl_pose();
    ride_raft();
    eng().audio().listener_position(x, y, 0);
    breathe();
    if (playing_sound >= 1) playing_sound -= 1;
    pause_request();
    if (truthy(g().paused))
        paused_frame();
    else
        visible = true;
    host_suspend();
    bee_buzz();
    if (!truthy(g().paused)) enable_touch_buttons(gm, 1);
}

void Player::read_input() {
    Game& gm = game();
    bool t = touch();
    if (walk_left_held(gm, t)) {
        left = 1;
        right = 0;
    } else if (walk_right_held(gm, t)) {
        right = 1;
        left = 0;
    } else {
        left = right = 0;
    }
    if (jump_held(gm, t)) {
        jump_up = 1;
        up = 1;
    } else if (crawl_held(gm, t)) {
        jump_up = 0;
        up = 0;
        jump_down = 1;
        down = 1;
    } else {
        jump_up = up = jump_down = down = 0;
    }
    // Gamepad directions climb, swim and steer, but neither jump nor crawl.
    if (g().gp != -1) {
        if (!truthy(up) && move_up_held(gm))
            up = 1;
        else if (!truthy(down) && move_down_held(gm))
            down = 1;
    }
}

// A blocked walk changes nothing: the sprite stays and so does the animation.
void Player::walk() {
    const SpriteIds& s = game().spr;
    bool crawling = sprite_index == s.player_crawl_r || sprite_index == s.player_crawl_l;
    if (truthy(left) && eng().place_free(*this, x - kWalkStep, y)) {
        image_speed = kWalkAnimation;
        x -= kWalkStep;
        if (!crawling) sprite_index = s.player_left;
    } else if (truthy(right) && eng().place_free(*this, x + kWalkStep, y)) {
        image_speed = kWalkAnimation;
        x += kWalkStep;
        if (!crawling) sprite_index = s.player;
    } else if (!truthy(left) && !truthy(right) && sprite_index != s.player_climb) {
        image_speed = 0;
        image_index = 0;
    }
}

// A fresh press of jump while rising spins a thread up to a block above.
void Player::spin_thread() {
    Engine& e = eng();
    if (!(vspeed < 0) || !truthy(jump) || !jump_pressed(game(), touch())) return;
    if (!e.collision_line(x, y, x, y - kThreadReach, block, this)) return;
    if (e.place_meeting(*this, x, y, par_climbable)) return;
    if (e.instance_position(x, y - kThreadWaterProbe, water)) return;
    e.create(thread, x, y);
}

void Player::choose_gravity() {
    Engine& e = eng();
    bool on_seed = e.place_meeting(*this, x, y, dandelion_seed);
    if (truthy(up) && vspeed < 0 && !on_seed)
        gravity = kRiseGravity;
    else if (e.place_free(*this, x, y + 1) && !on_seed)
        gravity = kGravity;
    else
        gravity = 0;
}

// Down only with solid ground close below, up only with room above.
void Player::crawl_pose() {
    Engine& e = eng();
    const SpriteIds& s = game().spr;
    if (truthy(jump_down) && sprite_index == s.player_left &&
        !e.place_free(*this, x, y + kCrawlGround))
        sprite_index = s.player_crawl_l;
    else if (sprite_index == s.player_crawl_l && !truthy(jump_down) &&
             e.place_free(*this, x, y - kStandRoom))
        sprite_index = s.player_left;
    else if (truthy(jump_down) && sprite_index == s.player &&
             !e.place_free(*this, x, y + kCrawlGround))
        sprite_index = s.player_crawl_r;
    else if (sprite_index == s.player_crawl_r && !truthy(jump_down) &&
             e.place_free(*this, x, y - kStandRoom))
        sprite_index = s.player;
}

void Player::ride_raft() {
    Engine& e = eng();
    if (gravity != 0 || !e.place_meeting(*this, x, y + kRaftProbe, leaf)) return;
    if (Instance* raft = e.instance_nearest(x, y, leaf)) x += raft->hspeed;
}

// Breath comes back with the head out of the water; drowning returns the hero to the marked
// checkpoint.
void Player::breathe() {
    Globals& gl = g();
    if (gl.oxygen != 100 && !eng().instance_position(x, y - kHead, water)) gl.oxygen = 100;
    if (gl.oxygen < 0.001 && back_to_checkpoint()) gl.oxygen = 100;
}

// The nearest bee buzzes while it is within 300 px; the sound stays where it started.
void Player::bee_buzz() {
    Engine& e = eng();
    Audio& a = e.audio();
    Instance* nearest = nearest_active_bee();
    Ref now = nearest ? nearest->ref() : Ref{};
    if (now != bee) {
        bee = now;
        a.stop(snd_bee);
    }
    double d =
        nearest ? e.distance_to_object(*this, *nearest) : std::numeric_limits<double>::infinity();
    if (d < kBuzzRange) {
        if (!a.is_playing(snd_bee)) play_effect_at(game(), snd_bee, nearest->x, nearest->y, true);
    } else {
        a.stop(snd_bee);
    }
}

// Only active bees count. After a refresh they all lie in its square (bees are not among the
// always-active kinds), so the grid answers for the square instead of a look at every bee.
Instance* Player::nearest_active_bee() {
    Engine& e = eng();
    if (!narrowed_) return e.instance_nearest(x, y, qm::bee);
    Box area = active_square_;
    area.l -= 1;  // the square's edges belong to it
    area.t -= 1;
    area.r += 1;
    area.b += 1;
    near_bees_.clear();
    e.instances_in(area, qm::bee, this, near_bees_);
    Instance* best = nullptr;
    double best_d = 0;
    for (Instance* b : near_bees_) {
        double d = std::hypot(b->x - x, b->y - y);
        if (!best || d < best_d) {
            best = b;
            best_d = d;
        }
    }
    return best;
}

// Up held with a vine or thread just to the left climbs; releasing it lets go.
void Player::on_end_step() {
    climb();
}

void Player::climb() {
    Engine& e = eng();
    const SpriteIds& s = game().spr;
    if (truthy(up) && e.place_meeting(*this, x - kClimbReach, y, par_climbable)) {
        gravity = 0;
        if (e.place_free(*this, x, y - kClimbRoom)) vspeed = kClimbSpeed;
        sprite_index = s.player_climb;
        image_speed = kWalkAnimation;
        jump = 0;
    } else if (!truthy(up) && sprite_index == s.player_climb) {
        sprite_index = s.player_left;
    }
}

}  // namespace qm
