/*
 * Keeps the screen in step with the window from frame to frame and clears what must not carry over
 * into the next room. IntroBug creates the instance at game start; being persistent, it then lives
 * through room changes. Each step compares the window with remembered values, so the screen work
 * is done only on a change.
 */
#include "frame/global_controller.hpp"

#include "frame/room_flow.hpp"
#include "frame/screen.hpp"
#include "input/gamepads.hpp"

namespace qm {

namespace {
// The window may not be made smaller than this (except on the Windows store platform).
constexpr int kMinWindowW = 600;
constexpr int kMinWindowH = 440;
}  // namespace

// The cast holds because register_frame_kinds ties this kind to GlobalController.
GlobalController* the_controller(Game& game) {
    return static_cast<GlobalController*>(game.eng.first(global_controller));
}

void GlobalController::on_create() {
    persistent = true;
    old_gpd = "";
    Window& win = eng().window();
    if (game().os() != Os::win8native) win.set_min_size(kMinWindowW, kMinWindowH);
    my_display_width = win.width();
    my_display_height = win.height();
    // No real ratio is -1, so the first step is sure to choose frame_image.
    window_ratio = -1;
    tutorial_played = 0;
    save_file_to_start = -1;
}

void GlobalController::on_step() {
    gamepad_watch(game());
    Window& win = eng().window();
    if (win.width() != my_display_width || win.height() != my_display_height) {
        screen_size(game());
        my_display_width = win.width();
        my_display_height = win.height();
    }
    // A window of no height counts as ratio 1, which avoids a division by zero.
    double ratio = win.height() > 0 ? static_cast<double>(win.width()) / win.height() : 1;
    if (ratio != window_ratio) {
        window_ratio = ratio;
        eng().frame_image = wants_frame_image(win.width(), win.height());
    }
}

void GlobalController::on_room_end() {
    destroy_particles(game());
    g().leafies = 0;
    // After Hours keeps blending on for the whole room, and only for that room.
    allow_alpha(game(), 0);
}

void GlobalController::visit_fields(FieldVisitor& v) {
    v.field("tutorial_played", tutorial_played);
    v.field("save_file_to_start", save_file_to_start);
    v.field("my_display_width", my_display_width);
    v.field("my_display_height", my_display_height);
    v.field("window_ratio", window_ratio);
    v.field("old_gpd", old_gpd);
}

}  // namespace qm
