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
        // Each line is parsed alone, so no line depends on the frames or pads of another. The
        // count is asserted before `events[0]` is read.
        auto events = qm::parse_script(line);
        ASSERT_EQ(events.size(), 1u) << line;
        EXPECT_EQ(qm::format_event(events[0]), line);
    }
}

TEST(ScriptFormat, BrokenRecordingsNameTheirLine) {
    const std::string head = "quillmoor-recording 1\nseed 5\n";
    // 10 MiB is over the 8 MiB a line may have. The case that cuts it to 7 MiB stays under the
    // limit and reaches the key name check, whose message counts the 7 * 1024 * 1024 = 7340032
    // characters of the name.
    const std::string big(10 * 1024 * 1024, 'A');
    struct Case {
        std::string text;
        // Counted from 1. An empty text has no line to name and gives 0.
        int line;
        std::string said;  // part of the message
    } cases[] = {
        {"quillmoor-recording 2\nstart\n", 1, "not a recording"},
        {head + "start\n12 key down Nowhere\n", 4, "unknown key"},
        {head + "start\ncheck 59 zz n=1\n", 4, "digest"},
        {head + "start\ncheck 59 00ff n=1 3=abcd\n", 4, "bad item"},  // item 3 of 1
        {head + "save 12 \"\"\nstart\n", 3, "0 to 11"},
        {head, 2, "never reached the start"},  // the last line, not one past it
        {"", 0, "empty"},
        // Counts and frames no file of this size can hold.
        {head + "start\ncheck 59 0000000000000000 n=9223372036854775807\n", 4, "more state items"},
        {head + "start\ncheck 59 0000000000000000 n=10000000000\n", 4, "more state items"},
        {head + "start\ncheck 59 00 n=1 0=1\ncheck 119 00 n=3 2=1\n", 5, "more state items"},
        {head + "start\nend 9223372036854775807\n", 4, "does not follow the last check"},
        {head + "start\ncheck 999999999999 0000000000000000 n=0\n", 4, "at most 60 frames apart"},
        {head + "start\ncheck 59 00 n=0\ncheck 59 00 n=0\n", 5, "in order"},
        {head + "start\n100000000 key down W\n", 4, "past the recording's last check"},
        {head + "start\n40 key down W\nend 30\n", 4, "past the recording's end"},
        {head + "start\nend 10\n5 key down W\n", 5, "after the end line"},
        {head + "check 59 00 n=0\nstart\n", 3, "before the start"},
        {head + "dpi inf\nstart\n", 3, "dpi"},
        // Long lines: named with a short excerpt, or refused for their length.
        {head + "start\n12 key down " + big.substr(0, 7 * 1024 * 1024) + "\n", 4,
         "(7340032 characters)"},
        {head + "start\n12 key down " + big + "\n", 4, "longer than 8 MiB"},
        // Cut inside a line, the file is broken there, not a mismatch later.
        {head + "start\n5 key down W\ncheck 59 0123456789abcdef n=2 0=1 1=ff", 5, "cut off"},
        {head + "start\n5 key do", 4, "cut off"},
        // A screenshot name that could leave the folder the user names.
        {head + "start\n5 shot ../../x.png\n", 4, "plain file name"},
    };
    for (const auto& c : cases) {
        // Cut short because some of the texts are megabytes long and the trace is printed with
        // every failure.
        SCOPED_TRACE(c.text.substr(0, 120));
        try {
            qm::parse_recording(c.text);
            // Reached only if nothing was thrown. An exception of another type is not caught below
            // and fails the test as well.
            ADD_FAILURE() << "read without an error";
        } catch (const qm::ScriptError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
            EXPECT_LT(std::string(e.what()).size(), 300u) << "a short excerpt, not the whole line";
        }
    }
}

TEST(ScriptFormat, ARecordingReadsItsStartEventsAndChecks) {
    qm::Recording r = qm::parse_recording(
        "quillmoor-recording 1\nsystem macos\nwindow 1920 1080\ndpi 144\nseed "
        "18446744073709551615\n"
        "save 0 \"TWFya2Vy\"\nsave 3 \"\"\n0 pad slots 0\nstart\n5 key down W\n"
        "check 59 0123456789abcdef n=2 0=1 1=ffffffff\nend 61\n");
    EXPECT_EQ(r.start.system, qm::Os::macos);
    EXPECT_EQ(r.start.window_w, 1920);
    EXPECT_EQ(r.start.dpi, 144);
    // The largest unsigned 64-bit number: a seed read through a signed integer or a double would
    // not come back the same.
    EXPECT_EQ(r.start.seed, 18446744073709551615ULL);
    EXPECT_EQ(r.start.saves[0], std::optional<std::string>("Marker"));
    // An empty save and no save differ: file 3 is named in the recording with empty text and holds
    // an empty string, while file 1 is not named and holds nothing.
    EXPECT_EQ(r.start.saves[3], std::optional<std::string>(""));
    EXPECT_FALSE(r.start.saves[1]);
    // The start line divides the events: the pad line before it goes to `before_start`, the key
    // line after it to `events`.
    ASSERT_EQ(r.before_start.size(), 1u);
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].frame, 5);
    ASSERT_EQ(r.checks.size(), 1u);
    EXPECT_EQ(r.checks[0].changed.size(), 2u);
    // The length comes from the end line, which lies beyond the last check at 59.
    EXPECT_EQ(r.frames(), 61);
}

}  // namespace
