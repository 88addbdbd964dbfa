/*
 * Starts the headless game on a copy of its content whose sprite manifest has been altered, and
 * checks the error that start-up reports. ContentCopy links to the real content but leaves the
 * manifest out, so a test has to write one before it calls start_error, which turns the outcome
 * into a string that is empty on success. The last test needs no copy: it loads a single map whose
 * tileset path leads to a device.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content_error.hpp"
#include "engine/room.hpp"
#include "support/temp_dir.hpp"
#include "support/test_game.hpp"

namespace qm {
namespace {

namespace fs = std::filesystem;

// A copy of the real content whose manifest the test may spoil.
struct ContentCopy {
    // `folder` must stay declared before `dir`, because members are initialised in that order and
    // `dir` is taken from it.
    test::TempDir folder;
    fs::path dir = folder.path;
    ContentCopy() {
        // "sprites" is made as a real folder and its entries are linked one by one. Had the folder
        // or the manifest been linked, writing the manifest would go through the link and change
        // the game's own content.
        fs::create_directories(dir / "sprites");
        for (const auto& e : fs::directory_iterator(QUILLMOOR_CONTENT_DIR))
            if (e.path().filename() != "sprites")
                fs::create_directory_symlink(e.path(), dir / e.path().filename());
        for (const auto& e : fs::directory_iterator(fs::path(QUILLMOOR_CONTENT_DIR) / "sprites"))
            if (e.path().filename() != "manifest.json")
                fs::create_symlink(e.path(), dir / "sprites" / e.path().filename());
    }
    void write_manifest(const nlohmann::json& j) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a game reads it. Opening it also drops the previous manifest.
        std::ofstream(dir / "sprites" / "manifest.json") << j.dump();
    }
};

nlohmann::json real_manifest() {
    std::ifstream in(std::string(QUILLMOOR_CONTENT_DIR) + "/sprites/manifest.json");
    nlohmann::json j;
    in >> j;
    return j;
}

// Only ContentError is turned into text. Any other exception leaves the function and fails the
// test.
std::string start_error(const ContentCopy& c) {
    HeadlessOptions o;
    o.content_dir = c.dir.string();
    try {
        test::TestGame t(o);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

// The baseline for the tests below: with an unchanged manifest the linked copy starts, so their
// errors come from what they alter.
TEST(ContentNames, EverySpriteTheGameNamesIsThereWithItsFrames) {
    ContentCopy c;
    c.write_manifest(real_manifest());
    EXPECT_EQ(start_error(c), "");
}

TEST(ContentNames, AMissingSpriteOrTooFewFramesStopsTheGameNamingIt) {
    ContentCopy c;
    nlohmann::json j = real_manifest();
    j["sprites"].erase("ladybug");
    c.write_manifest(j);
    EXPECT_NE(start_error(c).find("no sprite \"ladybug\""), std::string::npos) << start_error(c);

    // The manifest is read afresh so that "ladybug" is back; its error could otherwise hide the
    // one about the frames.
    j = real_manifest();
    auto& frames = j["sprites"]["cocoon"]["frames"];
    frames.erase(frames.size() - 1);
    c.write_manifest(j);
    EXPECT_NE(start_error(c).find("\"cocoon\" needs at least 6 frames"), std::string::npos)
        << start_error(c);

    // Written by hand, because write_manifest can only produce valid JSON.
    std::ofstream(c.dir / "sprites" / "manifest.json") << "{ not json";
    EXPECT_NE(start_error(c).find("manifest.json: is not valid JSON"), std::string::npos)
        << start_error(c);
}

TEST(ContentNames, AManifestWithImpossibleNumbersIsAClearError) {
    // The four frames hold a number too large for an integer, a fraction, a negative position and
    // a string. Each has to be refused with the sprite named, not cut down to some usable value.
    for (const char* frame :
         {"[0, 0, 1e30, 16]", "[0.5, 0, 16, 16]", "[-4, 0, 16, 16]", "[0, 0, \"x\", 16]"}) {
        ContentCopy c;
        nlohmann::json j = real_manifest();
        j["sprites"]["food"]["frames"][0] = nlohmann::json::parse(frame);
        c.write_manifest(j);
        std::string err = start_error(c);
        EXPECT_NE(err.find("sprite \"food\" frame"), std::string::npos) << frame << ": " << err;
    }
}

TEST(ContentNames, ATilesetThatIsNotAPlainFileIsRefused) {
    test::TempDir dir;
    std::string map = dir.file("devmap.tmj");
    // /dev/zero can be read without end, so the loader has to refuse it before it tries to read
    // the whole file.
    std::string device =
        fs::relative("/dev/zero", dir.path).string();  // tileset paths are relative
    std::ofstream(map) << R"({"width": 2, "height": 2, "tilewidth": 32, "tileheight": 32,
        "orientation": "orthogonal", "layers": [],
        "tilesets": [{"firstgid": 1, "source": ")"
                       << device << R"("}]})";
    try {
        load_room(map, "devmap");
        // Without this line a load that raises no error would pass the test.
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("dev/zero: is not a plain file"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace qm
