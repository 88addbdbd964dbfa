// The menu frame: one per menu screen. It selects the screen's save profile, loads the
// background level's progress, keeps the music going, glides the menu camera (view 1) along
// the screen's path, handles the menu back action and draws the title and the screen's texts.
#pragma once

#include <string>
#include <vector>

#include "frame/object.hpp"

namespace qm {

class MenuView final : public GameObject {
  public:
    static constexpr KindId kKind = menu_view;
    // Its timers.
    static constexpr int kTimerBack = 0;  // back to the screen before, one frame after the request

    std::string title_string;
    double show_hint = 1;
    std::string file_path_text;
    std::string str_credits;
    // [0] to [10] the food totals of save files 0 to 10, [11] the tutorial flag.
    std::vector<std::string> stat = std::vector<std::string>(12, "0");
    std::vector<std::string> completed{"", ""};
    std::string string1, string2;
    std::string str_unlock_bonus_levels;
    double view_zoom = 2;
    double spacing = 1;

    void on_create() override;
    void on_room_start() override;
    void on_step() override;
    void on_end_step() override;
    void on_timer(int n) override;
    void on_user_event(int n) override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void visit_fields(FieldVisitor& v) override;

  private:
    void build_statistics();
};

// The menu screen of a room: its save profile, camera path and what the path does at its end.
struct MenuScreen {
    RoomId room;
    double profile;
    const char* path;
    PathEnd end;
};
// The screen of a menu room, or nothing for other rooms.
const MenuScreen* menu_screen(RoomId room);

MenuView* the_menu_view(Game& game);

// The camera glides along its path at this speed, px per frame.
inline constexpr double kMenuPathSpeed = 3;
// On screens taller than this the credits and stats use the big font and lower "Back".
inline constexpr double kTallScreen = 700;

}  // namespace qm
