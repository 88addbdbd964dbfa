// What the device can do. Every decision that depends on the kind of device asks these
// instead of testing the operating system (except where the game names a system).
#pragma once

#include "frame/game.hpp"

namespace qm {

// macOS 10.6.8 in the encoding major × 2^24 + minor × 2^12 + patch.
inline constexpr double kMacOs1068 = 167796744;
// The gamepad scan never goes beyond this slot index.
inline constexpr int kLastGamepadIndex = 32;

bool device_has_touchscreen(Game& game);
bool device_can_quit_game(Game& game);
bool device_is_windowed(Game& game);
bool device_can_have_custom_cursor(Game& game);
// Android with the Storage Access Framework: saves can be exported and imported.
bool device_has_saf(Game& game);
// The highest connected gamepad index, or -1.
int device_gamepad_last(Game& game);

// On Android keeps the display awake while on; elsewhere does nothing.
void keep_screen_on(Game& game, double on);
// On Android the system's message box; elsewhere the host's message service.
void show_host_message(Game& game, const std::string& text);

}  // namespace qm
