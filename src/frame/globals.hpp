// The game's global variables, by the names the game uses. One plain struct, reached through
// the Game, so that two games can run side by side.
#pragma once

#include <array>
#include <string>

namespace qm {

// Roles of the gamepad role table, in table order.
enum Role : int {
    role_button_a,
    role_button_b,
    role_button_x,
    role_button_y,
    role_dpad_up,
    role_dpad_down,
    role_dpad_left,
    role_dpad_right,
    role_bumper_left,
    role_trigger_left,
    role_bumper_right,
    role_trigger_right,
    role_start,
    role_select,
    role_left_x,
    role_left_y,
    role_right_x,
    role_right_y,
    kRoleCount
};

inline constexpr int kPadSlots = 40;   // slots the role table covers (the scan stops at 32)
inline constexpr int kTouchKeys = 16;  // touch-key table size; the game uses ids 0 to 6
inline constexpr int kTouchFingers = 3;

struct Globals {
    // Save profile and level state.
    double profile = 0;
    double playing_bonus = 0;
    double paused = 0;
    double level_already_finished = 0;
    double leafies = 0;
    double leaves = 0;
    double total_food = 0;
    // Settings.
    double is_spanish = -1;
    double fx_volume = 1;
    double ambience_volume = 1;
    // Logical screen.
    double width = 1366;
    double height = 768;
    // Menu cursor position.
    double cursorx = 683;
    double cursory = 384;
    // Gamepads.
    double gp = -1;
    double gp_type = 0;
    double gamepad_devices = -1;
    // Role table: per slot, the control behind each role (standard id, raw index or -1).
    std::array<std::array<int, kRoleCount>, kPadSlots> gp_roles{};
    // Input modes.
    double input_mode = 0;
    double mouse_mode = -1;
    double stored_mouse_mode = -1;  // the mouse mode save file 0 holds
    double has_kb = 0;
    // Touch keys.
    double touch_key_last = -1;
    std::array<double, kTouchKeys> touch_key_x{}, touch_key_y{}, touch_key_w{}, touch_key_h{};
    std::array<bool, kTouchKeys> touch_key_exists{};
    std::array<std::array<bool, kTouchFingers>, kTouchKeys> touch_key_down{}, touch_key_pressed{},
        touch_key_released{};
    // The hero's breath.
    double oxygen = 100;
    // The open save file, "" when none.
    std::string current_file;
};

class FieldVisitor;
// Every global by its name (the runner's dump). The role table of slot s is "gp_roles_s";
// touch key k is "touch_key_k" = x, y, w, h, exists, then per finger down+2*pressed+4*released.
void visit_globals(Globals& g, FieldVisitor& v);

}  // namespace qm
