#include "menus/menu_view.hpp"

#include <algorithm>
#include <cmath>

#include "audio/sounds.hpp"
#include "frame/room_flow.hpp"
#include "frame/screen.hpp"
#include "gameplay/level_progress.hpp"
#include "gameplay/tutorial_hooks.hpp"
#include "input/actions.hpp"
#include "menus/button.hpp"
#include "menus/menu_hooks.hpp"
#include "menus/texts.hpp"

namespace qm {

namespace {

// The profiles agree with the save files in kBonusUnlocks, room_settings having 5 in both, and
// should be changed together.
constexpr MenuScreen kScreens[] = {
    {room_main_menu, 0, "main_menu", PathEnd::restart},
    {room_settings, 5, "settings_menu", PathEnd::reverse},
    {room_bonus_levels, 6, "bonus_menu", PathEnd::reverse},
    {room_credits, 8, "credits_view", PathEnd::restart},
    {room_stats, 9, "stats_view", PathEnd::restart},
};

// Food of the main world, of the five bonus levels and of After Hours, as the stats show it.

// Rows of "Back" on tall screens.
constexpr double kCreditsTallRow = 6.75;
// Button multiplies rows by 80 px, so this is 560 px below an eighth of the screen height, and the
// credits' 6.75 is 540.
constexpr double kStatsTallRow = 7;

// The stats' two columns lie this far left and right of the centre.
constexpr double kStatsColumn = 208;

// Aligned to the top, so that a longer text grows downwards from the y it is drawn at.
TextStyle block_style(FontId font, double sep) {
    TextStyle st;
    st.font = font;
    st.halign = HAlign::center;
    st.valign = VAlign::top;
    st.sep = sep;
    st.xscale = st.yscale = 2;
    return st;
}

// A dark, half-clear panel behind a block of white text over the level behind the menu (the
// credits, the stats), so that it reads over white flowers and caps as well as over the shade.
constexpr Color kPanel{24, 30, 26};
constexpr double kPanelAlpha = 0.62;
constexpr double kPanelPad = 14;

void text_panel(Game& gm, double l, double t, double r, double b) {
    allow_alpha(gm, 1);
    gm.eng.draw.rect(l - kPanelPad, t - kPanelPad, r + kPanelPad, b + kPanelPad, kPanel,
                     kPanelAlpha);
    end_alpha(gm);
}

// The box of a block of text drawn centred at x, its top at y, in style st.
void block_panel(Game& gm, double x, double y, const std::string& text, const TextStyle& st) {
    Draw& d = gm.eng.draw;
    double half = st.xscale * d.text_width(st.font, text) / 2;
    text_panel(gm, x - half, y, x + half, y + st.yscale * d.text_height(st.font, text, st.sep));
}

}  // namespace

const MenuScreen* menu_screen(RoomId room) {
    for (const MenuScreen& s : kScreens)
        if (s.room == room) return &s;
    // on_create then starts no path and leaves the profile as it was.
    return nullptr;
}

MenuView* the_menu_view(Game& game) {
    return static_cast<MenuView*>(game.eng.first(menu_view));
}

void MenuView::on_create() {
    Game& gm = game();
    Globals& G = g();
    const MenuScreen* screen = menu_screen(gm.room());
    show_hint = 1;
    if (screen)
        eng().path_start(*this, eng().paths.id(screen->path), kMenuPathSpeed, screen->end, true);
    view_zoom = 2;
    screen_size(gm);
    if (screen) G.profile = screen->profile;
    if (gm.in_room(room_credits)) str_credits = credits_text(gm);
    load_profile(gm);  // the background level's food and deliveries
    ambience_menu_created(gm);
    G.paused = 0;
    file_path_text = gm.in_room(room_settings) ? save_location_text(gm) : "";
    if (gm.in_room(room_stats)) build_statistics();
    str_unlock_bonus_levels = say(gm, Text::bonus_levels_hint);
}

void MenuView::on_room_start() {
    title_string = title_in_language(game(), title_string);
}

void MenuView::build_statistics() {
    Game& gm = game();
    SaveStore& s = gm.saves;
    for (int i = 10; i >= 0; --i) {
        s.open_savefile(SaveStore::file_name(i));
        stat[static_cast<std::size_t>(i)] =
            whole_text(std::clamp(s.read_number("Savefile", "TotalLeaves", 0), 0.0, 200.0));
        if (i == kTutorialProfile)
            stat[11] =
                whole_text(std::clamp(s.read_number("Savefile", "TutorialComplete", 0), 0.0, 1.0));
        s.close_savefile(0);
    }
    completed = {say(gm, Text::stats_not_complete), say(gm, Text::stats_complete)};
    const std::string& done = completed[stat[11] == "1" ? 1 : 0];
    auto at = [&](int i) { return stat[static_cast<std::size_t>(i)]; };
    // The totals the texts give: 72 food in a save file, 7, 11, 25, 14 and 9 in the bonus
    // levels, 80 in After Hours.
    string1 = say(gm, Text::stats_save_files, {at(1), at(2), at(3), at(4)});
    string2 = say(gm, Text::stats_bonus_levels, {at(0), at(5), at(6), at(8), at(9), at(10), done});
}

void MenuView::on_step() {
    Game& gm = game();
    Globals& G = g();
    follow_view(gm, 1, view_zoom);
    if (!gm.in_room(room_main_menu) && G.gp != -1 && menu_back_pad_released(gm))
        timer[kTimerBack] = 1;
    else if (menu_back_keys_released(gm))
        timer[kTimerBack] = 1;
    on_user_event(0);  // the rows of "Back" on tall screens, after any resize
}

// The menu camera stays centred on the frame, which has moved along its path by now.
void MenuView::on_end_step() {
    View& v = eng().views[1];
    // Rounding keeps the camera on whole pixels: with x = 1000.4 and a view 1280 wide, 360.4
    // becomes 360.
    v.x = std::round(x - v.w / 2);
    v.y = std::round(y - v.h / 2);
}

void MenuView::on_timer(int n) {
    if (n == kTimerBack) navigate_back(game());
}

// The large-screen rows.
void MenuView::on_user_event(int n) {
    if (n != 0 || g().height <= kTallScreen) return;
    double row = game().in_room(room_stats)     ? kStatsTallRow
                 : game().in_room(room_credits) ? kCreditsTallRow
                                                : -1;
    if (row < 0) return;
    for (Instance* i : eng().list(button)) static_cast<Button&>(*i).v_possition = row;
}

void MenuView::on_draw_overlay() {
    Game& gm = game();
    Globals& G = g();
    Draw& d = eng().draw;
    double w = G.width, h = G.height;
    d.sprite_stretched(gm.spr.banner, 0, w / 2 - 512, h / 8 - 64, 1024, 96);
    TextStyle title;
    title.font = font_header;
    title.halign = HAlign::center;
    title.valign = VAlign::middle;
    title.xscale = title.yscale = 2;
    d.text(w / 2, h / 8 - 16, title_string, title);

    bool tall = h > kTallScreen;
    spacing = tall ? 1.4 : 1;
    FontId block_font = tall ? font_menus : font_hud;
    if (gm.in_room(room_bonus_levels) && truthy(show_hint)) {
        d.sprite_stretched(gm.spr.banner, 0, w / 2 - 512, h - 112, 1024, 96);
        TextStyle st;
        st.font = font_menus;
        st.halign = HAlign::center;
        st.valign = VAlign::middle;
        st.xscale = st.yscale = pick(gm, 2, 1.75);
        d.text(w / 2, h - 66, str_unlock_bonus_levels, st);
    }
    if (gm.in_room(room_credits)) {
        TextStyle st = block_style(block_font, 15 * spacing);
        st.wrap = w;
        block_panel(gm, w / 2, h / 8 + 32, str_credits, st);
        d.text(w / 2, h / 8 + 32, str_credits, st);
    } else if (gm.in_room(room_stats)) {
        TextStyle st = block_style(block_font, 16 * spacing);
        st.wrap = w;
        {
            // one panel behind both columns
            double y = h / 8 + 26;
            double half1 = st.xscale * d.text_width(st.font, string1) / 2;
            double half2 = st.xscale * d.text_width(st.font, string2) / 2;
            double columns_tall = st.yscale * std::max(d.text_height(st.font, string1, st.sep),
                                                       d.text_height(st.font, string2, st.sep));
            text_panel(gm, w / 2 - kStatsColumn - half1, y, w / 2 + kStatsColumn + half2,
                       y + columns_tall);
        }
        d.text(w / 2 - kStatsColumn, h / 8 + 26, string1, st);
        d.text(w / 2 + kStatsColumn, h / 8 + 26, string2, st);
    } else if (!file_path_text.empty()) {
        TextStyle st;
        st.font = font_hud;
        st.halign = HAlign::center;
        st.valign = VAlign::middle;
        st.sep = 16;
        st.wrap = w;
        d.text(w / 2, h - 35, file_path_text, st);
    }
}

void MenuView::visit_fields(FieldVisitor& v) {
    v.field("title_string", title_string);
    v.field("show_hint", show_hint);
    v.field("file_path_text", file_path_text);
    v.field("str_credits", str_credits);
    v.field("stat", stat);
    v.field("completed", completed);
    v.field("string1", string1);
    v.field("string2", string2);
    v.field("str_unlock_bonus_levels", str_unlock_bonus_levels);
    v.field("view_zoom", view_zoom);
    // Worked out again at each overlay draw, so a value put in from outside lasts only until then.
    v.field("spacing", spacing);
}

}  // namespace qm
