// Friendly bugs' thought bubbles and the thorn rule of the items.
#include <gtest/gtest.h>

#include "gameplay/character.hpp"
#include "gameplay/pause.hpp"
#include "hero/hero_game.hpp"
#include "support/draw_log.hpp"

namespace qm {
namespace {

using test::DrawLog;
using test::Drawn;
using test::HeroGame;

const Drawn* world_image(const DrawLog& log, const std::string& sprite) {
    for (const Drawn& d : log.items)
        if (!d.overlay && d.kind == Drawn::image && d.sprite == sprite) return &d;
    return nullptr;
}

const Drawn* world_text(const DrawLog& log, const std::string& text) {
    for (const Drawn& d : log.items)
        if (!d.overlay && d.kind == Drawn::text_line && d.text == text) return &d;
    return nullptr;
}

TEST(HeroBugs, TheBubbleTicksEverySixFramesExceptWhilePaused) {
    HeroGame t("hero_bugs");
    auto* bug = static_cast<Character*>(t.all(character)[0]);  // A, near the hero
    std::vector<double> phases;
    for (int i = 0; i < 19; ++i) {
        t.frames(1);
        phases.push_back(bug->thought);
    }
    EXPECT_EQ(phases[4], 0);
    EXPECT_EQ(phases[5], 1) << "first tick after 6 frames";
    EXPECT_EQ(phases[11], 2);
    EXPECT_EQ(phases[17], 0);
    pause_game(t.game());
    double held = bug->thought;
    t.frames(12);
    EXPECT_EQ(bug->thought, held);
}

// The bubble sits at the bug's position; a bug drawn mirrored has its bubble and counter
// 32 px further left and its icon where it was.
TEST(HeroBugs, TheBubbleCounterAndIconAndTheirMirroring) {
    for (double scale : {1.0, -1.0}) {
        HeroGame t("hero_bugs");
        auto* bug = static_cast<Character*>(t.all(character)[0]);
        bug->image_xscale = scale;
        t.frames(5);
        test::Drawing d(t);
        View& v = t.eng().views[0];
        v.x = bug->x - v.w / 2;
        v.y = bug->y - v.h / 2;
        d.redraw();
        const DrawLog& log = d.log;
        double shift = scale < 0 ? -32 : 0;
        const Drawn* bubble = world_image(log, "thought");
        ASSERT_NE(bubble, nullptr);
        EXPECT_DOUBLE_EQ(bubble->x, bug->x + shift);
        EXPECT_DOUBLE_EQ(bubble->y, bug->y);
        const Drawn* counter = world_text(log, "0 / 5");
        ASSERT_NE(counter, nullptr);
        EXPECT_DOUBLE_EQ(counter->x, bug->x - 28 + shift);
        const Drawn* icon = world_image(log, "banana");
        ASSERT_NE(icon, nullptr);
        EXPECT_DOUBLE_EQ(icon->x, bug->x - 28) << "the icon does not move with the mirroring";
        EXPECT_DOUBLE_EQ(icon->y, bug->y - 29 + bug->thought);
    }
}

TEST(HeroBugs, AnItemTouchingAThornGoesBackToItsStart) {
    HeroGame t("hero_thorns");
    Instance* rock = t.all(qm::rock).at(0);
    double lowest = 0;
    bool back = false;
    for (int i = 0; i < 60; ++i) {
        t.frames(1);
        lowest = std::max(lowest, rock->y.get());
        if (lowest > 970 && rock->y < 905) back = true;
    }
    EXPECT_LT(lowest, 1000) << "it never rests on the thorn";
    EXPECT_TRUE(back) << "back up where it was placed";
}

// A carried item stays at the carry position, but its picture rests on the hero's head (on
// its back while it crawls) and is drawn behind the hero, so the face stays in sight.
TEST(HeroBugs, ACarriedItemIsDrawnOnTheHerosHeadBehindIt) {
    HeroGame t("hero_garden");
    t.hold("Right", 18);  // touching the banana
    t.tap("Space");
    t.frames(1);
    Instance* banana = t.all(qm::banana).at(0);
    ASSERT_DOUBLE_EQ(t.hero().holding, 1);
    struct Case {
        const char* key;
        int frames;
        double dx, top;  // carry x from the hero's; the picture's bottom edge from the hero's y
    } cases[] = {{"Right", 2, -4, -24}, {"Left", 2, -11, -24}, {"Down", 3, -5, 2}};
    for (const Case& c : cases) {
        t.hold(c.key, c.frames);
        test::Drawing d(t);
        d.redraw();
        EXPECT_DOUBLE_EQ(banana->x, t.hero().x + c.dx) << c.key;
        EXPECT_DOUBLE_EQ(banana->y, t.hero().y - 10) << c.key;
        const Drawn* picture = world_image(d.log, "banana");
        ASSERT_NE(picture, nullptr) << c.key;
        EXPECT_DOUBLE_EQ(picture->x, banana->x) << c.key;
        EXPECT_DOUBLE_EQ(picture->y + 16, t.hero().y + c.top) << c.key;
        const Drawn* hero = nullptr;
        for (const Drawn& i : d.log.items)
            if (i.kind == Drawn::image && !i.overlay && i.sprite.rfind("player", 0) == 0) hero = &i;
        ASSERT_NE(hero, nullptr) << c.key;
        EXPECT_LT(picture, hero) << c.key << ": behind the hero";
    }
}

}  // namespace
}  // namespace qm
