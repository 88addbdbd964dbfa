// The played rooms hold exactly what the game counts on: the food totals the statistics
// screen prints, the number of instances carrying each level setting, one hero with its HUD
// after it, checkpoints, a sky, the room actions and, in the tutorial, its signs in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/room.hpp"

namespace qm {
namespace {

// Loads the named room afresh from the content directory on each call, so no test sees another's
// data. The tests then query the returned RoomData through count_kind, setting and
// counted_settings, and the object order in r.objects is itself part of what they check.
RoomData room(const std::string& name) {
    return load_room(std::string(QUILLMOOR_CONTENT_DIR) + "/rooms/" + name + ".tmj", name);
}

// Adds each comparison as 0 or 1. The type must match exactly, and a kind the room lacks gives 0.
int count_kind(const RoomData& r, const std::string& kind) {
    int n = 0;
    for (const PlacedObject& o : r.objects) n += o.type == kind;
    return n;
}

// Null means the instance doesn't carry the setting, which differs from carrying it with the value
// 0. The pointer refers into `o`, so it must not outlive the room that holds the object.
const SettingValue* setting(const PlacedObject& o, const std::string& name) {
    for (const auto& [k, v] : o.settings)
        if (k == name) return &v;
    return nullptr;
}

// "kind.setting=value" -> instances; every instance with one of the counted settings.
std::map<std::string, int> counted_settings(const RoomData& r) {
    // A setting left out of this list is ignored by the totals test. Adding a name here makes each
    // instance that carries it count, so the expected maps below must then list it.
    static const std::vector<std::string> names = {
        "bug_collides",        "collides", "has_phy",  "my_floor", "length", "image_index",
        "collides_water_drop", "can_fall", "stopping", "leave",    "visible"};
    std::map<std::string, int> out;
    for (const PlacedObject& o : r.objects)
        for (const std::string& n : names)
            if (const SettingValue* v = setting(o, n)) {
                // The cast drops the fraction so that keys read as whole numbers: 2831.0 becomes
                // "2831", where to_string on the double would give "2831.000000" and match no
                // expected key.
                std::string value =
                    v->is_number ? std::to_string(static_cast<int>(v->number)) : v->text;
                ++out[o.type + "." + n + "=" + value];
            }
    return out;
}

// What one room must hold. A negative total_food means the total isn't checked, as for the
// tutorial.
struct Expected {
    const char* room;
    int total_food;  // food + friendly bugs
    std::map<std::string, int> settings;
    const char* action;
};

TEST(LevelCounts, TotalsAndSettingsAreExactlyWhatTheGameCountsOn) {
    const Expected cases[] = {
        {"game",
         72,
         {{"block.bug_collides=1", 34},
          {"block.collides=1", 14},
          {"water_spawn.has_phy=0", 1},
          {"water_spawn.my_floor=2831", 1},
          {"vine_spawn.length=70", 1},
          {"character.image_index=1", 1},
          {"character.image_index=2", 1},
          {"character.image_index=3", 1},
          {"character.image_index=4", 1},
          {"beatle.collides_water_drop=1", 4},
          {"beatle.can_fall=1", 4},
          {"beatle.stopping=1", 6}},
         "reset_save_file_to_start"},
        {"after_hours",
         80,
         {{"block.bug_collides=1", 27},
          {"block.collides=1", 2},
          {"character.image_index=1", 1},
          {"character.image_index=2", 1},
          {"character.image_index=3", 1},
          {"character.image_index=4", 1},
          {"meteorite.leave=1", 2},
          {"water_spawn.visible=0", 1}},
         "alpha_on"},
        {"tutorial",
         -1,
         {{"block.bug_collides=1", 8},
          {"block.collides=1", 2},
          {"vine_spawn.length=40", 1},
          {"water_spawn.has_phy=1", 1},
          {"water_spawn.my_floor=591", 1},
          {"character.image_index=4", 1}},
         "set_tutorial_played"},
    };
    for (const Expected& c : cases) {
        RoomData r = room(c.room);
        if (c.total_food >= 0)
            EXPECT_EQ(count_kind(r, "food") + count_kind(r, "character"), c.total_food) << c.room;
        // Compares whole maps, so an unlisted setting fails just as a missing one does. One beatle
        // changed to stopping=0 would fail twice over: "beatle.stopping=1" drops from 6 to 5 and a
        // new key "beatle.stopping=0" appears.
        EXPECT_EQ(counted_settings(r), c.settings) << c.room;
        // The room must have this one action and no other.
        EXPECT_EQ(r.actions, std::vector<std::string>{c.action}) << c.room;
    }
}

TEST(LevelCounts, EachPlayedRoomHasOneHeroItsHudAfterItCheckpointsAndASky) {
    for (const char* name : {"game", "after_hours", "tutorial"}) {
        RoomData r = room(name);
        EXPECT_EQ(count_kind(r, "player"), 1) << name;
        EXPECT_EQ(count_kind(r, "hud"), 1) << name;
        EXPECT_EQ(count_kind(r, "sky"), 1) << name;
        EXPECT_GE(count_kind(r, "checkpoint"), 3) << name;
        // Index -1 stands for not found. With no HUD the order check below fails too, but with no
        // hero it would pass, since -1 is less than any index, so that case rests on the count
        // check above.
        int hero = -1, hud = -1;
        for (std::size_t i = 0; i < r.objects.size(); ++i) {
            if (r.objects[i].type == "player") hero = static_cast<int>(i);
            if (r.objects[i].type == "hud") hud = static_cast<int>(i);
            // Only the presence of a length is required here, whatever its value.
            if (r.objects[i].type == "vine_spawn")
                EXPECT_NE(setting(r.objects[i], "length"), nullptr) << name << " vine spawn";
        }
        EXPECT_LT(hero, hud) << name << ": the HUD reads the hero when it is created";
    }
}

TEST(LevelCounts, TheTutorialSignsComeInTheOrderOfTheirLessons) {
    RoomData r = room("tutorial");
    std::vector<std::string> signs;
    for (const PlacedObject& o : r.objects) {
        if (o.type != "tutorial_message") continue;
        // The sign's own text wins over controls_hint. A sign with neither still adds an entry, so
        // the mismatch shows at its own position instead of shifting the later signs.
        if (const SettingValue* t = setting(o, "tutorial_message"))
            signs.push_back(t->text);
        else if (const SettingValue* h = setting(o, "controls_hint"); h && h->number == 1)
            signs.push_back("(controls)");
        else
            signs.push_back("(nothing)");
    }
    // Compared by position in the room's object list, not by where the signs stand.
    const std::vector<std::string> lessons = {"Press Jump Twice#And Then Climb!",
                                              "Some Bugs Are Dangerous!",
                                              "Watch Out For Thorns!",
                                              "You Can Pickup Some Objects!",
                                              "Exchange Food With Friendly Bugs!",
                                              "Collect Food To Finish The Game!",
                                              "(controls)",
                                              "Jump On The Bug To Ride It.",
                                              "Climb The Vine.",
                                              "Ride the dandelion seed!"};
    EXPECT_EQ(signs, lessons);
}

// The hero never stands in two sign areas at once, so two texts are never drawn over each
// other: every two areas lie at least 48 px apart (across or down).
TEST(LevelCounts, TheTutorialSignAreasLieAtLeast48PxApart) {
    // These pointers refer into r.objects, so `r` must stay unchanged while they are used.
    std::vector<const PlacedObject*> areas;
    RoomData r = room("tutorial");
    for (const PlacedObject& o : r.objects)
        if (o.type == "tutorial_message") areas.push_back(&o);
    // Stops the test here if signs are missing, since with fewer than two areas the loops below
    // would check nothing and pass.
    ASSERT_EQ(areas.size(), 10u);
    // Starting j after i visits each pair once: 45 pairs for ten signs.
    for (std::size_t i = 0; i < areas.size(); ++i)
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            const PlacedObject& a = *areas[i];
            const PlacedObject& b = *areas[j];
            // Each term is the signed distance between two facing edges, negative where the areas
            // overlap on that axis. The largest one counts, so distance on one axis is enough: 30
            // px across and 50 px down gives 50 and passes, while 30 and 40 gives 40 and fails.
            double gap = std::max({b.x - (a.x + a.width), a.x - (b.x + b.width),
                                   b.y - (a.y + a.height), a.y - (b.y + b.height)});
            EXPECT_GE(gap, 48) << "signs " << a.id << " at x " << a.x << " and " << b.id << " at x "
                               << b.x;
        }
}

}  // namespace
}  // namespace qm
