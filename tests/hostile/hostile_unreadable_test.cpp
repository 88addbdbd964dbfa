// Save files that are there but cannot be read, and a temporary file's name taken by a link:
// the game plays on with its defaults, never writes over what it could not read, says so once
// (stderr and the notice the window shows), and writes nothing through a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "hostile.hpp"
#include "persistence/base64.hpp"
#include "soak.hpp"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Holds one leaf, so the tests can tell a read save (leaves is 1) from the defaults (leaves is 0).
const std::string kSave1 =
    base64_encode("[General]\nTessbrook.Quillmoor=1\n[Savefile]\nTotalLeaves=1\nleaf_id0=1\n");

// Plays save file 1 in the main world (its room load writes it back) and the statistics (which
// open every save file); 0 when all of it ran, else the step that did not.
int play_save_1(test::TestGame& t) {
    t.start();
    t.frames(2);
    hostile::enter(t, room_game, 1);
    if (!t.first(player)) return 11;
    if (t.g().leaves != 0) return 12;  // nothing was read: every key at its default
    t.frames(30);
    // Going on to the statistics and back opens the unreadable file several more times, which
    // gives meaning to the caller's check that stderr holds exactly one line.
    hostile::enter(t, room_stats, 9);
    if (t.room_name() != "stats") return 13;
    hostile::enter(t, room_game, 1);
    if (!t.first(player)) return 14;
    // The notice is asked for in both languages: the argument false must name the file and true
    // must give the Spanish sentence. Codes 15 and 16 tell which of the two was absent.
    if (t.game().saves.notice(false).find("Quillmoor_Save_1") == std::string::npos) return 15;
    if (t.game().saves.notice(true).find("No se puede leer Quillmoor_Save_1") == std::string::npos)
        return 16;
    return 0;
}

// Each case puts something unreadable under save 1's name, plays in a child, then checks from
// outside that the exit code is 0, that one message came out and that the entry on disk is
// unchanged.
TEST(HostileUnreadable, ASaveThatCannotBeReadIsKeptAndSaidOnce) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        bool as_user;  // as an ordinary user (root reads everything)
    } cases[] = {
        {"no read permission",
         [](const std::string& p) {
             // The content goes in before the mode changes. Mode 0200 still allows writing, so a
             // game that wrote without having read would succeed here, and the comparison with
             // kSave1 at the end would show it.
             test::write_file(p, kSave1);
             ::chmod(p.c_str(), 0200);
         },
         true},
        {"a folder of that name", [](const std::string& p) { fs::create_directory(p); }, false},
        {"a pipe of that name (no writer: reading it would wait for ever)",
         [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string path = dir.file(SaveStore::file_name(1));
        c.make(path);
        // symlink_status looks at the entry without opening it, so asking about the pipe cannot
        // block.
        const auto type = fs::symlink_status(path).type();
        ::chmod(dir.path.c_str(), 0777);
        std::string err;
        int code = hostile::in_child(
            [&] {
                // The group is given up before the user, because a process that is no longer root
                // may not change its group. The folder was opened to 0777 so that this user can
                // still write in it.
                if (c.as_user && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                    return 77;
                test::TestGame t(hostile::options_for(dir.path));
                return play_save_1(t);
            },
            err);
        if (code == 77) continue;  // cannot run as an ordinary user here
        EXPECT_EQ(code, 0) << err;
        EXPECT_EQ(hostile::line_count(err), 1) << err;
        EXPECT_NE(err.find("Quillmoor_Save_1"), std::string::npos) << err;
        EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
        EXPECT_EQ(fs::symlink_status(path).type(), type) << "the file is left as it was";
        // Only the permission case leaves a regular file whose text can be compared, and it needs
        // its read permission back first. Reading the pipe here would wait for a writer.
        if (type == fs::file_type::regular) {
            ::chmod(path.c_str(), 0600);
            EXPECT_EQ(test::read_file(path), kSave1);
        }
    }
}

TEST(HostileUnreadable, ATemporaryFileNameTakenByALinkWritesNothingThroughIt) {
    struct Case {
        const char* what;
        std::function<void(const std::string& tmp, const std::string& outside)> make;
    } cases[] = {
        {"a link to a file outside",
         [](const std::string& tmp, const std::string& outside) {
             fs::create_symlink(outside, tmp);
         }},
        {"a dangling link",
         [](const std::string& tmp, const std::string& outside) {
             // The target does not exist, so a write that followed the link would create it; the
             // check for victim.txt.missing below looks for that.
             fs::create_symlink(outside + ".missing", tmp);
         }},
        {"a temporary file a crash left",
         [](const std::string& tmp, const std::string&) { test::write_file(tmp, "half a sa"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir, elsewhere;
        const std::string outside = elsewhere.file("victim.txt");
        test::write_file(outside, "not a save");
        test::write_file(dir.file(SaveStore::file_name(1)), kSave1);
        c.make(dir.file(SaveStore::file_name(1) + ".tmp"), outside);
        // The capture ends only after the inner block has destroyed the game, so messages printed
        // on shutdown count too.
        testing::internal::CaptureStderr();
        {
            test::TestGame t(hostile::options_for(dir.path));
            t.start();
            t.frames(2);
            hostile::enter(t, room_game, 1);
            ASSERT_NE(t.first(player), nullptr);
            EXPECT_EQ(t.g().leaves, 1) << "the good save was read";
        }
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "");
        EXPECT_EQ(test::read_file(outside), "not a save");
        EXPECT_FALSE(fs::exists(elsewhere.file("victim.txt.missing")));
        // The status is taken of the link itself. A plain exists() would follow a dangling link
        // and answer false even while the link was still there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file(SaveStore::file_name(1) + ".tmp"))));
        EXPECT_NE(test::read_file(dir.file(SaveStore::file_name(1))), kSave1)
            << "the save was written";
        EXPECT_EQ(check_save_text(test::read_file(dir.file(SaveStore::file_name(1)))), "");
    }
}

TEST(HostileUnreadable, ASaveFolderDeletedDuringPlayIsMadeAgainAtTheNextWrite) {
    test::TempDir root;
    const std::string data = root.file("saves");
    fs::create_directory(data);
    test::write_file(data + "/" + SaveStore::file_name(1), kSave1);
    testing::internal::CaptureStderr();
    {
        test::TestGame t(hostile::options_for(data));
        t.start();
        t.frames(2);
        // The folder goes after the start and before the room load, so the write made by that load
        // has to cope with its absence.
        fs::remove_all(data);
        hostile::enter(t, room_game, 1);
        ASSERT_NE(t.first(player), nullptr);
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_TRUE(fs::exists(data + "/" + SaveStore::file_name(1)))
        << "the room load wrote save file 1 again";
    EXPECT_EQ(hostile::line_count(err), 1) << err;
    EXPECT_NE(err.find("made again"), std::string::npos) << err;
}

}  // namespace
}  // namespace qm
