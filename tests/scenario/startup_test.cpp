/*
 * Checks what a new game makes of its settings file and how the intro gives way to the main menu.
 * Each test writes save file 0 before `start()`, because the settings are already in the globals
 * when that returns. From there the tests step frame by frame and look at the room, the globals or
 * what was stored back.
 */
#include <gtest/gtest.h>

#include "frame/global_controller.hpp"
#include "support/test_game.hpp"

namespace qm {
namespace {


TEST(Startup, VolumesAndLanguageAreClampedAndRounded) {
    // Volumes are held to 0 to 1 and rounded to tenths, so 0.74 gives 0.7. The language is rounded
    // to a whole number from -1 to 1. A volume that is not stored is 1.
    struct Case {
        const char* stored;
        double fx, lang;
    } cases[] = {
        {"fx_volume=1.7\nLang=2", 1, 1},
        {"fx_volume=-0.3\nLang=-5", 0, -1},
        {"fx_volume=0.74\nLang=0.4", 0.7, 0},
        {"Lang=1", 1, 1},
    };
    for (const Case& c : cases) {
        HeadlessOptions o;
        o.strict_content = false;
        test::TestGame t(o);
        t.write_save(0, std::string("[General]\n") + c.stored + "\n");
        t.start();
        EXPECT_DOUBLE_EQ(t.g().fx_volume, c.fx) << c.stored;
        EXPECT_DOUBLE_EQ(t.g().is_spanish, c.lang) << c.stored;
        EXPECT_DOUBLE_EQ(t.g().ambience_volume, 1) << c.stored;
    }
}

TEST(Startup, IntroOpensTheMainMenuAfter200Frames) {
    HeadlessOptions o;
    o.strict_content = false;
    test::TestGame t(o);
    t.write_save(0, "[General]\nLang=0\n");
    t.start();
    EXPECT_EQ(t.room_name(), "intro");
    ASSERT_NE(the_controller(t.game()), nullptr);
    // Stopping one frame short pins the change to frame 200 exactly.
    t.frames(199);
    EXPECT_EQ(t.room_name(), "intro");
    t.frames(1);
    EXPECT_EQ(t.room_name(), "main_menu");
    EXPECT_NE(the_controller(t.game()), nullptr) << "the controller survives the room change";
}

// The click that skips the intro stores mouse mode; a stored cursor mode gives way to it.
TEST(Startup, SkippingTheIntroWithAClickStoresMouseMode) {
    for (const char* stored : {"", "MouseMode=1\n"}) {
        HeadlessOptions o;
        o.strict_content = false;
        test::TestGame t(o);
        t.write_save(0, std::string("[General]\nLang=0\n") + stored);
        t.start();
        t.frames(5);
        t.click(400, 300);
        t.frames(2);  // the release, then timer 0
        EXPECT_EQ(t.room_name(), "main_menu") << stored;
        EXPECT_EQ(t.g().mouse_mode, 0) << stored;
        // The fallback -9 makes a missing key fail instead of passing as 0.
        EXPECT_EQ(t.save_number(0, "General", "MouseMode", -9), 0) << stored;
    }
}

}  // namespace
}  // namespace qm
