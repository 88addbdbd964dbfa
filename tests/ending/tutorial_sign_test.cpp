// The tutorial's signs: invisible areas that show a text while the hero stands in them, and
// the controls sign that lists the controls of the input in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ending/ending_game.hpp"
#include "frame/texts.hpp"
#include "gameplay/player.hpp"
#include "gameplay/tutorial_message.hpp"

namespace qm {
namespace {

using test::EndingGame;

// Sign areas of tests/rooms/ending_signs.tmj (the hero starts in the first).
constexpr double kPlainSignX = 200, kControlsSignX = 700, kOwnSignX = 1100, kNoSignX = 450;

// Lists the room's signs in the engine's order, which the tests index: 0 is the thorns sign, 1 the
// controls sign, 2 the one with a text of its own. The pointers stay the engine's.
std::vector<TutorialMessage*> signs(EndingGame& t) {
    std::vector<TutorialMessage*> out;
    for (Instance* i : t.eng().list(tutorial_message))
        out.push_back(static_cast<TutorialMessage*>(i));
    return out;
}

// Moves the hero along x alone and runs one frame, so that the signs react before a test reads the
// drawing. A failed ASSERT_NE leaves this helper but not the calling test.
void put_hero(EndingGame& t, double x) {
    Player* p = the_player(t.game());
    ASSERT_NE(p, nullptr);
    p->x = x;
    t.frames(1);
}

// Where the first of `lines` lines of font hud, spaced 24 units and drawn at `scale` with
// their bottom at `bottom`, has its top (each line is centred within its spacing).
double first_line_top(EndingGame& t, double bottom, std::size_t lines, double scale) {
    // The blank space above the letters within one 24-unit line. With a line height of 20 it is 2;
    // one line at scale 4 whose bottom is at 592 then has its top at 592 - 96 + 8 = 504.
    double inner = (24 - t.eng().metrics().line_height(font_hud)) / 2;
    return bottom - 24 * scale * static_cast<double>(lines) + inner * scale;
}

// Cuts a sign's text at each '#', which stands for a line break. The list starts with one empty
// line, so an empty text gives one line rather than none and lines[0] can always be read.
std::vector<std::string> split_lines(const std::string& s) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == '#')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// The blanks between a line's label (up to its colon) and its key; -1 for a bare label.
std::vector<int> blanks(const std::string& text) {
    std::vector<int> out;
    for (const std::string& line : split_lines(text)) {
        // Without a colon, find gives npos and colon + 1 wraps round to 0: the search then starts
        // at the line's first character, and the result is the number of its leading blanks.
        std::size_t colon = line.find(':');
        std::size_t key = line.find_first_not_of(' ', colon + 1);
        // With a colon at 4 and a key at 8 there are 3 blanks between them. A label with nothing
        // after its colon finds no key and gives -1.
        out.push_back(key == std::string::npos ? -1 : static_cast<int>(key - colon - 1));
    }
    return out;
}

TEST(TutorialSign, ShowsItsTextAtTheBottomOnlyWhileTheHeroStandsInIt) {
    EndingGame t;
    t.enter("ending_signs", "tutorial", 7);
    t.frames(1);
    ASSERT_EQ(signs(t).size(), 3u);
    for (TutorialMessage* s : signs(t)) EXPECT_EQ(s->image_alpha, 0);
    EXPECT_TRUE(t.sprite_frames(t.game().spr.sign_area, 0).empty()) << "nothing in the world";
    const auto* line = t.drawn.find_text("Watch Out For Thorns!");
    ASSERT_NE(line, nullptr) << t.drawn.all_text();
    double w = t.g().width, h = t.g().height;
    double width = t.eng().draw.text_width(font_hud, "Watch Out For Thorns!");
    EXPECT_EQ(line->font, font_hud);
    EXPECT_EQ(line->xscale, 4);
    EXPECT_EQ(line->color, kWhite);
    EXPECT_NEAR(line->x, w / 2 - width * 4 / 2, 1e-6) << "centred";
    EXPECT_NEAR(line->y, first_line_top(t, h - 8, 1, 4), 1e-6) << "its bottom 8 px up";
    // 450 lies between the sign at 200 and the one at 700. Searching the whole drawn text for one
    // word also catches a sign that is drawn in part.
    put_hero(t, kNoSignX);
    EXPECT_EQ(t.drawn.all_text().find("Thorns"), std::string::npos);
    put_hero(t, kOwnSignX);
    EXPECT_NE(t.drawn.find_text("A Sign Of My Own"), nullptr);
}

TEST(TutorialSign, NotWhilePaused) {
    EndingGame t;
    t.enter("ending_signs", "tutorial", 7);
    t.frames(1);
    ASSERT_NE(t.drawn.find_text("Watch Out For Thorns!"), nullptr);
    t.key_down("Escape");
    t.frames(1);
    t.key_up("Escape");
    t.frames(3);
    // Confirms the pause before looking for the text. It was seen before Escape was pressed and
    // the hero has not been moved, so its absence now comes from the pause.
    ASSERT_EQ(t.g().paused, 1);
    EXPECT_EQ(t.drawn.find_text("Watch Out For Thorns!"), nullptr) << t.drawn.all_text();
}

TEST(TutorialSign, SpanishSignsTakeTheirTextFromTheTable) {
    EndingGame t;
    t.enter("ending_signs", "tutorial", 7, "Lang=1\n");
    t.frames(1);
    EXPECT_EQ(signs(t)[0]->tutorial_message, "¡Cuidado con las espinas!");
    EXPECT_NE(t.drawn.find_text("¡Cuidado con las espinas!"), nullptr) << t.drawn.all_text();
    EXPECT_EQ(signs(t)[2]->tutorial_message, "A Sign Of My Own") << "an unknown text stays";
    struct Case {
        const char* english;
        const char* spanish;
    } cases[] = {
        {"Press Jump Twice#And Then Climb!", "¡Presiona saltar dos veces#y luego sube el hilo!"},
        {"You Can Pickup Some Objects!", "¡Puedes recoger#algunos objetos!"},
        {"Ride the dandelion seed!", "¡Monta la semilla#de diente de león!"},
        {"Climb The Vine.", "Sube a la vid."},
    };
    for (const Case& c : cases) EXPECT_EQ(sign_text(t.game(), c.english), c.spanish);
}

// Pins the exact runs of blanks. Labels differ in width, so a changed label needs its run counted
// anew: the keyboard's second line has 4 blanks in English and 2 in Spanish. Comparing whole
// vectors also fixes the number of lines.
TEST(TutorialSign, TheControlsTextsLineTheKeysUpInAColumn) {
    struct Case {
        const char* general;
        std::vector<int> kb, gp, labels;
    } cases[] = {
        {"Lang=0\n", {10, 4, 13, 12, 14, 13}, {17, 11, 20, 19, 14}, {-1, -1, -1, -1, 14}},
        {"Lang=1\n", {10, 2, 13, 12, 9, 13}, {17, 9, 20, 19, 9}, {-1, -1, -1, -1, 9}},
    };
    for (const Case& c : cases) {
        EndingGame t;
        t.enter("ending_signs", "tutorial", 7, c.general);
        TutorialMessage* s = signs(t)[1];
        EXPECT_EQ(s->controls_hint, 1);
        EXPECT_EQ(blanks(s->str_controls_kb), c.kb) << s->str_controls_kb;
        EXPECT_EQ(blanks(s->str_controls_gp), c.gp) << s->str_controls_gp;
        // The label list leaves the first four keys out, hence -1: glyphs drawn beside the labels
        // can take their place. Its fifth line keeps the run of the pad list, 14 blanks in English
        // and 9 in Spanish.
        EXPECT_EQ(blanks(s->str_controls), c.labels) << s->str_controls;
    }
}

// Drawn in font hud, the keys of the keyboard list and the first four keys of the pad list
// start within two blanks' width of one column in both languages: as near as the fixed runs
// of blanks allow with this face (a run can only land a key within half a blank of a column).
TEST(TutorialSign, TheKeysStandInOneColumnAsNearAsTheFontAllows) {
    for (const char* general : {"Lang=0\n", "Lang=1\n"}) {
        EndingGame t;
        t.enter("ending_signs", "tutorial", 7, general);
        const FontMetrics& m = t.eng().metrics();
        const double blank = m.line_width(font_hud, " ");
        ASSERT_GT(blank, 0);
        TutorialMessage* s = signs(t)[1];
        for (const auto& [text, keys] :
             {std::pair{s->str_controls_kb, 6}, {s->str_controls_gp, 4}}) {
            std::vector<double> column;
            for (const std::string& line : split_lines(text)) {
                std::size_t key = line.find_first_not_of(' ', line.find(':') + 1);
                // Measures everything before the key, label and blanks together, which is where
                // the key begins. Counting characters would not do, as letters may differ in
                // width.
                column.push_back(m.line_width(font_hud, line.substr(0, key)));
            }
            // Drops the pad list's fifth line, which is not held to the column. A list with too
            // few lines would be filled up with 0 here and fail the spread check.
            column.resize(keys);
            auto [lo, hi] = std::minmax_element(column.begin(), column.end());
            EXPECT_LE(*hi - *lo, 2 * blank) << general << text;
        }
    }
}

// The dark bands behind a sign's words hug its lines, one band a line at most, and leave the
// hero clear where it stands among them (in Spanish the keyboard's "Arriba" runs across it).
TEST(TutorialSign, TheBandsHugTheWordsAndLeaveTheHeroClear) {
    for (const char* general : {"Lang=0\n", "Lang=1\n"}) {
        for (double x : {kPlainSignX, kControlsSignX}) {
            EndingGame t;
            t.enter("ending_signs", "tutorial", 7, general);
            put_hero(t, x);
            const View& v = t.eng().views[0];
            const Box& hb = the_player(t.game())->bbox();
            // The bands are compared in view coordinates but the hero's box is in room
            // coordinates, so the view's corner is taken off: an edge at 700 in a view that starts
            // at 400 becomes 300.
            Box hero{hb.l - v.x, hb.t - v.y, hb.r - v.x, hb.b - v.y};
            double scale = x == kControlsSignX ? 3 : 4;
            std::vector<Box> bands;
            for (const auto& d : t.drawn.items)
                if (d.kind == test::Drawn::rect && d.alpha < 1)
                    bands.push_back({std::min(d.x, d.x2), std::min(d.y, d.y2), std::max(d.x, d.x2),
                                     std::max(d.y, d.y2)});
            ASSERT_FALSE(bands.empty()) << general << x;
            for (const Box& b : bands) {
                // At 24 units a line this allows 72 px at scale 3 and 96 at scale 4. One block
                // behind the whole controls list would fail here.
                EXPECT_LE(b.b - b.t, 24 * scale) << general << x << ": one line high at most";
                EXPECT_FALSE(b.overlaps(hero)) << general << x << ": over the hero";
            }
            int lines = 0;
            for (const auto& line : t.drawn.texts()) {
                // the sign's lines, not the HUD's count at the top
                if (line.xscale != scale || line.y < t.g().height / 3 ||
                    line.text.find_first_not_of(' ') == std::string::npos)
                    continue;
                ++lines;
                double first =
                    line.x +
                    scale * t.eng().draw.text_width(
                                font_hud, line.text.substr(0, line.text.find_first_not_of(' ')));
                // 12 is half the 24-unit line. The probe sits 4 px into the first visible letter
                // and half a line down; it tests just the start of the words, because a band may
                // break off further on where the hero stands.
                double mid = line.y + 12 * scale;
                bool under = std::any_of(bands.begin(), bands.end(), [&](const Box& b) {
                    return b.l < first + 4 && first + 4 < b.r && b.t < mid && mid < b.b;
                });
                EXPECT_TRUE(under) << general << x << ": no band under \"" << line.text << "\"";
            }
            // Without this, a filter that matched no line would let the loop pass with nothing
            // checked.
            EXPECT_GT(lines, 0);
        }
    }
}

// The controls sign for each kind of input: which list it shows and what it draws beside it.
enum class Glyphs { none, icons, letters };

// One row of the table below: the device, what is done with it and what the sign must then show.
// The name becomes part of the test's name, so it must be unique and hold just letters, digits and
// underscores.
struct InputCase {
    const char* name;
    Os os;
    bool touchscreen, keyboard;
    const char* general;    // save file 0
    const char* pad;        // a pad to plug in and press, or nullptr
    bool back_to_keyboard;  // then a key press switches to keyboard mode again
    const char* list;       // "kb", "gp", "labels" or ""
    Glyphs glyphs;
};

// googletest finds this by argument-dependent lookup, so it has to stay in InputCase's namespace.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

class ControlsSign : public ::testing::TestWithParam<InputCase> {};

TEST_P(ControlsSign, ListsTheControlsOfTheInputInUse) {
    const InputCase& c = GetParam();
    // The options go into the game's constructor, so the platform, touchscreen and keyboard must
    // be settled before it is built.
    HeadlessOptions o = test::ending_options(c.os);
    o.touchscreen = c.touchscreen;
    o.keyboard = c.keyboard;
    EndingGame t(o);
    t.enter("ending_signs", "tutorial", 7, c.general);
    if (c.pad) {
        // The pad is plugged in for one frame before its button goes down, and the press lasts one
        // more. After that the game must be in pad mode (input_mode 1) and use slot 0.
        t.pads().connect(0, c.pad, 15, 6);
        t.frames(1);
        t.pads().set_button(0, pad_padu, 1);
        t.frames(1);
        t.pads().set_button(0, pad_padu, 0);
        ASSERT_EQ(t.g().gp, 0);
        ASSERT_EQ(t.g().input_mode, 1);
    }
    // The pad stays connected through this, so the sign has to choose its list with both devices
    // at hand.
    if (c.back_to_keyboard) {
        t.key_down("Down");
        t.frames(1);
        t.key_up("Down");
        ASSERT_EQ(t.g().input_mode, 0);
    }
    put_hero(t, kControlsSignX);
    t.frames(1);
    TutorialMessage* s = signs(t)[1];
    std::string list = c.list;
    // Compared with the sign's own strings, so a change of wording does not touch this test. An
    // empty list means that no controls are shown, and the text checks below are then skipped.
    std::string expected = list == "kb"       ? s->str_controls_kb
                           : list == "gp"     ? s->str_controls_gp
                           : list == "labels" ? s->str_controls
                                              : "";
    EXPECT_EQ(s->tutorial_message, expected);

    double w = t.g().width, h = t.g().height;
    std::vector<std::string> lines = split_lines(expected);
    if (!expected.empty()) {
        const auto* first = t.drawn.find_text(lines[0]);
        ASSERT_NE(first, nullptr) << t.drawn.all_text();
        // The whole block is measured, not its first line, as the widest line sets the left edge.
        // A block 200 wide at scale 3 begins 300 left of the middle.
        double widest = t.eng().draw.text_width(font_hud, expected);
        EXPECT_NEAR(first->x, w / 2 - 3 * widest / 2, 1e-6) << "left-aligned, the block centred";
        EXPECT_EQ(first->xscale, 3);
        EXPECT_NEAR(first->y, first_line_top(t, h - 8, lines.size(), 3), 1e-6);
    }

    struct Spot {
        double x, y;
    };
    // Frame numbers from the top row down: the first row shows frame 2, the third frame 0. The
    // rows stand 75 px apart.
    const int icon_frames[4] = {2, 3, 0, 1};
    const Spot icons[4] = {{w / 2 + 235, h - 345},
                           {w / 2 + 235, h - 270},
                           {w / 2 + 235, h - 195},
                           {w / 2 + 235, h - 120}};
    int icons_drawn = 0;
    for (int i = 0; i < 4; ++i) {
        auto at = t.sprite_frames(t.game().spr.input_icons, icon_frames[i]);
        // Counted for every kind of input, so that icons drawn where none belong are caught after
        // the loop.
        icons_drawn += static_cast<int>(at.size());
        if (c.glyphs == Glyphs::icons) {
            ASSERT_EQ(at.size(), 1u) << "glyph " << icon_frames[i];
            EXPECT_EQ(at[0].x, icons[i].x);
            EXPECT_EQ(at[0].y, icons[i].y);
            EXPECT_EQ(at[0].xscale, 3);
        }
    }
    if (c.glyphs != Glyphs::icons) EXPECT_EQ(icons_drawn, 0);

    const char* letters[4] = {"X", "Y", "A", "B"};
    const Color colors[4] = {rgb(41, 128, 214), rgb(221, 155, 34), rgb(95, 182, 73),
                             rgb(214, 46, 41)};
    // The same 75 px steps as the icons, but measured to the bottom of each letter's line. The
    // first line's top is 72 px higher, at h - 377, plus the scaled space above the letters.
    const double bottoms[4] = {h - 305, h - 230, h - 155, h - 80};
    for (int i = 0; i < 4; ++i) {
        const auto* l = t.drawn.find_text(letters[i]);
        if (c.glyphs != Glyphs::letters) {
            EXPECT_EQ(l, nullptr) << letters[i];
            continue;
        }
        ASSERT_NE(l, nullptr) << letters[i];
        EXPECT_EQ(l->color, colors[i]);
        EXPECT_EQ(l->x, w / 2 + 205);
        EXPECT_NEAR(l->y, first_line_top(t, bottoms[i], 1, 3), 1e-6) << "its bottom on the point";
    }
    // Checked in every case, with or without letters, as blending left on would carry over into
    // whatever is drawn next.
    EXPECT_FALSE(t.eng().draw.blend) << "blending is off again after the letters";
}

// The general text can set the input mode the game starts in. On linux the keyboard's list shows
// although the keyboard flag is false. On android the flag decides: android_keyboard and
// android_no_keyboard_no_pad differ in nothing else, and the second shows no list.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ControlsSign,
    ::testing::Values(InputCase{"keyboard", Os::linux, false, false, "Lang=0\n", nullptr, false,
                                "kb", Glyphs::none},
                      InputCase{"generic_pad", Os::linux, false, false, "Lang=0\n", "Generic Pad",
                                false, "gp", Glyphs::none},
                      InputCase{"playstation_pad", Os::linux, false, false, "Lang=0\n",
                                "PS4 Controller", false, "labels", Glyphs::icons},
                      InputCase{"xbox_pad", Os::linux, false, false, "Lang=0\n",
                                "Xbox 360 Controller", false, "labels", Glyphs::letters},
                      InputCase{"xbox_pad_spanish", Os::linux, false, false, "Lang=1\n",
                                "Xbox 360 Controller", false, "labels", Glyphs::letters},
                      InputCase{"keyboard_after_a_pad", Os::linux, false, false, "Lang=0\n",
                                "PS4 Controller", true, "kb", Glyphs::none},
                      InputCase{"touch", Os::android, true, false, "Lang=0\nInputMode=2\n", nullptr,
                                false, "", Glyphs::none},
                      InputCase{"android_keyboard", Os::android, false, true,
                                "Lang=0\nInputMode=0\n", nullptr, false, "kb", Glyphs::none},
                      InputCase{"android_no_keyboard_no_pad", Os::android, false, false,
                                "Lang=0\nInputMode=0\n", nullptr, false, "", Glyphs::none},
                      // Without a hardware keyboard the pad's list stays even in keyboard mode.
                      InputCase{"android_pad_in_keyboard_mode", Os::android, false, false,
                                "Lang=0\nInputMode=0\n", "PS4 Controller", true, "labels",
                                Glyphs::icons},
                      InputCase{"android_generic_pad_in_keyboard_mode", Os::android, false, false,
                                "Lang=0\nInputMode=0\n", "Generic Pad", true, "gp", Glyphs::none}),
    [](const ::testing::TestParamInfo<InputCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace qm
