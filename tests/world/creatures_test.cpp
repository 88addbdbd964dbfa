// The creatures on their own: beetles, bees, water beetles, grasshoppers, ladybugs, dandelion
// seeds and leaf rafts, each in a small room of its own (tests/rooms/make_world_rooms.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gameplay/beatle.hpp"
#include "gameplay/dandelion_seed.hpp"
#include "gameplay/ladybug.hpp"
#include "gameplay/leaf.hpp"
#include "gameplay/water_drop.hpp"
#include "world/world_fixture.hpp"

namespace qm {
namespace {

using test::WorldGame;

TEST(Beatle, StoppingBeetleWaitsBehindTheHigherNumberedOne) {
    WorldGame w("world_beetles");
    struct Lane {
        int behind, front;
        bool waits;
    } lanes[] = {{2, 3, true}, {5, 6, false}};
    // Both lanes share one room, so the second pair is measured during the second frame. The
    // overlap check guards the result: waiting is tested only for beetles in contact, and a pair
    // that had already parted would tell nothing.
    for (const Lane& l : lanes) {
        Instance& behind = w.placed(l.behind);
        Instance& front = w.placed(l.front);
        ASSERT_TRUE(w.eng().overlaps(behind, front));
        double bx = behind.x, fx = front.x;
        w.frames(1);
        EXPECT_LT(front.x, fx) << "the front beetle walks on";
        if (l.waits)
            EXPECT_EQ(behind.x, bx) << "a stopping beetle does not advance while touching";
        else
            EXPECT_LT(behind.x, bx) << "without stopping both walk";
    }
    // Once the front one has walked away, the waiting one follows.
    Instance& behind = w.placed(2);
    w.frames(20);
    // The bound is x 610 after 22 frames in total: one for each lane and the 20 just run.
    EXPECT_LT(behind.x, 620 - 10);
}

TEST(Beatle, FallsOffALedgeOnlyWithCanFall) {
    WorldGame w("world_beetles");
    Instance& stays = w.placed(9);   // can_fall 0, ledge at y 480
    Instance& falls = w.placed(12);  // can_fall 1, ledge at y 640, landing block at 736
    w.frames(80);
    // The x checks belong with the y checks: a beetle that had stopped before the edge would also
    // keep its height of 468, and that would say nothing about falling.
    EXPECT_LT(stays.x, 386) << "it has walked out over the gap";
    EXPECT_EQ(stays.y, 480 - 12) << "without can_fall it walks straight on";
    EXPECT_LT(falls.x, 386);
    EXPECT_NEAR(falls.bbox().b, 736, 1) << "it landed on the landing block";
    EXPECT_EQ(falls.vspeed, 0);
}

TEST(Beatle, TurnsAtAWall) {
    WorldGame w("world_beetles");
    auto& b = w.placed_as<Beatle>(15);  // walks left towards a wall ending at x 132
    ASSERT_TRUE(b.walking_left());
    double least = b.x;
    for (int f = 0; f < 120; ++f) {
        w.frames(1);
        least = std::min(least, b.x.get());
    }
    EXPECT_FALSE(b.walking_left());
    // The 14 px lead from the beetle's x to the side that meets the wall. Together the two bounds
    // put its smallest x at 146 or more and below 154, so turning far too early fails as well as
    // entering the wall.
    EXPECT_GE(least - 14, 132) << "it never walks into the wall";
    EXPECT_LT(least - 14, 132 + 5 + 3);
}

TEST(Beatle, ThirstyBeetleTurnsAwayFromWaterDropsAndTakesThem) {
    struct Case {
        double collides_water_drop;
        double drop_dx;  // where the drop is, from the beetle
        bool walks_left_after;
        bool drop_left;
    } cases[] = {
        {1, -8, false, false},  // a drop on its left: turns right, drop gone
        {1, 8, true, false},    // a drop on its right: keeps left, drop gone
        {0, -8, true, true},    // not thirsty: nothing happens
    };
    // A fresh game for each case puts the beetle back at its start, walking left, and leaves no
    // drop from the case before.
    for (const Case& c : cases) {
        WorldGame w("world_beetles");
        auto& b = w.placed_as<Beatle>(15);
        b.collides_water_drop = c.collides_water_drop;
        Instance* d = w.eng().create(water_drop, b.x + c.drop_dx, b.y);
        // The drop may be destroyed during the frame, so its Ref is taken while it exists and
        // looked up afterwards; the raw pointer is not used again.
        Ref drop = d->ref();
        w.frames(1);
        EXPECT_EQ(b.walking_left(), c.walks_left_after) << c.drop_dx;
        EXPECT_EQ(w.eng().get(drop) != nullptr, c.drop_left) << c.drop_dx;
    }
}

// The same placed beetle starts out walking left in the wall test, so walking right after a single
// frame is a turn and not its starting direction.
TEST(Beatle, WalksAwayFromARock) {
    WorldGame w("world_beetles");
    auto& b = w.placed_as<Beatle>(15);
    // A rock touching it on the left turns it right in the same frame.
    w.eng().create(rock, b.x - 20, b.y - 8);
    w.frames(1);
    EXPECT_FALSE(b.walking_left());
}

TEST(Bee, TurnsAt101PxFromItsStartOrAtATurningBlock) {
    WorldGame w("world_movers");
    Instance& free_bee = w.placed(1);    // starts at x 300, nothing near
    Instance& walled_bee = w.placed(2);  // starts at 600, a turning block from x 650
    double far = 0, most_x = 0, least_x = 1e9;
    bool turned_back = false;
    for (int f = 0; f < 600; ++f) {
        w.frames(1);
        far = std::max(far, std::abs(free_bee.x - 300));
        most_x = std::max(most_x, walled_bee.x.get());
        least_x = std::min(least_x, walled_bee.x.get());
        if (walled_bee.image_xscale < 0) turned_back = true;
        EXPECT_EQ(free_bee.y, 100) << "bees fly level";
    }
    // Equality on the largest distance shows two things over the 600 frames: the bee got as far as
    // 101 px, and it went no farther on either side.
    EXPECT_EQ(far, 101);
    // 634 is only 34 px from its start, well short of the 701 its leash would allow, so it is the
    // block that turned it.
    EXPECT_EQ(most_x, 634) << "its box comes within 5 px of the block, then it turns";
    EXPECT_TRUE(turned_back);
    EXPECT_EQ(least_x, 600 - 101) << "on the other side its leash turns it";
}

TEST(WaterBeetle, SwimsBetweenTurningBlocks) {
    WorldGame w("world_movers");
    Instance& wb = w.placed(5);  // blocks end at x 232 and start at 400
    double least = 1e9, most = 0;
    for (int f = 0; f < 600; ++f) {
        w.frames(1);
        least = std::min(least, wb.x.get());
        most = std::max(most, wb.x.get());
    }
    // Both limits leave 18 px between the beetle's x and the block: 400 - 382 on the right and 250
    // - 232 on the left.
    EXPECT_EQ(most, 382);
    EXPECT_EQ(least, 250);
}

TEST(Grasshopper, RestsNearTheEndsOfItsPathAndLeapsBetween) {
    WorldGame w("world_movers");
    Instance& gh = w.placed(7);
    int rest = 0, leap = 0, facing_right = 0, facing_left = 0;
    // The path speed is kept from before each frame because it can change sign during the frame,
    // after the facing was chosen. Comparing with the new value would fail in that frame.
    double speed_before = gh.path_speed;
    for (int f = 0; f < 300; ++f) {
        w.frames(1);
        // The frame update saw the path position and speed of the frame's start.
        double p = gh.path_position_previous;
        // Rest covers the first and last 15 percent of the path: position 0.1 must show image 0,
        // position 0.5 image 1. While resting, a negative path speed goes with scale 1 and any
        // other with -1, which is why a negative scale is counted as facing right.
        if (p < 0.15 || p > 0.85) {
            ++rest;
            EXPECT_EQ(gh.image_index, 0) << "frame " << f;
            EXPECT_EQ(gh.image_xscale, speed_before < 0 ? 1 : -1) << "frame " << f;
            (gh.image_xscale < 0 ? facing_right : facing_left) += 1;
        } else {
            ++leap;
            EXPECT_EQ(gh.image_index, 1) << "frame " << f;
        }
        speed_before = gh.path_speed;
    }
    // The checks in the loop run only for the branches reached, so these counts make sure that
    // both branches and both directions came up.
    EXPECT_GT(rest, 0);
    EXPECT_GT(leap, 0);
    EXPECT_GT(facing_right, 0);
    EXPECT_GT(facing_left, 0) << "on the way back it faces the other way";
    EXPECT_EQ(gh.image_speed, 0);
}

TEST(Ladybug, WalksItsPathFacingItsWayAndTurnsAtBlocksOnlyWithCollides) {
    WorldGame w("world_movers");
    Instance& turning = w.placed(8);   // collides 1, turning block from x 840
    Instance& passing = w.placed(10);  // no collides, same block
    double most_turning = 0, most_passing = 0;
    int turns = 0;
    for (int f = 0; f < 400; ++f) {
        double before[] = {turning.path_speed, passing.path_speed};
        w.frames(1);
        most_turning = std::max(most_turning, turning.x.get());
        most_passing = std::max(most_passing, passing.x.get());
        int k = 0;
        // The pointers must stand in the same order as the values in before, since k pairs each
        // ladybug with its own earlier speed. The turns of both are added up in one count.
        for (Instance* b : {&turning, &passing}) {
            // Facing follows the way it walks (checked where the speed held all frame).
            if (b->path_speed == before[k])
                EXPECT_EQ(b->image_xscale, b->path_speed < 0 ? -1 : 1) << "frame " << f;
            else
                ++turns;
            ++k;
        }
    }
    EXPECT_GE(turns, 3);
    // The 28 px lead from x to the front of the ladybug, so x may reach 815 at most.
    EXPECT_LE(most_turning + 28, 840 + 3) << "it turns on touching the block";
    // Reaching x 1084 takes it past the block at x 840 that turns the other ladybug.
    EXPECT_EQ(most_passing, 700 + 384) << "it walks its whole path";
}

TEST(Ladybug, HaltsWhilePausedAndAnimatesTwiceAsFastAfterwards) {
    WorldGame w("world_movers");
    auto& bug = w.placed_as<Ladybug>(10);
    w.frames(10);
    EXPECT_EQ(bug.image_speed, 0.5);
    double speed = bug.path_speed;
    w.g().paused = 1;
    // One paused frame runs before x is noted, so the ladybug may halt during that frame;
    // stillness is demanded only for the 20 after it.
    w.frames(1);
    double x = bug.x;
    w.frames(20);
    EXPECT_EQ(bug.x, x);
    EXPECT_EQ(bug.path_speed, 0);
    EXPECT_EQ(bug.image_speed, 0);
    w.g().paused = 0;
    w.frames(1);
    // The comparison includes the sign, so the ladybug must go on the way it was walking. The
    // image speed does not return to the earlier 0.5 but becomes 1.
    EXPECT_EQ(bug.path_speed, speed);
    EXPECT_EQ(bug.image_speed, 1);
    EXPECT_GT(bug.x, x);
}

TEST(DandelionSeed, StartsItsPathAgainFromTheFirstPoint) {
    WorldGame w("world_movers");
    Instance& seed = w.placed(12);
    double speeds[] = {1.5, 2, 2.5, 3};
    EXPECT_NE(std::find(std::begin(speeds), std::end(speeds), seed.path_speed), std::end(speeds));
    const PathData* p = w.eng().paths.get(seed.path.path);
    ASSERT_NE(p, nullptr);
    // Path speed is in pixels a frame and the last step of a trip may be a partial one, hence the
    // rounding up. A 100 px path at 1.5 would take 67 frames, giving a loop of 136, with room for
    // two restarts and not a third.
    int frames_per_trip = static_cast<int>(std::ceil(p->length / seed.path_speed));
    int restarts = 0;
    for (int f = 0; f < 2 * frames_per_trip + 2; ++f) {
        double before = seed.path_position;
        w.frames(1);
        // The position grows along the path, so a smaller value than before the frame means a
        // restart. In that frame the seed must be exactly at its start, with no leftover distance
        // carried into the new trip.
        if (seed.path_position < before) {
            ++restarts;
            EXPECT_EQ(seed.x, seed.xstart);
            EXPECT_EQ(seed.y, seed.ystart);
            EXPECT_EQ(seed.path_position, 0);
        } else {
            EXPECT_LT(seed.y, seed.ystart + 1) << "it drifts upwards";
        }
    }
    EXPECT_EQ(restarts, 2);
}

TEST(Leaf, DriftsAndHaltsDuringAPause) {
    WorldGame w("world_movers");
    auto& raft = w.placed_as<Leaf>(13);
    EXPECT_TRUE(raft.solid);
    w.frames(5);
    EXPECT_EQ(raft.x, 100 + 5 * 2);
    w.g().paused = 1;
    w.frames(10);
    EXPECT_EQ(raft.x, 100 + 5 * 2) << "it halts in the first paused frame";
    EXPECT_EQ(raft.hspeed, 0);
    w.g().paused = 0;
    w.frames(1);
    // The speed was 0 during the pause and the test only clears the paused flag, so the raft
    // itself has to put the 2 back in the first frame afterwards.
    EXPECT_EQ(raft.hspeed, 2);
}

}  // namespace
}  // namespace qm
