// A data folder the game cannot write: one that cannot even be made (its place is taken by a
// file), and a read-only one holding good saves. The game keeps its defaults (or the settings
// it could read), plays on, and prints one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "hostile.hpp"
#include "persistence/base64.hpp"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Plays the intro, the statistics (which open every save file) and the main world on save
// file 1 with a pad; returns 0 when all of it ran, else the step that did not.
int play_a_while(test::TestGame& t) {
    t.start();
    t.frames(2);
    hostile::use_pad(t);
    if (t.g().input_mode != 1) return 11;  // in play, though it cannot be stored
    hostile::enter(t, room_stats, 9);
    if (t.room_name() != "stats") return 12;
    hostile::enter(t, room_game, 1);
    if (!t.first(player)) return 13;
    t.key_down("Right");
    t.frames(120);
    t.key_up("Right");
    return 0;
}

TEST(HostileFolder, AFolderThatCannotBeMadeKeepsTheDefaultsAndSaysSoOnce) {
    test::TempDir dir;
    test::write_file(dir.path + "/taken", "a file where the folder should be");
    std::string data = dir.path + "/taken/saves";
    testing::internal::CaptureStderr();
    int step = 0;
    {
        test::TestGame t(hostile::options_for(data));
        step = play_a_while(t);
        EXPECT_EQ(t.g().fx_volume, 1);
        EXPECT_EQ(t.g().ambience_volume, 1);
        EXPECT_EQ(t.g().is_spanish, -1);
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(step, 0);
    EXPECT_EQ(hostile::line_count(err), 1) << err;
    EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
    EXPECT_NE(err.find(data), std::string::npos) << "the line names the folder: " << err;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(HostileFolder, AReadOnlyFolderKeepsItsGoodSavesAndSaysSoOnce) {
    test::TempDir dir;
    std::string data = dir.path + "/saves";
    fs::create_directory(data);
    const std::string good = base64_encode(
        "[General]\nTessbrook.Quillmoor=1\nLang=0\nfx_volume=0.5\nambience_volume=0.3\nInputMode="
        "0\n");
    test::write_file(data + "/" + SaveStore::file_name(0), good);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    fs::permissions(dir.path, fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    std::string err;
    int code = hostile::in_child(
        [&] {
            // Root writes anywhere: the game runs as an ordinary user here.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 77;
            test::TestGame t(hostile::options_for(data));
            int step = play_a_while(t);
            if (step) return step;
            if (t.g().fx_volume != 0.5 || t.g().ambience_volume != 0.3 || t.g().is_spanish != 0)
                return 20;
            return 0;
        },
        err);
    if (code == 77) GTEST_SKIP() << "cannot run the game as an ordinary user here";
    EXPECT_EQ(code, 0) << err;
    EXPECT_EQ(hostile::line_count(err), 1) << err;
    EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
    EXPECT_EQ(test::read_file(data + "/" + SaveStore::file_name(0)), good);
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1)
        << "nothing was added to the folder";
}

}  // namespace
}  // namespace qm
