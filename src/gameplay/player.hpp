// The hero: a caterpillar that walks, crawls, jumps, spins a silk thread and climbs it, climbs
// vines, swims while its breath lasts, carries items and rides bugs, seeds and leaf rafts.
//
// Its frame, top to bottom:
//   begin step   water (player_movement.cpp)
//   timers       ending, activation refresh, quit, keyboard watch, pause toggle, pick-up
//   step         the twenty steps of the frame update (player_movement.cpp)
//   motion       friction 0.3, then gravity, then the move (the engine)
//   collisions   ground, hazards, items, seeds, ladybugs, platforms, food (player_contacts.cpp)
//   end step     climbing (player_movement.cpp)
#pragma once

#include <vector>

#include "frame/object.hpp"

namespace qm {

class Player final : public GameObject {
public:
    static constexpr KindId kKind = player;

    // The hero's timers.
    static constexpr int kTimerEnding = 1;    // 90 frames after the last food of a save file
    static constexpr int kTimerRefresh = 2;   // activation refresh, every 5 frames
    static constexpr int kTimerQuit = 3;      // leaving the level from the pause screen
    static constexpr int kTimerKeyboard = 4;  // Android keyboard watch, every 15 frames
    static constexpr int kTimerPause = 5;     // pause toggle, one frame after the request
    static constexpr int kTimerPickUp = 8;    // pick-up toggle, one frame after the press

    // What the input asks for in this frame.
    double left = 0, right = 0;        // walking; never both 1
    double up = 0, down = 0;           // jump or move up / crawl or move down held
    double jump_up = 0, jump_down = 0; // jump held (ground jump) / crawl held (crawl pose)
    // 1 after a jump, 0 again after climbing: a thread needs it.
    double jump = 0;
    // The carried item.
    double holding = 0;
    Ref to_hold;
    // Frames until the landing sound may play again.
    double playing_sound = 0;
    // The bee whose buzz plays.
    Ref bee;
    double keyboard_was_connected = 0;
    double touch_buttons_activated = 0;

    void on_create() override;
    void on_room_start() override;
    void on_room_end() override;
    void on_begin_step() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_end_step() override;
    void on_collision(Instance& other) override;
    void on_user_event(int n) override;
    const std::vector<KindId>& collision_partners() const override;
    void visit_fields(FieldVisitor& v) override;

    // The touch keys count only while they are in place.
    bool touch() const { return truthy(touch_buttons_activated); }
    // Keeps only the neighbourhood of the hero active (user event 0).
    void activation_refresh();
    // Something switched instances on beyond the hero's neighbourhood (the end of a pause).
    void active_set_widened() { narrowed_ = false; }

private:
    static constexpr double kJumpSpeed = -12;    // px per frame at take-off, ground or ladybug
    static constexpr double kKeyboardEvery = 15; // frames between Android keyboard checks

    // Since the last activation refresh nothing outside its square has been switched on: the
    // nearest active bee is then found among the instances of the square.
    bool narrowed_ = false;
    Box active_square_;
    std::vector<Instance*> near_bees_;
    Instance* nearest_active_bee();

    // Creation.
    void restore_start_position();
    // The frame update, in order (player_movement.cpp).
    void read_input();
    void walk();
    void spin_thread();
    void choose_gravity();
    void crawl_pose();
    void ride_raft();
    void breathe();
    void bee_buzz();
    void climb();
    // Contacts (player_contacts.cpp).
    void land(Instance& ground);
    void hazard();
    void touch_item(Instance& item);
    void pick_up_toggle();
    void ride_seed(Instance& seed);
    void ride_ladybug(Instance& bug);
    void move_with(const Instance& carrier);
    void step_on_platform(Instance& platform);
    void eat(Instance& food);
    // Moves the hero to the marked checkpoint; false when none is marked.
    bool back_to_checkpoint();
    // The pause (pause.cpp).
    void pause_request();
    void paused_frame();
    void host_suspend();
    void keyboard_watch();
    void quit_to_menu();
};

// The hero of the room, or nullptr.
Player* the_player(Game& game);

}  // namespace qm
