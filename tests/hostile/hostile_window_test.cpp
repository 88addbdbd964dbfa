// Windows no player should make: dragged to 1 x 1, minimised to nothing, or a thin strip,
// the way a window system reports them when it ignores the game's minimum size.
#include <gtest/gtest.h>

#include <cmath>

#include "hostile.hpp"

namespace qm {
namespace {

bool finite(const Transform& t) {
    return std::isfinite(t.sx) && std::isfinite(t.sy) && std::isfinite(t.ox) && std::isfinite(t.oy);
}

TEST(HostileWindow, TinyAndMinimisedWindowsKeepTheLogicalScreenInBounds) {
    struct Size {
        int w, h;
    } sizes[] = {{1, 1}, {0, 0}, {1, 2000}, {2000, 1}};
    struct Room {
        RoomId room;
        double profile;
    } rooms[] = {{room_game, 1}, {room_main_menu, 0}};
    test::TempDir shots;
    for (const Room& r : rooms) {
        for (const Size& s : sizes) {
            SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h) + " in room " +
                         std::to_string(r.room));
            HeadlessOptions o;
            o.screenshots = true;
            test::TestGame t(o);
            t.start();
            hostile::enter(t, r.room, r.profile);
            t.window().w = s.w;
            t.window().h = s.h;
            t.frames(2);
            EXPECT_GE(t.g().width, 1020);
            EXPECT_LE(t.g().width, 1366);
            EXPECT_GE(t.g().height, 600);
            EXPECT_LE(t.g().height, 1024);
            for (const View& v : t.eng().views) {
                EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
                EXPECT_GT(v.w, 0);
                EXPECT_GT(v.h, 0);
            }
            EXPECT_TRUE(finite(t.eng().overlay_transform()));
            EXPECT_TRUE(finite(t.eng().view_transform(0)));
            double ox = 0, oy = 0;
            t.eng().window_to_overlay(0.5, 0.5, ox, oy);
            EXPECT_TRUE(std::isfinite(ox) && std::isfinite(oy));
            // A frame drawn at that size.
            t.platform.capture_next_frame();
            t.frames(1);
            EXPECT_TRUE(t.platform.save_capture(shots.path + "/tiny.png"));
            // And back to a normal window.
            t.window().w = 1366;
            t.window().h = 768;
            t.frames(2);
            EXPECT_EQ(t.g().width, 1366);
            EXPECT_EQ(t.g().height, 768);
        }
    }
}

TEST(HostileWindow, MinimisingPausesPlayUntilThePlayerResumes) {
    test::TestGame t;
    t.start();
    hostile::enter(t, room_game, 1);
    Instance* hero = t.first(player);
    ASSERT_NE(hero, nullptr);
    t.key_down("Right");
    t.frames(20);
    // Minimised: the window reports no size at all, and the system reports the suspend.
    t.window().w = 0;
    t.window().h = 0;
    t.window().suspend_pending = true;
    t.frames(1);
    EXPECT_EQ(t.g().paused, 1);
    double x = hero->x;
    t.frames(30);
    EXPECT_EQ(hero->x, x);
    t.window().w = 1366;
    t.window().h = 768;
    t.frames(10);
    EXPECT_EQ(t.g().paused, 1) << "restoring the window does not resume by itself";
    t.key_up("Right");
}

}  // namespace
}  // namespace qm
