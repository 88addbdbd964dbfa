/*
 * Plays the cocoon animation at a speed chosen from the image shown, holds its last image under
 * the ending text, and lets one timer started at creation lead to the next room. The text and
 * camera helpers take the game and plain positions, so they don't depend on a cocoon instance.
 */
#include "gameplay/cocoon.hpp"

#include <cmath>

#include "audio/sounds.hpp"
#include "frame/capabilities.hpp"
#include "frame/texts.hpp"

namespace qm {

using namespace cocoon_tuning;

std::string the_end_text(const Game& game) {
    return say(game, Text::the_end);
}

void place_ending_camera(Game& game, double left, double top) {
    View& v = game.eng.views[0];
    v.w = v.port_w = game.g.width / 2;
    v.h = v.port_h = game.g.height / 2;
    v.x = left;
    v.y = top;
}

void draw_the_end(Game& game, const std::string& text, double y) {
    TextStyle st;
    st.font = font_hud;
    st.halign = HAlign::center;
    st.valign = VAlign::bottom;
    st.xscale = st.yscale = kTextScale;
    st.sep = kTextSep;
    st.wrap = game.g.width;
    game.eng.draw.text(game.g.width / 2, y, text, st);
}

void Cocoon::on_create() {
    g().paused = 0;  // like every room, the ending starts unpaused, also when reached in a pause
    game().saves.write_setting("FinishedOnce", 1);
    image_speed = kStartSpeed;
    timer[kTimerFinish] = kFinishFrames;
    ambience_ending(game());
    str_the_end = the_end_text(game());
}

void Cocoon::on_room_start() {
    keep_screen_on(game(), 1);
}

void Cocoon::on_timer(int n) {
    if (n == kTimerFinish) game().goto_room(room_animation_2);
}

void Cocoon::on_step() {
    // The speeds are fractions, so image_index is floored to get the image shown. Images 0 and 1
    // last 75 frames each and images 2 to 4 last 7.5 each: the cocoon is finished after roughly
    // 170 of the timer's 200 frames. Speed 0 then keeps the animation from running past image 5.
    double image = std::floor(image_index);
    if (image == 0 || image == 1)
        image_speed = kWrapSpeed;
    else if (image == kFinishedImage)
        image_speed = 0;
    else
        image_speed = kChangeSpeed;
}

void Cocoon::on_end_step() {
    double view_w = g().width / 2;
    place_ending_camera(game(), x - view_w / 2, y - kCameraAbove);
}

void Cocoon::on_draw_overlay() {
    if (std::floor(image_index) == kFinishedImage)
        draw_the_end(game(), str_the_end, g().height * 3 / 4);
}

void Cocoon::visit_fields(FieldVisitor& v) {
    v.field("str_the_end", str_the_end);
}

}  // namespace qm
