// Room intro: the caterpillar walks right, bumps into its little friend, lifts it and sends
// it back past itself, laughs, and both walk on. Its game start is the start-up sequence.
#pragma once

#include "frame/object.hpp"

namespace qm {

class IntroBug final : public GameObject {
  public:
    static constexpr KindId kKind = intro_bug;
    // Its timers.
    static constexpr int kTimerLeave =
        0;  // to the main menu: at the end of the walk, or one frame after a skip
    static constexpr int kTimerLaugh = 1;  // the laugh, 30 frames after the lift
    static constexpr int kTimerFullscreen =
        2;  // the window back to its saved mode, one frame after the start
    double was_fullscreen = 0;

    void on_create() override;
    void on_game_start() override;
    void on_room_start() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_collision(Instance& other) override;
    const std::vector<KindId>& collision_partners() const override;
    void visit_fields(FieldVisitor& v) override;
};

class IntroFigure final : public GameObject {
  public:
    static constexpr KindId kKind = intro;
    void on_step() override;
};

// After the language has been chosen: the intro starts walking again.
void intro_restart_walk(Game& game);

// Speed of the walk, px per frame, and the frames the intro lasts.
inline constexpr double kIntroWalk = 4;
inline constexpr double kIntroFrames = 200;

}  // namespace qm
