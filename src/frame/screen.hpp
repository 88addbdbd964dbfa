// The logical screen and the cameras: view 0 is the game camera, view 1 the menu camera.
#pragma once

#include "frame/game.hpp"

namespace qm {

struct ScreenSize {
    double width = 0, height = 0;
};
// The logical screen for a window of w × h pixels on a display of dpi dots per inch.
ScreenSize compute_screen_size(double w, double h, double dpi);

// Recomputes width and height from the window and applies them to the overlay, both views and
// the frame image; re-creates the touch keys when a hero plays unpaused.
void screen_size(Game& game);

// Sizes view n from the caller's view_zoom and moves it after the hero (when there is one).
void follow_view(Game& game, int n, double view_zoom);

// Chooses how frames reach the window from the window's shape (ratio above 1.9 or below
// 1.333: through the frame image).
bool wants_frame_image(double window_w, double window_h);

}  // namespace qm
