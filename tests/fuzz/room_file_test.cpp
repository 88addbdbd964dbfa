// Map files the fuzzers turned up: every one of them is refused with a ContentError that names
// the file, where before they overflowed, divided by zero or ran out of stack.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/content_error.hpp"
#include "engine/room.hpp"
#include "support/temp_dir.hpp"

namespace qm {
namespace {

// Puts each map text into a real file, because load_room takes a path and the tests check that the
// error names that path.
class RoomFileFound : public ::testing::Test {
protected:
    std::string write(const std::string& text) {
        // Calls within a test reuse the same name, and trunc discards the map before it. The
        // stream is a temporary that closes at the end of its statement, so the text is completely
        // on disk before the path is returned.
        std::string path = dir.file("room.tmj");
        std::ofstream(path, std::ios::trunc) << text;
        return path;
    }
    // A 4 x 3 map of 32-pixel tiles with the given layers and tilesets.
    static std::string map(const std::string& layers, const std::string& tilesets = "",
                           const std::string& size = R"("width":4,"height":3,"tilewidth":32,"tileheight":32)") {
        return R"({"type":"map","orientation":"orthogonal",)" + size + R"(,"layers":[)" + layers +
               R"(],"tilesets":[)" + tilesets + "]}";
    }
    // The fields are pasted in as raw JSON members after the fixed ones, so they need commas
    // between them but none at the end. A member that a case gives again, such as firstgid, comes
    // after the fixed one.
    static std::string grid_tileset(const std::string& fields) {
        return R"({"firstgid":1,"image":"t.png","tilewidth":32,"tileheight":32,)" + fields + "}";
    }

    // gtest builds the fixture anew for each test, so each has its own TempDir object.
    test::TempDir dir;
};

TEST_F(RoomFileFound, NumbersOutOfRangeAreRefused) {
    // Left open on purpose: a case appends its one tile value and the closing "]}".
    const std::string tiles = R"({"type":"tilelayer","name":"g","width":1,"height":1,"data":[)";
    // The texts are well-formed JSON, so it is the values that have to be refused. For example,
    // 2000000 tiles of 2000000 pixels make a room 4e12 wide, far past int, though each factor
    // fits. In the overlap case the grid holds ids 1 to 4 while the second tileset begins at 3.
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // part of the error
    } cases[] = {
        {"tile id 0 is Tiled's empty tile", map("", grid_tileset(R"("columns":2,"tilecount":4,"firstgid":0)")),
         "firstgid"},
        {"a width past int", map("", "", R"("width":1e300,"height":3,"tilewidth":32,"tileheight":32)"), "width"},
        {"a room of tiles 0 pixels wide", map("", "", R"("width":4,"height":3,"tilewidth":0,"tileheight":32)"),
         "tilewidth"},
        {"a room size that overflows", map("", "", R"("width":2000000,"height":3,"tilewidth":2000000,"tileheight":32)"),
         "width"},
        {"a grid of no columns", map("", grid_tileset(R"("columns":0,"tilecount":4)")), "columns"},
        {"a grid of two billion tiles", map("", grid_tileset(R"("columns":4,"tilecount":2000000000)")), "tilecount"},
        {"a spacing that overflows the tile position",
         map("", grid_tileset(R"("columns":2,"tilecount":4,"spacing":2147483000)")), "spacing"},
        {"tiles placed past int in their image",
         map("", R"({"firstgid":1,"image":"t.png","tilewidth":65536,"tileheight":8,"columns":65536,"tilecount":65536,"spacing":65536})"),
         "too far"},
        {"a fractional tile", map(tiles + "1.5]}"), "a tile"},
        {"a tile past 32 bits", map(tiles + "1e20]}"), "a tile"},
        {"a negative tile", map(tiles + "-1]}"), "a tile"},
        {"a layer of -1 x -1 tiles", map(R"({"type":"tilelayer","name":"g","width":-1,"height":-1,"data":[1]})"),
         "width"},
        {"an object id past int", map(R"({"type":"objectgroup","name":"o","objects":[{"id":1e10,"type":"beatle"}]})"),
         "id"},
        {"a fractional gid", map(R"({"type":"objectgroup","name":"o","objects":[{"id":1,"gid":-3.5}]})"), "gid"},
        {"a tile image 0 pixels wide",
         map("", R"({"firstgid":1,"tilewidth":8,"tileheight":8,"tiles":[{"id":0,"image":"a.png","imagewidth":0,"imageheight":8}]})"),
         "imagewidth"},
        {"two tilesets sharing tile ids",
         map("", grid_tileset(R"("columns":2,"tilecount":4)") + "," +
                     R"({"firstgid":3,"tilewidth":8,"tileheight":8,"tiles":[{"id":0,"image":"a.png","imagewidth":8,"imageheight":8}]})"),
         "overlap"},
        {"a tile id past Tiled's range",
         map("", R"({"firstgid":1,"tilewidth":8,"tileheight":8,"tiles":[{"id":4000000000,"image":"a.png","imagewidth":8,"imageheight":8}]})"),
         "id"},
    };
    for (const Case& c : cases) {
        std::string path = write(c.text);
        try {
            // A load that returns goes on to ADD_FAILURE, which is not fatal, so the remaining
            // cases still run. An exception of another type is not caught here and fails the test.
            load_room(path, "found");
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), path) << c.what;
            // Looks for a part of the message, which ties the refusal to the bad field without
            // fixing the full wording.
            EXPECT_NE(e.problem().find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST_F(RoomFileFound, DeepNestingIsRefusedBeforeItRunsOutOfStack) {
    const int depth = 100000;
    // All openings come first and then as many closings, each group being the only layer of the
    // one around it. The text is thus valid apart from its depth.
    std::string groups;
    for (int i = 0; i < depth; ++i) groups += R"({"type":"group","name":"g","layers":[)";
    for (int i = 0; i < depth; ++i) groups += "]}";
    // Sits in a member of a tileset, outside the layers, so a limit that merely counted nested
    // groups would miss it.
    std::string deep_value = std::string(depth, '[') + std::string(depth, ']');
    const std::string texts[] = {
        map(groups),
        map("", R"({"firstgid":1,"tilewidth":8,"tileheight":8,"x":)" + deep_value + "}"),
    };
    for (const std::string& text : texts) {
        std::string path = write(text);
        try {
            load_room(path, "found");
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), path);
            // Makes sure that the depth limit refused the file, and not some other check.
            EXPECT_NE(e.problem().find("deeper than"), std::string::npos) << e.what();
        }
    }
    // Ordinary nesting, with brackets inside strings, still loads.
    std::string path = write(map(R"({"type":"group","name":"[[[[{{{{","layers":[{"type":"objectgroup","name":"o","objects":[]}]})"));
    EXPECT_NO_THROW(load_room(path, "found"));
}

}  // namespace
}  // namespace qm
