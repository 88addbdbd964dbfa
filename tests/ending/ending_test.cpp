// The ending: the cocoon's room, the butterfly's room and the way into the credits.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/sounds.hpp"
#include "ending/ending_game.hpp"
#include "gameplay/butterfly.hpp"
#include "gameplay/cocoon.hpp"
#include "platform/headless/recording_audio.hpp"

namespace qm {
namespace {

using test::EndingGame;

// The cast is unchecked, so the object id and the class have to belong together. A null pointer
// stays null.
Cocoon* the_cocoon(EndingGame& t) {
    return static_cast<Cocoon*>(t.first(cocoon));
}
Butterfly* the_butterfly(EndingGame& t) {
    return static_cast<Butterfly*>(t.first(butterfly));
}

// The loop covers frames 1 to 199, in which the room must not change; the single frame after it is
// the 200th and has to leave.
TEST(Ending, TheCocoonWrapsItselfShowsTheEndAndGivesWayAfter200Frames) {
    EndingGame t;
    t.settings(0);
    t.start_in(room_animation_1);
    ASSERT_EQ(t.room_name(), "animation_1");
    // FinishedOnce is read before a frame is stepped here, so it must be saved on entering the
    // room and not when the sequence ends.
    EXPECT_EQ(t.save_number(0, "General", "FinishedOnce", 0), 1) << "written at the start";
    Cocoon* c = the_cocoon(t);
    ASSERT_NE(c, nullptr);
    // Stays -1 until image 5 first shows. By the timing given below that is after 150 + 3 * 7.5 =
    // 172.5 frames, so at about frame 173.
    int finished_at = -1;
    for (int f = 1; f < 200; ++f) {
        t.frames(1);
        ASSERT_EQ(t.room_name(), "animation_1") << "frame " << f;
        // image_index moves in fractions, so it is rounded down to get the image shown.
        bool finished = std::floor(c->image_index) == 5;
        if (finished && finished_at < 0) finished_at = f;
        const auto* end = t.drawn.find_text("The End");
        // Comparing both ways catches a text that comes too early as well as one that is missing.
        EXPECT_EQ(end != nullptr, finished) << "frame " << f;
        if (end) {
            EXPECT_EQ(end->xscale, 4);
            EXPECT_EQ(end->font, font_hud);
            EXPECT_LT(end->y, t.g().height * 3 / 4) << "its bottom sits at three quarters";
            EXPECT_GT(end->y, t.g().height / 2);
        }
        // The camera: half the screen, centred on the cocoon, its top 64 px above it.
        const View& v = t.eng().views[0];
        EXPECT_EQ(v.w, t.g().width / 2);
        EXPECT_EQ(v.h, t.g().height / 2);
        EXPECT_EQ(v.port_w, v.w);
        EXPECT_EQ(v.port_h, v.h);
        EXPECT_EQ(v.x, c->x - v.w / 2);
        EXPECT_EQ(v.y, c->y - 64);
    }
    // 150 frames over images 0 and 1, 7.5 over each of 2 to 4, then it stays on 5.
    EXPECT_NEAR(finished_at, 173, 1);
    // The cocoon is looked at for the last time before the frame that changes the room, since the
    // pointer belongs to an instance of this room.
    EXPECT_EQ(std::floor(c->image_index), 5);
    t.frames(1);
    EXPECT_EQ(t.room_name(), "animation_2");
}

// Each frame is judged by the butterfly's own track: moving down it must glide on a still image,
// otherwise it must flap. The size, the text and the camera are checked along the way.
TEST(Ending, TheButterflyFliesOffShrinkingAndGlidingOnItsWayDownIntoTheCredits) {
    EndingGame t;
    t.settings(0);
    t.start_in(room_animation_2);
    Butterfly* b = the_butterfly(t);
    ASSERT_NE(b, nullptr);
    const double x0 = b->x, y0 = b->y;
    // The list starts with the position before the first frame, so ys[k] is the height after frame
    // k.
    std::vector<double> ys{y0};
    int glides = 0, flaps = 0, frames = 0;
    double last_position = 0;
    // The frame limit ends the loop if the credits never open; the room check after it then fails.
    while (t.room_name() == "animation_2" && frames < 2000) {
        // Taken before the frame is run, because `b` must not be read once the room has changed.
        // After the loop it holds the position the butterfly had just before the frame that left
        // the room.
        last_position = b->path_position;
        t.frames(1);
        ++frames;
        if (t.room_name() != "animation_2") break;
        ys.push_back(b->y);
        // The step saw the position of the frame before; it moved after that.
        double seen = b->path_position_previous;
        // The scale falls as the path goes on: 1.2 at the start, 0.7 halfway and about 0.23 at
        // 0.97.
        EXPECT_NEAR(b->image_xscale, 1.2 - seen, 1e-9);
        EXPECT_NEAR(b->image_yscale, 1.2 - seen, 1e-9);
        std::size_t k = ys.size() - 1;
        // The step of frame k runs before that frame's movement, so it can only compare the two
        // heights before it, ys[k - 1] and ys[k - 2]. A larger y is lower on the screen. In the
        // first frame there is no earlier movement, and it counts as flapping.
        bool moving_down = k >= 2 && ys[k - 1] > ys[k - 2];
        if (moving_down) {
            ++glides;
            EXPECT_EQ(b->image_speed, 0) << "frame " << frames;
            EXPECT_EQ(b->image_index, 3) << "frame " << frames;
        } else {
            ++flaps;
            EXPECT_NEAR(b->image_speed, 13.0 / 30, 1e-12) << "frame " << frames;
        }
        EXPECT_NE(t.drawn.find_text("The End"), nullptr) << "frame " << frames;
        const auto* end = t.drawn.find_text("The End");
        if (end) EXPECT_LT(end->y, t.g().height / 4);
        const View& v = t.eng().views[0];
        EXPECT_EQ(v.w, t.g().width / 2);
        EXPECT_EQ(v.x, t.eng().room_width() / 2 - v.w / 2);
        EXPECT_EQ(v.y, t.eng().room_height() - v.h);
    }
    EXPECT_EQ(t.room_name(), "credits");
    EXPECT_GT(last_position, 0.97) << "the credits open once it is past 0.97";
    // Both counts must be well above zero, or one branch of the loop could go unchecked.
    EXPECT_GT(glides, 10);
    EXPECT_GT(flaps, 10);
    // 6 px a frame along the path: it leaves after about 0.97 of the path's length.
    const PathData* p = t.eng().paths.get(t.eng().paths.id("butterfly"));
    ASSERT_NE(p, nullptr);
    // The flight time follows from the path's length: a path of 1200 px, for example, would take
    // 0.97 * 1200 / 6 = 194 frames. The length is read from the game's data, so a changed path
    // needs no new number here.
    EXPECT_NEAR(frames, 0.97 * p->length / 6, 2);
    // It started where the room placed it: the path is followed in its own coordinates.
    EXPECT_NEAR(ys[1], y0 + p->at(6 / p->length).second, 1e-6);
    EXPECT_NE(x0, 0);
}

TEST(Ending, TheEndInSpanish) {
    EndingGame t;
    // The language has to be stored before the room is started, as the text is already held by the
    // butterfly when it is checked.
    t.settings(1);
    t.start_in(room_animation_2);
    t.frames(1);
    EXPECT_EQ(the_butterfly(t)->str_the_end, "El fin");
    EXPECT_NE(t.drawn.find_text("El fin"), nullptr);
}

// Follows the host's screen flag through the three rooms, then counts the calls. One on and one
// off show that the butterfly's room does not ask a second time.
TEST(Ending, OnAndroidTheDisplayStaysAwakeFromTheCocoonToTheCredits) {
    EndingGame t(test::ending_options(Os::android));
    t.settings(0);
    t.start_in(room_animation_1);
    EXPECT_EQ(t.host().screen_on, 1);
    ASSERT_GE(t.run_until_room(room_animation_2, 300), 0);
    EXPECT_EQ(t.host().screen_on, 1) << "the butterfly's room keeps it on";
    ASSERT_GE(t.run_until_room(room_credits, 600), 0);
    EXPECT_EQ(t.host().screen_on, 0);
    int ons = 0, offs = 0;
    for (const HostCall& c : t.host().log) {
        // Each comparison adds 1 when the line matches and 0 when it does not.
        ons += c.line() == "android_set_keep_screen_on 1";
        offs += c.line() == "android_set_keep_screen_on 0";
    }
    EXPECT_EQ(ons, 1);
    EXPECT_EQ(offs, 1);
}

TEST(Ending, TheDesktopIsNotAskedToKeepTheScreenOn) {
    EndingGame t;
    t.settings(0);
    t.start_in(room_animation_1);
    ASSERT_GE(t.run_until_room(room_credits, 900), 0);
    // Looks for part of the name only, so a call that turns the setting off would fail the test
    // too.
    for (const HostCall& c : t.host().log)
        EXPECT_EQ(c.name.find("keep_screen_on"), std::string::npos) << c.name;
}

TEST(Ending, MusicPlaysOnOrStartsAndTheOtherAmbienceStops) {
    struct Case {
        double ambience;
        bool music_before;
        int music_starts;
        bool music_after;
    } cases[] = {
        {1, false, 1, true},
        {1, true, 0, true},    // already playing: it goes on without starting again
        {0, false, 0, false},  // silent
    };
    for (const Case& c : cases) {
        // A new game for each case keeps the sounds of one from playing on into the next.
        EndingGame t;
        t.settings(0, c.ambience);
        t.start();
        RecordingAudio& a = t.audio();
        // Wind and crickets are set playing first, as otherwise the checks that they are silent
        // would prove nothing.
        a.play(snd_wind, 1, true);
        a.play(snd_crickets, 1, true);
        if (c.music_before) a.play(snd_music, 1, true);
        // Drops the calls made by the set-up. Without this the test's own start of the music would
        // be counted, and the second case would find 1 start instead of 0.
        a.clear_calls();
        t.eng().goto_room(room_animation_1);
        t.frames(1);
        ASSERT_EQ(t.room_name(), "animation_1");
        EXPECT_EQ(a.count_calls("play music"), c.music_starts) << c.ambience << c.music_before;
        EXPECT_EQ(a.is_playing(snd_music), c.music_after);
        EXPECT_FALSE(a.is_playing(snd_wind));
        EXPECT_FALSE(a.is_playing(snd_crickets));
    }
}

}  // namespace
}  // namespace qm
