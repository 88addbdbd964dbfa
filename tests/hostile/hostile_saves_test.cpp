// Save files that are not what the game wrote: random bytes, ten megabytes of text, a million
// empty lines. The game reads its defaults, nothing crashes, the next write replaces the file
// with a clean save, and a good save beside it, or under a failing write, is never touched.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <random>

#include "hostile.hpp"
#include "persistence/base64.hpp"
#include "soak.hpp"

namespace qm {
namespace {

using test::TempDir;

std::string save_path(const TempDir& d, int n) {
    return d.path + "/" + SaveStore::file_name(n);
}

std::string random_bytes(std::size_t n) {
    std::mt19937 r(20240601);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(r() & 0xff);
    return s;
}

std::string ten_megabytes_of_prose() {
    const std::string line =
        "The caterpillar climbs the vine, eats a leaf and waits for the rain.\n";
    std::string s;
    while (s.size() < 10 * 1024 * 1024) s += line;
    return s;
}

// A save grown to ten megabytes: one line of base64 of an INI document of 600,000 keys.
std::string ten_megabytes_of_keys() {
    std::string ini = "[Savefile]\n";
    for (int i = 0; ini.size() < 7 * 1024 * 1024; ++i)
        ini += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    return base64_encode(ini);
}

// A good save 0 spread over 1,000,001 lines: one line too many, so it reads as empty.
std::string a_million_and_one_lines() {
    std::string good = base64_encode("[General]\nLang=1\nfx_volume=0.3\nTessbrook.Quillmoor=1\n");
    std::string s;
    for (char c : good) {
        s += c;
        s += '\n';
    }
    s.append(1000001 - good.size(), '\n');
    return s;
}

const std::string kGoodSave2 = base64_encode(
    "[General]\nTessbrook.Quillmoor=1\n[Savefile]\nTotalLeaves=3\nleaf_id0=1\nleaf_id1=1\nleaf_id2="
    "1\n");

TEST(HostileSaves, DefaultsAreReadAndTheNextWriteReplacesTheFile) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"random bytes", random_bytes(64 * 1024)},
        {"ten megabytes of text", ten_megabytes_of_prose()},
        {"ten megabytes of keys", ten_megabytes_of_keys()},
        {"a million empty lines", std::string(1000000, '\n')},
        {"a million and one lines", a_million_and_one_lines()},
        {"a megabyte of zero bytes", std::string(1024 * 1024, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        test::write_file(save_path(dir, 0), c.bytes);
        test::write_file(save_path(dir, 1), c.bytes);
        test::write_file(save_path(dir, 2), kGoodSave2);
        test::TestGame t(hostile::options_for(dir.path));
        t.start();
        t.frames(2);
        EXPECT_EQ(t.g().fx_volume, 1);
        EXPECT_EQ(t.g().ambience_volume, 1);
        EXPECT_EQ(t.g().is_spanish, -1);
        EXPECT_EQ(t.g().input_mode, 0);
        EXPECT_NE(t.first(message), nullptr) << "the first start's language question";

        // The statistics read every save file.
        hostile::enter(t, room_stats, 9);
        ASSERT_EQ(t.room_name(), "stats");

        // A change of input mode writes save 0: it is replaced by a clean save.
        hostile::use_pad(t);
        ASSERT_EQ(t.g().input_mode, 1);
        std::string save0 = test::read_file(save_path(dir, 0));
        EXPECT_EQ(check_save_text(save0), "");
        EXPECT_EQ(t.save_number(0, "General", "InputMode", -1), 1);

        // Save file 1 plays from the start, and its room load writes it back cleanly.
        hostile::enter(t, room_game, 1);
        ASSERT_NE(t.first(player), nullptr);
        EXPECT_EQ(t.g().leaves, 0);
        EXPECT_EQ(t.g().level_already_finished, 0);
        std::string save1 = test::read_file(save_path(dir, 1));
        EXPECT_NE(save1, c.bytes);
        EXPECT_EQ(check_save_text(save1), "");

        EXPECT_EQ(test::read_file(save_path(dir, 2)), kGoodSave2) << "the good save is untouched";
    }
}

// The disk fills up (here: a file-size limit of 32 bytes): the write fails, the game goes on
// with its settings in play, says so once, and the good save on disk stays as it was.
TEST(HostileSaves, AFullDiskNeverDestroysAGoodSave) {
    TempDir dir;
    const std::string good = base64_encode(
        "[General]\nTessbrook.Quillmoor=1\nLang=0\nfx_volume=0.5\nambience_volume=0.3\nInputMode="
        "0\n");
    test::write_file(save_path(dir, 0), good);
    std::string err;
    int code = hostile::in_child(
        [&] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{32, 32};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
            test::TestGame t(hostile::options_for(dir.path));
            t.start();
            t.frames(2);
            if (t.g().fx_volume != 0.5 || t.g().ambience_volume != 0.3 || t.g().is_spanish != 0)
                return 3;
            hostile::use_pad(t);
            if (t.g().input_mode != 1) return 4;  // in play, though not stored
            hostile::enter(t, room_game, 1);
            if (!t.first(player)) return 5;
            t.frames(60);
            return 0;
        },
        err);
    EXPECT_EQ(code, 0) << err;
    EXPECT_EQ(test::read_file(save_path(dir, 0)), good);
    EXPECT_EQ(hostile::line_count(err), 1) << err;
    EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file was left behind";
}

}  // namespace
}  // namespace qm
