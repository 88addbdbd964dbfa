// The input-mode tracker (kind `input_mode`): watches the devices every frame and switches the
// input mode to the one the player last used. One instance, placed first in room intro and
// kept across rooms; it also rebuilds the gamepad role table at the start of every frame.
#pragma once

#include <string>
#include <vector>

#include "frame/object.hpp"

namespace qm {

class InputModeTracker final : public GameObject {
  public:
    static constexpr KindId kKind = input_mode;
    // Its timers.
    static constexpr int kTimerKeyboardPoll = 0;  // the Android hardware keyboard looked at again
    // Frames between two looks at the Android hardware keyboard.
    static constexpr int kKeyboardPoll = 30;

    double touchscreen_is_connected = 0;
    double touchscreen_was_connected = 0;
    double touch_or_mouse_was_used = 0;
    double android_custom_cursor_shown = 1;
    // macOS bookkeeping of the role table: per slot, an optional axis was seen alive.
    std::vector<double> gp_ready = std::vector<double>(kPadSlots, 0.0);
    double old_gamepad_count = 0;
    // Room for a pad's description, so that the per-frame reads make no new strings.
    std::string pad_name;

    void on_create() override;
    void on_timer(int n) override;
    void on_begin_step() override;
    void on_step() override;
    void visit_fields(FieldVisitor& v) override;
};

// The tracker, or nullptr before it exists.
InputModeTracker* the_tracker(Game& game);

}  // namespace qm
