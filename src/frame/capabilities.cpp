/*
 * Answers device questions by switching on the system the host reports, asking the host further
 * where the system alone does not settle it. Nothing is cached, so each call reflects the host's
 * current answer. Systems without a case take the default branch.
 */
#include "frame/capabilities.hpp"

namespace qm {

bool device_has_touchscreen(Game& game) {
    switch (game.os()) {
        case Os::ios:
        case Os::winphone:
        case Os::tizen:
            return true;
        case Os::android:
            return game.eng.host().android_touch_screen();
        case Os::win8native:
        case Os::uwp:
            return game.eng.host().system_touchscreen();
        default:
            return false;
    }
}

bool device_can_quit_game(Game& game) {
    switch (game.os()) {
        case Os::ios:
        case Os::win8native:
        case Os::uwp:
            return false;
        default:
            return true;
    }
}

bool device_is_windowed(Game& game) {
    switch (game.os()) {
        case Os::windows:
        case Os::linux:
            return true;
        case Os::macos:
            // The comparison is strict: 10.6.8 itself counts as not windowed, 10.6.9 as windowed.
            return game.eng.host().os_version() > kMacOs1068;
        default:
            return false;
    }
}

bool device_can_have_custom_cursor(Game& game) {
    switch (game.os()) {
        case Os::windows:
        case Os::macos:
        case Os::linux:
            return true;
        case Os::win8native:
        case Os::uwp:
            return !game.eng.host().system_touchscreen();
        default:
            return false;
    }
}

bool device_has_saf(Game& game) {
    return game.os() == Os::android && game.eng.host().should_have_SAF();
}

int device_gamepad_last(Game& game) {
    Input& in = game.eng.input;
    if (!in.pad_supported()) return -1;
    int slots = in.pad_slot_count();
    if (slots <= 0) return -1;
    int result = -1, gaps = 0;
    // Each empty slot extends the bound by one, so gaps don't hide later pads: with a count of 2
    // and pads at 1 and 3, the bound grows to 4 and the result is 3.
    for (int i = 0; i < slots + gaps; ++i) {
        if (!in.pad_connected(i))
            ++gaps;
        else
            result = i;
        // Index 32 is still tested. Without this stop, a scan finding fewer connected pads than
        // the count would never end.
        if (i >= kLastGamepadIndex) break;
    }
    return result;
}

void keep_screen_on(Game& game, double on) {
    if (game.os() == Os::android) game.eng.host().android_set_keep_screen_on(on > 0.5 ? 1 : 0);
}

// Off Android the language flag goes along, -1 until it is set.
void show_host_message(Game& game, const std::string& text) {
    if (game.os() == Os::android)
        game.eng.host().show_message(text);
    else
        game.eng.host().host_message(text, static_cast<int>(game.g.is_spanish));
}

}  // namespace qm
