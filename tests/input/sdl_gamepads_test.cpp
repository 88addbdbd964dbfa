/*
 * Plugs virtual SDL joysticks in and out and checks how SdlGamepads assigns slots, reads buttons
 * and axes, and loads extra mappings. The fixture builds the layer on first use and passes it
 * SDL's queued events. Attaching and detaching through the fixture pumps that queue, so slots are
 * current on return, but a button or axis set directly on a joystick needs a pump before it is
 * read. Pads are tracked by instance id.
 */
#include "platform/sdl/sdl_gamepads.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "support/temp_dir.hpp"

namespace qm {
namespace {

// Virtual joysticks stand in for real pads; the test pumps SDL's events into the layer the
// way the window does.
class SdlPads : public ::testing::Test {
  protected:
    // Building on first use lets a test write the mappings file or attach a joystick before the
    // layer exists.
    SdlGamepads& pads() {
        if (!pads_) pads_ = std::make_unique<SdlGamepads>(folder_.path);
        return *pads_;
    }
    // Attaches a virtual pad; `standard` asks SDL to present it as a game controller.
    SDL_JoystickID attach(const char* name, bool standard, int buttons, int axes) {
        SDL_VirtualJoystickDesc d;
        SDL_zero(d);
        // SDL checks the version before it accepts the description, and zeroing first leaves the
        // optional callbacks null.
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = standard ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        d.nbuttons = static_cast<Uint16>(buttons);
        d.naxes = static_cast<Uint16>(axes);
        d.name = name;
        int index = SDL_JoystickAttachVirtualEx(&d);
        EXPECT_GE(index, 0) << SDL_GetError();
        // A device index can shift when other pads come or go, while the instance id stays with
        // this pad, so the index is exchanged for the id at once.
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        pump();
        return id;
    }
    // SDL detaches by device index, so the current index is looked up from the id. An id that is
    // no longer attached matches nothing and only the pump runs.
    void detach(SDL_JoystickID id) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        pump();
    }
    // Polling also makes SDL update its joysticks, which is when virtual buttons and axes set
    // since the last poll take effect.
    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads().handle_event(e);
    }
    // SDL finds only opened joysticks this way and returns null for others, so the layer must have
    // opened the pad first.
    SDL_Joystick* joystick(SDL_JoystickID id) { return SDL_JoystickFromInstanceID(id); }

    test::TempDir folder_;  // goes after the pads
    std::unique_ptr<SdlGamepads> pads_;
};

TEST_F(SdlPads, AStandardPadReadsThroughItsMapping) {
    ASSERT_TRUE(pads().supported()) << SDL_GetError();
    SDL_JoystickID id =
        attach("Quill Test Pad", true, SDL_CONTROLLER_BUTTON_MAX, SDL_CONTROLLER_AXIS_MAX);
    int slot = pads().slot_of(id);
    ASSERT_EQ(slot, 0);
    EXPECT_TRUE(pads().connected(0));
    EXPECT_EQ(pads().description(0), "Quill Test Pad");
    EXPECT_EQ(pads().button_count(0), SDL_CONTROLLER_BUTTON_MAX);
    EXPECT_EQ(pads().axis_count(0), SDL_CONTROLLER_AXIS_MAX);
    SDL_Joystick* j = joystick(id);
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    // SDL spreads a trigger's raw -32768..32767 over the whole travel.
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    pump();
    EXPECT_EQ(pads().button_value(0, pad_face1), 1);
    EXPECT_EQ(pads().button_value(0, pad_face2), 0);
    EXPECT_EQ(pads().button_value(0, pad_padl), 1);
    EXPECT_EQ(pads().axis_value(0, pad_axislv), -1);
    // Raw 0 is the middle of -32768..32767, so the trigger reads about 0.5; the tolerance absorbs
    // integer rounding.
    EXPECT_NEAR(pads().button_value(0, pad_shoulderlb), 0.5, 0.01) << "a trigger is a 0..1 button";
    EXPECT_EQ(pads().button_value(0, pad_shoulderrb), 0);
    // Raw reads by index are there too.
    EXPECT_EQ(pads().button_value(0, SDL_CONTROLLER_BUTTON_A), 1);
    EXPECT_EQ(pads().axis_value(0, SDL_CONTROLLER_AXIS_LEFTY), -1);
    // An index past the last button or below zero reads as 0, like a control at rest.
    EXPECT_EQ(pads().button_value(0, 400), 0);
    EXPECT_EQ(pads().button_value(0, -1), 0);
    EXPECT_EQ(pads().axis_value(0, -1), 0);
    detach(id);
}

