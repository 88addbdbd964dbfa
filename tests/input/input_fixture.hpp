// Small helpers for the input tests: a started game on a chosen system, and a stand-in for the
// hero's touch_buttons_activated.
#pragma once

#include <string>

#include "input/touch_keys.hpp"
#include "support/test_game.hpp"

namespace qm::test {

inline HeadlessOptions input_options(Os os = Os::linux, bool touchscreen = false,
                                     bool pads = true) {
    HeadlessOptions o;
    o.os = os;
    o.touchscreen = touchscreen;
    o.gamepads = pads;
    o.strict_content = false;
    return o;
}

// A game started in the intro with the language already chosen (no dialog) and `settings`
// added to the "General" section of save file 0.
inline void start_with(TestGame& t, const std::string& settings = "") {
    t.write_save(0, "[General]\nLang=0\n" + settings);
    t.start();
}

// While alive, the touch keys of `game` find a hero whose touch_buttons_activated is `value`.
class HeroTouchFlag {
  public:
    explicit HeroTouchFlag(Game& game)
        : game_(game), before_(set_touch_buttons_flag(game, &lookup)) {
        target() = &value;
    }
    ~HeroTouchFlag() {
        set_touch_buttons_flag(game_, before_);
        target() = nullptr;
    }
    HeroTouchFlag(const HeroTouchFlag&) = delete;
    HeroTouchFlag& operator=(const HeroTouchFlag&) = delete;
    double value = 0;

  private:
    static double*& target() {
        static double* t = nullptr;
        return t;
    }
    static double* lookup(Game&) { return target(); }
    Game& game_;
    TouchFlagLookup before_;
};

}  // namespace qm::test
