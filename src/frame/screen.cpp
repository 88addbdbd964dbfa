/*
 * Fits a logical screen to the window and moves a camera after the hero. The shape is limited
 * first, then the width, then the height, each step working on the result of the one before.
 */
#include "frame/screen.hpp"

#include <cmath>

#include "input/touch_keys.hpp"

namespace qm {

// A 1920 × 1080 window at 96 dpi has ratio 1.778 and is wider than 1366, so it gives 1366 × 769. A
// dpi of 0 counts as 10 inches, which keeps the larger limits.
ScreenSize compute_screen_size(double w, double h, double dpi) {
    double width = w, height = h;
    if (h <= 0) h = 1;
    double inches = dpi > 0 ? w / dpi : 10;
    double ratio = w / h;
    double max_w = 1366, max_h = 1024;
    if (inches < 6.5) {
        max_w = 1280;
        max_h = 768;
    }
    if (ratio > 1.9) {
        ratio = 1.9;
        width = std::ceil(height * 1.9);
    } else if (ratio < 1.333) {
        ratio = 1.333;
        height = std::ceil(width / 1.333);
    }
    if (width < 1024) {
        height = std::ceil(1024 / ratio);
        width = 1024;
    } else if (width > max_w) {
        height = std::ceil(max_w / ratio);
        width = max_w;
    }
    // Can replace the width just set: at ratio 1.9, width 1024 gives height 539, so the result is
    // 1140 × 600.
    if (height < 600) {
        width = std::ceil(ratio * 600);
        height = 600;
    } else if (height > max_h) {
        width = std::ceil(ratio * max_h);
        height = max_h;
    }
    return {width, height};
}

void screen_size(Game& game) {
    Window& win = game.eng.window();
    ScreenSize s = compute_screen_size(win.width(), win.height(), win.dpi());
    Globals& g = game.g;
    g.width = s.width;
    g.height = s.height;
    Engine& e = game.eng;
    e.overlay_w = static_cast<int>(s.width);
    e.overlay_h = static_cast<int>(s.height);
    for (View& v : e.views) {
        v.w = v.port_w = s.width;
        v.h = v.port_h = s.height;
    }
    if (e.exists(player) && !truthy(g.paused)) {
        enable_touch_buttons(game, 0);
        enable_touch_buttons(game, 1);
    }
}

void follow_view(Game& game, int n, double view_zoom) {
    Globals& g = game.g;
    View& v = game.eng.views[static_cast<std::size_t>(n)];
    v.w = std::round(g.width / view_zoom);
    v.h = std::round(g.height / view_zoom);
    Instance* hero = game.eng.first(player);
    if (!hero) return;
    double tx = std::round(hero->x - v.w / 2), ty = std::round(hero->y - v.h / 2);
    // Within 32 px on both axes the view closes half the gap each call; half of a 1 px gap rounds
    // to a full pixel, so it does arrive. Farther off it jumps.
    if (std::fabs(v.x - tx) < 32 && std::fabs(v.y - ty) < 32) {
        v.x -= std::round((v.x - tx) * 0.5);
        v.y -= std::round((v.y - ty) * 0.5);
    } else {
        v.x = tx;
        v.y = ty;
    }
}

// The limits match those in compute_screen_size and must change together with them.
bool wants_frame_image(double window_w, double window_h) {
    if (window_h <= 0) return false;
    double ratio = window_w / window_h;
    return ratio > 1.9 || ratio < 1.333;
}

}  // namespace qm
