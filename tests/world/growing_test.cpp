// Crumbling platforms, blocks, vines and water drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gameplay/old_platform.hpp"
#include "gameplay/vine_spawn.hpp"
#include "gameplay/water_drop.hpp"
#include "support/draw_log.hpp"
#include "world/world_fixture.hpp"

namespace qm {
namespace {

using test::WorldGame;

// Counts the crumbs alive now, not all that were shed. When crumb_system names no existing system
// the count is 0, so it can be asked before any crumbling starts.
std::size_t crumbs(WorldGame& w, const CrumblingPlatform& p) {
    const ParticleSystem* s = w.eng().particles.system(p.crumb_system);
    return s ? s->particles.size() : 0;
}

// Runs until the platform has vanished; returns the frames it took (-1 if it never did).
int frames_until_gone(WorldGame& w, CrumblingPlatform& p, int limit) {
    // The state is looked at after each frame, so 1 is the smallest frame count, and a platform
    // that is already gone also gives 1 if it stays gone for that frame.
    for (int f = 1; f <= limit; ++f) {
        w.frames(1);
        if (!p.whole()) return f;
    }
    return -1;
}

TEST(CrumblingPlatform, CrumblesShedsCrumbsVanishesAndComesBackAfter150Frames) {
    WorldGame w("world_platforms");
    auto& p = w.placed_as<CrumblingPlatform>(2);  // nobody near it
    EXPECT_TRUE(p.solid);
    EXPECT_EQ(p.image_speed, 0);
    w.frames(3);
    EXPECT_EQ(crumbs(w, p), 0u);
    p.crumble();
    w.frames(12);
    EXPECT_GT(crumbs(w, p), 0u) << "crumbs fall while it cracks";
    // The box is copied while the platform is still whole, as the reference both for the time it
    // is gone and for its return.
    Box whole = p.bbox();
    int gone = frames_until_gone(w, p, 60);
    ASSERT_GT(gone, 0);
    // 6 divided by 0.2 is 30 frames. 12 of them ran before the counting began, so gone has to be
    // 17, 18 or 19.
    EXPECT_NEAR(12 + gone, 30, 1) << "6 frames of cracking at 0.2 a frame";
    EXPECT_FALSE(p.solid);
    EXPECT_EQ(p.bbox().l, whole.l) << "a platform that is gone keeps its box";
    EXPECT_EQ(p.bbox().b, whole.b);
    EXPECT_TRUE(w.eng().place_free(p, p.x, p.y)) << "but nothing stands on it";
    EXPECT_GE(crumbs(w, p), 8u);
    // Splitting the wait into 149 frames and 1 pins the return to the 150th frame: a platform
    // coming back one frame early or late fails.
    w.frames(149);
    EXPECT_FALSE(p.whole());
    w.frames(1);
    EXPECT_TRUE(p.whole()) << "back 150 frames after it vanished";
    EXPECT_TRUE(p.solid);
    EXPECT_EQ(p.bbox().l, whole.l);
    EXPECT_EQ(p.bbox().b, whole.b);
    EXPECT_EQ(p.image_index, 0);
    EXPECT_EQ(p.image_speed, 0);
}

TEST(CrumblingPlatform, DoesNotComeBackUnderTheHero) {
    WorldGame w("world_platforms");
    auto& p = w.placed_as<CrumblingPlatform>(3);  // the hero stands on it
    Instance& hero = w.placed(4);
    // The test does not call crumble() here: the hero placed on the platform has to set it off.
    int gone = frames_until_gone(w, p, 60);
    ASSERT_GT(gone, 0) << "standing on it makes it crumble";
    // 300 frames is twice the normal absence of 150, so the wait alone would have brought the
    // platform back by now.
    w.frames(300);
    EXPECT_FALSE(p.whole()) << "the hero stands where it was";
    // Makes sure the hero is still close by, so that its presence can be the reason for the
    // absence.
    EXPECT_LT(w.eng().distance_to_object(hero, p), 48);
    hero.x = 900;
    // The return takes up to 2 frames and not another 150: the wait had already run out and only
    // the hero held the platform back.
    w.frames(2);
    EXPECT_TRUE(p.whole()) << "back within 2 frames of the hero leaving";
}

// Gone, the platform is still ground by kind: the hero falling through the gap meets it, so
// its landing contact runs (the sound, the settling by up to 5 px, no speed), while the
// platform's own contact, only for a visible platform, does nothing.
TEST(CrumblingPlatform, TheHeroFallingThroughTheGapStillHasItsLandingContact) {
    WorldGame w("world_platforms");
    auto& p = w.placed_as<CrumblingPlatform>(3);  // x 600 to 632, y 416 to 448, on the floor
    Instance& hero = w.placed(4);
    ASSERT_GT(frames_until_gone(w, p, 60), 0);
    // Sounds made before the platform vanished are dropped, so the count below covers only the
    // fall through the gap.
    w.audio().clear_calls();
    int inside = 0;
    for (int f = 0; f < 10; ++f) {
        w.frames(1);
        // Frames in which the hero does not overlap the platform's box prove nothing and are
        // skipped; the check on inside after the loop makes sure that some did.
        if (!w.eng().overlaps(hero, p)) continue;
        ++inside;
        EXPECT_EQ(hero.vspeed, 0) << "frame " << f << ": the landing stops the fall";
        EXPECT_EQ(p.image_speed, 0) << "a platform that is gone does not crumble again";
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(w.audio().count_calls("play land"), 1) << "one landing sound per 20 frames";
    EXPECT_FALSE(p.whole());
}

TEST(CrumblingPlatform, ThreadCrumblesItGrowsThroughAndKeepsItAway) {
    WorldGame w("world_platforms");
    auto& p = w.placed_as<CrumblingPlatform>(5);  // x 1000 to 1016, y 100 to 116
    // The thread starts far below, at y 400, and in the middle of the platform's 16 px width, so
    // growing upwards brings it to the underside at y 116.
    Instance* t = w.eng().create(thread, 1008, 400);
    // The Ref is taken now because the pointer may no longer be used once the thread has been
    // destroyed.
    Ref silk = t->ref();
    int gone = frames_until_gone(w, p, 80);
    ASSERT_GT(gone, 0) << "the thread under it sets it crumbling";
    w.frames(20);
    EXPECT_LT(t->bbox().t, 100) << "the thread grew on through the gap";
    w.frames(300);
    EXPECT_FALSE(p.whole()) << "never back inside a thread";
    w.eng().destroy(*t);
    EXPECT_EQ(w.eng().get(silk), nullptr);
    w.frames(2);
    EXPECT_TRUE(p.whole());
}

TEST(Block, BecomesALandingOrTurningBlockAtRoomStartCollidesFirst) {
    WorldGame w("world_blocks");
    struct Expect {
        KindId kind;
        double x, y, xs, ys;
    } expect[] = {
        {block_collide, 0, 0, 2, 1},       // collides
        {block_bug_collide, 0, 64, 1, 3},  // bug_collides
        {block_collide, 0, 192, 1, 1},     // both: collides wins
        {block, 0, 256, 1, 1},             // neither: stays a block
    };
    // One block, two landing blocks and one turning block account for the four rows of the table,
    // so a block that changed kind cannot also have left its old self behind.
    EXPECT_EQ(w.count(block), 1);
    EXPECT_EQ(w.count(block_collide), 2);
    EXPECT_EQ(w.count(block_bug_collide), 1);
    for (const Expect& e : expect) {
        // Each block is looked up by place, one pixel inside its corner, and by par_solid, which
        // has to match whichever of the three kinds it now is. The scales show that its size
        // survives the change.
        Instance* b = w.eng().instance_position(e.x + 1, e.y + 1, par_solid);
        ASSERT_NE(b, nullptr) << e.y;
        EXPECT_EQ(b->kind(), e.kind) << e.y;
        EXPECT_EQ(b->image_xscale, e.xs) << e.y;
        EXPECT_EQ(b->image_yscale, e.ys) << e.y;
        EXPECT_TRUE(b->solid);
        EXPECT_FALSE(b->visible);
    }
}

TEST(VineSpawn, ADropSetsItOffAndItGrowsAColumnOf560Px) {
    WorldGame w("world_vines");
    auto& spawn = w.placed_as<VineSpawn>(2);  // length 70, at y 1184
    auto& idle = w.placed_as<VineSpawn>(4);   // no drop reaches it
    // Returns the vine pieces whose x matches exactly, sorted from the top of the room down, so
    // front() is the highest piece and back() the lowest.
    auto vines_at = [&](double x) {
        std::vector<Instance*> out;
        for (Instance* v : w.all(vine))
            if (v->x == x) out.push_back(v);
        std::sort(out.begin(), out.end(), [](Instance* a, Instance* b) { return a->y < b->y; });
        return out;
    };
    int set_off = -1;
    // A spawn waits with active at 0, takes another value when a drop sets it off, and ends at -1.
    // The loop stops there or after 300 frames. The index of the first change is kept, and index 0
    // is refused below, so the drop must have needed time to arrive.
    for (int f = 0; f < 300 && spawn.active != -1; ++f) {
        w.frames(1);
        if (set_off < 0 && spawn.active != 0) set_off = f;
    }
    ASSERT_GT(set_off, 0);
    EXPECT_EQ(spawn.active, -1);
    // Length 70 gives a rise of 560 px, 8 px for each unit, so the spawn ends at y 624. The pieces
    // then run from y 640 down to y 1200.
    EXPECT_EQ(spawn.y, 1184 - 560);
    EXPECT_EQ(spawn.vspeed, 0);
    w.frames(100);  // drops keep hitting it: it grows no more
    EXPECT_EQ(spawn.y, 1184 - 560);
    auto column = vines_at(300);
    ASSERT_EQ(column.size(), 19u) << "one piece every 4 frames, and the closing one";
    EXPECT_EQ(column.front()->y, spawn.y + 16) << "the top piece meets the crown";
    EXPECT_EQ(column.back()->y, 1184 + 16) << "the first piece stands where it started";
    // Each piece has to begin at or above the bottom of the one over it. Nineteen pieces make 18
    // steps across 560 px, about 31 px each, a little less than a 32 px tile.
    for (std::size_t i = 1; i < column.size(); ++i)
        EXPECT_LE(column[i]->bbox().t, column[i - 1]->bbox().b) << "no gap in the column";
    // The second spawn is the control: without a drop it has neither changed state nor made a
    // vine.
    EXPECT_EQ(idle.active, 0);
    EXPECT_TRUE(vines_at(700).empty());
}

TEST(Vine, DrawsOnlyTheTilesThatMeetTheGameView) {
    WorldGame w("world_vines");
    test::Drawing d(w);
    Instance* v = w.eng().create(vine, 2000, 0);
    v->image_yscale = 10;  // ten tiles, y 0 to 320
    int img = w.eng().sprites.get(v->sprite_index)->image;
    struct Case {
        double vx, vy, vw, vh;
        std::vector<double> tops;  // tiles drawn, bottom one first
    } cases[] = {
        {1900, 100, 400, 100, {192, 160, 128, 96}},  // rows 3 to 6 meet y 100 to 200
        {1900, 300, 400, 100, {288}},                // only the bottom tile
        {1900, 320, 400, 100, {}},                   // below the vine
        {2040, 0, 400, 768, {}},                     // beside it
    };
    // A tile counts when it overlaps the view, not when it only touches its edge. With the view
    // from y 100 to 200, the tile at 96 reaches down to 128 and is drawn while the one at 224 is
    // not; a view starting at 320 meets nothing.
    for (const Case& c : cases) {
        View& view = w.eng().views[0];
        view.x = c.vx;
        view.y = c.vy;
        view.w = c.vw;
        view.h = c.vh;
        d.redraw();
        std::vector<double> tops;
        for (const test::Drawn& i : d.log.items)
            if (i.kind == test::Drawn::image && i.part.image == img && i.x == 2000)
                tops.push_back(i.y);
        // The lists are compared in order as well, so the tiles must be drawn from the bottom up.
        EXPECT_EQ(tops, c.tops) << c.vx << "," << c.vy;
    }
}

TEST(VineSpawn, WithoutLengthItIsReportedAndDoesNotRise) {
    test::TestGame t;
    std::vector<std::string> problems;
    // The handler has to be in place before the room is entered, since the problem is reported as
    // it starts. A WorldGame enters its room in the constructor, too early for this, so a plain
    // TestGame is used.
    t.eng().on_content_problem = [&](const std::string& m) { problems.push_back(m); };
    t.start_in(t.test_room("world_bad_content"));
    auto& spawn = dynamic_cast<VineSpawn&>(*t.eng().list(vine_spawn).at(0));
    ASSERT_EQ(spawn.number, 4);
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [](const std::string& m) {
        return m.find("object 4: vine_spawn has no length") != std::string::npos;
    }));
    t.eng().create(water_drop, spawn.x + 8, spawn.y + 8);
    t.frames(10);
    // The spawn stands at its starting height in state -1, the one a fully grown spawn ends in, so
    // the drop has nothing left to set off.
    EXPECT_EQ(spawn.active, -1);
    EXPECT_EQ(spawn.y, spawn.ystart);
}

TEST(WaterDrop, LandsOnALandingBlockOrAtItsFloorAndSlides) {
    WorldGame w("world_drops");
    w.frames(80);
    int landed_phy = 0, landed_floor = 0;
    for (Instance* i : w.all(water_drop)) {
        auto& d = static_cast<WaterDrop&>(*i);
        // Drops still in the air after 80 frames are left out. The counts after the loop make sure
        // that both ways of landing came up more than three times.
        if (!truthy(d.hit_solid)) continue;
        EXPECT_EQ(d.vspeed, 0);
        EXPECT_EQ(d.hspeed, d.move);
        if (truthy(d.has_phy)) {
            ++landed_phy;
            EXPECT_NEAR(d.bbox().b, 400, 1) << "on the landing block";
        } else {
            ++landed_floor;
            EXPECT_EQ(d.y, 300) << "exactly at my_floor, with nothing below";
        }
    }
    EXPECT_GT(landed_phy, 3);
    EXPECT_GT(landed_floor, 3);
}

TEST(WaterDrop, LastsNinetyFrames) {
    WorldGame w("world_drops");
    Ref d = w.eng().create(water_drop, 900, 100)->ref();
    w.frames(89);
    EXPECT_NE(w.eng().get(d), nullptr);
    // The 90th frame is the one that removes the drop: it is there after 89 and gone after one
    // more.
    w.frames(1);
    EXPECT_EQ(w.eng().get(d), nullptr);
}

TEST(WaterDrop, NeverMoreThan200) {
    WorldGame w("world_drop_crowd");
    int most = 0;
    for (int f = 0; f < 200; ++f) {
        w.frames(1);
        most = std::max(most, w.count(water_drop));
    }
    // Equality shows that the crowd really reached the limit and did not pass it after any of the
    // 200 frames.
    EXPECT_EQ(most, WaterDrop::kMaxDrops);
    EXPECT_EQ(w.count(water_drop), WaterDrop::kMaxDrops);
}

TEST(WaterDrop, WaterSwallowsDropsOnlyInAfterHours) {
    struct Case {
        RoomId room;
        bool survives;
    } cases[] = {{room_after_hours, false}, {room_game, true}};
    for (const Case& c : cases) {
        // Both cases load the same map and differ only in the room it is entered as, so that alone
        // decides the drop's fate.
        WorldGame w("world_sky", c.room);
        Instance* pond = w.eng().create(water, 600, 300);
        pond->image_xscale = 8;
        pond->image_yscale = 2;
        auto* d = w.eng().create<WaterDrop>(700, 280);
        // Set before the drop's first frame. Its floor at y 340 lies below the pond's y of 300, so
        // the drop, starting at 280, is not stopped before it gets there.
        d->has_phy = 0;
        d->my_floor = 340;
        Ref drop = d->ref();
        w.frames(15);
        EXPECT_EQ(w.eng().get(drop) != nullptr, c.survives) << room_file_name(c.room);
    }
}

TEST(WaterDrop, ARockTakesIt) {
    WorldGame w("world_drops");
    w.eng().create(rock, 896, 96);
    Ref d = w.eng().create(water_drop, 900, 100)->ref();
    // A single frame is far short of the 90 a drop lasts, so age cannot be what removes it.
    w.frames(1);
    EXPECT_EQ(w.eng().get(d), nullptr);
}

}  // namespace
}  // namespace qm
