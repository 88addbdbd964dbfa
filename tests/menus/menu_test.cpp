/*
 * Drives a headless game one frame at a time and passes it input as a player would. Input is set
 * first and takes effect in the frame that follows, so the click and key helpers run a frame after
 * the press and another after the release. Buttons are fetched afresh from the engine at each
 * lookup, and their positions are valid only once a frame has laid them out.
 */
#include "menu_test.hpp"

#include <gtest/gtest.h>

namespace qm::test {

HeadlessOptions menu_options(Os os) {
    HeadlessOptions o;
    o.os = os;
    o.strict_content = false;
    return o;
}

MenuGame::MenuGame(HeadlessOptions o) : TestGame(std::move(o)) {
    // Done in the body because text is a member and does not exist yet while the TestGame base is
    // being built.
    eng().set_renderer(&text);
}

void MenuGame::frames(int n) {
    // Stops early once the game has ended, so fewer than n frames may run.
    for (int i = 0; i < n && !eng().ended(); ++i) {
        eng().draw.enabled = true;
        eng().run_frame();
    }
}

void MenuGame::set_language(int spanish) {
    write_save(0, "[General]\nLang=" + std::to_string(spanish) + "\n");
}

void MenuGame::open(RoomId room, int spanish) {
    set_language(spanish);
    start_in(room);
}

Button* MenuGame::button(const std::string& label) {
    for (Button* b : buttons())
        if (b->button_text == label) return b;
    return nullptr;
}

std::vector<Button*> MenuGame::buttons() {
    std::vector<Button*> out;
    for (Instance* i : eng().list(qm::button)) out.push_back(static_cast<Button*>(i));
    return out;
}

std::vector<std::string> MenuGame::labels() {
    std::vector<std::string> out;
    for (Button* b : buttons()) out.push_back(b->button_text);
    return out;
}

void MenuGame::click_at(double x, double y) {
    mouse_move(x, y);
    mouse_down();
    frames(1);
    mouse_up();
    frames(1);
}

void MenuGame::click_button(const std::string& label) {
    Button* b = button(label);
    ASSERT_NE(b, nullptr) << "no button " << label;
    click_at(b->centre_x(), b->pos_y);
}

void MenuGame::put_cursor(double x, double y) {
    Mouse* m = cursor();
    ASSERT_NE(m, nullptr);
    m->x = x;
    m->y = y;
    g().cursorx = x;
    g().cursory = y;
}

void MenuGame::tap_key(const std::string& key) {
    key_down(key);
    frames(1);
    key_up(key);
    frames(1);
}

void MenuGame::confirm_button(const std::string& label, const std::string& key) {
    Button* b = button(label);
    ASSERT_NE(b, nullptr) << "no button " << label;
    g().mouse_mode = 1;
    put_cursor(b->centre_x(), b->pos_y);
    tap_key(key);
}

PlayerProp* MenuGame::hero_at(double sx, double sy) {
    // At 2x, a screen distance is twice the world distance: sx = 100 lies 50 to the right of the
    // camera's edge. The path is stopped first, or the camera would move on from under the hero.
    if (MenuView* v = view()) v->path_speed = 0;
    frames(1);  // the camera settles on the stopped frame
    PlayerProp* prop = the_player_prop(game());
    if (!prop) return nullptr;
    const View& cam = eng().views[1];
    prop->x = cam.x + sx / 2;
    prop->y = cam.y + sy / 2;
    return prop;
}

}  // namespace qm::test
