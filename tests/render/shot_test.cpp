// Screenshots of the headless machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/headless/shot_renderer.hpp"
#include "platform/image/png_file.hpp"
#include "support/temp_dir.hpp"
#include "support/test_game.hpp"

namespace qm::test {
namespace {

// A 3 × 2 red PNG.
std::string red_png(const TempDir& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    std::string path = dir.file("red.png");
    std::string error;
    EXPECT_TRUE(save_png(s, path, error)) << error;
    SDL_FreeSurface(s);
    return path;
}

Uint32 pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

TEST(ShotRenderer, RendersOnlyArmedFramesAtTheWindowSize) {
    TempDir dir;
    ShotRenderer shot(nullptr);
    std::string png = red_png(dir);
    int a = shot.load_image(png);
    int missing = shot.load_image(dir.file("missing.png"));
    int b = shot.load_image(png);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(b, 1);
    int w = 0, h = 0;
    ASSERT_TRUE(shot.image_size(b, w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);

    auto frame = [&](int ww, int wh) {
        shot.begin_frame(FramePlan{ww, wh, false, 0, 0});
        shot.set_transform(Transform{});
        shot.image({a, 0, 0, 3, 2}, 10, 5, 0, 0, 1, 1, 0, kWhite, 1, false);
        shot.end_frame();
    };
    frame(64, 48);
    EXPECT_EQ(shot.capture(), nullptr) << "nothing is drawn unless armed";
    EXPECT_FALSE(shot.save(dir.file("none.png")));

    shot.arm();
    frame(64, 48);
    ASSERT_NE(shot.capture(), nullptr);
    EXPECT_EQ(shot.capture()->w, 64);
    EXPECT_EQ(shot.capture()->h, 48);
    EXPECT_EQ(pixel(shot.capture(), 10, 5), 0xFFFF0000u);
    EXPECT_EQ(pixel(shot.capture(), 13, 5), 0xFF000000u);
    ASSERT_TRUE(shot.save(dir.file("shot.png")));
    std::string error;
    SDL_Surface* back = load_png(dir.file("shot.png"), error);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 64);
    EXPECT_EQ(back->h, 48);
    SDL_FreeSurface(back);

    SDL_Surface* kept = shot.capture();
    frame(80, 60);
    EXPECT_EQ(shot.capture(), kept) << "an unarmed frame keeps the last capture";
    shot.arm();
    frame(80, 60);
    EXPECT_EQ(shot.capture()->w, 80) << "the window was resized";
    EXPECT_FALSE(shot.save(dir.file("no/such/folder/shot.png")));
}

TEST(ShotRenderer, TheHeadlessGameWritesScreenshotsOfItsWindow) {
    TempDir dir;
    HeadlessOptions o;
    o.strict_content = false;
    o.screenshots = true;
    o.window_w = 800;
    o.window_h = 600;
    TestGame t(o);
    t.write_save(0, "[General]\nLang=0\n");
    t.start();
    t.frames(2);
    EXPECT_FALSE(t.platform.save_capture(dir.file("early.png")));
    t.platform.capture_next_frame();
    t.frames(1);
    ASSERT_TRUE(t.platform.save_capture(dir.file("intro.png")));
    std::string error;
    SDL_Surface* s = load_png(dir.file("intro.png"), error);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 800);
    EXPECT_EQ(s->h, 600);
    SDL_FreeSurface(s);

    HeadlessOptions plain;
    plain.strict_content = false;
    TestGame u(plain);
    u.start();
    u.platform.capture_next_frame();
    u.frames(1);
    EXPECT_FALSE(u.platform.save_capture(dir.file("plain.png"))) << "screenshots are off";
}

// The rows an opaque layer in front covers are left out of what is drawn behind it; the frame
// must not change by a pixel. The main world's start shows the soil in front of the woods,
// and the menu draws its room through a magnified view.
TEST(ShotRenderer, RowsHiddenByAnOpaqueLayerInFrontChangeNoPixel) {
    for (RoomId room : {room_game, room_main_menu, room_after_hours}) {
        SDL_Surface* shots[2] = {nullptr, nullptr};
        std::size_t hidden[2] = {0, 0};
        for (int heed = 0; heed < 2; ++heed) {
            HeadlessOptions o;
            o.screenshots = true;
            TestGame t(o);
            t.write_save(0, "[General]\nLang=0\n");
            t.start_in(room);
            t.frames(30);
            auto& shot = static_cast<ShotRenderer&>(*t.platform.renderer);
            t.platform.capture_next_frame();  // the images are decoded when first drawn
            t.frames(1);
            shot.drawing().heed_hidden_rows = heed == 1;
            t.platform.capture_next_frame();
            t.frames(1);
            ASSERT_NE(shot.capture(), nullptr);
            shots[heed] = SDL_DuplicateSurface(shot.capture());
            hidden[heed] = shot.drawing().rows_hidden();
        }
        EXPECT_EQ(hidden[0], 0u);
        EXPECT_GT(hidden[1], 0u) << "room " << room
                                 << ": nothing was hidden, so nothing was tested";
        ASSERT_EQ(shots[0]->h, shots[1]->h);
        int differ = 0;
        for (int y = 0; y < shots[0]->h; ++y)
            for (int x = 0; x < shots[0]->w; ++x)
                differ += pixel(shots[0], x, y) != pixel(shots[1], x, y);
        EXPECT_EQ(differ, 0) << "room " << room;
        SDL_FreeSurface(shots[0]);
        SDL_FreeSurface(shots[1]);
    }
}

// Each colour scheme has its own backdrops, megabytes each: a room's are let go when a room
// without them starts, and come back from their files when they are drawn again.
TEST(ShotRenderer, TheBackdropsOfARoomLeftAreLetGoAndComeBack) {
    HeadlessOptions o;
    o.screenshots = true;
    TestGame t(o);
    t.write_save(0, "[General]\nLang=0\n");
    t.start_in(room_main_menu);
    auto& shot = static_cast<ShotRenderer&>(*t.platform.renderer);
    auto visit = [&](RoomId room) {
        t.eng().goto_room(room);
        for (int i = 0; i < 3; ++i) {  // drawn, so that its images are made
            t.platform.capture_next_frame();
            t.frames(1);
        }
        shot.drawing().wait_for_images();
        return shot.drawing().image_bytes();
    };
    const std::size_t menu = visit(room_main_menu);
    std::size_t most = menu;
    for (RoomId room : {room_settings, room_stats, room_credits, room_main_menu, room_after_hours})
        most = std::max(most, visit(room));
    // Day, night, dusk and shade held at once would be some four times the menu's.
    EXPECT_LT(most, menu * 2) << "menu " << menu << " bytes, most " << most;
    EXPECT_EQ(visit(room_main_menu), menu) << "the menu's backdrops came back whole";
    EXPECT_GT(shot.drawing().rows_hidden(), 0u) << "and with what they know of their rows";
}

}  // namespace
}  // namespace qm::test
