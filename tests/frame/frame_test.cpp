/*
 * Checks what depends on the window, the system and the room being left. The size functions and
 * letterbox take plain numbers and are compared with tables; the rest runs in a TestGame, whose
 * headless host, pads and window the tests can set. A save that a test needs is written before the
 * game starts, and a resize or room change is followed by one frame before the results are read.
 * Tables over systems build a new game per row, while the tables of window sizes resize one
 * running game, so going back to an ordinary shape is checked too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frame/capabilities.hpp"
#include "frame/kinds.hpp"
#include "frame/room_flow.hpp"
#include "frame/screen.hpp"
#include "platform/sdl/sdl_host.hpp"
#include "support/test_game.hpp"

namespace qm {
namespace {

// The screen keeps the window's shape within 1.333 .. 1.9, and fractions of a pixel go up. 1920 x
// 1080 becomes 1366 wide, and 1366 * 1080 / 1920 = 768.375 gives 769. 2560 x 1080 is wider than
// 1.9, so its height is 1366 / 1.9 = 718.9, which gives 719.
TEST(ScreenSize, EveryWindowShapeGivesItsLogicalScreen) {
    struct Case {
        double w, h, dpi, want_w, want_h;
    } cases[] = {
        {1920, 1080, 96, 1366, 769},  {1366, 768, 96, 1366, 768},    {800, 600, 96, 1024, 768},
        {1024, 500, 96, 1140, 600},   {2560, 1080, 96, 1366, 719},   {600, 1000, 96, 1024, 768},
        {2340, 1080, 400, 1280, 674}, {2048, 1536, 264, 1366, 1024}, {1280, 800, 300, 1229, 768},
    };
    for (const Case& c : cases) {
        ScreenSize s = compute_screen_size(c.w, c.h, c.dpi);
        EXPECT_EQ(s.width, c.want_w) << c.w << "x" << c.h << "@" << c.dpi;
        EXPECT_EQ(s.height, c.want_h) << c.w << "x" << c.h << "@" << c.dpi;
    }
}

// The ratios are 2.2, 1.6, 1.0 and 1.333. The lower limit itself counts as inside, so an ordinary
// 4:3 window needs no frame image.
TEST(ScreenSize, ExtremeWindowShapesGoThroughTheFrameImage) {
    EXPECT_TRUE(wants_frame_image(2200, 1000));
    EXPECT_FALSE(wants_frame_image(1600, 1000));
    EXPECT_TRUE(wants_frame_image(1000, 1000));
    EXPECT_FALSE(wants_frame_image(1333, 1000));
}

// Version 0 and no touch screen are the defaults, so a test that depends on either has to pass it.
HeadlessOptions on(Os os, double version = 0, bool touch = false) {
    HeadlessOptions o;
    o.strict_content = false;
    o.os = os;
    o.os_version = version;
    o.touchscreen = touch;
    return o;
}

// Windows and Linux must answer no even though the host reports a touch screen, and iOS, Windows
// Phone and Tizen yes even though it reports none. Android and UWP have two rows because there the
// host decides; on UWP the cursor answer is the opposite of the touch answer.
TEST(Capabilities, EverySystemAnswersItsRow) {
    struct Row {
        Os os;
        // Packed with the major number from bit 24 and the minor from bit 12, so (10 << 24) + (7
        // << 12) is 10.7. The two macOS rows differ in version alone, and only the windowed answer
        // changes with it.
        double version;
        bool touch_answer;  // the host's touch-screen answer (Android, store platforms)
        bool touch, quit, windowed, cursor;
    } rows[] = {
        {Os::windows, 0, true, false, true, true, true},
        {Os::macos, kMacOs1068, false, false, true, false, true},
        {Os::macos, (10 << 24) + (7 << 12), false, false, true, true, true},
        {Os::linux, 0, true, false, true, true, true},
        {Os::ios, 0, false, true, false, false, false},
        {Os::android, 0, true, true, true, false, false},
        {Os::android, 0, false, false, true, false, false},
        {Os::winphone, 0, false, true, true, false, false},
        {Os::tizen, 0, false, true, true, false, false},
        {Os::win8native, 0, true, true, false, false, false},
        {Os::uwp, 0, true, true, false, false, false},
        {Os::uwp, 0, false, false, false, false, true},
        {Os::other, 0, true, false, true, false, false},
    };
    for (const Row& r : rows) {
        test::TestGame t(on(r.os, r.version, r.touch_answer));
        Game& g = t.game();
        std::string what = std::string(os_name(r.os)) + " " + std::to_string(r.version);
        EXPECT_EQ(device_has_touchscreen(g), r.touch) << what;
        EXPECT_EQ(device_can_quit_game(g), r.quit) << what;
        EXPECT_EQ(device_is_windowed(g), r.windowed) << what;
        EXPECT_EQ(device_can_have_custom_cursor(g), r.cursor) << what;
    }
}

// The desktop game's host names the system it was built for: the Windows build is Windows, not
// one of the store platforms, whose columns of the capability table, pad slots and known pads
// differ.
TEST(Capabilities, TheDesktopHostIsTheSystemTheGameWasBuiltFor) {
#if defined(_WIN32)
    const Os built_for = Os::windows;
#elif defined(__linux__)
    const Os built_for = Os::linux;
#else
    GTEST_SKIP() << "a system without a case here";
#endif
    DesktopHost host(build_os());
    EXPECT_EQ(host.os(), built_for);
    // The headless game is given the system and version that the real host reports, so the answers
    // below are the ones for the desktop build.
    test::TestGame t(on(host.os(), host.os_version()));
    EXPECT_TRUE(device_is_windowed(t.game()));
    EXPECT_TRUE(device_can_quit_game(t.game()));
    EXPECT_TRUE(device_can_have_custom_cursor(t.game()));
    EXPECT_FALSE(device_has_touchscreen(t.game()));
}

TEST(Capabilities, TheGamepadScanWidensOverEmptySlotsUpToIndex32) {
    test::TestGame t(on(Os::windows));
    Game& g = t.game();
    EXPECT_EQ(device_gamepad_last(g), -1);
    // Slots 0 to 4 and 6 stay empty: a scan that stopped at the first gap would find neither pad.
    t.pads().connect(5, "pad", 10, 4);
    t.pads().connect(7, "pad", 10, 4);
    EXPECT_EQ(device_gamepad_last(g), 7);
    t.pads().disconnect(5);
    t.pads().disconnect(7);
    t.pads().connect(32, "far pad", 10, 4);
    EXPECT_EQ(device_gamepad_last(g), 32);
    t.pads().connect(33, "too far", 10, 4);
    // Pad 33 is still connected here, so the -1 below shows that the scan does not look past 32.
    t.pads().disconnect(32);
    EXPECT_EQ(device_gamepad_last(g), -1);
    // Without gamepad support even a pad in slot 0 must not be reported.
    t.pads().support = false;
    t.pads().connect(0, "pad", 10, 4);
    EXPECT_EQ(device_gamepad_last(g), -1);
}

TEST(Capabilities, KeepScreenOnReachesOnlyAndroid) {
    for (Os os : {Os::android, Os::linux, Os::ios}) {
        test::TestGame t(on(os));
        keep_screen_on(t.game(), 1);
        EXPECT_EQ(t.host().screen_on, os == Os::android ? 1 : 0);
    }
}

TEST(RoomFlow, LeavingARoomReleasesEveryParticleSystemEvenBeyondId99) {
    test::TestGame t(on(Os::linux));
    t.write_save(0, "[General]\nLang=0\n");
    t.start();
    Particles& p = t.eng().particles;
    // The systems take ids 0 to 129, so a clean-up over a fixed range of 100 ids would leave 30 of
    // them behind.
    for (int i = 0; i < 130; ++i) {
        p.system_create();
        p.type_create();
    }
    ASSERT_EQ(p.highest_id(), 129);
    t.g().leafies = 5;  // as if the room left had numbered five pieces of food
    t.eng().goto_room(room_main_menu);
    t.frames(1);
    EXPECT_EQ(p.highest_id(), -1);
    // The main menu's own food is numbered from 0 again.
    EXPECT_EQ(t.g().leafies, t.eng().count(food));
}

TEST(Camera, MovesHalfWayWhenCloseAndJumpsWhenFar) {
    test::TestGame t(on(Os::linux));
    t.start();
    Instance* hero = t.eng().create(player, 1000, 500);
    ASSERT_NE(hero, nullptr);
    View& v = t.eng().views[0];
    struct Case {
        // offset_x is how far the view has to go, want_dx how far one call takes it. 20 px gives
        // 10; 31 px gives 15.5, expected as 16 because the view stays on whole pixels; 40 px is
        // covered at once.
        double offset_x, want_dx;
    } cases[] = {{20, 10}, {-20, -10}, {31, 16}, {40, 40}, {-40, -40}};
    for (const Case& c : cases) {
        // follow_view moves the view, so it is put back at a known distance before each case. Its
        // y is already on target and must not change.
        v.w = t.g().width;
        v.h = t.g().height;
        v.x = std::round(hero->x - v.w / 2) - c.offset_x;
        v.y = std::round(hero->y - v.h / 2);
        double before = v.x;
        follow_view(t.game(), 0, 1);
        EXPECT_DOUBLE_EQ(v.x - before, c.want_dx) << "target " << c.offset_x << " px away";
        EXPECT_DOUBLE_EQ(v.y, std::round(hero->y - v.h / 2));
    }
    follow_view(t.game(), 0, 2);
    EXPECT_DOUBLE_EQ(v.w, std::round(t.g().width / 2)) << "the zoom sizes the view";
}

// The stored "Fullscreen" reaches the window only on windowed systems: on Linux one frame after
// the start, elsewhere at once. The window may not shrink below 600 x 440 except on the
// Windows store platform.
TEST(Startup, StoredFullscreenAndTheSmallestWindow) {
    struct Case {
        Os os;
        bool at_start, after_a_frame;
        int min_w;
    } cases[] = {{Os::linux, false, true, 600},
                 {Os::windows, true, true, 600},
                 {Os::ios, false, false, 600},
                 {Os::win8native, false, false, 0}};
    for (const Case& c : cases) {
        HeadlessOptions o = on(c.os);
        test::TestGame t(o);
        t.write_save(0, "[General]\nLang=0\nFullscreen=1\n");
        t.start();
        EXPECT_EQ(t.window().is_fullscreen, c.at_start) << os_name(c.os);
        t.frames(1);
        EXPECT_EQ(t.window().is_fullscreen, c.after_a_frame) << os_name(c.os);
        EXPECT_EQ(t.window().min_w, c.min_w) << os_name(c.os);
        // The width also selects the height: 600 goes with 440, and 0, meaning no limit, goes with
        // 0.
        EXPECT_EQ(t.window().min_h, c.min_w ? 440 : 0) << os_name(c.os);
    }
}

// The global controller follows the window: a new size gives a new logical screen, a shape
// outside 1.333 .. 1.9 goes through the frame image and back.
TEST(Startup, TheLogicalScreenAndTheFrameImageFollowTheWindow) {
    test::TestGame t(on(Os::linux));
    t.write_save(0, "[General]\nLang=0\n");
    t.start();
    t.frames(1);
    EXPECT_FALSE(t.eng().frame_image);
    // The order matters, since the second step has to leave the frame image that the first one
    // entered. At 1600 x 1000 the height is 1366 / 1.6 = 853.75, which gives 854.
    struct Step {
        int w, h;
        double want_w, want_h;
        bool frame_image;
    } steps[] = {{2200, 1000, 1366, 719, true},
                 {1600, 1000, 1366, 854, false},
                 {800, 600, 1024, 768, false}};
    for (const Step& s : steps) {
        t.window().resize(s.w, s.h);
        t.frames(1);
        EXPECT_EQ(t.g().width, s.want_w) << s.w << "x" << s.h;
        EXPECT_EQ(t.g().height, s.want_h) << s.w << "x" << s.h;
        EXPECT_EQ(t.eng().overlay_w, s.want_w);
        EXPECT_EQ(t.eng().frame_image, s.frame_image) << s.w << "x" << s.h;
    }
}

// The frame image lands in one box of whole pixels, and the pointer maps back through the
// same box: its corners are the overlay's corners on every window shape.
TEST(Letterbox, TheFrameImageAndThePointerShareOneBox) {
    struct Case {
        int out_w, out_h, image_w, image_h;
        // The smaller of the two scales wins and the rest is split into equal bars. For 2200 x
        // 1000 that is 1000 / 719, so the box is 1366 * 1000 / 719 = 1900 wide and starts at (2200
        // - 1900) / 2 = 150. For 1001 x 600 the bars share 37 px, and the odd pixel goes below: y
        // is 18.
        Letterbox want;
    } cases[] = {
        {1366, 768, 1366, 768, {0, 0, 1366, 768}},
        {2200, 1000, 1366, 719, {150, 0, 1900, 1000}},
        {1000, 1000, 1024, 768, {0, 125, 1000, 750}},
        {1001, 600, 1366, 768, {0, 18, 1001, 563}},
    };
    for (const Case& c : cases) {
        Letterbox b = letterbox(c.out_w, c.out_h, c.image_w, c.image_h);
        std::string what = std::to_string(c.out_w) + "x" + std::to_string(c.out_h);
        EXPECT_EQ(b.x, c.want.x) << what;
        EXPECT_EQ(b.y, c.want.y) << what;
        EXPECT_EQ(b.w, c.want.w) << what;
        EXPECT_EQ(b.h, c.want.h) << what;
    }
    test::TestGame t(on(Os::linux));
    t.write_save(0, "[General]\nLang=0\n");
    t.start();
    // All three shapes lie outside 1.333 .. 1.9, as the assertion on frame_image requires. Naming
    // the type of the first pair is enough for the list to take the others as pairs too.
    for (auto [w, h] : {std::pair{2200, 1000}, {1000, 1000}, {1100, 1500}}) {
        t.window().resize(w, h);
        t.frames(1);
        ASSERT_TRUE(t.eng().frame_image) << w << "x" << h;
        Letterbox b = letterbox(w, h, t.eng().overlay_w, t.eng().overlay_h);
        double ox = 0, oy = 0;
        t.eng().window_to_overlay(b.x, b.y, ox, oy);
        EXPECT_DOUBLE_EQ(ox, 0) << w << "x" << h;
        EXPECT_DOUBLE_EQ(oy, 0) << w << "x" << h;
        // The far corner is one past the last pixel of the box, so it maps to the full overlay
        // size and not to size - 1.
        t.eng().window_to_overlay(b.x + b.w, b.y + b.h, ox, oy);
        EXPECT_DOUBLE_EQ(ox, t.eng().overlay_w) << w << "x" << h;
        EXPECT_DOUBLE_EQ(oy, t.eng().overlay_h) << w << "x" << h;
    }
}

TEST(RoomFlow, BlendingSwitchedOnForAfterHoursGoesOffWithTheRoom) {
    test::TestGame t(on(Os::linux));
    t.write_save(0, "[General]\nLang=0\n");
    t.start_in(room_after_hours);
    // The room has to switch blending on first, or the check after leaving it would prove nothing.
    EXPECT_TRUE(t.eng().draw.blend);
    t.eng().goto_room(room_main_menu);
    t.frames(1);
    EXPECT_FALSE(t.eng().draw.blend);
}

}  // namespace
}  // namespace qm
