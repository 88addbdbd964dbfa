/*
 * Turns raw keys, touch keys and pad controls into named game actions. An action ors whichever
 * sources it uses: a key table scanned by any_key, the hero's touch keys, and the active pad's
 * roles read by pad_any or pad_stick. Pad reads go through the role table in the globals, which
 * has to be filled beforehand, as a role of -1 reads as not pressed. No state is kept here, so an
 * action is worked out anew at each call.
 */
#include "input/actions.hpp"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "frame/capabilities.hpp"
#include "input/touch_keys.hpp"

namespace qm {

namespace {

// A key as desktop virtual-key code and Android key code; -1 where the key does not exist on
// that side.
struct Key {
    int desktop, android;
};

// Letters run in step on both sides: C is two past A, so 67 from 65 on the desktop and 31 from 29
// on Android.
constexpr Key kA{65, 29}, kC{67, 31}, kD{68, 32}, kE{69, 33}, kF{70, 34}, kM{77, 41}, kP{80, 44},
    kQ{81, 45}, kS{83, 47}, kW{87, 51}, kX{88, 52}, kZ{90, 54};
constexpr Key kLeft{37, 37}, kUp{38, 38}, kRight{39, 39}, kDown{40, 40};  // arrows everywhere
// Keypad digit n is 96 + n on the desktop and 144 + n on Android, so Numpad 7 is 103 and 151.
constexpr Key kNum2{98, 146}, kNum4{100, 148}, kNum6{102, 150}, kNum7{103, 151}, kNum8{104, 152},
    kNum9{105, 153};
constexpr Key kSpace{32, 62}, kEnter{13, 66}, kBackspace{8, 67}, kEscape{27, 111},
    kPauseBreak{19, 121};
// Android only: the keypad's Enter (the desktop reports it as 13), the Menu and Back buttons.
constexpr Key kKeypadEnter{-1, 160}, kMenuButton{-1, 77}, kBackButton{-1, 8};
// Code 8 on every system (Backspace on the desktop, Back on Android).
constexpr Key kCode8{8, 8};

using Keys = std::span<const Key>;
constexpr Key kWalkLeftKeys[] = {kA, kLeft, kNum4};
constexpr Key kWalkRightKeys[] = {kD, kRight, kNum6};
constexpr Key kJumpKeys[] = {kW, kUp, kNum8};
constexpr Key kCrawlKeys[] = {kS, kC, kDown, kNum2};
constexpr Key kPickUpKeys[] = {kSpace, kNum7, kF, kQ, kZ};
constexpr Key kZoomKeys[] = {kE, kNum9, kX, kEnter, kKeypadEnter};
constexpr Key kPauseKeys[] = {kP, kPauseBreak, kM, kBackspace, kEscape, kMenuButton, kBackButton};
// Both keys also pick up items in play, so the reader must test its own state before acting on
// this release.
constexpr Key kQuitToMenuKeys[] = {kQ, kNum7};
constexpr Key kConfirmKeys[] = {kSpace, kZ, kEnter, kKeypadEnter};
constexpr Key kConfirmHeroKeys[] = {kSpace, kEnter, kKeypadEnter};
constexpr Key kMenuBackKeys[] = {kBackspace, kEscape, kBackButton};
constexpr Key kCursorLeftKeys[] = {kA, kLeft, kNum4};
constexpr Key kCursorRightKeys[] = {kD, kRight, kNum6};
constexpr Key kCursorUpKeys[] = {kW, kUp, kNum8};
// Without C, which crawls in play but does not move the menu cursor.
constexpr Key kCursorDownKeys[] = {kS, kDown, kNum2};
constexpr Key kSkipIntroKeys[] = {kM,     kP, kEnter, kKeypadEnter, kBackspace,
                                  kSpace, kZ, kX,     kMenuButton,  kBackButton};
// On the desktop kCode8 repeats Backspace, which changes nothing as the keys are or-ed; on Android
// it adds the Back button.
constexpr Key kQuitGameKeys[] = {kEscape, kBackspace, kCode8};
// The keys that switch the input mode to the keyboard (Escape only off Android; C, E, F, M, P,
// Q, Numpad 7, Numpad 9 and Pause/Break do not switch it).
constexpr Key kEscapeDesktop{27, -1};
constexpr Key kKeyboardModeKeys[] = {
    kSpace, kEnter, kKeypadEnter, kA,  kLeft, kNum4, kS, kDown,      kNum2,         kD,
    kRight, kNum6,  kW,           kUp, kNum8, kZ,    kX, kBackspace, kEscapeDesktop};

// Which Input query a scan makes. Passing it along lets one key table serve several actions, as
// kConfirmKeys does for pressed, held and released.
enum class Edge { held, pressed, released };

bool key_is(const Input& in, int code, Edge e) {
    switch (e) {
        case Edge::held:
            return in.key_held(code);
        case Edge::pressed:
            return in.key_pressed(code);
        default:
            return in.key_released(code);
    }
}

// True at the first key that fires. A code of -1 is skipped before Input is asked, so kMenuButton
// never fires off Android and kEscapeDesktop never fires on it.
bool any_key(Game& game, Keys keys, Edge e) {
    const Input& in = game.eng.input;
    for (const Key& k : keys) {
        int code = key_code_for(game, k.desktop, k.android);
        if (code >= 0 && key_is(in, code, e)) return true;
    }
    return false;
}

// The active pad, or -1.
int active_pad(const Game& game) {
    // Every negative `gp` becomes -1, so callers need only test the sign.
    return game.g.gp < 0 ? -1 : static_cast<int>(game.g.gp);
}

// One firing role is enough, and a role without a control reads false, so a list may name roles
// that the pad lacks.
bool pad_any(Game& game, std::initializer_list<Role> roles, Edge e) {
    int gp = active_pad(game);
    if (gp < 0) return false;
    for (Role r : roles) {
        bool on = e == Edge::held      ? role_held(game, gp, r)
                  : e == Edge::pressed ? role_pressed(game, gp, r)
                                       : role_released(game, gp, r);
        if (on) return true;
    }
    return false;
}

// The active pad's stick beyond `limit` in direction `sign` (-1 left/up, 1 right/down) on the
// left stick's axis, and on macOS also on the right stick's.
bool pad_stick(Game& game, Role left_axis, Role right_axis, int sign, double limit) {
    int gp = active_pad(game);
    if (gp < 0) return false;
    // The sign folds both directions into one test: a reading of -0.5 with sign -1 gives 0.5 and
    // passes the walk limit of 0.35, while with sign 1 it stays -0.5 and fails.
    auto beyond = [&](Role axis) { return role_axis(game, gp, axis) * sign > limit; };
    return beyond(left_axis) || (game.os() == Os::macos && beyond(right_axis));
}

// The control behind a role of a slot, or -1.
int control_of(const Game& game, int slot, Role r) {
    // Slot and role are checked before they index the table, so slot -1 yields no control instead
    // of a read outside the array.
    if (slot < 0 || slot >= kPadSlots || r < 0 || r >= kRoleCount) return -1;
    return game.g.gp_roles[static_cast<std::size_t>(slot)][static_cast<std::size_t>(r)];
}

// Everything that walks left, in one place, because walk_right_held must test the very same inputs
// to let left win.
bool walk_left_inputs(Game& game, bool touch) {
    return (touch && touch_key_check(game.g, touch_walk_left)) ||
           any_key(game, kWalkLeftKeys, Edge::held) ||
           pad_any(game, {role_dpad_left}, Edge::held) ||
           pad_stick(game, role_left_x, role_right_x, -1, kStickWalk);
}

}  // namespace

// Hands back -1 unchanged for a key this system lacks; test for it before passing the result to
// Input.
int key_code_for(const Game& game, int desktop, int android) {
    return game.eng.host().os() == Os::android ? android : desktop;
}

bool role_held(Game& game, int slot, Role r) {
    int c = control_of(game, slot, r);
    // Control 0 is a real one (Android's raw layout puts button_y there), so only a negative value
    // means unmapped.
    return c >= 0 && game.eng.input.pad_held(slot, c);
}

bool role_pressed(Game& game, int slot, Role r) {
    int c = control_of(game, slot, r);
    return c >= 0 && game.eng.input.pad_pressed(slot, c);
}

bool role_released(Game& game, int slot, Role r) {
    int c = control_of(game, slot, r);
    return c >= 0 && game.eng.input.pad_released(slot, c);
}

double role_axis(Game& game, int slot, Role r) {
    int c = control_of(game, slot, r);
    // An unmapped axis reads as centred, so it cannot pass a positive stick limit.
    return c >= 0 ? game.eng.input.pad_axis(slot, c) : 0;
}

bool walk_left_held(Game& game, bool touch) {
    return walk_left_inputs(game, touch);
}

bool walk_right_held(Game& game, bool touch) {
    // Tested over all of left's inputs, not just the matching device: with D down and the pad's
    // stick held left, right reads false.
    if (walk_left_inputs(game, touch)) return false;
    return (touch && touch_key_check(game.g, touch_walk_right)) ||
           any_key(game, kWalkRightKeys, Edge::held) ||
           pad_any(game, {role_dpad_right}, Edge::held) ||
           pad_stick(game, role_left_x, role_right_x, 1, kStickWalk);
}

bool jump_held(Game& game, bool touch) {
    return (touch && touch_key_check(game.g, touch_jump)) || any_key(game, kJumpKeys, Edge::held) ||
           pad_any(game, {role_button_a}, Edge::held);
}

bool jump_pressed(Game& game, bool touch) {
    return (touch && touch_key_check_pressed(game.g, touch_jump)) ||
           any_key(game, kJumpKeys, Edge::pressed) || pad_any(game, {role_button_a}, Edge::pressed);
}

bool crawl_held(Game& game, bool touch) {
    // Jump from one device blocks crawl from another: W held together with the left trigger reads
    // as jump alone.
    if (jump_held(game, touch)) return false;
    return (touch && touch_key_check(game.g, touch_crawl)) ||
           any_key(game, kCrawlKeys, Edge::held) ||
           pad_any(game, {role_button_b, role_trigger_left}, Edge::held);
}

bool move_up_held(Game& game) {
    // Up is the negative side of the axis. The tilt must be firmer than for walking: 0.5 would
    // pass the walk limit of 0.35 but not the 0.6 used here.
    return pad_any(game, {role_dpad_up}, Edge::held) ||
           pad_stick(game, role_left_y, role_right_y, -1, kStickClimb);
}

bool move_down_held(Game& game) {
    return pad_any(game, {role_dpad_down}, Edge::held) ||
           pad_stick(game, role_left_y, role_right_y, 1, kStickClimb);
}

bool pick_up_pressed(Game& game, bool touch) {
    return (touch && touch_key_check_pressed(game.g, touch_pick_up)) ||
           any_key(game, kPickUpKeys, Edge::pressed) ||
           pad_any(game, {role_button_x, role_bumper_right, role_trigger_right}, Edge::pressed);
}

bool zoom_view_fired(Game& game, bool touch) {
    return any_key(game, kZoomKeys, Edge::pressed) ||
           (touch && touch_key_check_released(game.g, touch_zoom_view)) ||
           pad_any(game, {role_button_y, role_bumper_left}, Edge::released);
}

bool pause_released(Game& game, bool touch) {
    return any_key(game, kPauseKeys, Edge::released) ||
           (touch && touch_key_check_released(game.g, touch_pause)) ||
           pad_any(game, {role_start, role_select}, Edge::released);
}

bool resume_released(Game& game, bool touch) {
    // Built on pause_released, so a key added to the pause table resumes as well.
    return pause_released(game, touch) || pad_any(game, {role_button_a}, Edge::released);
}

bool quit_to_menu_released(Game& game) {
    return any_key(game, kQuitToMenuKeys, Edge::released) ||
           pad_any(game, {role_button_y}, Edge::released);
}

bool menu_confirm_pressed(Game& game) {
    return any_key(game, kConfirmKeys, Edge::pressed) ||
           pad_any(game, {role_button_a, role_start}, Edge::pressed);
}

bool menu_confirm_held(Game& game) {
    return any_key(game, kConfirmKeys, Edge::held) ||
           pad_any(game, {role_button_a, role_start}, Edge::held);
}

bool menu_confirm_released(Game& game) {
    return any_key(game, kConfirmKeys, Edge::released) ||
           pad_any(game, {role_button_a, role_start}, Edge::released);
}

// Narrower than the other confirms: neither Z nor the start role counts.
bool menu_confirm_hero_released(Game& game) {
    return any_key(game, kConfirmHeroKeys, Edge::released) ||
           pad_any(game, {role_button_a}, Edge::released);
}

bool menu_back_keys_released(Game& game) {
    return any_key(game, kMenuBackKeys, Edge::released);
}

bool menu_back_pad_released(Game& game) {
    return pad_any(game, {role_select, role_button_b}, Edge::released);
}

bool cursor_left_held(Game& game) {
    return any_key(game, kCursorLeftKeys, Edge::held);
}
bool cursor_right_held(Game& game) {
    return any_key(game, kCursorRightKeys, Edge::held);
}
bool cursor_up_held(Game& game) {
    return any_key(game, kCursorUpKeys, Edge::held);
}
bool cursor_down_held(Game& game) {
    return any_key(game, kCursorDownKeys, Edge::held);
}

bool skip_intro_keys_released(Game& game) {
    return any_key(game, kSkipIntroKeys, Edge::released);
}

bool any_pad_button_released(Game& game) {
    const Input& in = game.eng.input;
    if (!in.pad_supported()) return false;
    // Reads raw buttons instead of roles, so a pad counts before it is mapped or made active. The
    // slot count is capped at what Input can hold, and with no slots the loop starts at -1 and
    // ends at once.
    for (int slot = std::min(in.pad_slot_count(), Input::kMaxPadSlots) - 1; slot >= 0; --slot)
        for (int b = in.pad_button_count(slot) - 1; b >= 0; --b)
            if (in.pad_released(slot, b)) return true;
    return false;
}

bool quit_game_released(Game& game) {
    // Where the device may not end the game, the keys are not even read.
    return device_can_quit_game(game) && any_key(game, kQuitGameKeys, Edge::released);
}

bool keyboard_mode_key_held(Game& game) {
    return any_key(game, kKeyboardModeKeys, Edge::held);
}

bool left_released(Game& game) {
    return game.eng.input.pointer_released(0);
}
bool left_held(Game& game) {
    return game.eng.input.pointer_held(0);
}

}  // namespace qm
