// The short soak: every room once with seeded random input, a few thousand frames. The long
// one (200,000 frames and more, best in a sanitized build) is the runner's:
//   quillmoor-run --soak SEED --frames 200000
#include "soak.hpp"

#include <gtest/gtest.h>

#include "persistence/base64.hpp"

namespace qm {
namespace {

TEST(Soak, EveryRoomWithRandomInput) {
    SoakOptions o;
    o.seed = 20240611;
    // Every visit of the first cycle fits: 8 visits of 150 to 450 frames, 4 played levels of
    // twice that.
    o.visit_frames = 300;
    o.frames = 9000;
    SoakReport r = run_soak(o);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(r.frames, o.frames);
    for (const char* room : {"intro", "main_menu", "settings", "bonus_levels", "credits", "stats",
                             "game", "tutorial", "after_hours", "animation_1", "animation_2"})
        EXPECT_GT(r.room_frames[room], 0) << room << " was never played\n" << r.summary();
    EXPECT_GE(r.bonus_levels_started, 1) << r.summary();
    EXPECT_GT(r.save_checks, 12);
}

TEST(Soak, TheSameSeedPlaysTheSameRun) {
    auto digest = [](std::uint64_t seed) {
        SoakOptions o;
        o.seed = seed;
        o.visit_frames = 150;
        o.frames = 1500;
        SoakReport r = run_soak(o);
        EXPECT_TRUE(r.ok) << r.failure;
        return r.digest;
    };
    std::uint64_t first = digest(5);
    EXPECT_EQ(digest(5), first);
    EXPECT_NE(digest(6), first);
}

// What the soak accepts as a save file: what the game writes, and nothing else.
TEST(Soak, SaveCheckAcceptsOnlyWhatTheGameWrites) {
    const std::string good = "[General]\nTessbrook.Quillmoor=1\nLang=0\n[Savefile]\nX=12.5\n";
    struct Case {
        std::string stored;
        bool ok;
    } cases[] = {
        {"", true},
        {base64_encode(good), true},
        {base64_encode(good) + "\n", false},
        {base64_encode(good).insert(8, "\n"), false},
        {base64_encode(good).replace(3, 1, "*"), false},
        {base64_encode(good).substr(0, 10), false},
        {base64_encode("[General]\nLang=0\n"), false},                       // no marker
        {base64_encode("[General]\nTessbrook.Quillmoor=1\nLang\n"), false},  // not key=value
        {base64_encode("Lang=0\n[General]\nTessbrook.Quillmoor=1\n"), false},
        {base64_encode("[General]\nTessbrook.Quillmoor=1\nLang=zero\n"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check_save_text(c.stored).empty(), c.ok)
            << c.stored << ": " << check_save_text(c.stored);
}

}  // namespace
}  // namespace qm
