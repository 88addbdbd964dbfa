// What each menu screen shows: its title, its buttons with their texts and scales on every
// kind of device, the statistics, the credits, the save location and the hint.
#include <gtest/gtest.h>

#include <map>

#include "menu_test.hpp"
#include "menus/texts.hpp"

namespace qm {
namespace {

using test::MenuGame;

// One expected button. label is compared with button_text, which stays in English when the game
// runs in Spanish and is what MenuGame::button() searches by; text is the translated display_text,
// with "#" where a line breaks. h and v are the column and the row, not pixels: 0 and 1 are the
// two columns, and the lone "Back" of the credits stands at 0.5.
struct Shown {
    std::string label, text;
    double scale;
    double h, v;
};

// Compares by index, so the expected list must follow the order in which the engine lists the
// buttons, not only hold the same ones. The size is asserted first because got[i] would otherwise
// run past the end. That ASSERT leaves only this helper: the calling test goes on with its next
// line.
void expect_buttons(MenuGame& t, const std::vector<Shown>& want) {
    std::vector<Button*> got = t.buttons();
    ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(t.labels());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const Shown& w = want[i];
        Button& b = *got[i];
        EXPECT_EQ(b.button_text, w.label);
        EXPECT_EQ(b.display_text, w.text) << w.label;
        EXPECT_DOUBLE_EQ(b.text_scale, w.scale) << w.label;
        EXPECT_DOUBLE_EQ(b.h_possition, w.h) << w.label;
        EXPECT_DOUBLE_EQ(b.v_possition, w.v) << w.label;
        // The display text is drawn, one line per "#", at twice the scale.
        std::string first = w.text.substr(0, w.text.find('#'));
        // Looks up the first line alone, as lines are drawn one by one: "Start New#Save File"
        // gives "Start New". Without a "#", find returns npos and substr keeps the whole text.
        EXPECT_TRUE(t.text.shows(first)) << first;
    }
}

TEST(MenuScreens, MainMenuInBothLanguages) {
    MenuGame en;
    // The marker line is what makes a save count as existing, so file 1 is offered by its name
    // while 2 to 4, which lack it, read "Start New". It is written before open(), which starts the
    // game and itself stores only save 0.
    en.write_save(1, "[General]\nTessbrook.Quillmoor=1\n");
    en.open(room_main_menu, 0);
    en.frames(1);
    EXPECT_TRUE(en.text.shows("Quillmoor"));
    expect_buttons(en, {
                           {"Tutorial", "Tutorial", 1, 0, 1},
                           {"Save File 1", "Save File 1", 1, 0, 2},
                           {"Save File 2", "Start New#Save File", 0.7, 0, 3},
                           {"Save File 3", "Start New#Save File", 0.7, 0, 4},
                           {"Save File 4", "Start New#Save File", 0.7, 0, 5},
                           {"Bonus Levels", "Bonus Levels", 0.95, 0, 6},
                           {"Stats", "Stats", 1, 1, 1},
                           {"Settings", "Settings", 1, 1, 2},
                           {"Language", "Language/Idioma#English", 0.7, 1, 3},
                           {"Credits", "Credits", 1, 1, 4},
                           {"Quit", "Quit", 1, 1, 5},
                       });
    EXPECT_TRUE(en.text.shows("Save File")) << "the second line of \"Start New#Save File\"";

    // A second game with the same save, so that just the language differs. The labels below match
    // the English list; the texts and some scales change, as "Save File 1" at 1 becomes the
    // two-line "Archivo#guardado 1" at 0.7.
    MenuGame es;
    es.write_save(1, "[General]\nTessbrook.Quillmoor=1\n");
    es.open(room_main_menu, 1);
    es.frames(1);
    EXPECT_TRUE(es.text.shows("Quillmoor"));
    expect_buttons(es, {
                           {"Tutorial", "Tutorial", 1, 0, 1},
                           {"Save File 1", "Archivo#guardado 1", 0.7, 0, 2},
                           {"Save File 2", "Empezar nuevo#archivo guardado", 0.7, 0, 3},
                           {"Save File 3", "Empezar nuevo#archivo guardado", 0.7, 0, 4},
                           {"Save File 4", "Empezar nuevo#archivo guardado", 0.7, 0, 5},
                           {"Bonus Levels", "Niveles#adicionales", 0.7, 0, 6},
                           {"Stats", "Estadísticas", 1, 1, 1},
                           {"Settings", "Ajustes", 1, 1, 2},
                           {"Language", "Idioma/Language#Español", 0.7, 1, 3},
                           {"Credits", "Créditos", 1, 1, 4},
                           {"Quit", "Salir", 1, 1, 5},
                       });
    EXPECT_TRUE(es.text.shows("guardado 1"));
}

TEST(MenuScreens, SettingsOnADesktop) {
    MenuGame en;
    // Save 0 holds the language together with the volumes, so the test writes it whole and calls
    // start_in. open() would store save 0 again with nothing but the Lang line.
    en.write_save(0, "[General]\nLang=0\nambience_volume=0.3\nfx_volume=1\n");
    en.write_save(2, "[General]\nTessbrook.Quillmoor=1\n");
    en.start_in(room_settings);
    en.frames(1);
    EXPECT_TRUE(en.text.shows("Settings"));
    // The volume and fullscreen buttons carry their state in the label too: ambience_volume=0.3
    // gives "Ambient: 30%". A lookup by label therefore has to name the current value.
    expect_buttons(en, {
                           {"Erase Save 1", "Erase Save 1", 1, 0, 1},
                           {"Erase Save 2", "Erase Save 2", 1, 0, 2},
                           {"Erase Save 3", "Erase Save 3", 1, 0, 3},
                           {"Erase Save 4", "Erase Save 4", 1, 0, 4},
                           {"Erase All", "Erase All", 1, 0, 5},
                           {"Ambient: 30%", "Ambient: 30%", 0.85, 1, 1},
                           {"Sound: 100%", "Sound: 100%", 0.95, 1, 2},
                           {"Fullscreen: Off", "Fullscreen: Off", 0.85, 1, 3},
                           {"Back", "Back", 1, 1, 4},
                       });
    // Save 2 alone was given the marker above, so it alone can be erased; the buttons of the
    // others are present but disabled.
    for (int n : {1, 3, 4}) EXPECT_EQ(en.button("Erase Save " + std::to_string(n))->disabled, 1);
    EXPECT_EQ(en.button("Erase Save 2")->disabled, 0);
    // The view keeps the heading and the folder in one string joined by "#", while the drawing is
    // checked for the two parts separately.
    std::string where = "Save Location:#" + en.eng().files().folder();
    EXPECT_EQ(en.view()->file_path_text, where);
    EXPECT_TRUE(en.text.shows("Save Location:"));
    EXPECT_TRUE(en.text.shows(en.eng().files().folder()));

    MenuGame es(test::menu_options());
    // The headless window is put in fullscreen before the start, in step with Fullscreen=1 in the
    // save, and the button then reads "On". The save leaves out fx_volume, so the sound shows its
    // default of 100%.
    es.window().is_fullscreen = true;
    es.write_save(0, "[General]\nLang=1\nambience_volume=0.3\nFullscreen=1\n");
    es.start_in(room_settings);
    es.frames(1);
    EXPECT_TRUE(es.text.shows("Ajustes"));
    expect_buttons(es, {
                           {"Erase Save 1", "Eliminar#archivo 1", 0.7, 0, 1},
                           {"Erase Save 2", "Eliminar#archivo 2", 0.7, 0, 2},
                           {"Erase Save 3", "Eliminar#archivo 3", 0.7, 0, 3},
                           {"Erase Save 4", "Eliminar#archivo 4", 0.7, 0, 4},
                           {"Erase All", "Eliminar todos", 0.8, 0, 5},
                           {"Ambient: 30%", "Ambiental: 30%", 0.75, 1, 1},
                           {"Sound: 100%", "Sonido: 100%", 0.95, 1, 2},
                           {"Fullscreen: On", "Pantalla completa:#Prendido", 0.68, 1, 3},
                           {"Back", "Volver", 1, 1, 4},
                       });
    EXPECT_TRUE(es.text.shows("Ubicación de los archivos:"));
}

TEST(MenuScreens, SettingsOnAndroidAndPhones) {
    // With saf set, Android gets the export and import buttons in rows 3 and 4, where a desktop
    // has the fullscreen button in row 3, and "Back" is pushed down to row 5. No volumes are
    // stored, so both read 100%.
    HeadlessOptions saf = test::menu_options(Os::android);
    saf.saf = true;
    MenuGame a(saf);
    a.open(room_settings, 1);
    a.frames(1);
    expect_buttons(a, {
                          {"Erase Save 1", "Eliminar#archivo 1", 0.7, 0, 1},
                          {"Erase Save 2", "Eliminar#archivo 2", 0.7, 0, 2},
                          {"Erase Save 3", "Eliminar#archivo 3", 0.7, 0, 3},
                          {"Erase Save 4", "Eliminar#archivo 4", 0.7, 0, 4},
                          {"Erase All", "Eliminar todos", 0.8, 0, 5},
                          {"Ambient: 100%", "Ambiental: 100%", 0.75, 1, 1},
                          {"Sound: 100%", "Sonido: 100%", 0.95, 1, 2},
                          {"Export Saves", "Exportar#archivos", 0.7, 1, 3},
                          {"Import Saves", "Importar#archivos", 0.7, 1, 4},
                          {"Back", "Volver", 1, 1, 5},
                      });
    EXPECT_EQ(a.view()->file_path_text, "") << "no save location on Android";

    // Neither export nor fullscreen: "Back" moves up to row 3.
    for (Os os : {Os::android, Os::ios}) {
        MenuGame t(test::menu_options(os));
        t.open(room_settings, 0);
        t.frames(1);
        std::vector<std::string> want{"Erase Save 1", "Erase Save 2", "Erase Save 3",
                                      "Erase Save 4", "Erase All",    "Ambient: 100%",
                                      "Sound: 100%",  "Back"};
        EXPECT_EQ(t.labels(), want) << os_name(os);
        EXPECT_EQ(t.button("Back")->v_possition, 3);
    }
}

TEST(MenuScreens, MainMenuQuitOnlyWhereTheDeviceCanQuit) {
    // One row per system. The full main menu has 6 buttons in the left column and 5 in the right,
    // 11 in all; without "Quit" 10 remain. Checking the count as well shows that no other button
    // comes or goes with the system.
    struct Case {
        Os os;
        bool quit;
    } cases[] = {{Os::windows, true}, {Os::macos, true}, {Os::linux, true},
                 {Os::android, true}, {Os::ios, false},  {Os::win8native, false},
                 {Os::uwp, false}};
    for (const Case& c : cases) {
        MenuGame t(test::menu_options(c.os));
        t.open(room_main_menu);
        t.frames(1);
        EXPECT_EQ(t.button("Quit") != nullptr, c.quit) << os_name(c.os);
        EXPECT_EQ(t.buttons().size(), c.quit ? 11u : 10u) << os_name(c.os);
    }
}

TEST(MenuScreens, BonusLevelsLockedAndUnlocked) {
    MenuGame en;
    en.open(room_bonus_levels, 0);
    en.frames(1);
    EXPECT_TRUE(en.text.shows("Bonus Levels"));
    // With nothing unlocked, a locked level keeps its number, but the ending is just "(Locked)"
    // and so does not give itself away. "After Hours" is open from the start.
    expect_buttons(en, {
                           {"1 (Locked)", "1 (Locked)", 1, 0, 1},
                           {"2 (Locked)", "2 (Locked)", 1, 0, 2},
                           {"3 (Locked)", "3 (Locked)", 1, 0, 3},
                           {"4 (Locked)", "4 (Locked)", 1, 0, 4},
                           {"5 (Locked)", "5 (Locked)", 1, 1, 1},
                           {"(Locked)", "(Locked)", 1, 1, 2},
                           {"After Hours", "After Hours", 1, 1, 3},
                           {"Back", "Back", 1, 1, 4},
                       });
    EXPECT_TRUE(en.text.shows("Unlock bonus levels by finding and pressing"));
    EXPECT_TRUE(en.text.shows("the caterpiller in the background of menus."));
    // A locked button does nothing.
    en.click_button("2 (Locked)");
    en.frames(1);
    // click_button has already run a frame for the press and one for the release, and another has
    // passed since, so a change of room would show here.
    EXPECT_EQ(en.eng().room(), room_bonus_levels);

    MenuGame es;
    // The unlock flags are spread over several saves: save 0 holds Unlocked for Bonus Level 1 and
    // FinishedOnce for the ending, save 8 is Bonus Level 4 and save 9 is Bonus Level 5. Save 0
    // also holds the language, hence start_in instead of open().
    es.write_save(0, "[General]\nLang=1\nUnlocked=1\nFinishedOnce=1\n");
    es.write_save(8, "[General]\nUnlocked=1\n");
    es.write_save(9, "[General]\nUnlocked=2\n");  // only exactly 1 counts
    es.start_in(room_bonus_levels);
    es.frames(1);
    EXPECT_TRUE(es.text.shows("Niveles adicionales"));
    // Unlocking changes the label as well as the text: "1 (Locked)" becomes "Bonus Level 1", and
    // the ending's "(Locked)" becomes "Ending". Code that looks a button up by label must know
    // which state it is in.
    expect_buttons(es, {
                           {"Bonus Level 1", "Nivel#adicional 1", 0.75, 0, 1},
                           {"2 (Locked)", "2 (Bloqueado)", 0.9, 0, 2},
                           {"3 (Locked)", "3 (Bloqueado)", 0.9, 0, 3},
                           {"Bonus Level 4", "Nivel#adicional 4", 0.75, 0, 4},
                           {"5 (Locked)", "5 (Bloqueado)", 0.9, 1, 1},
                           {"Ending", "El fin", 1, 1, 2},
                           {"After Hours", "Fuera de horas", 0.8, 1, 3},
                           {"Back", "Volver", 1, 1, 4},
                       });
    EXPECT_TRUE(es.text.shows("Desbloquea niveles adicionales encontrando"));
    // Searches for the text with its "#" still inside, where expect_buttons looked only for the
    // part before it.
    EXPECT_EQ(es.text.all_text().find("Nivel#adicional 1") != std::string::npos, true);
}

TEST(MenuScreens, BonusLevelsHintGoesWhenAllFiveAreFound) {
    // The hint depends on the five levels alone. With five found it goes whether or not the ending
    // was reached; with four it stays even though the ending is open.
    struct Case {
        int bonus_levels;  // Bonus Levels 1 to n are unlocked
        bool ending;
        bool hint;
    } cases[] = {{5, false, false}, {4, true, true}, {5, true, false}, {0, false, true}};
    // files[k] is the save that holds the Unlocked flag of Bonus Level k + 1. The numbers have
    // gaps, so the save cannot be worked out from the level.
    const int files[] = {0, 5, 6, 8, 9};
    for (const Case& c : cases) {
        MenuGame t;
        // Save 0 serves three purposes here: language, ending and Bonus Level 1. Its text is
        // therefore gathered in one string and written once, after the loop.
        std::string zero = "[General]\nLang=0\n";
        if (c.ending) zero += "FinishedOnce=1\n";
        if (c.bonus_levels >= 1) zero += "Unlocked=1\n";
        // Starts at 1 because files[0] is save 0, handled through the string above. For
        // bonus_levels = 4 it writes saves 5, 6 and 8, leaving save 9, and with it Bonus Level 5,
        // locked. For 0 or 1 it writes nothing.
        for (int k = 1; k < c.bonus_levels; ++k) t.write_save(files[k], "[General]\nUnlocked=1\n");
        t.write_save(0, zero);
        t.start_in(room_bonus_levels);
        t.frames(1);
        EXPECT_EQ(truthy(t.view()->show_hint), c.hint) << c.bonus_levels << " " << c.ending;
        EXPECT_EQ(t.text.shows("Unlock bonus levels by finding and pressing"), c.hint);
    }
}

TEST(MenuScreens, CreditsInBothLanguages) {
    MenuGame en;
    en.open(room_credits, 0);
    en.frames(1);
    const BuildSettings& b = en.game().build;
    // The expected text is built from the game's own build settings, so it follows them when they
    // change. A double "#" leaves an empty line between two sections.
    EXPECT_EQ(en.view()->str_credits, "Developer#" + b.developer + "#" + b.developer_site + "#" +
                                          b.ownership + "##Additional Testing#" + b.testers +
                                          "##Version#" + QUILLMOOR_VERSION);
    EXPECT_TRUE(en.text.shows("Credits"));
    EXPECT_TRUE(en.text.shows("Additional Testing"));
    EXPECT_TRUE(en.text.shows(QUILLMOOR_VERSION));
    expect_buttons(en, {{"Back", "Back", 1, 0.5, 6.75}});  // 768 px is a tall screen

    MenuGame es(test::menu_options(Os::macos));
    es.open(room_credits, 1);
    es.frames(1);
    EXPECT_TRUE(es.text.shows("Créditos"));
    EXPECT_TRUE(es.text.shows("Desarrollador"));
    EXPECT_TRUE(es.text.shows("Probadores adicionales"));
    EXPECT_TRUE(es.text.shows("Versión"));
    // The two literals are joined by the compiler, which works only as long as QUILLMOOR_VERSION
    // is a macro for a string literal. A constant of another kind would not build here.
    EXPECT_TRUE(es.text.shows(QUILLMOOR_VERSION " 64-BIT")) << "macOS off the legacy gamepad layer";
    expect_buttons(es, {{"Back", "Volver", 1, 0.5, 6.75}});
}

TEST(MenuScreens, StatisticsWithTheirFixedTotals) {
    MenuGame en;
    // Each save feeds one line of the screen: save 0 is Bonus Level 1, save 6 Bonus Level 3, save
    // 7 the tutorial and save 10 After Hours. The odd values test how a count is shown: 250
    // becomes 200, -3 becomes 0 and 12.4 becomes 12.
    en.write_save(0, "[General]\nLang=0\n[Savefile]\nTotalLeaves=3\n");
    en.write_save(2, "[Savefile]\nTotalLeaves=250\n");
    en.write_save(4, "[Savefile]\nTotalLeaves=-3\n");
    en.write_save(6, "[Savefile]\nTotalLeaves=12.4\n");
    en.write_save(7, "[Savefile]\nTutorialComplete=1\n");
    en.write_save(10, "[Savefile]\nTotalLeaves=80\n");
    en.start_in(room_stats);
    en.frames(1);
    // 200/72 shows that the count is capped at 200 and not at the total beside it. The totals are
    // fixed texts of the screen, as no save here holds them.
    EXPECT_EQ(en.view()->string1,
              "Save File 1: 0/72#Save File 2: 200/72#Save File 3: 0/72#Save File 4: 0/72");
    EXPECT_EQ(en.view()->string2,
              "Bonus Level 1: 3/7#Bonus Level 2: 0/11#Bonus Level 3: 12/25#Bonus Level 4: 0/14#"
              "Bonus Level 5: 0/9#After Hours: 80/80#Tutorial: Complete");
    EXPECT_TRUE(en.text.shows("Stats"));
    EXPECT_TRUE(en.text.shows("Save File 2: 200/72"));
    EXPECT_TRUE(en.text.shows("Tutorial: Complete"));

    MenuGame es;
    es.open(room_stats, 1);
    es.frames(1);
    EXPECT_EQ(es.view()->string1,
              "Archivo 1: 0/72#Archivo 2: 0/72#Archivo 3: 0/72#Archivo 4: 0/72");
    EXPECT_EQ(es.view()->string2,
              "Nivel adicional 1: 0/7#Nivel adicional 2: 0/11#Nivel adicional 3: 0/25#"
              "Nivel adicional 4: 0/14#Nivel adicional 5: 0/9#Fuera de horas: 0/80#Tutorial: "
              "No completo");
    EXPECT_TRUE(es.text.shows("Estadísticas"));
    EXPECT_TRUE(es.text.shows("Tutorial: No completo"));
    // Showing the statistics reads saves 0 to 10, and reading one that is absent leaves an empty
    // file behind. Save 0 would be there anyway, since open() stored the language in it.
    for (int i = 0; i <= 10; ++i)
        EXPECT_TRUE(es.save_exists_on_disk(i)) << "read saves are left empty";
}

// The large-screen rows: on a 1140 × 600 screen the small font and row 5, on 1366 × 1024 the
// menus font with wider lines and row 7 (stats) or 6.75 (credits).
TEST(MenuScreens, TallScreensLowerTheBackButton) {
    // The expected positions fit height / 8 + 80 per row. At a height of 1024, row 7 gives 128 +
    // 560 = 688 and row 6.75 gives 128 + 540 = 668. For the small window, 475 is 75 + 400, which
    // goes with the screen height of 600 named above and not with the window's 500.
    struct Case {
        RoomId room;
        int w, h;
        FontId font;
        double spacing, row, pos_y;
    } cases[] = {
        {room_stats, 1024, 500, font_hud, 1, 5, 475},
        {room_stats, 1366, 1024, font_menus, 1.4, 7, 688},
        {room_credits, 1024, 500, font_hud, 1, 5, 475},
        {room_credits, 1366, 1024, font_menus, 1.4, 6.75, 668},
    };
    for (const Case& c : cases) {
        HeadlessOptions o = test::menu_options();
        o.window_w = c.w;
        o.window_h = c.h;
        MenuGame t(o);
        t.open(c.room);
        // pos_y is worked out while a frame runs, so it can be read only after this one.
        t.frames(1);
        Button* back = t.button("Back");
        EXPECT_DOUBLE_EQ(back->v_possition, c.row);
        EXPECT_DOUBLE_EQ(back->pos_y, c.pos_y);
        EXPECT_DOUBLE_EQ(t.view()->spacing, c.spacing);
        // Stays false when the line is never drawn, so the check below fails on a missing text as
        // well as on a wrong font. The line looked for is English because open() uses its default
        // language.
        bool font_seen = false;
        for (const auto& l : t.text.texts())
            if (l.text == (c.room == room_stats ? "Save File 1: 0/72" : "Additional Testing"))
                font_seen = l.font == c.font;
        EXPECT_TRUE(font_seen) << c.w << "x" << c.h;
    }
}

// Outside the main menu a row below height - 64 is drawn at height - 64.
TEST(MenuScreens, RowsAreKeptOnScreenExceptInTheMainMenu) {
    MenuGame t;
    t.open(room_settings);
    t.frames(1);
    Button* back = t.button("Back");
    // Changed after the first layout; the next frame works out pos_y again. Row 9 would lie at 96
    // + 9 * 80 = 816, below the limit of 768 - 64 = 704, so the button is held at 704.
    back->v_possition = 9;
    t.frames(1);
    EXPECT_DOUBLE_EQ(back->pos_y, 768 - 64);
    MenuGame m;
    m.open(room_main_menu);
    m.frames(1);
    Button* quit = m.button("Quit");
    quit->v_possition = 9;
    m.frames(1);
    // The same row 9 in the main menu keeps its 816, although that is past the bottom of the 768
    // px screen.
    EXPECT_DOUBLE_EQ(quit->pos_y, 96 + 720);
}

// The menu camera glides along the screen's path at 3 px per frame, showing the world at 2x.
TEST(MenuScreens, CameraFollowsThePath) {
    // Each room is opened in a game of its own, so no camera position carries over from the one
    // before.
    for (RoomId r : {room_main_menu, room_settings, room_bonus_levels, room_credits, room_stats}) {
        MenuGame t(test::menu_options());
        t.open(r);
        t.frames(1);
        MenuView* v = t.view();
        ASSERT_NE(v, nullptr);
        double x0 = v->x, y0 = v->y;
        t.frames(10);
        // Ten frames at 3 px make 30. hypot measures the straight distance, so this also needs the
        // first stretch of each path to be straight: a bend within those frames would give less
        // than 30.
        EXPECT_NEAR(std::hypot(v->x - x0, v->y - y0), 30, 1e-6) << t.room_name();
        const View& cam = t.eng().views[1];
        EXPECT_TRUE(cam.visible);
        // Half of 1366 × 768, so that filling the screen doubles the size of the world.
        EXPECT_DOUBLE_EQ(cam.w, 683);
        EXPECT_DOUBLE_EQ(cam.h, 384);
        // The view stores its centre and the camera its top left corner, rounded to whole pixels.
        // With v->x = 1000 that is 1000 - 341.5 = 658.5, and std::round takes it to 659.
        EXPECT_DOUBLE_EQ(cam.x, std::round(v->x - cam.w / 2)) << "centred on the frame";
        EXPECT_DOUBLE_EQ(cam.y, std::round(v->y - cam.h / 2));
    }
}

}  // namespace
}  // namespace qm
