/*
 * Plays the butterfly's flight and hands over to the credits. The engine moves it along the path,
 * and each step derives wings, size and the moment to leave from the path position. The camera is
 * placed in the end step, apart from the flight.
 */
#include "gameplay/butterfly.hpp"

#include "frame/capabilities.hpp"
#include "gameplay/cocoon.hpp"

namespace qm {

using namespace butterfly_tuning;

void Butterfly::on_create() {
    g().paused = 0;  // like every room, the ending starts unpaused, also when reached in a pause
    image_speed = kFlap;
    Engine& e = eng();
    PathId p = e.paths.id("butterfly");
    if (p >= 0) {
        e.path_start(*this, p, kSpeed, PathEnd::continue_on, false);
    } else {
        // Without its path the butterfly cannot leave; the credits come at once.
        if (e.on_content_problem)
            e.on_content_problem("path \"butterfly\" is missing: the ending skips to the credits");
        game().goto_room(room_credits);
    }
    // The first step compares against 0, so a path that starts at a positive y begins with a
    // glide.
    path_y_prev = 0;
    str_the_end = the_end_text(game());
}

// Gives 0 when the path does not exist, so on_step can still run after the missing-path case in
// on_create.
double Butterfly::path_y() const {
    const PathData* p = eng().paths.get(path.path);
    return p ? p->at(path_position).second : 0;
}

void Butterfly::on_step() {
    if (path_position > kLeaveAt) game().goto_room(room_credits);
    double py = path_y();
    // y grows downwards, so a larger value than last frame means sinking.
    if (py > path_y_prev) {
        // Moving down: it glides.
        image_speed = 0;
        image_index = kGlideImage;
    } else {
        image_speed = kFlap;
    }
    // Shrinks from 1.2 at the start to 0.23 at position 0.97, where the room is left, so the scale
    // never reaches zero before then.
    image_xscale = kStartScale - path_position;
    image_yscale = kStartScale - path_position;
    path_y_prev = py;
}

void Butterfly::on_end_step() {
    Engine& e = eng();
    // The view is half the logical screen, centred across the room with its lower edge on the
    // room's bottom.
    double view_w = g().width / 2, view_h = g().height / 2;
    place_ending_camera(game(), e.room_width() / 2 - view_w / 2, e.room_height() - view_h);
}

void Butterfly::on_draw_overlay() {
    draw_the_end(game(), str_the_end, g().height / 4);
}

void Butterfly::on_room_end() {
    keep_screen_on(game(), 0);
}

void Butterfly::visit_fields(FieldVisitor& v) {
    v.field("str_the_end", str_the_end);
    v.field("path_y_prev", path_y_prev);
}

}  // namespace qm
