#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "audio/sounds.hpp"
#include "frame/global_controller.hpp"
#include "frame/intro_bug.hpp"
#include "platform/headless/recording_audio.hpp"
#include "support/draw_log.hpp"
#include "support/test_game.hpp"

namespace qm {
namespace {

TEST(Startup, VolumesAndLanguageAreClampedAndRounded) {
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
        EXPECT_EQ(t.save_number(0, "General", "MouseMode", -9), 0) << stored;
    }
}

// The intro plays over the real room: the caterpillar walks into its friend, lifts it over
// itself with a lift sound in every frame of contact, laughs 30 frames after the last one, and
// walks on once the friend is 26 px behind it. With the effects volume at 0 all of it is silent.
TEST(Startup, TheIntroAnimationAndItsSounds) {
    for (const char* fx : {"1", "0"}) {
        test::TestGame t;
        t.write_save(0, std::string("[General]\nLang=0\nfx_volume=") + fx + "\n");
        t.start();
        RecordingAudio& audio = t.audio();
        std::vector<int> lifts, laughs, walks;
        bool stopped_once = false, walked_on = false;
        for (int f = 1; f < 200; ++f) {
            audio.clear_calls();
            t.frames(1);
            Instance* bug = t.first(intro_bug);
            Instance* friend_ = t.first(intro);
            ASSERT_TRUE(bug && friend_) << "frame " << f;
            for (const std::string& c : audio.calls()) {
                if (c.rfind("play intro_lift_up", 0) == 0) lifts.push_back(f);
                if (c.rfind("play intro_lauph", 0) == 0) laughs.push_back(f);
                if (c.rfind("play_at intro_bug", 0) == 0) walks.push_back(f);
            }
            if (bug->hspeed == 0) {
                stopped_once = true;
                EXPECT_EQ(bug->image_speed, 0) << "frame " << f;
                EXPECT_EQ(friend_->hspeed, -kIntroWalk) << "frame " << f;
            } else if (stopped_once && !walked_on) {
                walked_on = true;
                EXPECT_LT(friend_->x - friend_->hspeed, bug->x - bug->hspeed - 26) << "frame " << f;
                EXPECT_EQ(friend_->hspeed, kIntroWalk);
                EXPECT_EQ(bug->hspeed, kIntroWalk);
            }
        }
        EXPECT_TRUE(stopped_once && walked_on);
        if (std::string(fx) == "0") {
            EXPECT_TRUE(lifts.empty() && laughs.empty() && walks.empty()) << "silent";
            continue;
        }
        ASSERT_GE(lifts.size(), 1u);
        ASSERT_EQ(laughs.size(), 1u);
        EXPECT_EQ(laughs[0] - lifts.back(), 30);
        ASSERT_GE(walks.size(), 2u);
        EXPECT_EQ(walks[0], 1) << "the footsteps start with the walk";
    }
}

// On the Windows store platform the intro registers the two charm entries and two shares.
TEST(Startup, TheWindowsStoreIntroRegistersItsCharmsAndShares) {
    for (Os os : {Os::win8native, Os::windows}) {
        HeadlessOptions o;
        o.strict_content = false;
        o.os = os;
        test::TestGame t(o);
        t.start();
        std::vector<std::string> entries;
        for (const HostCall& c : t.host().log)
            if (c.name == "settings_charm" || c.name.rfind("share", 0) == 0)
                entries.push_back(c.line());
        if (os != Os::win8native) {
            EXPECT_TRUE(entries.empty());
            continue;
        }
        const std::string& site = t.game().build.web_host;
        ASSERT_EQ(entries.size(), 4u);
        EXPECT_EQ(entries[0],
                  "settings_charm Privacy Policy Webpage " + site + "/other/privacy.html");
        EXPECT_EQ(entries[1], "settings_charm Developer Website " + site + "/index.html");
        EXPECT_NE(entries[2].find("Screenshot"), std::string::npos);
        EXPECT_NE(entries[2].find("Share a screenshot of the game."), std::string::npos);
        EXPECT_NE(entries[3].find(site + "/qlr"), std::string::npos);
        EXPECT_NE(entries[3].find("Game Webpage"), std::string::npos);
        EXPECT_NE(entries[3].find("Share the game's webpage."), std::string::npos);
    }
}

// A window nobody can see (minimised, hidden) is not drawn, and the game goes on as it would:
// the intro still opens the main menu on time, each instance where it would be.
TEST(Startup, FramesNobodySeesRunTheSameLogicAndDrawNothing) {
    HeadlessOptions o;
    o.strict_content = false;
    test::TestGame seen(o), unseen(o);
    for (test::TestGame* t : {&seen, &unseen}) {
        t->write_save(0, "[General]\nLang=0\n");
        t->start();
    }
    test::Drawing drawn(seen), hidden(unseen);
    hidden.log.items.resize(1);  // a frame begun would clear it, a call drawn would add to it
    for (int n = 0; n < 230; ++n) {
        drawn.frame();
        unseen.eng().run_unseen_frame();
    }
    EXPECT_EQ(hidden.log.items.size(), 1u) << "nothing reached the renderer";
    EXPECT_FALSE(drawn.log.items.empty());
    EXPECT_EQ(unseen.room_name(), "main_menu");
    EXPECT_EQ(unseen.eng().frame(), seen.eng().frame());
    ASSERT_EQ(unseen.eng().all().size(), seen.eng().all().size());
    for (std::size_t i = 0; i < seen.eng().all().size(); ++i) {
        const Instance& a = *seen.eng().all()[i];
        const Instance& b = *unseen.eng().all()[i];
        EXPECT_EQ(a.kind(), b.kind());
        EXPECT_DOUBLE_EQ(a.x, b.x);
        EXPECT_DOUBLE_EQ(a.y, b.y);
    }
}

// The intro always ends in the main menu: its backdrops are handed to the renderer (which
// decodes them in the background) when the intro starts, not when the menu first draws them.
TEST(Startup, TheMainMenusImagesAreAnnouncedAsTheIntroStarts) {
    class Announced final : public DrawsNothing {
      public:
        std::set<std::string> paths;
        int load_image(const std::string& path) override {
            paths.insert(path);
            return static_cast<int>(paths.size());
        }
        bool image_size(int, int&, int&) const override { return false; }
    } announced;
    HeadlessOptions o;
    o.strict_content = false;
    test::TestGame t(o);
    t.write_save(0, "[General]\nLang=0\n");
    const RoomData& menu =
        t.eng().room_map(room_main_menu);  // read, as the background reading does
    ASSERT_FALSE(menu.image_layers.empty());
    t.eng().set_renderer(&announced);
    t.start();
    EXPECT_EQ(t.room_name(), "intro");
    for (const ImageLayer& l : menu.image_layers) {
        const std::string& image =
            l.fine_path.empty() ? l.image_path : l.fine_path;  // its copy stands in for it
        EXPECT_TRUE(announced.paths.count(image)) << image;
    }
    t.eng().set_renderer(t.platform.renderer.get());
}

}  // namespace
}  // namespace qm
