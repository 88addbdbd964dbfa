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

// Builds map texts from JSON fragments, writes them to a temporary directory and loads them
// through load_room, so the tests cover the same path as a real map file.
class RoomFileFound : public ::testing::Test {
  protected:
    // The same file is overwritten on every call, so a path returned earlier then holds the newer
    // text. The stream is a temporary that closes at the end of its statement, so the text is on
    // disk before the path is returned.
    std::string write(const std::string& text) {
        std::string path = dir.file("room.tmj");
        std::ofstream(path, std::ios::trunc) << text;
        return path;
    }
    // A 4 x 3 map of 32-pixel tiles with the given layers and tilesets.
    static std::string map(
        const std::string& layers, const std::string& tilesets = "",
        const std::string& size = R"("width":4,"height":3,"tilewidth":32,"tileheight":32)") {
        // Layers and tilesets are pasted in as they are, so several of them need commas between
        // them. The text has to end with the map's own closing brace, because with_speed cuts off
        // that last character.
        return R"({"type":"map","orientation":"orthogonal",)" + size + R"(,"layers":[)" + layers +
               R"(],"tilesets":[)" + tilesets + "]}";
    }
    // The given fields come after the fixed ones, so a case can repeat one of those, as the case
    // with firstgid 0 does.
    static std::string grid_tileset(const std::string& fields) {
        return R"({"firstgid":1,"image":"t.png","tilewidth":32,"tileheight":32,)" + fields + "}";
    }

    // The map is refused with a ContentError naming its file and giving the reason.
    void expect_refused(const char* what, const std::string& text, const char* reason) {
        std::string path = write(text);
        try {
            load_room(path, "found");
            // Does not end the test, so the remaining cases still run. An exception other than
            // ContentError is not caught here and fails the test.
            ADD_FAILURE() << what << ": loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), path) << what;
            // Only a part of the message is compared, so the wording around it may change.
            EXPECT_NE(e.problem().find(reason), std::string::npos) << what << ": " << e.what();
        }
    }

    test::TempDir dir;
};

TEST_F(RoomFileFound, NumbersOutOfRangeAreRefused) {
    // Left open inside the data array: a case appends its one tile value and the closing "]}".
    const std::string tiles = R"({"type":"tilelayer","name":"g","width":1,"height":1,"data":[)";
    // The sizes are chosen to pass the limits of int, 2147483647. 2000000 tiles of 2000000 px make
    // 4e12 px; column 65535 at a step of 65536 + 65536 px starts near 8.6e9. In the overlap case
    // the grid owns ids 1 to 4 and the second tileset begins at 3.
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // part of the error
    } cases[] = {
        {"tile id 0 is Tiled's empty tile",
         map("", grid_tileset(R"("columns":2,"tilecount":4,"firstgid":0)")), "firstgid"},
        {"a width past int",
         map("", "", R"("width":1e300,"height":3,"tilewidth":32,"tileheight":32)"), "width"},
        {"a room of tiles 0 pixels wide",
         map("", "", R"("width":4,"height":3,"tilewidth":0,"tileheight":32)"), "tilewidth"},
        {"a room size that overflows",
         map("", "", R"("width":2000000,"height":3,"tilewidth":2000000,"tileheight":32)"), "width"},
        {"a grid of no columns", map("", grid_tileset(R"("columns":0,"tilecount":4)")), "columns"},
        {"a grid of two billion tiles",
         map("", grid_tileset(R"("columns":4,"tilecount":2000000000)")), "tilecount"},
        {"a spacing that overflows the tile position",
         map("", grid_tileset(R"("columns":2,"tilecount":4,"spacing":2147483000)")), "spacing"},
        {"tiles placed past int in their image",
         map("",
             R"({"firstgid":1,"image":"t.png","tilewidth":65536,"tileheight":8,"columns":65536,"tilecount":65536,"spacing":65536})"),
         "too far"},
        {"a fractional tile", map(tiles + "1.5]}"), "a tile"},
        {"a tile past 32 bits", map(tiles + "1e20]}"), "a tile"},
        {"a negative tile", map(tiles + "-1]}"), "a tile"},
        {"a layer of -1 x -1 tiles",
         map(R"({"type":"tilelayer","name":"g","width":-1,"height":-1,"data":[1]})"), "width"},
        {"an object id past int",
         map(R"({"type":"objectgroup","name":"o","objects":[{"id":1e10,"type":"beatle"}]})"), "id"},
        {"a fractional gid",
         map(R"({"type":"objectgroup","name":"o","objects":[{"id":1,"gid":-3.5}]})"), "gid"},
        {"a tile image 0 pixels wide",
         map("",
             R"({"firstgid":1,"tilewidth":8,"tileheight":8,"tiles":[{"id":0,"image":"a.png","imagewidth":0,"imageheight":8}]})"),
         "imagewidth"},
        {"two tilesets sharing tile ids",
         map("",
             grid_tileset(R"("columns":2,"tilecount":4)") + "," +
                 R"({"firstgid":3,"tilewidth":8,"tileheight":8,"tiles":[{"id":0,"image":"a.png","imagewidth":8,"imageheight":8}]})"),
         "overlap"},
        {"a tile id past Tiled's range",
         map("",
             R"({"firstgid":1,"tilewidth":8,"tileheight":8,"tiles":[{"id":4000000000,"image":"a.png","imagewidth":8,"imageheight":8}]})"),
         "id"},
    };
    for (const Case& c : cases) expect_refused(c.what, c.text, c.reason);
}

