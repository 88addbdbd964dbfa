// Every way out of a menu screen, driven the way a player does it: with the mouse and with
// the keyboard-steered cursor, in English and in Spanish.
#include <gtest/gtest.h>

#include <functional>

#include "frame/global_controller.hpp"
#include "menu_test.hpp"

namespace qm {
namespace {

using test::MenuGame;

// Save text that makes a file count as an existing save. With it in file 2, "Save File 2" opens
// the game at once, while file 3, which no row writes, brings up the tutorial question first.
constexpr const char* kSaved = "[General]\nTessbrook.Quillmoor=1\n";

// Device and language are varied independently, so the suite at the end runs each test for all
// four combinations.
struct Variant {
    bool cursor_mode;
    int spanish;
};

// Gives for example "cursor/es". The slash is not allowed in a gtest name, so the suite's name
// generator has to replace it.
std::string variant_name(const Variant& v) {
    return std::string(v.cursor_mode ? "cursor" : "mouse") + (v.spanish ? "/es" : "/en");
}

// Presses the button the way the variant's player does.
void press(MenuGame& t, const Variant& v, const std::string& label) {
    // Both helpers find the button by its English label, even in Spanish: the button found as
    // "Settings" shows "Ajustes" there. So the tables need one label for both languages.
    if (v.cursor_mode)
        t.confirm_button(label);
    else
        t.click_button(label);
}

// One way out of a room. Every press but the last must leave the game in the starting room,
// because a button of that room is pressed next.
struct Transition {
    const char* name;
    RoomId from;
    std::function<void(MenuGame&)> before;  // saves written before the start
    std::vector<const char*> presses;       // buttons pressed one after the other
    RoomId to;
    // Runs after the room has been compared, while the game is still alive. Like before, it may be
    // nullptr, so both are tested before the call.
    std::function<void(MenuGame&)> check;
};

// Built on the first call and shared by the four variants. The lambdas capture nothing and work
// only on the game passed in, so no row can carry state into another.
const std::vector<Transition>& transitions() {
    static const std::vector<Transition> table = {
        {"save file of an existing save opens the game",
         room_main_menu,
         [](MenuGame& t) { t.write_save(2, kSaved); },
         {"Save File 2"},
         room_game,
         [](MenuGame& t) { EXPECT_EQ(t.g().profile, 2); }},
        {"new save file, no to the tutorial",
         room_main_menu,
         nullptr,
         {"Save File 3", "No"},
         room_game,
         [](MenuGame& t) { EXPECT_EQ(t.g().profile, 3); }},
        {"new save file, yes to the tutorial",
         room_main_menu,
         nullptr,
         {"Save File 3", "Yes"},
         room_tutorial,
         [](MenuGame& t) {
             // The tutorial runs under its own profile 7. The save file the player picked is kept
             // in the controller meanwhile, here 3.
             EXPECT_EQ(t.g().profile, 7);
             EXPECT_EQ(the_controller(t.game())->save_file_to_start, 3);
         }},
        {"tutorial",
         room_main_menu,
         nullptr,
         {"Tutorial"},
         room_tutorial,
         [](MenuGame& t) {
             EXPECT_EQ(t.g().profile, 7);
             // Started from its own button, the tutorial has no save file waiting, which is stored
             // as -1.
             EXPECT_EQ(the_controller(t.game())->save_file_to_start, -1);
         }},
        {"settings",
         room_main_menu,
         nullptr,
         {"Settings"},
         room_settings,
         [](MenuGame& t) { EXPECT_EQ(t.g().profile, 5); }},
        {"bonus levels",
         room_main_menu,
         nullptr,
         {"Bonus Levels"},
         room_bonus_levels,
         [](MenuGame& t) { EXPECT_EQ(t.g().profile, 6); }},
        {"credits",
         room_main_menu,
         nullptr,
         {"Credits"},
         room_credits,
         [](MenuGame& t) { EXPECT_EQ(t.g().profile, 8); }},
        {"stats",
         room_main_menu,
         nullptr,
         {"Stats"},
         room_stats,
         [](MenuGame& t) { EXPECT_EQ(t.g().profile, 9); }},
        {"back from settings", room_settings, nullptr, {"Back"}, room_main_menu, nullptr},
        {"back from bonus levels", room_bonus_levels, nullptr, {"Back"}, room_main_menu, nullptr},
        {"back from credits", room_credits, nullptr, {"Back"}, room_main_menu, nullptr},
        {"back from stats",
         room_stats,
         nullptr,
         {"Back"},
         room_main_menu,
         [](MenuGame& t) { EXPECT_EQ(t.g().profile, 0); }},
        {"after hours",
         room_bonus_levels,
         nullptr,
         {"After Hours"},
         room_after_hours,
         [](MenuGame& t) { EXPECT_EQ(t.g().profile, 10); }},
        {"the ending once seen",
         room_bonus_levels,
         [](MenuGame& t) { t.write_save(0, "[General]\nFinishedOnce=1\n"); },
         {"Ending"},
         room_animation_1,
         nullptr},
    };
    return table;
}

class MenuFlow : public ::testing::TestWithParam<Variant> {};

TEST_P(MenuFlow, EveryButtonLeadsWhereItSays) {
    const Variant v = GetParam();
    for (const Transition& tr : transitions()) {
        SCOPED_TRACE(tr.name);
        MenuGame t;
        // Must come before save file 0 is read: the row for the ending writes that file itself,
        // and the language is then added to its text.
        if (tr.before) tr.before(t);
        // The language goes into save file 0 next to what the case stored there.
        std::string zero = t.read_save(0);
        // For the ending in Spanish this writes "[General]", "FinishedOnce=1" and "Lang=1". For a
        // row that stored nothing in file 0 the text is empty, so the section header is put in
        // first. Writing only the language would lose FinishedOnce.
        t.write_save(
            0, (zero.empty() ? "[General]\n" : zero) + "Lang=" + std::to_string(v.spanish) + "\n");
        t.start_in(tr.from);
        t.frames(1);
        for (const char* label : tr.presses) {
            // Catches a press that left the room too early, such as "Save File 3" skipping its
            // question before "No" is pressed. ASSERT returns from the test body, so the later
            // rows are not run either.
            ASSERT_EQ(t.eng().room(), tr.from);
            press(t, v, label);
            if (t.eng().room() == tr.from) t.frames(1);  // a dialog shows its buttons
        }
        // Compares names instead of ids so that a failure prints readable rooms.
        EXPECT_EQ(t.room_name(), t.eng().room_name(tr.to));
        if (tr.check) tr.check(t);
    }
}

TEST_P(MenuFlow, BonusLevelButtonsOpenTheirMenuAsALevel) {
    const Variant v = GetParam();
    // Bonus level k + 1 is unlocked through files[k] and opens rooms[k]. For k = 2, file 6 holds
    // the unlock, "Bonus Level 3" is pressed and the bonus level menu is expected.
    const int files[] = {0, 5, 6, 8, 9};
    const RoomId rooms[] = {room_main_menu, room_settings, room_bonus_levels, room_credits,
                            room_stats};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k + 1);
        MenuGame t;
        t.set_language(v.spanish);
        std::string zero = t.read_save(0);
        // Save file 0 already holds text after set_language, so the unlock is appended to it. For
        // the other levels file 0 is written back as it was and the unlock goes into a file of its
        // own.
        t.write_save(0, zero + (files[k] == 0 ? "Unlocked=1\n" : ""));
        if (files[k] != 0) t.write_save(files[k], "[General]\nUnlocked=1\n");
        t.start_in(room_bonus_levels);
        t.frames(1);
        press(t, v, "Bonus Level " + std::to_string(k + 1));
        EXPECT_EQ(t.eng().room(), rooms[k]);
        // The room alone proves nothing for level 3, which opens the same room the test started
        // in. This flag and the vanished menu show that the level really began.
        EXPECT_EQ(t.g().playing_bonus, 1);
        EXPECT_EQ(t.first(menu_view), nullptr) << "the menu went at once";
        EXPECT_EQ(t.first(button), nullptr);
    }
}

