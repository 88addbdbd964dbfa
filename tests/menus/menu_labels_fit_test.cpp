// Every label the game puts on a menu button, in English and Spanish, on every screen and in
// every question, fits on the wooden plank at its own scale in the game's menus face: no line
// runs over the plank's nails, and the lines of a two-line label stay inside its rim.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "menu_test.hpp"
#include "platform/sdl/ttf_fonts.hpp"

namespace qm {
namespace {

using test::MenuGame;

// The plank of sprite menu_button: 250 x 56 px, with a nail 115 px either side of its centre.
constexpr double kLabelWidth = 224;
constexpr double kLabelHeight = 54;

const TtfFonts& content_fonts() {
    static TtfFonts fonts(std::string(QUILLMOOR_CONTENT_DIR) + "/fonts/fonts.json");
    return fonts;
}

// What does not fit among the buttons now on screen, one line each.
std::string misfits(MenuGame& t, const std::string& where) {
    const TtfFonts& f = content_fonts();
    std::ostringstream out;
    for (Button* b : t.buttons()) {
        double k = 2 * b->text_scale, widest = 0;
        int lines = 0;
        std::stringstream ss(b->display_text);
        std::string line;
        while (std::getline(ss, line, '#')) {
            widest = std::max(widest, k * f.line_width(font_menus, line));
            ++lines;
        }
        double tall = lines * k * f.line_height(font_menus);
        if (widest > kLabelWidth || tall > kLabelHeight)
            out << where << ": \"" << b->display_text << "\" at " << b->text_scale << " is "
                << widest << " x " << tall << " px\n";
    }
    return out.str();
}

const char* const kEverythingFound =
    "[General]\nLang=%d\nUnlocked=1\nFinishedOnce=1\nambience_volume=1\nfx_volume=1\n";

TEST(MenuLabels, FitTheirPlanksInBothLanguages) {
    ASSERT_TRUE(content_fonts().loaded(font_menus)) << "the game's menus face does not load";
    for (int es = 0; es <= 1; ++es) {
        const std::string lang = es ? "es" : "en";
        // Every screen, with no save files and with everything found; Android with export.
        for (bool found : {false, true}) {
            for (RoomId room :
                 {room_main_menu, room_settings, room_bonus_levels, room_credits, room_stats}) {
                for (bool android : {false, true}) {
                    HeadlessOptions o = test::menu_options(android ? Os::android : Os::linux);
                    o.saf = android;
                    MenuGame t(o);
                    if (found) {
                        char general[160];
                        std::snprintf(general, sizeof general, kEverythingFound, es);
                        t.write_save(0, general);
                        for (int n : {1, 2, 3, 4, 5, 6, 8, 9})
                            t.write_save(n, "[General]\nTessbrook.Quillmoor=1\nUnlocked=1\n");
                        t.start_in(room);
                    } else {
                        t.open(room, es);
                    }
                    t.frames(2);
                    EXPECT_EQ(misfits(t, lang + " " + t.eng().room_name()), "");
                }
            }
        }
        // The questions: delete a save (from settings), the tutorial first (a new save file).
        struct Question {
            RoomId room;
            const char* button;
            const char* name;
        };
        for (Question q : {Question{room_settings, "Erase Save 1", "delete question"},
                           Question{room_main_menu, "Save File 1", "tutorial question"}}) {
            MenuGame t;
            if (q.room == room_settings) t.write_save(1, "[General]\nTessbrook.Quillmoor=1\n");
            t.open(q.room, es);
            t.frames(1);
            t.click_button(q.button);
            t.frames(3);
            ASSERT_NE(t.dialog(), nullptr) << q.name;
            EXPECT_EQ(misfits(t, lang + " " + q.name), "");
        }
    }
    MenuGame first;  // the language question of the first start
    first.start();
    first.frames(3);
    ASSERT_NE(first.dialog(), nullptr);
    EXPECT_EQ(misfits(first, "language question"), "");
}

}  // namespace
}  // namespace qm