TEST_F(SdlPads, AnUnknownPadHasOnlyRawReads) {
    SDL_JoystickID id = attach("Nameless Stick", false, 6, 3);
    ASSERT_EQ(pads().slot_of(id), 0);
    SDL_Joystick* j = joystick(id);
    // With 6 buttons and 3 axes the last valid indexes are 5 and 2, so button 6 below is the first
    // one out of range.
    SDL_JoystickSetVirtualButton(j, 5, 1);
    SDL_JoystickSetVirtualAxis(j, 2, 32767);
    pump();
    EXPECT_EQ(pads().button_value(0, 5), 1);
    EXPECT_EQ(pads().axis_value(0, 2), 1);
    EXPECT_EQ(pads().button_value(0, 6), 0) << "beyond its buttons";
    EXPECT_EQ(pads().button_value(0, pad_face1), 0) << "no standard layout without a mapping";
    EXPECT_EQ(pads().description(0), "Nameless Stick");
    detach(id);
}

TEST_F(SdlPads, SlotsStayWhilePadsComeAndGo) {
    SDL_JoystickID a = attach("Pad A", true, 15, 6);
    SDL_JoystickID b = attach("Pad B", true, 15, 6);
    SDL_JoystickID c = attach("Pad C", false, 4, 2);
    EXPECT_EQ(pads().slot_of(a), 0);
    EXPECT_EQ(pads().slot_of(b), 1);
    EXPECT_EQ(pads().slot_of(c), 2);
    EXPECT_EQ(pads().slot_count(), 3);
    detach(b);
    EXPECT_FALSE(pads().connected(1)) << "a freed slot stays empty";
    EXPECT_EQ(pads().description(1), "");
    EXPECT_EQ(pads().button_count(1), 0);
    EXPECT_EQ(pads().description(2), "Pad C") << "higher pads keep their slots";
    // The count is one past the highest occupied slot, not the number of pads: slots 0 and 2 are
    // in use, which gives 3.
    EXPECT_EQ(pads().slot_count(), 3);
    SDL_JoystickID d = attach("Pad D", true, 15, 6);
    EXPECT_EQ(pads().slot_of(d), 1) << "a new pad takes the lowest free slot";
    detach(c);
    // Slot 2 was the highest, so freeing it shrinks the count to 2, with pads left in slots 0 and
    // 1.
    EXPECT_EQ(pads().slot_count(), 2);
    detach(a);
    detach(d);
    EXPECT_EQ(pads().slot_count(), 0);
}

TEST_F(SdlPads, PadsAttachedBeforeTheLayerAreOpenedOnce) {
    // SDL counts subsystem starts, so the quit at the end gives back only this test's own start.
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.nbuttons = 15;
    d.naxes = 6;
    d.name = "Early Pad";
    int index = SDL_JoystickAttachVirtualEx(&d);
    ASSERT_GE(index, 0);
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    // This first use of pads() builds the layer, and the slot must be filled without any event
    // having been passed on.
    EXPECT_EQ(pads().slot_of(id), 0);
    pump();  // the added events arrive later
    // The added event names a pad that already holds slot 0; opening it again would raise the
    // count to 2.
    EXPECT_EQ(pads().slot_count(), 1);
    detach(id);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

TEST_F(SdlPads, ExtraMappingsComeFromTheDataFolder) {
    // A mapping for a made-up pad GUID, and a line SDL rejects.
    {
        // The inner block closes the stream, so the text is on disk before pads() builds the
        // layer.
        std::ofstream f(folder_.file(SdlGamepads::kMappingsFile));
        f << "03000000feca0000efbe000000000000,Quill Made-up "
             "Pad,a:b0,b:b1,x:b2,y:b3,platform:Linux,\n";
        f << "not a mapping\n";
    }
    // Two lines were written but only the accepted one is counted.
    EXPECT_EQ(pads().mappings_loaded(), 1);
    SDL_JoystickGUID guid = SDL_JoystickGetGUIDFromString("03000000feca0000efbe000000000000");
    // Asking by GUID needs no attached pad. SDL allocates the returned string, so the caller must
    // free it.
    char* m = SDL_GameControllerMappingForGUID(guid);
    ASSERT_NE(m, nullptr);
    EXPECT_NE(std::string(m).find("Quill Made-up Pad"), std::string::npos);
    SDL_free(m);
}

TEST_F(SdlPads, WithoutTheFileNothingIsLoaded) {
    // A missing mappings file is a normal case: the layer is still built and reports zero.
    EXPECT_EQ(pads().mappings_loaded(), 0);
}

}  // namespace
}  // namespace qm