TEST_P(MenuFlow, LanguageRestartsTheMainMenuInTheOtherLanguage) {
    const Variant v = GetParam();
    MenuGame t;
    t.open(room_main_menu, v.spanish);
    t.frames(1);
    press(t, v, "Language");
    t.frames(1);
    EXPECT_EQ(t.eng().room(), room_main_menu);
    // Language is a toggle, so the expected value is the opposite of the starting one, both in
    // memory and in save file 0.
    EXPECT_EQ(t.g().is_spanish, v.spanish ? 0 : 1);
    EXPECT_EQ(t.save_number(0, "General", "Lang", -1), v.spanish ? 0 : 1);
    // The second line of the label, after the '#', names the language now in use: starting in
    // Spanish, the button ends up showing "English".
    EXPECT_EQ(t.button("Language")->display_text,
              v.spanish ? "Language/Idioma#English" : "Idioma/Language#Español");
}

// Once the tutorial room has been entered, every save-file button opens the game directly.
TEST_P(MenuFlow, AfterTheTutorialSaveFilesOpenTheGame) {
    const Variant v = GetParam();
    MenuGame t;
    t.open(room_main_menu, v.spanish);
    t.frames(1);
    press(t, v, "Tutorial");
    ASSERT_EQ(t.eng().room(), room_tutorial);
    // Leaves without completing the tutorial, since entering its room is enough for what follows.
    // The room change needs a frame to take effect.
    t.eng().goto_room(room_main_menu);
    t.frames(2);
    // File 4 was never written, so without the visit to the tutorial this press would bring up the
    // question instead of the game.
    press(t, v, "Save File 4");
    EXPECT_EQ(t.eng().room(), room_game);
    EXPECT_EQ(t.g().profile, 4);
}

