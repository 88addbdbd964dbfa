// The runner's script format as recordings write it: every event line a recording can hold
// reads back to the same line, and a broken recording names its line.
#include <gtest/gtest.h>

#include "record/recording.hpp"
#include "record/script.hpp"

namespace {

TEST(ScriptFormat, EveryEventLineReadsBackToItself) {
    const char* lines[] = {
        "0 key down Space",
        "12 key up Control",
        "3 mouse move 547.3333333333333 464.00000000000006",
        "3 mouse down",
        "4 mouse up",
        "5 touch 1 down 80 700.5",
        "5 touch 2 move 81 -3",
        "6 touch 1 up",
        "7 pad connect 0 \"Pad \\\"Pro\\\" \\\\ 2\" 15 6",
        "7 pad slots 1",
        "8 pad button 0 button_a down",
        "8 pad button 0 stick_left up",
        "8 pad button 0 trigger_right 0.49996185186315495",
        "9 pad axis 0 left_x -0.8",
        "9 pad axis 0 3 1",
        "9 pad button 0 11 down",
        "10 pad disconnect 0",
        "11 window 2560 1080",
        "11 dpi 143.5",
        "11 fullscreen 1",
        "12 suspend",
        "13 host keyboard 1",
        "13 host touch_or_mouse 2",
        "13 host imported \"a b\"",
        "13 host answer no",
        "14 room game",
    };
    for (const char* line : lines) {
        auto events = qm::parse_script(line);
        // Stops the test before events[0] is read from an empty list.
        ASSERT_EQ(events.size(), 1u) << line;
        EXPECT_EQ(qm::format_event(events[0]), line);
    }
}

TEST(ScriptFormat, BrokenRecordingsNameTheirLine) {
    const std::string head = "quillmoor-recording 1\nseed 5\n";
    struct Case {
        std::string text;
        int line;
    } cases[] = {
        {"quillmoor-recording 2\nstart\n", 1},
        {head + "start\n12 key down Nowhere\n", 4},
        {head + "start\ncheck 59 zz n=1\n", 4},
        {head + "start\ncheck 59 00ff n=1 3=abcd\n", 4},  // item 3 of 1
        {head + "save 12 \"\"\nstart\n", 3},
        {head, 3},  // never started
    };
    for (const auto& c : cases) {
        try {
            qm::parse_recording(c.text);
            // Reached only when parsing succeeds, which is a failure for these texts.
            ADD_FAILURE() << c.text;
        } catch (const qm::ScriptError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text << ": " << e.what();
        }
    }
}

TEST(ScriptFormat, ARecordingReadsItsStartEventsAndChecks) {
    // The pad event stands before "start" and so lands in before_start; the key event after it
    // goes to events.
    qm::Recording r = qm::parse_recording(
        "quillmoor-recording 1\nsystem macos\nwindow 1920 1080\ndpi 144\nseed 18446744073709551615\n"
        "save 0 \"TWFya2Vy\"\nsave 3 \"\"\n0 pad slots 0\nstart\n5 key down W\n"
        "check 59 0123456789abcdef n=2 0=1 1=ffffffff\nend 61\n");
    EXPECT_EQ(r.start.system, qm::Os::macos);
    EXPECT_EQ(r.start.window_w, 1920);
    EXPECT_EQ(r.start.dpi, 144);
    // The largest unsigned 64-bit number; reading it as signed or through a double would not give
    // it back.
    EXPECT_EQ(r.start.seed, 18446744073709551615ULL);
    EXPECT_EQ(r.start.saves[0], std::optional<std::string>("Marker"));
    // Save 3 is recorded as empty and save 1 not at all, and the two must stay distinct.
    EXPECT_EQ(r.start.saves[3], std::optional<std::string>(""));
    EXPECT_FALSE(r.start.saves[1]);
    ASSERT_EQ(r.before_start.size(), 1u);
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].frame, 5);
    ASSERT_EQ(r.checks.size(), 1u);
    EXPECT_EQ(r.checks[0].changed.size(), 2u);
    // Comes from the "end" line, not from the last event (frame 5) or check (frame 59).
    EXPECT_EQ(r.frames(), 61);
}

}  // namespace
