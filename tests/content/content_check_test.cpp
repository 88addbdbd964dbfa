// The content checker over the game's own rooms, and over small maps with one fault each.
#include "content_check/content_check.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "support/test_game.hpp"

namespace qm {
namespace {

// `name` is the bare fixture name, since the folder and the .tmj ending are added here.
// QUILLMOOR_TEST_DIR has to be defined by the build as a string.
std::string fixture(const std::string& name) {
    return std::string(QUILLMOOR_TEST_DIR) + "/content/rooms/" + name + ".tmj";
}

// The room count is compared as well as the result, because a folder with rooms missing could
// otherwise pass with no problems at all.
TEST(ContentCheck, EveryRoomOfTheGameIsValid) {
    test::TestGame t;
    ContentReport r = check_rooms(t.game(), t.game().content_dir + "/rooms");
    EXPECT_EQ(r.rooms, kRoomCount);
    EXPECT_TRUE(r.ok()) << r.text();
}

// The map holds five objects and three of them are faulty: 1, 2 and 4. The checker goes on after a
// bad object, counts the good ones too and reports the problems in object order.
TEST(ContentCheck, NamesTheFileTheObjectAndTheReason) {
    test::TestGame t;
    std::string file = test::test_room_file("world_bad_content");
    ContentReport r;
    check_room(t.game(), load_room(file, "world_bad_content"), r);
    EXPECT_EQ(r.objects, 5);
    // This has to be an ASSERT: the loop below indexes three problems and would read past the end
    // of a shorter list.
    ASSERT_EQ(r.problems.size(), 3u) << r.text();
    struct Expect {
        int object;
        const char* reason;
    } expect[] = {
        {1, "unknown object type \"no_such_thing\""},
        {2, "beatle does not take the setting \"can_fly\""},
        {4, "vine_spawn without \"length\" (it has no default)"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.problems[i].file, file);
        EXPECT_EQ(r.problems[i].object, expect[i].object);
        EXPECT_EQ(r.problems[i].reason, expect[i].reason);
    }
    // text() joins the three parts as file, object number and reason.
    EXPECT_EQ(r.problems[0].text(), file + ": object 1: unknown object type \"no_such_thing\"");
}

// Each fixture breaks one rule of the room it is read as (tests/content/make_check_rooms.py).
TEST(ContentCheck, EachRoomRuleFailsOnItsFixture) {
    // An object of -1 marks a problem of the room as a whole, such as a wrong total or a missing
    // checkpoint. Any other number is the id of the object at fault.
    struct Expect {
        int object;
        std::string reason;
    };
    // `room` is the name the fixture is loaded under and so picks the rules: "stats" is checked as
    // a menu room, "tutorial" as a played one. `problems` lists everything the checker should
    // report, in order.
    struct Case {
        const char* fixture;
        const char* room;
        std::vector<Expect> problems;
    };
    // The first two fixtures expect an empty list, which shows that the small maps pass when no
    // rule is broken. One fault can give several problems: in check_terrain_misfit the tile at
    // 32,160 lies directly above the one at 32,192, so the bad seam is reported once from each
    // side, and the lower tile also lacks two inner corners.
    const Case cases[] = {
        {"check_menu_ok", "stats", {}},
        {"check_played_ok", "tutorial", {}},
        {"check_menu_totals",
         "stats",
         {{-1, "total_food is 8 (8 food + 0 friendly bugs), the game counts on 9"}}},
        {"check_menu_settings",
         "stats",
         {{-1, "beatle can_fall=1 on 1 instance, the game counts on 0"},
          {-1, "bug_collides=1 on 1 instance, the game counts on 0"}}},
        {"check_menu_no_prop",
         "stats",
         {{-1, "0 player_props (a menu room hides exactly one)"},
          {-1, "1 player (a menu room has none; its player_prop becomes the hero)"}}},
        {"check_food_in_ground", "stats", {{6, "food inside solid ground (block 1)"}}},
        {"check_repeated_number", "stats", {{3, "instance number 3 is used twice"}}},
        {"check_terrain_misfit",
         "stats",
         {{-1,
           "tile layer \"main\": the terrain tile at 32,160 shows an edge at its bottom against "
           "the terrain next to it"},
          {-1,
           "tile layer \"main\": the terrain tile at 32,192 shows an edge at its top against the "
           "terrain next to it"},
          {-1,
           "tile layer \"main\": the terrain tile at 32,192 has no inner corner at its top left "
           "where the terrain turns"},
          {-1,
           "tile layer \"main\": the terrain tile at 32,192 has no inner corner at its top right "
           "where the terrain turns"}}},
        {"check_terrain_corners",
         "stats",
         {{-1,
           "tile layer \"main\": the terrain tile at 96,192 has no inner corner at its top left "
           "where the terrain turns"},
          {-1,
           "tile layer \"main\": the terrain tile at 32,224 shows an inner corner at its top left "
           "against the terrain next to it"}}},
        {"check_menu_frame_first",
         "stats",
         {{1,
           "the menu_view comes before food 4 (its creation loads the level's food, bugs and "
           "items)"}}},
        {"check_played_no_checkpoint",
         "tutorial",
         {{-1, "no checkpoint (the hero restarts at one)"}}},
        {"check_played_hud_first",
         "tutorial",
         {{16, "the hud comes before the player (it reads the hero when it is created)"}}},
        {"check_played_two_players",
         "tutorial",
         {{-1, "2 players (a played room has exactly one)"},
          {-1, "0 huds (a played room has exactly one)"}}},
    };
    test::TestGame t;
    for (const Case& c : cases) {
        // check_room adds to the report it is given, so each case needs a new one. The game itself
        // is only read from and is shared by the cases.
        ContentReport r;
        check_room(t.game(), load_room(fixture(c.fixture), c.room), r);
        // A wrong count ends the whole test here, before the loop can index past the end of
        // r.problems. The message prints the full report, so a surplus problem can be read from
        // it.
        ASSERT_EQ(r.problems.size(), c.problems.size()) << c.fixture << ":\n" << r.text();
        for (std::size_t i = 0; i < c.problems.size(); ++i) {
            EXPECT_EQ(r.problems[i].object, c.problems[i].object) << c.fixture;
            EXPECT_EQ(r.problems[i].reason, c.problems[i].reason) << c.fixture;
        }
    }
}

// A map of one's own (as --room plays it) is a played level: the checker names what the game
// needs of one and what would draw or hold up nothing.
TEST(ContentCheck, AMapOfOnesOwnIsCheckedAsAPlayedLevel) {
    // Builds the JSON of one point object at 64,100, which is over the block below and above its
    // top edge at y 200. The cases keep the ids distinct, because a repeated instance number is a
    // problem of its own.
    auto object = [](int id, const char* type, std::string more = "") {
        return R"({"id":)" + std::to_string(id) + R"(,"type":")" + type +
               R"(","x":64,"y":100,"point":true)" + more + "}";
    };
    // The block is 640 px wide, the full width of the map written below (20 tiles of 32 px).
    const std::string block = R"({"id":1,"type":"block","x":0,"y":200,"width":640,"height":64})";
    // The player is listed before the hud on purpose: the hud reads the hero when it is created,
    // and the checker reports the opposite order.
    const std::string hero = object(2, "player") + "," + object(3, "hud");
    const std::string rest = object(4, "checkpoint") + "," + object(5, "sky");
    // Each case changes one thing in the good level, so the reasons listed are the complete report
    // expected for that change.
    struct Case {
        const char* what;
        std::string objects;
        std::string tiles;  // a tile layer's data: 4 x 2 tiles
        std::vector<std::string> problems;
    } cases[] = {
        {"a good level", block + "," + hero + "," + rest, "", {}},
        {"no player",
         block + "," + object(3, "hud") + "," + rest,
         "",
         {"0 players (a played room has exactly one)"}},
        {"two players",
         block + "," + hero + "," + object(6, "player") + "," + rest,
         "",
         {"2 players (a played room has exactly one)"}},
        {"no hud, no checkpoint, no sky",
         block + "," + object(2, "player"),
         "",
         {"0 huds (a played room has exactly one)", "no checkpoint (the hero restarts at one)",
          "no sky (it draws the background and the weather)"}},
        {"a block of no size",
         R"({"id":1,"type":"block","x":0,"y":200,"width":-640,"height":0},)" + hero + "," + rest,
         "",
         {"block of no size (-640 x 0): nothing stands on it"}},
        {"tiles past every tileset",
         block + "," + hero + "," + rest,
         "0,0,0,0,0,7,0,900000",
         {"tile layer \"ground\" has 2 tiles that no tileset has (the first: tile 7 at column 1, "
          "row 1)"}},
    };
    test::TestGame t;
    test::TempDir dir;
    for (const Case& c : cases) {
        // Adds the case's name to any failure below, since the file name is the same for all of
        // them.
        SCOPED_TRACE(c.what);
        std::string layers = R"({"type":"objectgroup","name":"o","objects":[)" + c.objects + "]}";
        // The layer is added only for a case that has tiles. The map lists no tilesets, so every
        // number but 0, the empty cell, belongs to none. In the last case these are the entries at
        // index 5 and 7; the first is named, at column 5 % 4 = 1 and row 5 / 4 = 1.
        if (!c.tiles.empty())
            layers += R"(,{"type":"tilelayer","name":"ground","width":4,"height":2,"data":[)" +
                      c.tiles + "]}";
        // Each case writes the same file again, so it must be loaded after this call and before
        // the next round.
        test::write_file(
            dir.file("mine.tmj"),
            R"({"type":"map","orientation":"orthogonal","width":20,"height":10,"tilewidth":32,)"
            R"("tileheight":32,"tilesets":[],"layers":[)" +
                layers + "]}");
        ContentReport r;
        // "mine" is not a room of the game, so the last argument asks for the rules of a played
        // level.
        check_room(t.game(), load_room(dir.file("mine.tmj"), "mine"), r, true);
        std::vector<std::string> got;
        for (const ContentProblem& p : r.problems) got.push_back(p.reason);
        // Comparing whole vectors checks the number, the order and the wording of the reasons at
        // once, and needs no size check first.
        EXPECT_EQ(got, c.problems) << r.text();
    }
    // The folder check treats such a map the same way; the game's own rooms keep their rules.
    EXPECT_FALSE(is_game_room("mine"));
    EXPECT_TRUE(is_game_room("tutorial"));
}

