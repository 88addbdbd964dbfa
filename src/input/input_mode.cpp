#include "input/input_mode.hpp"

#include <algorithm>
#include <cmath>

#include "frame/capabilities.hpp"
#include "input/actions.hpp"
#include "input/gamepads.hpp"
#include "input/input_modes.hpp"
#include "input/touch_keys.hpp"

namespace qm {

namespace {

// The Android pointer shapes: the system pointer shown, and hidden.
constexpr int kAndroidCursorShown = 2;
constexpr int kAndroidCursorHidden = -1;
// The Android host's answer for a press that counts as a mouse press.
constexpr int kAndroidMousePress = 2;
// Characters of a pad description the tracker keeps room for.
constexpr std::size_t kPadNameRoom = 128;

double stored_mode(double v, double lo, double hi) {
    return std::clamp(std::round(v), lo, hi);
}

// A pad input that switches to gamepad mode: any face button, d-pad, select or start, or a
// stick beyond 0.35 (bumpers and triggers do not count).
bool pad_used(Game& game, int slot) {
    static constexpr Role kRoles[] = {
        role_button_a,  role_button_b,   role_button_x, role_button_y, role_dpad_left,
        role_dpad_down, role_dpad_right, role_dpad_up,  role_select,   role_start};
    for (Role r : kRoles)
        if (role_held(game, slot, r)) return true;
    return pad_stick_beyond(game, slot, kPadStickSelect);
}

}  // namespace

InputModeTracker* the_tracker(Game& game) {
    return static_cast<InputModeTracker*>(game.eng.first(input_mode));
}

void InputModeTracker::on_create() {
    Game& gm = game();
    // One tracker serves the whole run.
    for (Instance* other : eng().list_all(input_mode)) {
        if (other != this && other->alive()) {
            eng().destroy(*this);
            return;
        }
    }
    persistent = true;
    pad_name.reserve(kPadNameRoom);
    Globals& G = g();
    G.gp_type = 0;
    G.gamepad_devices = device_gamepad_last(gm);
    touchscreen_is_connected = device_has_touchscreen(gm) ? 1 : 0;

    const bool pads = eng().input.pad_supported();
    SaveStore& s = gm.saves;
    s.open_savefile(SaveStore::file_name(0));
    double mode;
    if (touchscreen_is_connected > 0.5) {
        mode = stored_mode(s.read_number("General", "InputMode", 2), 0, 2);
        if (!pads && mode == 1) mode = 2;
    } else {
        mode = stored_mode(s.read_number("General", "InputMode", 0), 0, 2);
        if (mode == 2 || (mode == 1 && !pads)) mode = 0;
    }
    G.input_mode = mode;
    G.mouse_mode = stored_mode(s.read_number("General", "MouseMode", -1), -1, 1);
    G.stored_mouse_mode = G.mouse_mode;
    s.close_savefile(0);

    G.has_kb = 0;
    if (gm.os() == Os::android) {
        G.has_kb = eng().host().android_keyboard() ? 1 : 0;
        timer[kTimerKeyboardPoll] = kKeyboardPoll;
    }
    touchscreen_was_connected = touchscreen_is_connected;
    android_custom_cursor_shown = 1;
    if (gm.os() == Os::macos) old_gamepad_count = 0;
}

void InputModeTracker::on_timer(int n) {
    if (n != kTimerKeyboardPoll || game().os() != Os::android) return;
    g().has_kb = eng().host().android_keyboard() ? 1 : 0;
    timer[kTimerKeyboardPoll] = kKeyboardPoll;
}

void InputModeTracker::on_begin_step() {
    Game& gm = game();
    g().gamepad_devices = device_gamepad_last(gm);
    remap_gamepads(gm);
    touchscreen_is_connected = device_has_touchscreen(gm) ? 1 : 0;
}

void InputModeTracker::on_step() {
    Game& gm = game();
    Globals& G = g();
    Input& in = eng().input;
    Host& host = eng().host();
    const bool android = gm.os() == Os::android;

    // 1. A touch screen came or went.
    if (touchscreen_is_connected != touchscreen_was_connected) {
        if (touchscreen_is_connected > 0.5) {
            change_input_mode(gm, 2);
        } else if (G.input_mode == 2) {
            change_input_mode(gm, 0);
            enable_touch_buttons(gm, 0);
        }
        touchscreen_was_connected = touchscreen_is_connected;
    }

    // 2. The keyboard.
    if (G.input_mode != 0 && keyboard_mode_key_held(gm)) change_input_mode(gm, 0);

    // 3. A gamepad, the highest slot first.
    if (G.input_mode != 1 && in.pad_supported()) {
        for (int i = std::min(static_cast<int>(G.gamepad_devices), kPadSlots - 1); i >= 0; --i) {
            if (pad_used(gm, i)) {
                change_input_mode(gm, 1);
                break;
            }
        }
    }

    // 4. The pointer: a touch on a touch screen means touch mode, anything else the mouse.
    for (int p = 0; p < 2; ++p) {
        if (!in.pointer_held(p) && !in.pointer_released(p)) continue;
        G.mouse_mode = 0;
        touch_or_mouse_was_used = android ? host.android_touch_or_mouse() : 0;
        if (touchscreen_is_connected > 0.5 && touch_or_mouse_was_used != kAndroidMousePress)
            change_input_mode(gm, 2);
        else
            change_input_mode(gm, 0);
        break;
    }

    // 5. Android's system pointer is shown while the menu cursor follows the pointer.
    if (G.mouse_mode != 1 && eng().exists(mouse)) {
        if (android_custom_cursor_shown == 0) {
            if (android && host.android_can_change_cursor())
                host.android_set_cursor(kAndroidCursorShown);
            android_custom_cursor_shown = 1;
        }
    } else if (android_custom_cursor_shown == 1) {
        if (android && host.android_can_change_cursor())
            host.android_set_cursor(kAndroidCursorHidden);
        android_custom_cursor_shown = 0;
    }
}

void InputModeTracker::visit_fields(FieldVisitor& v) {
    v.field("touchscreen_is_connected", touchscreen_is_connected);
    v.field("touchscreen_was_connected", touchscreen_was_connected);
    v.field("touch_or_mouse_was_used", touch_or_mouse_was_used);
    v.field("android_custom_cursor_shown", android_custom_cursor_shown);
    v.field("gp_ready", gp_ready);
    v.field("old_gamepad_count", old_gamepad_count);
}

}  // namespace qm
