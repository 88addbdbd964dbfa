/*
 * Checks the engine's rules on small rooms: the order of events, when room changes and timers take
 * effect, motion, collisions, activation, queries, paths and particles. Each test builds its own
 * fixture, and those on instances start a room, then run frames and compare the log or positions
 * with values worked out by hand. run_frame does a whole frame; the room-change test takes it
 * apart into step, draw and finish to look in between.
 */
#include <gtest/gtest.h>

#include "engine_fixture.hpp"

namespace qm {
namespace {

using test::EngineFixture;

// Drops the lines that begin with "step", which loggers write in each frame and which would bury
// the events under test.
std::vector<std::string> without_steps(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.rfind("step", 0) != 0) out.push_back(l);
    return out;
}

TEST(EngineRooms, EnteringARoomRunsCreationSettingsGameStartActionsAndRoomStartInOrder) {
    EngineFixture f;
    f.eng->start(f.room("engine_order"));
    // Events run phase by phase, not instance by instance: all three are created before the first
    // game_start, and the room's actions come between game_start and room_start.
    std::vector<std::string> want = {
        "create ",  // settings come right after each creation: the tag is not set yet
        "create ",
        "create ",
        "game_start a",
        "game_start b",
        "game_start c",
        "action first_action",
        "action second_action",
        "room_start a",
        "room_start b",
        "room_start c"};
    EXPECT_EQ(f.log.lines, want);
    auto loggers = f.eng->list(test::kLogger);
    ASSERT_EQ(loggers.size(), 3u);
    EXPECT_EQ(static_cast<test::Logger*>(loggers[0])->level, 1);
    EXPECT_EQ(static_cast<test::Logger*>(loggers[2])->level, 3);
    EXPECT_EQ(loggers[2]->number, 3) << "the placed-instance number is the map object's id";
}

TEST(EngineRooms, ARoomChangeHappensAtTheEndOfTheFrameAndOnlyPersistentInstancesSurvive) {
    EngineFixture f;
    RoomId first = f.room("engine_order");
    RoomId second = f.room("engine_second");
    f.eng->start(first);
    f.eng->list(test::kLogger)[0]->persistent = true;
    f.log.lines.clear();
    // Only asks for the change. The room stays the same through step and draw, and finish_frame
    // carries the change out.
    f.eng->goto_room(second);
    f.eng->step_frame();
    EXPECT_EQ(f.eng->room(), first) << "still the old room during the frame";
    f.eng->draw_frame();
    f.eng->finish_frame();
    EXPECT_EQ(f.eng->room(), second);
    // One "create " for two room_start lines: a was carried over and d is new. The survivor comes
    // first, and no game_start follows, since the game is already running.
    std::vector<std::string> want = {"room_end a", "room_end b",   "room_end c",
                                     "create ",    "room_start a", "room_start d"};
    EXPECT_EQ(without_steps(f.log.lines), want);
    EXPECT_EQ(f.eng->count(test::kLogger), 2);
    EXPECT_EQ(f.eng->count(test::kBox), 1);
    // The box object is 64 x 32 over a 32 x 32 sprite: it is scaled.
    Instance* box = f.eng->first(test::kBox);
    // 64 / 32 gives a scale of 2, and the right edge is 64 + 32 * 2 = 128.
    EXPECT_DOUBLE_EQ(box->image_xscale, 2);
    EXPECT_DOUBLE_EQ(box->bbox().r, 128);
}

TEST(EngineFrame, TimersFireNFramesLaterAndNotAtZero) {
    EngineFixture f;
    f.eng->start(f.room("engine_second"));
    auto* l = static_cast<test::Logger*>(f.eng->first(test::kLogger));
    // Set to 2, the timer stays silent in the first frame, fires in the second and then rests at
    // -1. The one set to 0 does not fire in any of the three frames.
    l->timer[3] = 2;
    l->timer[4] = 0;
    f.log.lines.clear();
    f.eng->run_frame();
    EXPECT_EQ(without_steps(f.log.lines), std::vector<std::string>{});
    f.eng->run_frame();
    EXPECT_EQ(without_steps(f.log.lines), std::vector<std::string>{"timer3 d"});
    EXPECT_EQ(l->timer[3], -1);
    f.eng->run_frame();
    EXPECT_EQ(without_steps(f.log.lines).size(), 1u);
}

// A phase runs the instances that are active when it starts, in creation order; what changes
// during the phase counts from its next phase on.
TEST(EngineFrame, APhaseRunsTheInstancesActiveWhenItStarts) {
    EngineFixture f;
    f.eng->start(f.room("engine_second"));  // logger d
    auto make = [&](const char* tag) {
        auto* l = static_cast<test::Logger*>(f.eng->create(test::kLogger, 0, 0));
        l->tag = tag;
        return l;
    };
    // Creation order is d, a, b, c, s, z, so a's step runs before the turn of all the instances it
    // changes.
    test::Logger *a = make("a"), *b = make("b"), *c = make("c"), *s = make("s"), *z = make("z");
    f.eng->set_active(*s, false);
    test::Logger* n = nullptr;
    a->in_step = [&] {
        f.eng->set_active(*b, false);  // off before its turn: skipped
        f.eng->set_active(*c, false);  // off and on again before its turn: runs
        f.eng->set_active(*c, true);
        f.eng->set_active(*s, true);  // woken during the phase, and
        n = make("n");                // made during it: both wait for the next phase
        f.eng->destroy(*z);
        s->vspeed = n->vspeed = b->vspeed = 1;
    };
    f.log.lines.clear();
    f.eng->run_frame();
    // The lone "create " is n, made inside a's step before its tag is set. b is asleep and z
    // destroyed before their turns; s and n were not active when the phase began.
    EXPECT_EQ(f.log.lines, (std::vector<std::string>{"step d", "step a", "create ", "step c"}));
    EXPECT_DOUBLE_EQ(s->y, 1) << "the motion phase of the same frame moves it";
    EXPECT_DOUBLE_EQ(n->y, 1);
    EXPECT_DOUBLE_EQ(b->y, 0) << "asleep";
    f.log.lines.clear();
    f.eng->run_frame();
    // a's function ran once, so this frame is a plain one. s comes before n because it was created
    // earlier, though both joined in the same step.
    EXPECT_EQ(f.log.lines,
              (std::vector<std::string>{"step d", "step a", "step c", "step s", "step n"}));
}

TEST(EngineMotion, FrictionShortensTheSpeedThenGravityThenTheMove) {
    EngineFixture f;
    f.eng->start(f.room("engine_second"));
    Instance* t = f.eng->create(test::kThing, 100, 100);
    t->vspeed = -12;
    t->friction = 0.3;
    t->gravity = 0.305;
    f.eng->run_frame();
    // Friction cuts the speed from 12 to 11.7, gravity takes off 0.305, and the thing rises
    // 11.395. Here the other order would give the same result; the frames from rest below tell
    // them apart.
    EXPECT_NEAR(t->y, 100 - 11.395, 1e-9);
    t->vspeed = 0;
    t->gravity = 0.6;
    double before = t->y;
    f.eng->run_frame();
    // From rest, friction has nothing to take and gravity gives 0.6; gravity first would leave
    // 0.3. In the next frame 0.6 - 0.3 + 0.6 = 0.9.
    EXPECT_NEAR(t->y - before, 0.6, 1e-9);
    f.eng->run_frame();
    EXPECT_NEAR(t->y - before, 0.6 + 0.9, 1e-9);
}

TEST(EngineCollisions, ASolidPartnerPutsTheInstanceBackBeforeItsEvent) {
    EngineFixture f;
    f.eng->start(f.room("engine_second"));  // box covers [64,128) x [64,96)
    auto* m =
        static_cast<test::Mover*>(f.eng->create(test::kMover, 80, 50));  // box [72,88)x[42,58)
    EXPECT_TRUE(f.eng->place_free(*m, 80, 50));
    // At 57 the mover's bottom edge is at 65, one past the box's top at 64. At 56 the edges touch
    // without overlapping, which counts as free.
    EXPECT_FALSE(f.eng->place_free(*m, 80, 57));
    m->vspeed = 10;
    f.eng->run_frame();
    ASSERT_EQ(m->hits.size(), 1u);
    EXPECT_DOUBLE_EQ(m->y, 50) << "back at its position from the start of the frame";
    m->vspeed = 0;
    f.eng->move_contact_solid_down(*m, 10);
    EXPECT_DOUBLE_EQ(m->y, 56) << "flush on the box";
    EXPECT_TRUE(f.eng->place_meeting(*m, m->x, m->y + 1, test::kBox));
    EXPECT_EQ(f.eng->instance_position(70, 70, test::kBox), f.eng->first(test::kBox));
    EXPECT_NE(f.eng->collision_line(100, 0, 100, 200, test::kBox, nullptr), nullptr);
    EXPECT_EQ(f.eng->collision_line(10, 0, 10, 200, test::kBox, nullptr), nullptr);
}

TEST(EngineActivation, DeactivatedInstancesDoNothingAndNoQuerySeesThem) {
    EngineFixture f;
    f.eng->start(f.room("engine_second"));
    Instance* box = f.eng->first(test::kBox);
    Instance* t = f.eng->create(test::kThing, 80, 70);
    EXPECT_TRUE(f.eng->place_meeting(*t, 80, 70, test::kBox));
    // The argument is the instance that stays awake. With the box asleep, the place it blocked
    // becomes free for t.
    f.eng->deactivate_all(t);
    EXPECT_FALSE(box->active());
    EXPECT_TRUE(f.eng->place_free(*t, 80, 70));
    EXPECT_EQ(f.eng->count(test::kLogger), 0);
    f.log.lines.clear();
    f.eng->run_frame();
    EXPECT_TRUE(f.log.lines.empty()) << "no events for deactivated instances";
    // The region runs from (120, 90) to (130, 100) and the box ends at (128, 96), so an overlap of
    // 8 x 6 is enough to wake it.
    f.eng->activate_region(120, 90, 10, 10);  // touches the box's corner
    EXPECT_TRUE(box->active());
    EXPECT_FALSE(f.eng->first(test::kLogger)) << "the logger at (32, 32) stays off";
    f.eng->activate_kind(test::kLogger);
    EXPECT_EQ(f.eng->count(test::kLogger), 1);
}

TEST(EngineQueries, GroupsMatchTheirMembersInCreationOrder) {
    EngineFixture f;
    f.eng->start(f.room("engine_second"));
    Instance* a = f.eng->create(test::kMover, 300, 300);
    Instance* b = f.eng->create(test::kMover, 310, 300);
    EXPECT_EQ(f.eng->first(test::kGroup), a);
    EXPECT_EQ(f.eng->count(test::kGroup), 2);
    // The point is 2 away from b and 12 away from a, so the nearest is not the first created.
    EXPECT_EQ(f.eng->instance_nearest(312, 300, test::kGroup), b);
    EXPECT_DOUBLE_EQ(f.eng->distance_to_object(*a, *b), 0) << "their boxes overlap";
    // Taken while b still exists; after destroy the handle is asked, not the old pointer.
    Ref gone = b->ref();
    f.eng->destroy(*b);
    EXPECT_EQ(f.eng->get(gone), nullptr) << "a handle to a destroyed instance resolves to nothing";
    EXPECT_EQ(f.eng->count(test::kGroup), 1);
}

TEST(EnginePaths, ReverseAndRestartEnds) {
    EngineFixture f;
    f.eng->start(f.room("engine_second"));
    PathId p = f.eng->paths.add("line", {{0, 0}, {10, 0}}, false);
    Instance* r = f.eng->create(test::kThing, 100, 100);
    Instance* s = f.eng->create(test::kThing, 100, 200);
    f.eng->path_start(*r, p, 4, PathEnd::reverse, false);
    f.eng->path_start(*s, p, 4, PathEnd::restart, false);
    std::vector<double> rx, sx;
    for (int i = 0; i < 4; ++i) {
        f.eng->run_frame();
        rx.push_back(r->x);
        sx.push_back(s->x);
    }
    // The path is 10 long and starts at the instance's own place. After 4 and 8, the third step
    // would reach 12: the 2 too many are walked back to 8, and the negative path_speed then leads
    // to 4.
    EXPECT_EQ(rx, (std::vector<double>{104, 108, 108, 104}));
    EXPECT_LT(r->path_speed, 0);
    // Restarting carries the 2 too many over to the path's start, so the third frame ends at 102.
    EXPECT_NEAR(sx[2], 102, 1e-9) << "restarts from the first point";
}

TEST(EngineParticles, IdsReuseTheLowestFreeAndARangeIsReleased) {
    EngineFixture f;
    Particles& p = f.eng->particles;
    int a = p.system_create(), b = p.system_create();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    p.system_destroy(a);
    EXPECT_EQ(p.system_create(), 0);
    int t = p.type_create();
    // Equal limits take the chance out of the lifetime, so all five particles end on the same
    // step.
    p.type(t)->life_min = p.type(t)->life_max = 3;
    int e = p.emitter_create(b);
    p.emitter_region(b, e, 0, 10, 0, 10, EmitShape::rectangle, EmitDistribution::linear);
    p.burst(b, e, t, 5);
    EXPECT_EQ(p.particle_count(), 5u);
    for (int i = 0; i < 3; ++i) p.advance(b);
    EXPECT_EQ(p.particle_count(), 0u) << "they live 3 steps";
    // One range of ids covers systems and types alike, so both b and t are gone afterwards.
    p.destroy_range(0, 99);
    EXPECT_EQ(p.system(b), nullptr);
    EXPECT_EQ(p.type(t), nullptr);
}

}  // namespace
}  // namespace qm
