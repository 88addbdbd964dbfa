// The sky's colours, its clouds and the rain of after_hours.
#include "gameplay/sky.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gameplay/cloud.hpp"
#include "support/draw_log.hpp"
#include "world/world_fixture.hpp"

namespace qm {
namespace {

using test::WorldGame;

// The reference cast throws if the instance found is of another class, so a wrong object shows up
// here and not in a later check.
Sky& the_sky(WorldGame& w) {
    return dynamic_cast<Sky&>(*w.first(sky));
}

TEST(Sky, ColoursPerRoom) {
    struct Case {
        RoomId room;
        Color sky, cloud;
    } cases[] = {
        {room_game, rgb(0, 255, 255), rgb(255, 255, 255)},
        {room_main_menu, rgb(32, 208, 173), rgb(192, 192, 192)},
        {room_settings, rgb(41, 52, 80), rgb(64, 64, 64)},
        {room_stats, rgb(179, 109, 47), rgb(152, 91, 73)},
        {room_after_hours, rgb(41, 52, 80), rgb(64, 64, 64)},
        {room_tutorial, rgb(60, 104, 63), rgb(64, 64, 64)},
        {room_bonus_levels, rgb(0, 255, 255), rgb(255, 255, 255)},
        {room_credits, rgb(0, 255, 255), rgb(255, 255, 255)},
    };
    for (const Case& c : cases) {
        // Each case enters the same map as a different room, so the colours can only follow from
        // the room. A rain_system of 0 or more means that the sky has rain.
        WorldGame w("world_sky", c.room);
        Sky& s = the_sky(w);
        EXPECT_EQ(s.sky_color, c.sky) << room_file_name(c.room);
        EXPECT_EQ(s.cloud_color, c.cloud) << room_file_name(c.room);
        EXPECT_EQ(s.rain_system >= 0, c.room == room_after_hours) << room_file_name(c.room);
    }
}

// Frames (from the room's first) in which a new cloud appeared.
std::vector<int> cloud_births(WorldGame& w, int frames) {
    // Clouds are told apart by id, and an id stays in known after its cloud has gone, so none is
    // counted twice. Two clouds appearing in one frame give the same number twice. Frame numbers
    // start from 1 at each call.
    std::vector<int> births;
    std::vector<InstanceId> known;
    for (int f = 1; f <= frames; ++f) {
        w.frames(1);
        for (Instance* c : w.all(cloud))
            if (std::find(known.begin(), known.end(), c->id()) == known.end()) {
                known.push_back(c->id());
                births.push_back(f);
            }
    }
    return births;
}

TEST(Sky, ACloudEvery150To300FramesFadingInAtTheLeftEdge) {
    WorldGame w("world_sky", room_game);
    auto births = cloud_births(w, 2000);
    // Even if each gap were the longest, 300 frames, the sixth cloud would come by frame 1800, so
    // 2000 frames must give at least 6.
    ASSERT_GE(births.size(), 6u);
    EXPECT_GE(births[0], 150);
    EXPECT_LE(births[0], 300);
    for (std::size_t i = 1; i < births.size(); ++i) {
        EXPECT_GE(births[i] - births[i - 1], 150);
        EXPECT_LE(births[i] - births[i - 1], 300);
    }
    for (Instance* i : w.all(cloud)) {
        auto& c = static_cast<Cloud&>(*i);
        EXPECT_GE(c.y, 0);
        EXPECT_LT(c.y, 960 - 700);
        // Speed and depth both follow from the image: image 0 moves 1 px a frame, any other 2 px
        // with a depth one lower.
        EXPECT_EQ(c.old_hspeed, c.image == 0 ? 1 : 2);
        EXPECT_EQ(c.depth, c.image == 0 ? 9999998 : 9999997);
        // The opacity is built up in small steps, so the sum may pass 1 by a rounding error.
        EXPECT_LE(c.alpha, 1.0 + 1e-9);
    }
}

TEST(Sky, TheTutorialHasNoClouds) {
    WorldGame w("world_sky", room_tutorial);
    // 1200 frames is four times the longest gap seen in room_game, enough for a sky that makes
    // clouds to show one.
    EXPECT_TRUE(cloud_births(w, 1200).empty());
}

TEST(Sky, NoNewCloudsWhilePaused) {
    WorldGame w("world_sky", room_game);
    w.g().paused = 1;
    // 900 frames would bring at least three clouds in a running game. The 300 frames after the
    // pause cover one longest gap, so a cloud is due within them.
    EXPECT_TRUE(cloud_births(w, 900).empty());
    w.g().paused = 0;
    EXPECT_FALSE(cloud_births(w, 300).empty()) << "the timer kept running";
}

TEST(Cloud, FadesInThenOutFromWhereItGotToAndGoes) {
    WorldGame w("world_sky", room_game);  // 1920 px wide: fading out from x 1308
    auto* c = w.eng().create<Cloud>(1308 - 40, 100);
    // A cloud may get 1 or 2 px a frame, so the speed is fixed here to make the numbers exact. At
    // 1 px it needs 41 frames to pass x 1308 and gains 0.01 of opacity in each.
    c->hspeed = c->old_hspeed = 1;
    Ref ref = c->ref();
    double most = 0;
    int frames = 0;
    // The cloud goes away by itself once faded out, so the Ref is checked again after each frame
    // before c is read. The limit of 200 ends the loop if the cloud stays.
    while (w.eng().get(ref) && frames < 200) {
        w.frames(1);
        ++frames;
        if (w.eng().get(ref)) most = std::max(most, c->alpha);
    }
    EXPECT_NEAR(most, 0.41, 0.011) << "fading in for the 41 frames up to x 1308";
    EXPECT_NEAR(frames, 41 + 41, 2) << "then fading out from there";
}

TEST(Cloud, FrozenWhilePaused) {
    WorldGame w("world_sky", room_game);
    auto* c = w.eng().create<Cloud>(100, 100);
    w.frames(10);
    double alpha = c->alpha;
    w.g().paused = 1;
    c->hspeed = 0;  // what the pause does to every cloud
    w.frames(30);
    EXPECT_EQ(c->alpha, alpha);
    // Only the 10 frames before the pause count: x is 110 or 120, depending on the cloud's own
    // speed.
    EXPECT_EQ(c->x, 100 + 10 * c->old_hspeed);
    w.g().paused = 0;
    c->hspeed = c->old_hspeed;
    w.frames(1);
    EXPECT_GT(c->alpha, alpha);
}

TEST(Cloud, DrawnTintedBySkyWithItsOpacity) {
    WorldGame w("world_sky", room_settings);
    test::Drawing d(w);
    auto* c = w.eng().create<Cloud>(100, 100);
    w.frames(30);
    d.redraw();
    // The draw log holds image numbers and not instances, so the cloud is found through the image
    // of its sprite. The expected opacity of 0.30 is 30 frames at 0.01 each.
    int img = w.eng().sprites.get(c->sprite_index)->image;
    const auto& drawn = d.log.items;
    auto it = std::find_if(drawn.begin(), drawn.end(), [&](const test::Drawn& i) {
        return i.kind == test::Drawn::image && i.part.image == img;
    });
    ASSERT_NE(it, drawn.end());
    EXPECT_EQ(it->color, rgb(64, 64, 64));
    EXPECT_NEAR(it->alpha, 0.30, 1e-9);
    EXPECT_TRUE(it->blend);
    EXPECT_FALSE(w.eng().draw.blend) << "blending off again after the cloud";
}

// Particles of the rain, in room pixels.
const std::vector<Particle>& rain(WorldGame& w) {
    // Gives the live list of the particle system and not a copy, so later frames change what the
    // reference shows.
    return w.eng().particles.system(the_sky(w).rain_system)->particles;
}

// Rain in a room as it is entered, before its first frame: `count` drops (when not 0); in
// every eighth of the room, across and down, some rain; rain in both bottom corners; the
// lowest drop at the floor.
void expect_rain_everywhere(test::TestGame& t, int count, const char* name) {
    Sky& s = dynamic_cast<Sky&>(*t.first(sky));
    ASSERT_GE(s.rain_system, 0) << name;
    EXPECT_TRUE(t.eng().draw.blend) << name << ": after_hours draws with blending on";
    const double W = t.eng().room_width(), H = t.eng().room_height();
    const auto& drops = t.eng().particles.system(s.rain_system)->particles;
    if (count > 0) EXPECT_EQ(drops.size(), static_cast<std::size_t>(count)) << name;
    constexpr int kBands = 8;
    bool across[kBands] = {}, down[kBands] = {}, bottom_left = false, bottom_right = false;
    double lowest = -1e9;
    for (const Particle& p : drops) {
        bool inside = p.x >= 0 && p.x < W && p.y >= 0 && p.y < H;
        // Skipping drops outside the room keeps both band indices within 0 to 7. In a room 1376 px
        // wide a band is 172 px, so x 1375 falls in band 7.
        if (!inside) continue;
        across[static_cast<int>(p.x / (W / kBands))] = true;
        down[static_cast<int>(p.y / (H / kBands))] = true;
        // In a room of 1376 x 768 the bottom band begins at y 672, and the corners are the outer
        // 344 px on either side.
        bool bottom = p.y >= H * (kBands - 1) / kBands;
        bottom_left |= bottom && p.x < W / 4;
        bottom_right |= bottom && p.x >= W * 3 / 4;
        lowest = std::max(lowest, p.y);
    }
    for (int b = 0; b < kBands; ++b) {
        EXPECT_TRUE(across[b]) << name << " column " << b;
        EXPECT_TRUE(down[b]) << name << " row " << b;
    }
    EXPECT_TRUE(bottom_left) << name;
    EXPECT_TRUE(bottom_right) << name;
    EXPECT_GE(lowest, H - 16) << name << ": the rain reaches the floor";
    // This loop also checks the drops outside the room. y grows downwards, so vy is negated to get
    // the usual angle, and atan2 answers between -180 and 180 degrees, so 255 comes out as -105.
    for (const Particle& p : drops) {
        EXPECT_NEAR(std::hypot(p.vx, p.vy), 8, 1e-9);
        EXPECT_NEAR(std::atan2(-p.vy, p.vx) * 180 / 3.14159265358979, 255 - 360, 1e-6);
    }
}

TEST(Rain, FallsOverTheWholeRoomFromTheFirstFrame) {
    {
        WorldGame w("world_rain", room_after_hours);   // 1376 x 768
        expect_rain_everywhere(w, 210, "world_rain");  // 2 a frame for 105 frames
    }
    test::TestGame t;  // the real after_hours, 1,408 px tall
    t.write_save(0, "[General]\nLang=0\n");
    t.start_in(room_after_hours);
    ASSERT_EQ(t.room_name(), "after_hours");
    EXPECT_EQ(t.eng().room_height(), 1408);
    expect_rain_everywhere(t, 0, "after_hours");
}

TEST(Rain, StandsStillWhilePausedAndGoesWithTheRoom) {
    WorldGame w("world_rain", room_after_hours);
    w.frames(1);
    sky_rain_pause(w.game(), true);
    // auto makes a copy although rain() returns a reference; with a reference the list would be
    // compared with itself.
    auto before = rain(w);
    w.frames(20);
    // The sizes are compared first because the loop uses the old size to index the current list.
    ASSERT_EQ(rain(w).size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(rain(w)[i].x, before[i].x);
        EXPECT_EQ(rain(w)[i].y, before[i].y);
    }
    sky_rain_pause(w.game(), false);
    w.frames(1);
    // The oldest pair has gone, a new pair has come; every other drop fell one step.
    const auto& after = rain(w);
    ASSERT_EQ(after.size(), before.size());
    // New drops join at the end and the oldest leave from the front, two each frame, so drop i has
    // moved to place i - 2. The last two places hold the new pair, which has no earlier position
    // to compare.
    for (std::size_t i = 2; i < before.size(); ++i)
        EXPECT_DOUBLE_EQ(after[i - 2].y, before[i].y + before[i].vy) << i;
    // The number is noted before the room is left, because afterwards the old sky can no longer be
    // asked for it.
    int sys = the_sky(w).rain_system;
    w.eng().goto_room(room_intro);  // a room that makes no particles of its own
    w.frames(1);
    EXPECT_EQ(w.eng().particles.system(sys), nullptr) << "released at room end";
}

}  // namespace
}  // namespace qm
