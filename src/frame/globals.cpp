/*
 * Hands globals to a visitor by name, in a fixed order, and flattens the pad and touch tables into
 * lists of numbers.
 */
#include "frame/globals.hpp"

#include <vector>

#include "engine/instance.hpp"

namespace qm {

void visit_globals(Globals& g, FieldVisitor& v) {
    v.field("profile", g.profile);
    v.field("playing_bonus", g.playing_bonus);
    v.field("paused", g.paused);
    v.field("level_already_finished", g.level_already_finished);
    v.field("leafies", g.leafies);
    v.field("leaves", g.leaves);
    v.field("total_food", g.total_food);
    v.field("is_spanish", g.is_spanish);
    v.field("fx_volume", g.fx_volume);
    v.field("ambience_volume", g.ambience_volume);
    v.field("width", g.width);
    v.field("height", g.height);
    v.field("cursorx", g.cursorx);
    v.field("cursory", g.cursory);
    v.field("gp", g.gp);
    v.field("gp_type", g.gp_type);
    v.field("gamepad_devices", g.gamepad_devices);
    v.field("input_mode", g.input_mode);
    v.field("mouse_mode", g.mouse_mode);
    v.field("has_kb", g.has_kb);
    v.field("touch_key_last", g.touch_key_last);
    v.field("oxygen", g.oxygen);
    v.field("current_file", g.current_file);
    // The role table of the slots in use, and the touch keys that were ever added.
    for (int s = 0; s <= static_cast<int>(g.gamepad_devices) && s < kPadSlots; ++s) {
        // gamepad_devices is the last slot in use, not a count: -1 gives no list, 0 gives
        // gp_roles_0 alone. Each list has 18 numbers, one for each Role.
        std::vector<double> roles(g.gp_roles[static_cast<std::size_t>(s)].begin(),
                                  g.gp_roles[static_cast<std::size_t>(s)].end());
        std::string name = "gp_roles_" + std::to_string(s);
        v.field(name.c_str(), roles);
    }
    // touch_key_last is also an index, so -1 skips the loop; the kTouchKeys test keeps a larger
    // value inside the arrays.
    for (int k = 0; k <= static_cast<int>(g.touch_key_last) && k < kTouchKeys; ++k) {
        auto i = static_cast<std::size_t>(k);
        std::vector<double> key{g.touch_key_x[i], g.touch_key_y[i], g.touch_key_w[i],
                                g.touch_key_h[i], g.touch_key_exists[i] ? 1.0 : 0.0};
        for (int f = 0; f < kTouchFingers; ++f) {
            auto j = static_cast<std::size_t>(f);
            // One number for each finger follows the key's own five: a finger both down and
            // pressed gives 1 + 2 = 3. With three fingers the list ends up with eight numbers.
            key.push_back((g.touch_key_down[i][j] ? 1 : 0) + (g.touch_key_pressed[i][j] ? 2 : 0) +
                          (g.touch_key_released[i][j] ? 4 : 0));
        }
        std::string name = "touch_key_" + std::to_string(k);
        v.field(name.c_str(), key);
    }
}

}  // namespace qm