TEST_F(RoomFileFound, DeepNestingIsRefusedBeforeItRunsOutOfStack) {
    // Far deeper than a reader that calls itself for each level could go on an ordinary stack.
    const int depth = 100000;
    std::string groups;
    // Each level opens an object and its layers array, and the loop below closes both, so the text
    // is well formed and depth is the only reason to refuse it.
    for (int i = 0; i < depth; ++i) groups += R"({"type":"group","name":"g","layers":[)";
    for (int i = 0; i < depth; ++i) groups += "]}";
    // Bare arrays under a tileset key show that the limit holds for nested values of any sort, not
    // just for layer groups.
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
            EXPECT_NE(e.problem().find("deeper than"), std::string::npos) << e.what();
        }
    }
    // Ordinary nesting, with brackets inside strings, still loads.
    std::string path = write(map(
        R"({"type":"group","name":"[[[[{{{{","layers":[{"type":"objectgroup","name":"o","objects":[]}]})"));
    // The group's name holds four opening brackets and four opening braces that nothing closes, so
    // counting characters inside strings would give a wrong depth.
    EXPECT_NO_THROW(load_room(path, "found"));
}

// Limits no level needs: refused as the map is read, naming the file, before they take the
// game's memory (a room of 65536 x 65536 tiles, 20000 x 20000 tiles) or its frames (a map
// speed of 1e-300, objects placed at 1e308).
TEST_F(RoomFileFound, LimitsNoLevelNeedsAreRefusedWhenRead) {
    // A tile layer of w x h tiles; with `filled` its data holds them all (else it is refused for
    // its size before its data is read).
    auto layer = [](long w, long h, bool filled = false) {
        std::string data = "[";
        // Without filled the loop does not run at all and the data stays an empty array. The first
        // value has no comma before it.
        for (long i = 0; filled && i < w * h; ++i) data += i ? ",0" : "0";
        return R"({"type":"tilelayer","name":"g","width":)" + std::to_string(w) + R"(,"height":)" +
               std::to_string(h) + R"(,"data":)" + data + "]}";
    };
    // n objects, one to a 64 px square unless `fields` places them.
    auto objects = [](int n, const std::string& fields) {
        std::string list;
        // Objects stand 1000 to a row, so object 1001 is at x 64, y 64. The extra fields follow x
        // and y and replace them, which is how 25 objects end up in one square.
        for (int i = 1; i <= n; ++i)
            list +=
                (i > 1 ? "," : "") + (R"({"id":)" + std::to_string(i) + R"(,"type":"beatle","x":)" +
                                      std::to_string(i % 1000 * 64) + R"(,"y":)" +
                                      std::to_string(i / 1000 * 64) + fields + "}");
        return R"({"type":"objectgroup","name":"o","objects":[)" + list + "]}";
    };
    auto sized = [](long w, long h) {
        return R"("width":)" + std::to_string(w) + R"(,"height":)" + std::to_string(h) +
               R"(,"tilewidth":32,"tileheight":32)";
    };
    // The speed is passed as text so that 1e-300 reaches the reader as written; std::to_string
    // would turn it into 0.000000.
    auto with_speed = [&](const std::string& v) {
        std::string m = map("");
        // Drops the map's closing brace, adds the properties and closes the map again.
        return m.substr(0, m.size() - 1) +
               R"(,"properties":[{"name":"speed","type":"float","value":)" + v + "}]}";
    };
    // Cases go just past a limit where they can: 1025 x 1024 is one column more than the 1024 x
    // 1024 that loads below, and four such full layers plus a single tile exceed the total, two of
    // the five inside a group so that nested layers count. 2048 x 2048 fails on area alone, since
    // a room 2048 wide loads below. The 33 MiB file is a valid map followed by blanks, so only its
    // size is wrong.
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"65536 x 65536 tiles", map("", "", sized(65536, 65536)), "a room may be at most"},
        {"20000 x 20000 tiles", map("", "", sized(20000, 20000)), "a room may be at most"},
        {"a long, thin room past the area", map("", "", sized(2048, 2048)), "in area"},
        {"a layer of more tiles than a layer may have", map(layer(1025, 1024)),
         "a layer may have at most"},
        {"layers of more tiles than a map may have",
         map(layer(1024, 1024) + "," + layer(1024, 1024) + "," + layer(1024, 1024) + "," +
             R"({"type":"group","name":"more","layers":[)" + layer(1024, 1024) + "," + layer(1, 1) +
             "]}"),
         "in all its layers"},
        {"131073 objects", map(objects(131073, "")), "more than 131072 objects"},
        {"25 objects in one 64 px square", map(objects(25, R"(,"x":10,"y":20)")),
         "at most 24 objects in one"},
        {"an object at 1e308", map(objects(1, R"(,"x":1e308)")), "beyond any room"},
        {"an object -1e308 wide", map(objects(1, R"(,"width":-1e308)")), "beyond any room"},
        {"a speed of 1e-300", with_speed("1e-300"), "frames per second"},
        {"a speed of 1e308", with_speed("1e308"), "frames per second"},
        {"a speed of 0", with_speed("0"), "frames per second"},
        {"a file of 33 MiB", map("") + std::string(33u << 20, ' '), "larger than 32 MiB"},
        {"nine million values",
         map(R"({"type":"group","name":"g","x":[)" +
             [] {
                 // Nine million zeros with commas between them take 17999999 characters, which
                 // stays under the 32 MiB file limit, so the number of values is what gets
                 // refused.
                 std::string v(2 * 9000000 - 1, ',');
                 for (std::size_t i = 0; i < v.size(); i += 2) v[i] = '0';
                 return v;
             }() +
             "]}"),
         "values"},
    };
    for (const Case& c : cases) expect_refused(c.what, c.text, c.reason);
    // At the limits themselves a map still loads.
    EXPECT_NO_THROW(load_room(write(map(layer(1024, 1024, true), "", sized(2048, 128))), "found"));
    // An ordinary speed has to load, or the speed cases above could be refused merely for the way
    // with_speed builds its text.
    EXPECT_NO_THROW(load_room(write(with_speed("30")), "found"));
}

}  // namespace
}  // namespace qm
