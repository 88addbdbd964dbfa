// The hero's contacts: landing, hazards, picking up and dropping, deliveries, eating, the
// checkpoint writes and the ending.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "frame/global_controller.hpp"
#include "gameplay/character.hpp"
#include "gameplay/checkpoint.hpp"
#include "gameplay/food.hpp"
#include "gameplay/items.hpp"
#include "hero/hero_game.hpp"
#include "platform/headless/recording_audio.hpp"

namespace qm {
namespace {

using test::HeroGame;

// Every "section/key=value" of a save file, decoded.
std::map<std::string, std::string> save_keys(HeroGame& t, int n) {
    // Keys are stored as "section/key", so equal names in two sections stay apart; a key repeated
    // in one section keeps its last value, and a key above any section header is filed under
    // "/key".
    std::map<std::string, std::string> out;
    std::istringstream in(t.read_save(n));
    std::string line, section;
    while (std::getline(in, line)) {
        // getline cuts at the line feed only. A carriage return left at the end would turn a value
        // into "1\r" and hide the closing bracket of a section from the cut below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The size check leaves out a bare "[]". "[Savefile]" has 10 characters, so substr(1, 8)
        // gives "Savefile".
        if (line.size() > 2 && line.front() == '[') {
            section = line.substr(1, line.size() - 2);
        } else if (auto eq = line.find('='); eq != std::string::npos) {
            // The split is at the first '=', so a value may contain further ones.
            out[section + "/" + line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return out;
}

// Looks among the inactive instances too, so an item that has been put to sleep is still found.
// The room has to contain k, because at(0) throws on an empty list, and k has to be a holdable
// kind.
HoldableItem& item(HeroGame& t, KindId k) {
    return *as_holdable(t.all(k).at(0));
}

TEST(HeroContacts, LandingTwiceWithinTwentyFramesSoundsOnce) {
    HeroGame t("hero_drop");
    t.frames(120);  // the fall ends in two landings a few frames apart
    EXPECT_EQ(t.audio().count_calls("play land"), 1);
    EXPECT_NEAR(t.hero().y, 1008, 1);
    // The count is cumulative, so an unchanged 1 after thirty more frames means that nothing
    // sounded in between.
    t.frames(30);
    EXPECT_EQ(t.audio().count_calls("play land"), 1) << "standing still is no landing";
}

TEST(HeroContacts, JumpingIntoACeilingSoundsDropsFivePixelsAndEndsTheRise) {
    HeroGame t("hero_ceiling");
    t.key_down("Up");
    // Two frames of the held ground jump rise 11.395 and 10.79 px, which takes the hero from 1008
    // to 985.815.
    t.frames(2);
    t.key_up("Up");
    double before = t.hero().y;  // 985.815: the head 25.8 px under the ceiling
    t.frames(1);                 // the next move would reach 11 px into it
    EXPECT_DOUBLE_EQ(t.hero().y, before + 5);
    EXPECT_DOUBLE_EQ(t.hero().vspeed, 0);
    EXPECT_EQ(t.audio().count_calls("play land"), 1);
    // The hero hangs at 990.815 and has 17.185 px to fall. With the steps seen in hero_drop (0.6,
    // 0.9, 1.2 and so on) ten frames cover 19.5 px, just enough to land.
    t.frames(10);
    EXPECT_NEAR(t.hero().y, 1008, 1) << "back on the ground";
    EXPECT_EQ(t.audio().count_calls("play land"), 1) << "the landing comes within 20 frames";
}

TEST(HeroContacts, PickUpOneFrameAfterThePressAndDropAgain) {
    HeroGame t("hero_garden");
    t.hold("Right", 18);  // x 290: touching the banana (x 300..316)
    HoldableItem& banana = item(t, qm::banana);
    // The press frame only records the touched item in to_hold; holding and pickup change in the
    // frame after it, hence the extra frame before the next checks.
    t.tap("Space");
    EXPECT_DOUBLE_EQ(t.hero().holding, 0);
    EXPECT_EQ(t.hero().to_hold, banana.ref());
    t.frames(1);
    EXPECT_DOUBLE_EQ(t.hero().holding, 1);
    EXPECT_DOUBLE_EQ(banana.pickup, 1);
    EXPECT_EQ(t.audio().count_calls("play pick_up"), 1);
    t.hold("Right", 10);
    EXPECT_DOUBLE_EQ(banana.x, t.hero().x - 4) << "carried facing right";
    EXPECT_DOUBLE_EQ(banana.y, t.hero().y - 10);
    // A single frame to the left is enough to switch the carry offset from 4 to 11 px, so the item
    // follows the turn without delay.
    t.hold("Left", 1);
    EXPECT_DOUBLE_EQ(banana.x, t.hero().x - 11) << "carried facing left";
    // The same key puts the item down, again one frame after the press.
    t.tap("Space");
    t.frames(1);
    EXPECT_DOUBLE_EQ(t.hero().holding, 0);
    EXPECT_DOUBLE_EQ(banana.pickup, 0);
    // The speed is checked after each frame, as a single check at the end would see only the
    // resting banana.
    for (int i = 0; i < 20; ++i) {
        t.frames(1);
        EXPECT_LE(banana.vspeed, 10);
    }
    EXPECT_DOUBLE_EQ(banana.y, 1008) << "landed flush on the floor";
}

// Checkpoint A (60 px from the start) is marked in the first frame; the banana is carried far
// away, dropped, and the hero walks back into the thorn at the left wall.
TEST(HeroContacts, AHazardReturnsTheHeroToTheMarkedCheckpointAndResetsEveryItem) {
    HeroGame t("hero_garden");
    t.frames(1);
    auto a = static_cast<Checkpoint*>(t.all(checkpoint).at(0));
    EXPECT_DOUBLE_EQ(a->mark, 1);
    EXPECT_EQ(a->sprite_index, t.game().spr.checkpoint_on);
    // The last argument is the fallback for an absent key. 0 is neither coordinate, so a
    // checkpoint that was not saved fails here.
    EXPECT_DOUBLE_EQ(t.save_number(2, "Savefile", "X", 0), 260);
    EXPECT_DOUBLE_EQ(t.save_number(2, "Savefile", "Y", 0), 1008);
    t.hold("Right", 18);
    t.tap("Space");
    t.hold("Right", 181);  // x 1200: far from both checkpoints
    t.tap("Space");
    t.frames(20);
    HoldableItem& banana = item(t, qm::banana);
    // Without this the later check for x 300 could pass with a banana that had never left its
    // start.
    ASSERT_GT(banana.x, 1100);
    HoldableItem& m = item(t, qm::meteorite);
    Instance* raft = t.eng().first(leaf);
    ASSERT_NE(raft, nullptr);
    // Its frame update runs before the raft's move of the frame.
    EXPECT_DOUBLE_EQ(m.x, raft->xprevious + 25) << "the meteorite rides the raft";
    t.key_down("Left");
    double before = t.hero().x;
    bool asleep = false;  // the banana, in the frame before the hazard
    // A walking step is 5 px, so going from below 120 to above 200 in one frame can only be the
    // return to the checkpoint. The walk back takes well over 200 frames, and 400 bounds the loop
    // if the hazard does nothing.
    for (int i = 0; i < 400 && !(before < 120 && t.hero().x > 200); ++i) {
        before = t.hero().x;
        // Sampled before the frame runs. When the loop ends it therefore tells the state just
        // before the reset, which wakes the banana again.
        asleep = !banana.active();
        t.frames(1);
    }
    t.key_up("Left");
    EXPECT_TRUE(asleep) << "the activation refresh had put the far banana to sleep";
    EXPECT_DOUBLE_EQ(t.hero().x, 260) << "back at checkpoint A";
    EXPECT_DOUBLE_EQ(t.hero().y, 1008);
    EXPECT_DOUBLE_EQ(banana.x, 300) << "the far banana is back at its start";
    EXPECT_DOUBLE_EQ(banana.y, 1008);
    EXPECT_DOUBLE_EQ(banana.pickup, 0);
    EXPECT_TRUE(banana.active());
    EXPECT_DOUBLE_EQ(m.y, m.ystart);
    // The raft has drifted meanwhile, so the meteorite is not put at its old x but on the leaf
    // nearest to its start; one frame later it rides at the usual offset of 25 again.
    EXPECT_DOUBLE_EQ(m.x, t.eng().instance_nearest(m.xstart, m.y, leaf)->x) << "on the raft";
    t.frames(1);
    EXPECT_DOUBLE_EQ(m.x, raft->xprevious + 25);
    EXPECT_DOUBLE_EQ(t.hero().holding, 0);
}

TEST(HeroContacts, AHazardWithNoMarkedCheckpointLeavesTheHeroAndResetsEveryFrame) {
    HeroGame t("hero_garden_bare");
    t.hold("Right", 18);
    t.tap("Space");
    t.frames(1);
    ASSERT_DOUBLE_EQ(t.hero().holding, 1);
    HoldableItem& banana = item(t, qm::banana);
    t.key_down("Left");
    // From x 290 to the wall at 45 is 245 px, or 49 steps of 5; the other eleven frames press
    // against the wall. Reaching 45 shows that the thorn neither moved nor stopped the hero.
    t.frames(60);  // into the thorn and on to the wall
    EXPECT_DOUBLE_EQ(t.hero().x, 45);
    EXPECT_DOUBLE_EQ(t.hero().holding, 0);
    EXPECT_DOUBLE_EQ(banana.pickup, 0);
    EXPECT_DOUBLE_EQ(banana.x, 300);
}

// The pick-up toggle and a hazard in one frame: the banana, carried but still where the level
// placed it, is put down by the reset.
TEST(HeroContacts, AnItemPickedUpInTheFrameOfAHazardIsPutDown) {
    HeroGame t("hero_garden_bare");
    t.hold("Right", 18);
    HoldableItem& banana = item(t, qm::banana);
    ASSERT_DOUBLE_EQ(banana.x, banana.xstart);
    ASSERT_DOUBLE_EQ(banana.y, banana.ystart);
    // Only to_hold is set by this frame. The thorn is created before the next one, so that frame
    // handles both the pick-up and the hazard.
    t.tap("Space");
    Instance* spikes = t.eng().create(thorn, t.hero().x - 16, t.hero().y - 16);
    ASSERT_TRUE(t.eng().overlaps(t.hero(), *spikes));
    t.frames(1);
    // Both sides of the carrying have to be cleared: a hero still holding an item that is no
    // longer picked up would be out of step with it.
    EXPECT_DOUBLE_EQ(banana.pickup, 0);
    EXPECT_DOUBLE_EQ(t.hero().holding, 0);
    EXPECT_DOUBLE_EQ(banana.x, banana.xstart);
}

TEST(HeroContacts, AMarkedCheckpointIsWrittenOnceWhileTheHeroStaysNear) {
    HeroGame t("hero_garden");
    t.frames(1);
    // Replaces the save by a marker. A further write of the checkpoint would put 260 back in place
    // of the 7.
    t.write_save(2, "[Savefile]\nX=7\n");
    // The walk goes from x 200 to 250 and back, at most 60 px from the checkpoint at 260, so the
    // mark is not lost on the way.
    t.hold("Right", 10);
    t.hold("Left", 10);
    EXPECT_DOUBLE_EQ(t.save_number(2, "Savefile", "X", 0), 7) << "no second write";
}

TEST(HeroContacts, FiveDeliveriesLeaveARewardAndCountAfterAReload) {
    for (double profile : {2.0, 7.0}) {
        HeroGame t("hero_bugs", profile);
        t.frames(120);
        auto bugs = t.all(character);
        ASSERT_EQ(bugs.size(), 2u);
        auto* a = static_cast<Character*>(bugs[0]);
        auto* b = static_cast<Character*>(bugs[1]);
        // Five bananas give 6, not 5: the delivery that brings the reward moves the count one
        // further.
        EXPECT_DOUBLE_EQ(a->collected, 6) << profile;
        EXPECT_DOUBLE_EQ(b->collected, 0);
        EXPECT_TRUE(t.all(banana).empty());
        EXPECT_EQ(t.all(apple).size(), 1u) << "nobody wants the apple";
        std::vector<Instance*> food = t.all(qm::food);
        ASSERT_EQ(food.size(), 2u);
        auto* reward = static_cast<Food*>(food[1]);
        // The id 1000 keeps the reward apart from the room's own food, which is numbered from 0.
        EXPECT_DOUBLE_EQ(reward->leaf_id, 1000);
        EXPECT_DOUBLE_EQ(reward->x, 600);
        EXPECT_DOUBLE_EQ(reward->y, 964);

        t.eng().goto_room(t.room_id);
        t.frames(1);
        // Entering the room again builds new instances, so the pointers from the first visit must
        // be fetched anew.
        a = static_cast<Character*>(t.all(character)[0]);
        b = static_cast<Character*>(t.all(character)[1]);
        // One food in the room and one reward for each of the two bugs.
        EXPECT_DOUBLE_EQ(t.g().total_food, 3);
        if (profile == 2) {
            EXPECT_DOUBLE_EQ(a->collected, 6) << "the deliveries were saved";
            EXPECT_DOUBLE_EQ(t.g().leaves, 1) << "the reward counts as eaten";
            EXPECT_EQ(t.all(qm::food).size(), 1u) << "and does not appear again";
            EXPECT_TRUE(t.all(banana).empty());
        } else {
            EXPECT_DOUBLE_EQ(a->collected, 0) << "the tutorial forgets its deliveries";
            EXPECT_EQ(t.all(banana).size(), 5u);
        }
        EXPECT_DOUBLE_EQ(b->collected, 0);
    }
}

TEST(HeroContacts, TheLastFoodOfASaveFileStartsTheEndingNinetyFramesLater) {
    struct Case {
        double profile;
        bool ending;
    } cases[] = {{2, true}, {4, true}, {5, false}, {10, false}, {0, false}};
    for (const Case& c : cases) {
        HeroGame t("hero_feast", c.profile);
        t.key_down("Right");
        // Stops in the very frame that eats the second food, so that the 89 and 1 frames below
        // count from there.
        for (int i = 0; i < 40 && t.g().leaves < 2; ++i) t.frames(1);
        t.key_up("Right");
        EXPECT_DOUBLE_EQ(t.g().leaves, 2) << c.profile;
        EXPECT_DOUBLE_EQ(t.save_number(static_cast<int>(c.profile), "Savefile", "TotalLeaves", -1),
                         2);
        t.frames(89);
        EXPECT_EQ(t.room_name(), "hero_feast") << c.profile;
        t.frames(1);
        EXPECT_EQ(t.room_name(), c.ending ? "animation_1" : "hero_feast") << c.profile;
    }
}

TEST(HeroContacts, SaveFilesHoldExactlyTheLevelKeys) {
    HeroGame t("hero_garden", 3);
    t.hold("Right", 100);  // marks checkpoint A, eats food 0 and 1
    // The whole maps are compared, so an unexpected extra key fails the test as much as a missing
    // one.
    std::map<std::string, std::string> expected{
        {"General/Tessbrook.Quillmoor", "1"},
        {"Savefile/TotalLeaves", "2"},
        {"Savefile/X", "260"},
        {"Savefile/Y", "1008"},
        {"Savefile/leaf_id0", "1"},
        {"Savefile/leaf_id1", "1"},
    };
    EXPECT_EQ(save_keys(t, 3), expected);
}

TEST(HeroContacts, TheTutorialsLastFoodCompletesIt) {
    struct Case {
        double save_file_to_start;
        const char* next_room;
        double next_profile;
    } cases[] = {{-1, "main_menu", -1}, {2, "game", 2}};  // -1: the menu sets its own profile
    for (const Case& c : cases) {
        HeroGame t("hero_feast", 7, "tutorial");
        // Set before the first frame of the room, since the choice of the next room depends on it
        // when the last food is eaten.
        the_controller(t.game())->save_file_to_start = c.save_file_to_start;
        t.key_down("Right");
        t.run_until_room(t.eng().room_id(c.next_room), 40);
        EXPECT_EQ(t.room_name(), c.next_room);
        if (c.next_profile >= 0) EXPECT_DOUBLE_EQ(t.g().profile, c.next_profile);
        // TotalLeaves stays 0 although food was eaten, and there are no leaf_id or checkpoint
        // keys.
        std::map<std::string, std::string> expected{{"General/Tessbrook.Quillmoor", "1"},
                                                    {"Savefile/TutorialComplete", "1"},
                                                    {"Savefile/TotalLeaves", "0"}};
        EXPECT_EQ(save_keys(t, 7), expected) << "nothing else is written in the tutorial";
    }
}

TEST(HeroContacts, AFinishedLevelShowsEatenFoodDimmedAndWritesNothing) {
    const std::string save =
        "[General]\nTessbrook.Quillmoor=1\n[Savefile]\nTotalLeaves=2\nleaf_id0=1\nleaf_id1=1\n";
    HeroGame t("hero_feast", 2, "", {}, save);
    // Read before any frame has run: the room's entry already compares the saved total with the
    // food it holds.
    EXPECT_DOUBLE_EQ(t.g().level_already_finished, 1);
    EXPECT_DOUBLE_EQ(t.g().leaves, 2);
    auto food = t.all(qm::food);
    ASSERT_EQ(food.size(), 2u);
    for (Instance* f : food) EXPECT_DOUBLE_EQ(f->image_alpha, 0.5);
    t.frames(1);  // the checkpoint is marked and saved as in any level
    t.write_save(2, "[Savefile]\nTotalLeaves=2\n");  // a marker: nothing may write now
    t.hold("Right", 30);
    EXPECT_TRUE(t.all(qm::food).empty()) << "eaten again";
    EXPECT_DOUBLE_EQ(t.g().leaves, 2) << "but not counted";
    EXPECT_EQ(t.read_save(2), "[Savefile]\nTotalLeaves=2\n");
    // Longer than the ninety frames after which an ending would start.
    t.frames(100);
    EXPECT_EQ(t.room_name(), "hero_feast") << "no second ending";
}

TEST(HeroContacts, EatenFoodIsGoneOnTheNextVisitAndTheCountersStartThere) {
    HeroGame t("hero_garden", 2);
    // 82 steps of 5 px lead from x 200 to 610, onto the food at 600 but short of the one at 640.
    t.hold("Right", 82);  // eats food 0 (x 600) only
    EXPECT_DOUBLE_EQ(t.g().leaves, 1);
    t.eng().goto_room(t.room_id);
    t.frames(1);
    EXPECT_DOUBLE_EQ(t.g().leaves, 1);
    EXPECT_DOUBLE_EQ(t.g().total_food, 3);
    auto food = t.all(qm::food);
    ASSERT_EQ(food.size(), 1u);
    // The eaten food still takes number 0 on the second visit. If numbering skipped it, this one
    // would become 0 and match the wrong saved key.
    EXPECT_DOUBLE_EQ(static_cast<Food*>(food[0])->leaf_id, 1) << "numbered in instance order";
    EXPECT_DOUBLE_EQ(food[0]->x, 640);
    EXPECT_DOUBLE_EQ(t.hero().x, 260) << "starts at the saved checkpoint";
}

}  // namespace
}  // namespace qm
