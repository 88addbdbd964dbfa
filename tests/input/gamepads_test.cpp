/*
 * Checks how connected pads are recognised, how their controls are assigned to roles, which slot
 * becomes the one in use and what happens when that pad disappears. The tests change simulated
 * pads through t.pads(), run frames so that the game reacts, and then read the results from the
 * globals. The system, and with it the host's pad flags, is chosen before the game starts.
 * Expected role tables are written as differences from the standard layout, which keeps each case
 * down to what its pad changes. Much of the state lasts from frame to frame, so in the longer
 * tests each step builds on the ones before it.
 */
#include "input/gamepads.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/instance.hpp"
#include "frame/global_controller.hpp"
#include "frame/object.hpp"
#include "input/actions.hpp"
#include "input/input_mode.hpp"
#include "input/known_pads.hpp"
#include "input_fixture.hpp"

namespace qm {
namespace {

using Roles = std::array<int, kRoleCount>;

// Asks standard_control() for each role in turn, which gives the layout a pad has when no special
// row applies to it.
Roles standard_roles() {
    Roles r{};
    for (int i = 0; i < kRoleCount; ++i)
        r[static_cast<std::size_t>(i)] = standard_control(static_cast<Role>(i));
    return r;
}

// Takes the table by value, so the original is left alone and a result can be built on further:
// android_raw starts from the standard table, and one Android case then changes four buttons of
// android_raw.
Roles with(Roles r, std::initializer_list<std::pair<Role, int>> changes) {
    for (auto [role, v] : changes) r[static_cast<std::size_t>(role)] = v;
    return r;
}

// Returns a reference into the globals, so calling it again after a frame shows what that frame
// changed.
const Roles& roles_of(test::TestGame& t, int slot) {
    return t.g().gp_roles[static_cast<std::size_t>(slot)];
}

// Roles compared without the right stick (read only on macOS, left as it was elsewhere).
void expect_roles(const Roles& got, const Roles& want, bool with_right_stick,
                  const std::string& what) {
    // Goes on after a difference, so one run names all the roles that are wrong for a pad.
    for (int i = 0; i < kRoleCount; ++i) {
        if (!with_right_stick && (i == role_right_x || i == role_right_y)) continue;
        EXPECT_EQ(got[static_cast<std::size_t>(i)], want[static_cast<std::size_t>(i)])
            << what << ", role " << i;
    }
}

struct PadCase {
    const char* what;
    Os os;
    // Copied to the host's legacy_pads before the start. On macOS it decides whether a known pad
    // gets its own row: the same description with 310 buttons and 9 axes keeps the standard layout
    // without it.
    bool legacy;
    int slot;
    const char* description;
    // The counts belong to the pad's identity: the same description with other counts can lead to
    // another row or to none.
    int buttons, axes;
    Roles want;
};

TEST(RoleTable, PerPlatform) {
    const Roles s = standard_roles();
    // What Android gives a pad whose description is not among the host's mapped pads; roles not
    // named here keep their standard control.
    const Roles android_raw = with(s, {{role_button_a, 2},
                                       {role_button_b, 1},
                                       {role_button_x, 3},
                                       {role_button_y, 0},
                                       {role_start, 9},
                                       {role_select, 8},
                                       {role_bumper_left, 4},
                                       {role_trigger_left, 6},
                                       {role_bumper_right, 5},
                                       {role_trigger_right, 7}});
    // A value of -1 means that the pad has no control for the role. The same pad is expected to
    // get this table in slots 4 and 7 but the standard one in slots 2 and 3.
    const Roles win_usb_gamepad = with(s, {{role_button_a, 1},
                                           {role_button_b, 2},
                                           {role_button_x, 0},
                                           {role_button_y, 7},
                                           {role_dpad_left, 15},
                                           {role_dpad_right, 13},
                                           {role_dpad_up, 12},
                                           {role_dpad_down, 14},
                                           {role_bumper_left, -1},
                                           {role_trigger_left, -1},
                                           {role_bumper_right, 6},
                                           {role_trigger_right, 8},
                                           {role_select, -1}});
    // Several neighbouring rows differ in one detail, to show how exact the lookup is: two spaces
    // against one inside a name, a trailing space or none, slot 3 against slot 4, legacy on or
    // off. When adding a pad, a near miss that keeps the default table is worth a row as well.
    const PadCase cases[] = {
        {"linux keeps select standard", Os::linux, false, 0, "Some Pad", 11, 6, s},
        {"android unmapped", Os::android, false, 0, "Some Pad", 11, 6, android_raw},
        {"android unmapped, bottom button 1", Os::android, false, 1, "HuiJia  USB GamePad", 12, 4,
         with(android_raw,
              {{role_button_a, 1}, {role_button_b, 2}, {role_button_x, 0}, {role_button_y, 3}})},
        {"android, one space is another pad", Os::android, false, 0, "HuiJia USB GamePad", 12, 4,
         android_raw},
        {"android mapped", Os::android, false, 0, "Mapped Pad", 15, 6,
         with(s, {{role_select, 27}})},
        {"windows slot 2 is never looked up", Os::windows, false, 2, "USB GamePad", 20, 4, s},
        {"windows slot 3 is never looked up", Os::windows, false, 3, "USB GamePad", 20, 4, s},
        {"windows slot 4", Os::windows, false, 4, "USB GamePad", 20, 4, win_usb_gamepad},
        {"windows slot 7", Os::windows, false, 7, "USB GamePad", 20, 4, win_usb_gamepad},
        {"windows PS3", Os::windows, false, 5, "PS3 Controller", 13, 4,
         with(s, {{role_button_a, 11},
                  {role_button_b, 10},
                  {role_button_x, 9},
                  {role_button_y, 8},
                  {role_start, 7},
                  {role_select, 6},
                  {role_bumper_left, 12},
                  {role_trigger_left, 14},
                  {role_bumper_right, 13},
                  {role_trigger_right, 15}})},
        {"windows wireless, 18 buttons", Os::windows, false, 4, "Wireless Controller", 18, 6, s},
        {"windows, no trailing space", Os::windows, false, 4, "USB Gamepad", 10, 5, s},
        {"windows, trailing space", Os::windows, false, 4, "USB Gamepad ", 10, 5,
         with(s, {{role_button_a, 2},
                  {role_button_b, 1},
                  {role_button_x, 3},
                  {role_button_y, 0},
                  {role_bumper_left, 4},
                  {role_trigger_left, 6},
                  {role_bumper_right, 5},
                  {role_trigger_right, 7},
                  {role_start, 9},
                  {role_select, 8}})},
        {"macOS current layer", Os::macos, false, 0, "Bluetooth Gamepad", 310, 9, s},
        {"macOS legacy", Os::macos, true, 0, "Bluetooth Gamepad", 310, 9,
         with(s, {{role_button_a, 295},
                  {role_button_b, 296},
                  {role_button_x, 298},
                  {role_button_y, 299},
                  {role_start, 306},
                  {role_select, 305},
                  {role_left_x, 3},
                  {role_left_y, 4},
                  {role_right_x, 7},
                  {role_right_y, 8},
                  {role_bumper_left, 301},
                  {role_trigger_left, 303},
                  {role_bumper_right, 302},
                  {role_trigger_right, 304}})},
        {"macOS legacy Joy-Con (L)", Os::macos, true, 1, "Joy-Con (L)", 16, 1190,
         with(s, {{role_button_a, 1},
                  {role_button_b, 0},
                  {role_button_x, 3},
                  {role_button_y, 2},
                  {role_dpad_up, -1},
                  {role_dpad_down, -1},
                  {role_dpad_left, -1},
                  {role_dpad_right, -1},
                  {role_start, 8},
                  {role_select, -1},
                  {role_bumper_left, 4},
                  {role_bumper_right, 5},
                  {role_trigger_left, -1},
                  {role_trigger_right, -1},
                  {role_left_x, 1184},
                  {role_left_y, 1185},
                  {role_right_x, -1},
                  {role_right_y, -1}})},
        {"macOS legacy unknown pad", Os::macos, true, 0, "Nobody's Pad", 12, 4, s},
    };
    for (const PadCase& c : cases) {
        test::TestGame t(test::input_options(c.os));
        // The host is set up between building the game and starting it. The mapped description is
        // registered in all cases, but only the one row that uses it is affected.
        t.host().legacy_pads = c.legacy;
        t.host().mapped_pads.insert("Mapped Pad");
        test::start_with(t);
        t.pads().connect(c.slot, c.description, c.buttons, c.axes);
        t.frames(1);
        // With a single pad connected, gamepad_devices holds its slot number and not a count, so a
        // pad in slot 4 gives 4; without a pad it is -1. A mismatch ends the test, as the role
        // table would then mean nothing.
        ASSERT_EQ(t.g().gamepad_devices, c.slot) << c.what;
        expect_roles(roles_of(t, c.slot), c.want, c.os == Os::macos, c.what);
    }
}

TEST(RoleTable, NoGamepadSupportKeepsTheStandardLayout) {
    test::TestGame t(test::input_options(Os::android, false, false));
    test::start_with(t);
    t.frames(1);
    EXPECT_EQ(t.g().gamepad_devices, -1);
    t.pads().support = true;  // a pad the game may not use
    t.pads().connect(0, "Some Pad", 10, 2);
    // Support is off again before the frame runs, so the game meets a connected pad in slot 0 and
    // must still report none.
    t.pads().support = false;
    t.frames(1);
    EXPECT_EQ(t.g().gamepad_devices, -1);
}

// The macOS legacy rows that wait for an optional axis to come alive.
TEST(KnownPads, MacOsReadyRules) {
    test::TestGame t(test::input_options(Os::macos));
    t.host().legacy_pads = true;
    test::start_with(t);
    auto& pads = t.pads();
    pads.connect(0, "USB Gamepad ", 11, 6);
    // An axis resting at exactly -1 counts as not alive yet. Any other value used in this test, 0
    // included, wakes it up.
    pads.set_axis(0, 4, -1);
    t.frames(1);
    EXPECT_EQ(roles_of(t, 0)[role_button_a], 1) << "the face buttons at once";
    EXPECT_EQ(roles_of(t, 0)[role_left_y], pad_axislv) << "not ready yet";
    pads.set_axis(0, 4, 0.25);
    t.frames(1);
    EXPECT_EQ(roles_of(t, 0)[role_left_y], 4);
    // Ready is remembered for the slot: once axis 4 has moved, going back to -1 does not undo the
    // assignment.
    pads.set_axis(0, 4, -1);
    t.frames(1);
    EXPECT_EQ(roles_of(t, 0)[role_left_y], 4) << "ready stays";
    pads.disconnect(0);
    // This frame lets the game see the slot empty, which is what clears ready. After reconnecting,
    // axis 4 at -1 therefore counts as not alive again.
    t.frames(1);
    pads.connect(0, "USB Gamepad ", 11, 6);
    pads.set_axis(0, 4, -1);
    t.frames(1);
    EXPECT_EQ(roles_of(t, 0)[role_left_y], pad_axislv) << "a disconnect clears ready";

    // Row 14: the same description with other counts; left_y is -1 until ready.
    pads.connect(1, "USB Gamepad ", 13, 7);
    // With 13 buttons and 7 axes instead of 11 and 6, button_a becomes 2 instead of 1, and left_y
    // is -1 while waiting instead of keeping its standard axis.
    pads.set_axis(1, 4, -1);
    t.frames(1);
    EXPECT_EQ(roles_of(t, 1)[role_button_a], 2);
    EXPECT_EQ(roles_of(t, 1)[role_left_y], -1);
    pads.set_axis(1, 4, 0);
    t.frames(1);
    EXPECT_EQ(roles_of(t, 1)[role_left_y], 4);

    // Row 17 with 62 axes: the right stick on axes 7 and 8 once both are alive.
    pads.connect(2, "Wireless Controller", 16, 62);
    // Both axes are held at -1 so that they can be woken one by one; the row must change the two
    // roles together, and only after the second axis moves.
    pads.set_axis(2, 7, -1);
    pads.set_axis(2, 8, -1);
    t.frames(1);
    EXPECT_EQ(roles_of(t, 2)[role_right_x], pad_axisrh);
    pads.set_axis(2, 7, 0.5);
    t.frames(1);
    EXPECT_EQ(roles_of(t, 2)[role_right_x], pad_axisrh) << "one axis is not enough";
    pads.set_axis(2, 8, 0.5);
    t.frames(1);
    EXPECT_EQ(roles_of(t, 2)[role_right_x], 7);
    EXPECT_EQ(roles_of(t, 2)[role_right_y], 8);

    // Row 18: no right stick at all until axes 4 and 5 are alive.
    pads.connect(3, "Core (Plus) Wired Controller", 14, 6);
    // Axis 5 is never set in this test, so axis 4 alone holds the row back, and moving it to 0
    // assigns both roles of the stick.
    pads.set_axis(3, 4, -1);
    t.frames(1);
    EXPECT_EQ(roles_of(t, 3)[role_right_x], -1);
    EXPECT_EQ(roles_of(t, 3)[role_right_y], -1);
    pads.set_axis(3, 4, 0);
    t.frames(1);
    EXPECT_EQ(roles_of(t, 3)[role_right_x], 4);
    EXPECT_EQ(roles_of(t, 3)[role_right_y], 5);
}

TEST(KnownPads, NewSlotsStartNotReady) {
    test::TestGame t(test::input_options(Os::macos));
    t.host().legacy_pads = true;
    test::start_with(t);
    auto* tracker = the_tracker(t.game());
    ASSERT_NE(tracker, nullptr);
    t.pads().connect(0, "Any Pad", 4, 2);
    t.frames(1);
    // The count covers slots up to the last one in use, gaps included: a pad in slot 0 gives 1,
    // and one added in slot 3 gives 4 although slots 1 and 2 are empty.
    EXPECT_EQ(tracker->old_gamepad_count, 1);
    // Slot 3 lies beyond the current count of 1. The stale mark must be wiped when the slot comes
    // into use, or the new pad would be taken as ready before its axes have moved.
    tracker->gp_ready[3] = 1;  // left over from an earlier pad
    t.pads().connect(3, "Any Pad", 4, 2);
    t.frames(1);
    EXPECT_EQ(tracker->gp_ready[3], 0);
    EXPECT_EQ(tracker->old_gamepad_count, 4);
}

TEST(KnownPads, TheTableIsWellFormed) {
    // windows and mac keep the number of the last row seen for each system, so the 17 and 21
    // expected below are row numbers and not numbers of entries. Several entries may share a row,
    // as the order check accepts equal numbers.
    int windows = 0, mac = 0, last_row[2] = {0, 0};
    for (const KnownPad& p : known_pads()) {
        int sys = p.system == PadSystem::windows ? 0 : 1;
        (sys == 0 ? windows : mac) = p.row;
        EXPECT_GE(p.row, last_row[sys]) << "rows in order";
        last_row[sys] = p.row;
        EXPECT_GE(p.key_count, 1);
        for (int r = 0; r < kRoleCount; ++r) {
            int v = p.roles[static_cast<std::size_t>(r)];
            // Apart from the marker kKeepRole, a role may hold -1 for no control or a control
            // number from 0 up.
            EXPECT_TRUE(v == kKeepRole || v >= -1) << "row " << p.row << " role " << r;
        }
    }
    EXPECT_EQ(windows, 17);
    EXPECT_EQ(mac, 21);
    // The first matching row wins and descriptions compare exactly.
    EXPECT_EQ(find_known_pad(PadSystem::windows, 20, 4, "Dual Box WII")->row, 3);
    // The arguments are buttons, then axes, then the description. Without a match the result is
    // null, which the checks below expect for a missing trailing space, a different case of
    // letters and the counts of the other system.
    EXPECT_EQ(find_known_pad(PadSystem::windows, 17, 4, "PS1 USB")->row, 10);
    EXPECT_EQ(find_known_pad(PadSystem::macos, 14, 64, "Wireless Controller")->row, 17);
    EXPECT_EQ(find_known_pad(PadSystem::macos, 10, 2, "GamePad Pro USB ")->row, 3);
    EXPECT_EQ(find_known_pad(PadSystem::macos, 10, 2, "GamePad Pro USB"), nullptr);
    EXPECT_EQ(find_known_pad(PadSystem::macos, 11, 2, "usb gamepad           ")->row, 6);
    EXPECT_EQ(find_known_pad(PadSystem::macos, 11, 2, "usb gamepad          "), nullptr);
    EXPECT_EQ(find_known_pad(PadSystem::macos, 13, 7, "Generic   USB  Joystick  ")->row, 7);
    EXPECT_EQ(find_known_pad(PadSystem::macos, 293, 5, "VR BOX          ")->row, 15);
    EXPECT_EQ(find_known_pad(PadSystem::windows, 19, 6, "wireless controller"), nullptr);
    EXPECT_EQ(find_known_pad(PadSystem::windows, 48, 24, "Mayflash Wiimote PC Adapter"), nullptr)
        << "macOS counts on Windows";
}

struct TypeCase {
    const char* description;
    Os os;
    int buttons, axes;
    int type;
};

// The expected types come from words in the description, with upper and lower case treated alike.
// A name with words of both families gets 2, and "PS3Pad" gets 0 while "Twin PS3" gets 1, so
// letters straight after the digits spoil the match. The plain "Wireless Controller" says too
// little by itself, so the system and the counts decide: on Windows 19 buttons give 1 and 18 give
// 0.
TEST(PadType, Classification) {
    const TypeCase cases[] = {
        {"Xbox 360 Controller", Os::linux, 11, 8, 2},
        {"X-Box One pad", Os::linux, 11, 8, 2},
        {"Afterglow X360 pad", Os::linux, 11, 8, 2},
        {"NVIDIA Controller v01.04", Os::linux, 22, 8, 2},
        {"xbox-ish PLAYSTATION clone", Os::linux, 11, 8, 2},
        {"PS4 Controller", Os::linux, 15, 6, 1},
        {"Sony PLAYSTATION(R)3 Controller", Os::linux, 19, 6, 1},
        {"ps1 usb", Os::linux, 17, 4, 1},
        {"Twin PS3", Os::linux, 12, 4, 1},
        {"PS3Pad", Os::linux, 12, 4, 0},
        {"DualShock clone", Os::linux, 12, 4, 1},
        {"Sony Interactive Entertainment Wireless Controller", Os::linux, 15, 6, 1},
        {"Wireless Controller", Os::windows, 19, 6, 1},
        {"Wireless Controller", Os::windows, 18, 6, 0},
        {"Wireless Controller", Os::linux, 19, 6, 0},
        {"Wireless Controller", Os::macos, 14, 64, 1},
        {"Wireless Controller", Os::macos, 16, 62, 1},
        {"Wireless Controller", Os::macos, 16, 64, 0},
        {"Logitech Dual Action", Os::linux, 12, 4, 0},
    };
    for (const TypeCase& c : cases) {
        test::TestGame t(test::input_options(c.os));
        test::start_with(t);
        t.pads().connect(1, c.description, c.buttons, c.axes);
        // The mode and the slot are set directly and set_gp_type() is called without a frame, so
        // this test does not depend on how a pad gets selected.
        t.g().input_mode = 1;
        t.g().gp = 1;
        set_gp_type(t.game());
        EXPECT_EQ(t.g().gp_type, c.type) << c.description << " on " << os_name(c.os);
        t.g().input_mode = 0;
        set_gp_type(t.game());
        EXPECT_EQ(t.g().gp_type, 0) << c.description << ": only in gamepad mode";
    }
}

TEST(PadSelection, TheHigherSlotWins) {
    test::TestGame t(test::input_options());
    test::start_with(t);
    t.pads().connect(0, "Xbox 360 Controller", 11, 8);
    t.pads().connect(2, "PS4 Controller", 15, 6);
    t.frames(1);
    // Both pads are in use within the same frame, so the slot number has to decide between them.
    t.pads().set_button(0, pad_face1, 1);
    t.pads().set_button(2, pad_padd, 1);
    t.frames(1);
    EXPECT_EQ(t.g().gp, 2);
    EXPECT_EQ(t.g().gp_type, 1);
    EXPECT_EQ(t.g().input_mode, 1);
    EXPECT_EQ(the_controller(t.game())->old_gpd, "PS4 Controller");
    // Slot 0 was pressed two frames ago and is still down. A held button is enough to select a
    // pad, so it takes over as soon as slot 2 falls silent.
    t.pads().set_button(2, pad_padd, 0);
    t.frames(1);
    EXPECT_EQ(t.g().gp, 0) << "slot 0 still holds its button";
}

TEST(PadSelection, WhichInputsSelectAPad) {
    struct Case {
        bool axis;
        int control;
        double value;
        // Two separate results: a control may select the pad, or only switch the game to gamepad
        // mode. The third and fourth face buttons and select do just the latter, and the shoulder
        // buttons listed do neither.
        bool selects, gamepad_mode;
    } cases[] = {
        {false, pad_face1, 1, true, true},       {false, pad_face2, 1, true, true},
        {false, pad_start, 1, true, true},       {false, pad_padu, 1, true, true},
        {false, pad_padl, 1, true, true},        {false, pad_face3, 1, false, true},
        {false, pad_face4, 1, false, true},      {false, pad_select, 1, false, true},
        {false, pad_shoulderl, 1, false, false}, {false, pad_shoulderrb, 1, false, false},
        {true, pad_axislh, 0.36, true, true},    {true, pad_axislv, -0.36, true, true},
        {true, pad_axislh, 0.35, false, false},  {true, pad_axisrh, 0.9, false, false},
    };
    for (const Case& c : cases) {
        // The mode and the selected slot outlast a frame, so each case gets a new game that starts
        // from gp -1 and input_mode 0.
        test::TestGame t(test::input_options());
        test::start_with(t);
        t.pads().connect(0, "Generic Pad", 12, 4);
        t.frames(1);
        if (c.axis)
            t.pads().set_axis(0, c.control, c.value);
        else
            t.pads().set_button(0, c.control, c.value);
        t.frames(1);
        EXPECT_EQ(t.g().gp, c.selects ? 0 : -1) << "control " << c.control;
        EXPECT_EQ(t.g().input_mode, c.gamepad_mode ? 1 : 0) << "control " << c.control;
        // mouse_mode follows the selection and not the input mode: with pad_face3 the mode becomes
        // 1 while mouse_mode stays -1.
        EXPECT_EQ(t.g().mouse_mode, c.selects ? 1 : -1) << "control " << c.control;
    }
}

TEST(PadSelection, OnMacOsTheRightStickSelectsToo) {
    test::TestGame t(test::input_options(Os::macos));
    test::start_with(t);
    t.pads().connect(0, "Generic Pad", 12, 4);
    t.frames(1);
    // The right stick is ignored in the test above, which runs on the default system; here half a
    // tilt selects the pad and switches the mode.
    t.pads().set_axis(0, pad_axisrv, -0.5);
    t.frames(1);
    EXPECT_EQ(t.g().gp, 0);
    EXPECT_EQ(t.g().input_mode, 1);
}

TEST(PadSelection, TriggerThresholdFollowsThePadType) {
    struct Case {
        const char* description;
        double threshold;
    } cases[] = {{"PS4 Controller", 0.13}, {"Xbox 360 Controller", 0.5}, {"Generic Pad", 0.5}};
    for (const Case& c : cases) {
        test::TestGame t(test::input_options());
        test::start_with(t);
        t.pads().connect(0, c.description, 15, 6);
        t.pads().set_button(0, pad_face1, 1);
        t.frames(2);  // gamepad mode, then the type in gamepad mode
        ASSERT_EQ(t.g().gp, 0);
        EXPECT_DOUBLE_EQ(t.eng().input.pad_threshold(0), c.threshold) << c.description;
        t.pads().set_button(0, pad_face1, 0);
        // The value 0.2 lies between the two thresholds, so the same light pull crawls on the pad
        // with 0.13 and does nothing on the pads with 0.5.
        t.pads().set_button(0, pad_shoulderlb, 0.2);
        t.frames(1);
        EXPECT_EQ(crawl_held(t.game(), false), c.threshold < 0.2) << c.description;
    }
}

// The counter stands outside the test because count_pause() receives nothing but the game.
int g_pauses = 0;
void count_pause(Game& game) {
    ++g_pauses;
    // Sets paused as a real pause would. Without it the next frame would find play still running
    // with the pad gone and would count again.
    game.g.paused = 1;
}

TEST(PadSelection, LosingTheActivePadDuringPlayPauses) {
    test::TestGame t(test::input_options());
    test::start_with(t);
    t.pads().connect(1, "Xbox 360 Controller", 11, 8);
    t.pads().set_button(1, pad_face1, 1);
    t.frames(2);
    ASSERT_EQ(t.g().gp, 1);
    ASSERT_EQ(t.g().input_mode, 1);
    // The button is let go before the pad disappears, so the slot is lost while idle and stays the
    // active one in gamepad mode.
    t.pads().set_button(1, pad_face1, 0);
    set_pad_loss_pause(t.game(), &count_pause);
    g_pauses = 0;
    t.pads().disconnect(1);
    t.frames(1);
    EXPECT_EQ(g_pauses, 0) << "no hero, no pause";
    // From here on there is a hero, which the pause needs. The pad has already been missing for a
    // frame, so its absence itself is tested, not the moment of unplugging.
    ASSERT_NE(t.eng().create(player, 0, 0), nullptr);
    t.frames(1);
    EXPECT_EQ(g_pauses, 1);
    t.frames(1);
    EXPECT_EQ(g_pauses, 1) << "already paused";
    t.g().paused = 0;  // resumed while the pad is still missing
    t.frames(1);
    EXPECT_EQ(g_pauses, 2);
    // The pad comes back while the game is paused; resuming then is fine.
    t.pads().connect(1, "Xbox 360 Controller", 11, 8);
    // The pad returns while paused is still 1, so this frame adds no pause. The description
    // matches the remembered one, and resuming then counts nothing either.
    t.frames(1);
    t.g().paused = 0;
    t.frames(1);
    EXPECT_EQ(g_pauses, 2) << "the same pad is back";
    // Another model in the same slot pauses once.
    t.pads().connect(1, "PS4 Controller", 15, 6);
    // Slot 1 is occupied, but its description differs from the remembered one, which counts as
    // losing the pad. The new name is stored in the same step, so the next resume goes through.
    t.frames(1);
    EXPECT_EQ(g_pauses, 3);
    t.g().paused = 0;
    t.frames(1);
    EXPECT_EQ(g_pauses, 3) << "old_gpd now names the new pad";
    // In keyboard mode a lost pad does nothing.
    t.key_down("A");
    // The key press needs a frame of its own to bring input_mode back to 0 before the pad is taken
    // away; in gamepad mode the loss would pause again.
    t.frames(1);
    t.pads().disconnect(1);
    t.frames(2);
    EXPECT_EQ(t.g().input_mode, 0);
    EXPECT_EQ(g_pauses, 3);
    set_pad_loss_pause(t.game(), nullptr);
}

}  // namespace
}  // namespace qm