// setting_key gives the label under which a setting is counted, or an empty string for one that is
// not. "collides" and "visible" stand without the object type, so blocks and ladybugs add to the
// same count, while "my_floor" and "image_index" keep the type in front.
TEST(ContentCheck, CountsOnlyTheLevelSettings) {
    // The fields are a flag for a number, the number and the text. A whole number is printed
    // without decimals, so 607.0 becomes "607".
    SettingValue one{true, 1, ""}, frame{true, 2, ""}, floor{true, 607.0, ""}, no{true, 0, ""};
    EXPECT_EQ(setting_key("block", "collides", one), "collides=1");
    EXPECT_EQ(setting_key("ladybug", "collides", one), "collides=1");
    EXPECT_EQ(setting_key("water_spawn", "visible", no), "visible=0");
    EXPECT_EQ(setting_key("water_spawn", "my_floor", floor), "water_spawn my_floor=607");
    EXPECT_EQ(setting_key("character", "image_index", frame), "character image_index=2");
    EXPECT_EQ(setting_key("decor", "image_index", frame), "");  // a look, not a level setting
    EXPECT_EQ(setting_key("decor", "depth", one), "");
    // A text value such as a button's label is not counted.
    EXPECT_EQ(setting_key("button", "button_text", SettingValue{false, 0, "Back"}), "");
}

// The folder check must turn a map that fails to load into an entry of the report instead of
// letting the error escape. No object has been read by then, so the number is -1.
TEST(ContentCheck, AMapThatCannotBeReadIsOneProblemOfItsFile) {
    test::TestGame t;
    ContentReport r = check_rooms(t.game(), std::string(QUILLMOOR_TEST_DIR) + "/content/broken");
    ASSERT_EQ(r.problems.size(), 1u) << r.text();
    EXPECT_NE(r.problems[0].file.find("not_json.tmj"), std::string::npos);
    EXPECT_EQ(r.problems[0].object, -1);
}

}  // namespace
}  // namespace qm
