/*
 * Brings a headless game into a test room and gives tests its hero and HUD. The save files are
 * written before start, and the profile is set before the room is requested. A missing room, hero
 * or HUD throws, so a broken setup ends the test with a clear message.
 */
#include "hero/hero_game.hpp"

#include <stdexcept>

#include "engine/input.hpp"

namespace qm::test {

HeroGame::HeroGame(const std::string& map, double profile, const std::string& as_room,
                   HeadlessOptions options, const std::string& save)
    : TestGame(options) {
    room_id = test_room(map, as_room);
    write_save(0, "[General]\nLang=0\n");
    if (!save.empty()) write_save(static_cast<int>(profile), save);
    start();
    g().profile = profile;
    eng().goto_room(room_id);
    // The room request is carried out by this frame, so the check below has to follow it.
    frames(1);
    if (eng().room() != room_id) throw std::runtime_error("the test room was not entered");
}

Player& HeroGame::hero() {
    Player* p = the_player(game());
    if (!p) throw std::runtime_error("no hero in the room");
    return *p;
}

Hud& HeroGame::hud() {
    auto v = eng().list_all(qm::hud);
    if (v.empty()) throw std::runtime_error("no HUD in the room");
    return *static_cast<Hud*>(v.front());
}

std::vector<double> HeroGame::trace_y(int n) {
    std::vector<double> ys;
    for (int i = 0; i < n; ++i) {
        frames(1);
        // The hero is looked up again after each frame, so no reference is kept across frames.
        ys.push_back(hero().y);
    }
    return ys;
}

void HeroGame::hold(const std::string& key, int n) {
    key_down(key);
    frames(n);
    key_up(key);
}

void HeroGame::plug_pad() {
    pads().connect(0, "Generic Pad", 16, 6);
    frames(1);
    pads().set_button(0, pad_face2, 1);
    frames(1);
    pads().set_button(0, pad_face2, 0);
    frames(1);
}

}  // namespace qm::test
