// A map's settings far outside its room, and a temporary folder that is not there: the game
// ends each in a sound default instead of piling up instances or stopping.
#include <gtest/gtest.h>

#include <cstdlib>

#include "hostile.hpp"

namespace qm {
namespace {

// A small played level whose water spawn has the given settings (JSON properties).
std::string level_with_water(const test::TempDir& dir, const std::string& water_settings) {
    std::string path = dir.file("water.tmj");
    test::write_file(
        path,
        R"({"type":"map","orientation":"orthogonal","width":40,"height":30,"tilewidth":32,)"
        R"("tileheight":32,"tilesets":[],"layers":[{"type":"objectgroup","name":"o","objects":[)"
        R"({"id":1,"type":"block","x":0,"y":900,"width":1280,"height":60},)"
        R"({"id":2,"type":"player","x":100,"y":880,"point":true},)"
        R"({"id":3,"type":"hud","x":0,"y":0,"point":true},)"
        R"({"id":4,"type":"checkpoint","x":100,"y":880,"point":true},)"
        R"({"id":5,"type":"water_spawn","x":300,"y":300,"point":true,"properties":[)" +
            water_settings + "]}]}]}");
    return path;
}

TEST(HostileMap, WaterDropsThatLeaveTheRoomAreGone) {
    struct Case {
        const char* what;
        std::string settings;
    } cases[] = {
        {"a floor far above",
         R"({"name":"has_phy","type":"int","value":0},{"name":"my_floor","type":"float","value":-1e308})"},
        {"a floor far below",
         R"({"name":"has_phy","type":"int","value":0},{"name":"my_floor","type":"float","value":1e308})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::TestGame t;
        RoomId room = t.eng().add_room("water", level_with_water(dir, c.settings));
        t.start();
        t.frames(1);
        hostile::enter(t, room, 11, 600);
        EXPECT_LT(t.eng().count(water_drop), 40)
            << "drops outside the room are not kept (one a frame or so comes)";
    }
}

TEST(HostileMap, ATemporaryFolderThatIsNotThereFallsBackToTheSystemsOwn) {
    std::string err;
    int code = hostile::in_child(
        [] {
            setenv("TMPDIR", "/no/such/folder", 1);
            test::TestGame t;  // its save folder is a fresh temporary one
            t.start();
            t.frames(2);
            return t.room_name() == "intro" ? 0 : 1;
        },
        err);
    EXPECT_EQ(code, 0) << err;
    EXPECT_NE(err.find("TMPDIR (/no/such/folder) is no folder"), std::string::npos) << err;
}

}  // namespace
}  // namespace qm
