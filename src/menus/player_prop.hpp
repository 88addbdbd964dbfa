// The hidden hero: the idle caterpillar standing in the background of every menu screen.
// Pressing it turns the menu into that background's bonus level and unlocks the level.
#pragma once

#include "frame/object.hpp"

namespace qm {

class PlayerProp final : public GameObject {
  public:
    static constexpr KindId kKind = player_prop;
    // A menu button fired in this frame: the same release does not start the level.
    double any_button_pressed = 0;

    void on_create() override;
    void on_room_start() override;
    void on_end_step() override;
    void visit_fields(FieldVisitor& v) override;

    // The cursor (overlay pixels) lies on the hero, seen through the menu camera.
    bool cursor_on_hero() const;
};

PlayerProp* the_player_prop(Game& game);

// Turns the running menu into its bonus level: the prop becomes the hero with its HUD, the
// menu frame, its buttons and cursor go, view 1 is hidden and the level is unlocked.
void play_bonus_level(Game& game, PlayerProp& prop);

// Half the hit box around the hero's position, in room pixels.
inline constexpr double kPropHalfW = 28, kPropHalfH = 32;

}  // namespace qm
