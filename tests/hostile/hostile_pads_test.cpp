// Pads pulled out at the worst moments: in the middle of a frame (after the frame's pad
// snapshot and role table, before the updates read an action), and while a button is held
// in gamepad mode during play.
#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "frame/object.hpp"
#include "hostile.hpp"
#include "menus/mouse.hpp"

namespace qm {
namespace {

// Unplugs a pad in its begin step: the pad snapshot and the tracker's role table of the frame
// are made, no frame update has read an action yet.
class Unplugger final : public GameObject {
  public:
    static constexpr KindId kKind = kKindCount + 7;  // a kind of this test only
    static inline FramePads* pads = nullptr;
    void on_begin_step() override {
        pads->disconnect(0);
        eng().destroy(*this);
    }
};

void unplug_mid_frame(test::TestGame& t) {
    if (!t.eng().kinds.known(Unplugger::kKind))
        t.eng().kinds.add(Unplugger::kKind, "test_unplugger", -1,
                          [] { return std::make_unique<Unplugger>(); });
    Unplugger::pads = &t.pads();
    ASSERT_NE(t.eng().create(Unplugger::kKind, 0, 0), nullptr);
}

TEST(HostilePads, UnpluggedWhileItsButtonIsHeldInPlay) {
    for (bool mid_frame : {true, false}) {
        SCOPED_TRACE(mid_frame ? "in the middle of a frame" : "between frames");
        test::TestGame t;
        t.start();
        hostile::enter(t, room_game, 1, 3);
        Instance* hero = t.first(player);
        ASSERT_NE(hero, nullptr);
        double x0 = hero->x;
        t.pads().connect(0, "Xbox 360 Controller", 11, 8);
        t.pads().set_button(0, pad_padr, 1);
        t.frames(40);
        ASSERT_EQ(t.g().gp, 0);
        ASSERT_EQ(t.g().input_mode, 1);
        ASSERT_GT(hero->x, x0) << "walking right on the d-pad";

        if (mid_frame)
            unplug_mid_frame(t);
        else
            t.pads().disconnect(0);
        t.frames(1);
        EXPECT_EQ(t.g().paused, 1) << "losing the pad in play pauses at once";
        double x = hero->x;
        t.frames(30);
        EXPECT_EQ(hero->x, x) << "frozen while paused";

        // The keyboard takes over and resumes; nothing walks on by itself.
        t.key_down("Escape");
        t.frames(1);
        t.key_up("Escape");
        t.frames(3);
        EXPECT_EQ(t.g().paused, 0);
        EXPECT_EQ(t.g().input_mode, 0);
        x = hero->x;
        t.frames(30);
        EXPECT_EQ(hero->x, x) << "no d-pad stays held after its pad is gone";
    }
}

TEST(HostilePads, UnpluggedMidFrameWhileSteeringTheMenuCursor) {
    test::TestGame t;
    t.start();
    hostile::enter(t, room_main_menu, 0, 3);
    Mouse* cursor = the_cursor(t.game());
    ASSERT_NE(cursor, nullptr);
    t.pads().connect(0, "Xbox 360 Controller", 11, 8);
    t.pads().set_axis(0, pad_axislh, 1);
    double cx = cursor->x;
    t.frames(10);
    ASSERT_GT(cursor->x, cx) << "the stick steers the cursor";
    unplug_mid_frame(t);
    t.frames(1);
    cx = cursor->x;
    t.frames(20);
    EXPECT_EQ(cursor->x, cx) << "a pad that is gone steers nothing";
    EXPECT_GE(cursor->x, 0);
    EXPECT_LE(cursor->x, t.g().width);
}

}  // namespace
}  // namespace qm
