// The first start: the intro stops and asks for the language through the message dialog and
// the cursor, then plays on.
#include <gtest/gtest.h>

#include "menu_test.hpp"

namespace qm {
namespace {

using test::MenuGame;

// Starts with no save files: the language question is open after the first frame.
void first_start(MenuGame& t) {
    t.start();
    t.frames(1);
}

TEST(LanguageQuestion, AsksOnTheFirstStart) {
    MenuGame t;
    first_start(t);
    ASSERT_EQ(t.eng().room(), room_intro);
    Message* m = t.dialog();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->prompt_text, "Language/Idioma");
    ASSERT_NE(t.cursor(), nullptr);
    EXPECT_DOUBLE_EQ(t.cursor()->x, 683);
    EXPECT_DOUBLE_EQ(t.cursor()->y, 384);
    Button* es = t.button("Español");
    Button* en = t.button("English");
    ASSERT_TRUE(es && en);
    EXPECT_DOUBLE_EQ(es->centre_x(), 683 + 136);
    EXPECT_DOUBLE_EQ(en->centre_x(), 683 - 136);
    EXPECT_EQ(es->display_text, "Español");
    t.frames(1);
    EXPECT_TRUE(t.text.shows("Language/Idioma"));
    EXPECT_TRUE(t.text.shows("Español"));
    // The intro waits for the answer.
    Instance* bug = t.first(intro_bug);
    EXPECT_FALSE(bug->visible);
    EXPECT_EQ(bug->hspeed, 0);
    t.frames(300);
    EXPECT_EQ(t.eng().room(), room_intro);
}

// The click that chooses does not also skip the intro: it runs its 200 frames, then the menu.
TEST(LanguageQuestion, ChoosingRestartsTheIntro) {
    struct Case {
        const char* label;
        double spanish;
    } cases[] = {{"English", 0}, {"Español", 1}};
    for (const Case& c : cases) {
        MenuGame t;
        first_start(t);
        t.frames(1);
        t.click_button(c.label);
        EXPECT_EQ(t.g().is_spanish, c.spanish);
        EXPECT_EQ(t.save_number(0, "General", "Lang", -1), c.spanish);
        EXPECT_NE(t.dialog(), nullptr) << "removed two frames later";
        t.frames(2);
        EXPECT_EQ(t.dialog(), nullptr);
        EXPECT_EQ(t.first(button), nullptr);
        EXPECT_EQ(t.cursor(), nullptr) << "the intro's cursor goes with the question";
        Instance* bug = t.first(intro_bug);
        EXPECT_TRUE(bug->visible);
        EXPECT_EQ(bug->hspeed, 4);
        EXPECT_EQ(t.run_until_room(room_main_menu, 400), 200) << "its full 200 frames";
    }
}

TEST(LanguageQuestion, KeyboardAnswerWithTheCursor) {
    MenuGame t;
    first_start(t);
    t.frames(1);
    Button* es = t.button("Español");
    // The cursor keys walk the cursor onto "Español"; its hint names Enter in Spanish.
    t.key_down("Right");
    t.frames(17);  // 136 px to the right
    t.key_up("Right");
    t.key_down("Down");
    t.frames(10);  // 80 px down
    t.key_up("Down");
    t.frames(1);
    ASSERT_TRUE(es->cursor_over());
    EXPECT_EQ(t.cursor()->str_kb_button, "Intro");
    EXPECT_TRUE(t.text.shows("Intro"));
    Button* en = t.button("English");
    t.put_cursor(en->centre_x(), en->pos_y);
    t.frames(1);
    EXPECT_EQ(t.cursor()->str_kb_button, "Space");
    t.put_cursor(es->centre_x(), es->pos_y);
    t.tap_key("Enter");
    EXPECT_EQ(t.g().is_spanish, 1);
    t.frames(2);
    EXPECT_EQ(t.dialog(), nullptr);
}

// Escape quits while the question is open, where the device can quit; skip keys do nothing.
TEST(LanguageQuestion, EscapeQuitsWhereTheDeviceCan) {
    for (Os os : {Os::linux, Os::ios, Os::win8native, Os::uwp}) {
        MenuGame t(test::menu_options(os));
        first_start(t);
        t.tap_key("Space");
        t.tap_key("P");
        EXPECT_EQ(t.eng().room(), room_intro) << "skip keys wait for the answer";
        t.tap_key("Escape");
        EXPECT_EQ(t.eng().ended(), os == Os::linux) << os_name(os);
        if (!t.eng().ended()) EXPECT_NE(t.dialog(), nullptr);
    }
}

// With a language stored there is no question.
TEST(LanguageQuestion, NotAskedOnceChosen) {
    MenuGame t;
    t.set_language(0);
    first_start(t);
    EXPECT_EQ(t.dialog(), nullptr);
    EXPECT_EQ(t.cursor(), nullptr);
    EXPECT_TRUE(t.first(intro_bug)->visible);
}

// With a language stored the intro opens the main menu one frame after a click (mouse
// mode), a skip key (the mode kept) or any pad button (cursor mode, stored), in either
// language.
TEST(IntroSkip, ClickKeyOrPadOpenTheMainMenu) {
    struct Case {
        const char* how;
        double mouse_mode;
    } cases[] = {{"click", 0}, {"key", -1}, {"pad", 1}};
    for (int spanish : {0, 1}) {
        for (const Case& c : cases) {
            MenuGame t;
            t.pads().connect(0, "Test Pad", 16, 4);
            t.set_language(spanish);
            t.start();
            t.frames(10);
            std::string how = c.how;
            if (how == "click") {
                t.click_at(400, 300);
            } else if (how == "key") {
                t.tap_key("X");
            } else {
                t.pads().set_button(0, 3, 1);  // a raw button: any button of any pad counts
                t.frames(1);
                t.pads().set_button(0, 3, 0);
                t.frames(1);
            }
            EXPECT_EQ(t.eng().room(), room_intro) << "one frame later";
            t.frames(1);
            EXPECT_EQ(t.eng().room(), room_main_menu) << c.how;
            EXPECT_EQ(t.g().mouse_mode, c.mouse_mode) << c.how;
            // A click stores mouse mode 0, a pad button cursor mode 1; a key stores nothing.
            EXPECT_EQ(t.save_number(0, "General", "MouseMode", -9),
                      how == "key" ? -9 : c.mouse_mode)
                << c.how;
            EXPECT_EQ(t.button("Settings")->display_text, spanish ? "Ajustes" : "Settings");
        }
    }
}

}  // namespace
}  // namespace qm
