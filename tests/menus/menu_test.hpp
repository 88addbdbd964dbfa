// Scenario helpers for the menus: a real game on the headless machine that records what it
// draws, finds buttons by label and clicks or confirms them the way a player does.
#pragma once

#include <string>
#include <vector>

#include "menus/button.hpp"
#include "menus/menu_view.hpp"
#include "menus/message.hpp"
#include "menus/mouse.hpp"
#include "menus/player_prop.hpp"
#include "support/draw_log.hpp"
#include "support/test_game.hpp"

namespace qm::test {

HeadlessOptions menu_options(Os os = Os::linux);

class MenuGame : public TestGame {
  public:
    explicit MenuGame(HeadlessOptions o = menu_options());
    DrawLog text;

    // Runs frames with drawing on, so that `text` holds what the last one showed.
    void frames(int n = 1);

    // Stores the language (0 English, 1 Spanish) in save file 0 before the start.
    void set_language(int spanish);
    // Starts with the language stored and enters `room` (one frame of the intro first).
    void open(RoomId room, int spanish = 0);

    Button* button(const std::string& label);
    std::vector<Button*> buttons();
    std::vector<std::string> labels();
    Mouse* cursor() { return the_cursor(game()); }
    MenuView* view() { return the_menu_view(game()); }
    Message* dialog() { return static_cast<Message*>(first(message)); }

    // The button's centre on the screen (after a frame has laid it out).
    double centre_x(const Button& b) { return b.centre_x(); }
    // Mouse mode: moves the pointer onto the button, presses, releases, runs the frames.
    void click_button(const std::string& label);
    void click_at(double x, double y);
    // Cursor mode: puts the cursor on the button and presses then releases a key.
    void confirm_button(const std::string& label, const std::string& key = "Enter");
    void put_cursor(double x, double y);
    void tap_key(const std::string& key);
    // Stops the menu camera and moves the hidden hero under the screen point (sx, sy).
    PlayerProp* hero_at(double sx, double sy);
};

}  // namespace qm::test
