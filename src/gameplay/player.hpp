// The hero: a caterpillar that walks, crawls, jumps, spins a silk thread and climbs it, climbs
// vines, swims while its breath lasts, carries items and rides bugs, seeds and leaf rafts.
//
// Its frame, top to bottom:
//   begin step   water (player_movement.cpp)
//   timers       ending, activation refresh, quit, keyboard watch, pause toggle, pick-up
//   step         the twenty steps of the frame update (player_movement.cpp)
//   motion       friction, then gravity, then the move (the engine)
//   collisions   ground, hazards, items, seeds, ladybugs, platforms, food (player_contacts.cpp)
//   end step     climbing (player_movement.cpp)
#pragma once

#include <vector>

#include "frame/object.hpp"
#include "gameplay/gravity.hpp"

namespace qm {

// The hero's tuning: every number of how it moves, in px and frames (60 a second). What they
// make of a jump on flat ground: it takes off at kJumpSpeed, slowed in every frame by
// kFriction and, while jump stays held, kRiseGravity: held, its feet reach 113 px above the
// ground; tapped (released in the next frame, so kGravity pulls instead), 78 px. It falls
// under kGravity, at most kMaxFall per frame before the motion step.
namespace hero_tuning {
// Walking and jumping.
inline constexpr double kWalkStep = 5;             // px per frame
inline constexpr double kWalkAnimation = 1.0 / 3;  // images per frame while walking or climbing
inline constexpr double kJumpSpeed = -12;          // px per frame at take-off, ground or ladybug
inline constexpr double kRiseGravity = 0.305;  // while jump or move up is held and the hero rises
// kGravity (gameplay/gravity.hpp) pulls otherwise.
inline constexpr double kFriction = 0.3;  // taken off the speed in every motion step
inline constexpr double kMaxFall = 12;    // px per frame before the motion step
// Threads, crawling, climbing.
inline constexpr double kThreadReach = 960;      // px above the hero a block must lie for a thread
inline constexpr double kThreadWaterProbe = 15;  // no thread with water this far above
inline constexpr double kCrawlGround = 5;        // crawling needs solid ground this close below
inline constexpr double kStandRoom = 16;         // standing up needs this much room above
inline constexpr double kClimbSpeed = -5;        // px per frame
inline constexpr double kClimbReach = 2;         // a climbable this far to the left
inline constexpr double kClimbRoom = 5;          // climbing needs this much room above
// Water.
inline constexpr double kHead = 16;          // the head is this far above the hero's position
inline constexpr double kBreathLoss = 0.05;  // of 100 per frame with the head under water
inline constexpr double kSwimUp = -4;        // px per frame, head under water
inline constexpr double kLeapOut = -6;       // px per frame, head out of the water
inline constexpr double kSwimDown = 4;
inline constexpr double kSwimProbe = 5;  // swimming down needs this much room below
inline constexpr double kRaftProbe = 5;  // a raft this close below carries the hero
// Contacts.
inline constexpr double kLandGuard = 20;   // frames between two landing sounds
inline constexpr double kSettle = 5;       // px the hero moves down onto the ground
inline constexpr double kUnstick = 6;      // px per frame out of a solid it is inside
inline constexpr double kRideAbove = -30;  // the hero's y on a ladybug, from the bug's y
inline constexpr double kRideTop = -37;    // the window of y in which the bug carries the hero
inline constexpr double kRideBottom = -20;
inline constexpr double kSeedSlide = 3;  // px per frame up or down along a seed
// Around it.
inline constexpr double kBuzzRange = 300;     // px between the boxes of hero and bee
inline constexpr double kEndingDelay = 90;    // frames from the last food to the ending
inline constexpr double kRefreshEvery = 5;    // frames between activation refreshes
inline constexpr double kActiveMargin = 96;   // px the active square reaches beyond the view
inline constexpr double kKeyboardEvery = 15;  // frames between Android keyboard checks
}  // namespace hero_tuning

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
    double left = 0, right = 0;         // walking; never both 1
    double up = 0, down = 0;            // jump or move up / crawl or move down held
    double jump_up = 0, jump_down = 0;  // jump held (ground jump) / crawl held (crawl pose)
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
