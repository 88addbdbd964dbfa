/*
 * Keeps the on-screen keys as parallel tables in the globals, indexed by key id, and turns pointer
 * positions into held, pressed and released flags for each key and finger. enable_touch_buttons
 * fills or empties the tables for the hero, touch_key_tick updates the flags of the keys present,
 * and the check functions read them back. A check therefore reports what the last tick saw, so the
 * tick has to run once a frame before the keys are asked.
 */
#include "input/touch_keys.hpp"

#include <algorithm>

namespace qm {

namespace {

bool in_table(int id) {
    return id >= 0 && id < kTouchKeys;
}

// The highest id the loops look at: touch_key_last, within the table.
int last_key(const Globals& g) {
    // A negative touch_key_last gives a negative result, and the loops that count down from it
    // then do not run at all.
    return std::min(static_cast<int>(g.touch_key_last), kTouchKeys - 1);
}

bool present(const Globals& g, int id) {
    return in_table(id) && id <= g.touch_key_last &&
           g.touch_key_exists[static_cast<std::size_t>(id)];
}

template <class Flags>
bool any_finger(const Flags& flags, int id) {
    const auto& f = flags[static_cast<std::size_t>(id)];
    return std::any_of(f.begin(), f.end(), [](bool b) { return b; });
}

// The hero's seven keys on a logical screen of w × h (px): left, top, width, height.
struct KeyRect {
    double left, top, width, height;
};
KeyRect hero_key(int id, double w, double h) {
    // Neighbouring keys share an edge: walk left spans x 24 to 192 and walk right starts at 192.
    // As edges count as hits, a finger at exactly 192 holds both.
    switch (id) {
        case touch_walk_left:
            return {24, h - 232, 168, 208};
        case touch_walk_right:
            return {192, h - 232, 168, 208};
        case touch_crawl:
            return {w - 192, h - 192, 168, 168};
        case touch_jump:
            return {w - 360, h - 192, 168, 168};
        case touch_pick_up:
            return {w - 200, h - 360, 176, 168};
        case touch_pause:
            return {32, 40, 160, 216};
        default:
            return {w - 192, 40, 160, 216};  // zoom view
    }
}

}  // namespace

TouchFlagLookup set_touch_buttons_flag(Game& game, TouchFlagLookup lookup) {
    TouchFlagLookup before = game.touch_flag_lookup;
    game.touch_flag_lookup = lookup;
    return before;
}

double* touch_buttons_flag(Game& game) {
    return game.touch_flag_lookup ? game.touch_flag_lookup(game) : nullptr;
}

double touch_key_add(Globals& g, double left, double top, double width, double height, int id) {
    if (!in_table(id)) return id;
    auto i = static_cast<std::size_t>(id);
    g.touch_key_x[i] = left;
    g.touch_key_y[i] = top;
    g.touch_key_w[i] = width;
    g.touch_key_h[i] = height;
    // A finger already resting on the new key therefore counts as a fresh press at the next tick.
    g.touch_key_down[i].fill(false);
    g.touch_key_pressed[i].fill(false);
    g.touch_key_released[i].fill(false);
    g.touch_key_exists[i] = true;
    if (id > g.touch_key_last) g.touch_key_last = id;
    return id;
}

bool touch_key_hit(const Globals& g, int id, double x, double y) {
    if (!in_table(id) || !g.touch_key_exists[static_cast<std::size_t>(id)]) return false;
    auto i = static_cast<std::size_t>(id);
    double left = g.touch_key_x[i], top = g.touch_key_y[i];
    return x >= left && x <= left + g.touch_key_w[i] && y >= top && y <= top + g.touch_key_h[i];
}

bool touch_key_check(const Globals& g, int id) {
    return present(g, id) && any_finger(g.touch_key_down, id);
}

bool touch_key_check_pressed(const Globals& g, int id) {
    return present(g, id) && any_finger(g.touch_key_pressed, id);
}

bool touch_key_check_released(const Globals& g, int id) {
    return present(g, id) && any_finger(g.touch_key_released, id);
}

void touch_key_delete_all(Globals& g) {
    for (int id = last_key(g); id >= 0; --id)
        g.touch_key_exists[static_cast<std::size_t>(id)] = false;
}

void touch_key_tick(Game& game) {
    Globals& g = game.g;
    const Input& in = game.eng.input;
    for (int id = last_key(g); id >= 0; --id) {
        auto i = static_cast<std::size_t>(id);
        // An absent key keeps its old flags; present() hides them from the checks until
        // touch_key_add clears them.
        if (!g.touch_key_exists[i]) continue;
        for (int f = 0; f < kTouchFingers; ++f) {
            auto j = static_cast<std::size_t>(f);
            // Only the position matters, not where the touch began, so a finger that slides onto a
            // key presses it.
            bool touches = (in.pointer_held(f) || in.pointer_pressed(f)) &&
                           touch_key_hit(g, id, in.pointer_x(f), in.pointer_y(f));
            bool& down = g.touch_key_down[i][j];
            bool& pressed = g.touch_key_pressed[i][j];
            bool& released = g.touch_key_released[i][j];
            if (touches) {
                // The old down value must be read before it is overwritten. A finger on the key
                // for two ticks and then gone gives pressed 1, 0, 0, down 1, 1, 0 and released 0,
                // 0, 1.
                pressed = !down;
                down = true;
                released = false;
            } else {
                released = down;  // it leaves this frame; a release of the last frame ends
                down = false;
                pressed = false;
            }
        }
    }
}

void enable_touch_buttons(Game& game, double flag) {
    double* activated = touch_buttons_flag(game);
    if (!activated) return;
    Globals& g = game.g;
    // Requiring *activated to be 0 makes repeated calls harmless: adding the keys again would wipe
    // the finger states and press held keys anew. Removal below works in any input mode.
    if (g.input_mode == 2 && flag == 1 && *activated == 0) {
        for (int id = 0; id < kHeroTouchKeys; ++id) {
            KeyRect r = hero_key(id, g.width, g.height);
            touch_key_add(g, r.left, r.top, r.width, r.height, id);
        }
        *activated = 1;
    } else if (flag == 0 && *activated == 1) {
        touch_key_delete_all(g);
        *activated = 0;
    }
}

}  // namespace qm