TEST_P(MenuFlow, QuitEndsTheProgram) {
    const Variant v = GetParam();
    MenuGame t;
    t.open(room_main_menu, v.spanish);
    t.frames(1);
    press(t, v, "Quit");
    EXPECT_TRUE(t.eng().ended());
}

INSTANTIATE_TEST_SUITE_P(Players, MenuFlow,
                         ::testing::Values(Variant{false, 0}, Variant{false, 1}, Variant{true, 0},
                                           Variant{true, 1}),
                         [](const auto& info) {
                             // Turns "cursor/es" into "cursor_es", as gtest accepts only letters,
                             // digits and underscores in these names. The results must also differ
                             // from one another, which the two parts ensure.
                             std::string n = variant_name(info.param);
                             for (char& c : n)
                                 if (c == '/') c = '_';
                             return n;
                         });

// Escape or Backspace, one frame after the release: back to the main menu from every other
// screen, and out of the program from the main menu.
TEST(MenuBack, KeysGoBackOrQuit) {
    for (RoomId r : {room_settings, room_bonus_levels, room_credits, room_stats}) {
        for (const char* key : {"Escape", "Backspace"}) {
            // A new game for each key, because the first key already leaves the room under test.
            MenuGame t;
            t.open(r);
            t.frames(1);
            t.key_down(key);
            t.frames(1);
            t.key_up(key);
            t.frames(1);
            EXPECT_EQ(t.eng().room(), r) << "acts one frame after the release";
            t.frames(1);
            EXPECT_EQ(t.eng().room(), room_main_menu) << t.eng().room_name(r) << " " << key;
        }
    }
    MenuGame t;
    t.open(room_main_menu);
    t.tap_key("Escape");
    // The back key acts in the frame after its release, so the program has not been asked to quit
    // before this frame.
    t.frames(1);
    EXPECT_TRUE(t.eng().ended());
}

TEST(MenuBack, MainMenuCannotQuitWhereTheDeviceCannot) {
    for (Os os : {Os::ios, Os::win8native, Os::uwp}) {
        MenuGame t(test::menu_options(os));
        t.open(room_main_menu);
        t.frames(1);
        EXPECT_EQ(t.button("Quit"), nullptr) << os_name(os);
        t.tap_key("Escape");
        // One frame more than the quit takes on a device that can quit, so a late one would be
        // noticed too.
        t.frames(2);
        EXPECT_FALSE(t.eng().ended()) << os_name(os);
        EXPECT_EQ(t.eng().room(), room_main_menu);
    }
}

TEST(MenuBack, GamepadGoesBackExceptInTheMainMenu) {
    for (int role : {pad_select, pad_face2}) {
        MenuGame t;
        t.pads().connect(0, "Test Pad", 16, 4);
        t.open(room_credits);
        // Makes pad 0 the active pad by hand; the menus use -1 for no active pad.
        t.g().gp = 0;
        t.frames(1);
        t.pads().set_button(0, role, 1);
        t.frames(1);
        t.pads().set_button(0, role, 0);
        t.frames(3);
        EXPECT_EQ(t.eng().room(), room_main_menu);
        // In the main menu the pad neither goes back nor quits.
        t.pads().set_button(0, role, 1);
        t.frames(1);
        t.pads().set_button(0, role, 0);
        t.frames(3);
        // The same press that just went back is repeated in the main menu of the same game, where
        // Escape would have ended the program.
        EXPECT_FALSE(t.eng().ended());
        EXPECT_EQ(t.eng().room(), room_main_menu);
    }
}

}  // namespace
}  // namespace qm
