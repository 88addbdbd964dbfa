/*
 * Moves the menu cursor and draws it with its confirm hint. In a step the held keys come first,
 * then the active pad, and the real pointer can take over when neither of them steers. Keys and
 * pad switch mouse_mode to 1 and a moving pointer switches it to 0, which also decides how the
 * cursor is drawn. The position is copied to the globals in on_step, and place reads it back when
 * a room starts.
 */
#include "menus/mouse.hpp"

#include <algorithm>
#include <cmath>

#include "frame/capabilities.hpp"
#include "frame/room_flow.hpp"
#include "input/actions.hpp"
#include "input/input_modes.hpp"
#include "menus/texts.hpp"

namespace qm {

namespace {

// The Xbox-style pad's green "A".
constexpr Color kXboxGreen = rgb(95, 182, 73);

// On these systems a held direction key lets go of the active pad; elsewhere the pad stays
// selected.
bool releases_pad_on_keys(Os os) {
    return os == Os::windows || os == Os::macos || os == Os::linux || os == Os::uwp;
}

}  // namespace

Mouse* the_cursor(Game& game) {
    return static_cast<Mouse*>(game.eng.first(mouse));
}

void Mouse::on_create() {
    depth = kCursorDepth;
    press_it = 0;
    mousex = eng().input.pointer_x(0);
    mousey = eng().input.pointer_y(0);
}

void Mouse::place() {
    x = g().cursorx;
    y = g().cursory;
    // The pointer's present position becomes the one last seen, so a pointer at rest does not
    // count as a move in the next step.
    mousex = eng().input.pointer_x(0);
    mousey = eng().input.pointer_y(0);
    str_kb_button = say(game(), Text::cursor_key);
}

void Mouse::on_room_start() {
    place();
}

void Mouse::on_user_event(int n) {
    if (n == 0) place();
}

void Mouse::on_step() {
    Game& gm = game();
    Globals& G = g();
    // A request for the hint has to be made again after this step to be drawn.
    press_it = 0;
    if (gm.os() == Os::android && eng().host().android_mouse_was_moved()) G.mouse_mode = 0;
    double px = eng().input.pointer_x(0), py = eng().input.pointer_y(0);

    bool left = cursor_left_held(gm), right = cursor_right_held(gm);
    bool up = cursor_up_held(gm), down = cursor_down_held(gm);
    if (left || right || up || down) {
        change_mouse_mode(gm, 1);
        // Opposite keys cancel out: left and right together give 1 - 1 = 0, though the mode still
        // changes.
        move_by(right - left, down - up, kCursorStep);
        if (releases_pad_on_keys(gm.os())) {
            G.gp = -1;
            G.gp_type = 0;
        }
    } else if (!steer_by_pad()) {
        // A resting pointer must not take the cursor back from the keys or the pad, so it has to
        // differ from the position last seen.
        if (px > 1 && py > 1 && (px != mousex || py != mousey)) {
            change_mouse_mode(gm, 0);
            G.gp = -1;
            G.gp_type = 0;
        }
    }

    bool pointer = px > 1 || py > 1;
    if (G.mouse_mode == 0 && pointer) {
        x = px;
        y = py;
    }
    if (pointer) {
        mousex = px;
        mousey = py;
    }
    G.cursorx = x;
    G.cursory = y;
    // On a screen 1280 px wide, a cursor moved from 1264 to 1272 is pulled back to 1268.
    x = std::clamp(x.get(), kCursorMargin, G.width - kCursorMargin);
    y = std::clamp(y.get(), kCursorMargin, G.height - kCursorMargin);
}

// Both axes get the full step, so a diagonal by keys moves 8 px each way, about 11.3 px in all.
void Mouse::move_by(double dx, double dy, double step) {
    x += dx * step;
    y += dy * step;
}

// The active pad's left stick, on macOS its right stick, then its d-pad; true when one of them
// moved the cursor.
bool Mouse::steer_by_pad() {
    Game& gm = game();
    if (g().gp == -1) return false;
    int slot = static_cast<int>(g().gp);
    auto stick = [&](Role rx, Role ry) {
        double ax = role_axis(gm, slot, rx), ay = role_axis(gm, slot, ry);
        // The stick rests while both axes are within the dead zone. Once one leaves it both count:
        // 0.5 and 0.1 move the cursor 4 px and 0.8 px.
        if (std::fabs(ax) <= kCursorStickDeadZone && std::fabs(ay) <= kCursorStickDeadZone)
            return false;
        change_mouse_mode(gm, 1);
        move_by(ax, ay, kCursorStep);
        return true;
    };
    if (stick(role_left_x, role_left_y)) return true;
    if (gm.os() == Os::macos && stick(role_right_x, role_right_y)) return true;
    bool l = role_held(gm, slot, role_dpad_left), r = role_held(gm, slot, role_dpad_right);
    bool u = role_held(gm, slot, role_dpad_up), d = role_held(gm, slot, role_dpad_down);
    if (!(l || r || u || d)) return false;
    change_mouse_mode(gm, 1);
    move_by(r - l, d - u, kCursorStep);
    return true;
}

void Mouse::on_draw_overlay() {
    Game& gm = game();
    Globals& G = g();
    Draw& d = eng().draw;
    if (G.mouse_mode == 1)
        d.sprite(gm.spr.cursor, 0, x, y, 2, 2);
    else if (device_can_have_custom_cursor(gm))
        d.sprite(gm.spr.cursor, 0, x, y);
    if (!truthy(press_it)) return;

    // On Android the key hint also needs has_kb; otherwise the pad's hint is drawn, with gp_type
    // choosing its look.
    bool keyboard = G.input_mode != 1 && (gm.os() != Os::android || truthy(G.has_kb));
    if (keyboard) {
        d.sprite(gm.spr.menu_button, 1, x + 120, y + 56);
        TextStyle st;
        st.font = font_menus;
        st.halign = HAlign::center;
        st.valign = VAlign::middle;
        st.xscale = st.yscale = 2;
        d.text(x + 120, y + 54, str_kb_button, st);
        return;
    }
    d.sprite(gm.spr.menu_button, 3, x + 88, y + 56);
    TextStyle st;
    st.font = font_menus;
    st.xscale = st.yscale = 2;
    if (G.gp_type == 1) {
        d.sprite(gm.spr.input_icons, 0, x + 88, y + 56, 2, 2);
    } else if (G.gp_type == 2) {
        allow_alpha(gm, 1);
        st.color = kXboxGreen;
        d.text(x + 77, y + 30, "A", st);
        end_alpha(gm);
    } else {
        d.text(x + 77, y + 30, "A", st);
    }
}

void Mouse::visit_fields(FieldVisitor& v) {
    v.field("mousex", mousex);
    v.field("mousey", mousey);
    v.field("press_it", press_it);
    v.field("str_kb_button", str_kb_button);
}

}  // namespace qm
