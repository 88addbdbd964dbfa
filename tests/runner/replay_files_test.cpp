// A recording is someone else's file: replaying it writes screenshots only where its user says
// and never replaces real save files unasked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "persistence/base64.hpp"
#include "persistence/save_store.hpp"
#include "runner.hpp"
#include "support/temp_dir.hpp"

namespace qm {
namespace {

using test::TempDir;

struct Replayed {
    int code = 0;
    std::string out, err;
};

Replayed replay(const std::string& text, std::vector<std::string> args) {
    std::vector<std::string> words = {"quillmoor-run", "--replay", "x.qmrec"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    RunnerOptions o = parse_runner_options(static_cast<int>(argv.size()), argv.data());
    o.platform.strict_content = false;
    std::ostringstream out, err;
    Replayed r;
    r.code = run_replay(o, parse_recording(text), out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

const std::string kSave1 =
    base64_encode("[General]\nTessbrook.Quillmoor=1\n[Savefile]\nTotalLeaves=7\n");

// A recording that starts from save file 1 only and takes a screenshot named `shot`.
std::string recording_with(const std::string& shot) {
    return "quillmoor-recording 1\nsave 1 " + quote_script_text(base64_encode(kSave1)) +
           "\nstart\n5 shot " + shot + "\nend 10\n";
}

TEST(ReplayFiles, AShotGoesOnlyIntoTheShotFolderAndNeverThroughALink) {
    TempDir shots, outside;
    const std::string victim = outside.file("victim.txt");
    test::write_file(victim, "keep me");
    // Where no link can be made (a Windows user without the right to), a plain file stands there.
    std::error_code no_links;
    std::filesystem::create_symlink(victim, shots.file("linked.png"), no_links);
    if (no_links) test::write_file(shots.file("linked.png"), "an old shot");

    // Without --shot-dir the recording's shots write nothing, and the replay says so.
    Replayed none =
        replay(recording_with("linked.png"), {"--shot", "1:" + outside.file("mine.png")});
    EXPECT_EQ(none.code, 0) << none.err;
    EXPECT_NE(none.err.find("without --shot-dir"), std::string::npos) << none.err;
    EXPECT_TRUE(std::filesystem::exists(outside.file("mine.png")))
        << "the user's own shot is written";

    // With it, a link of that name is replaced by the picture; what it pointed to stays.
    Replayed r = replay(recording_with("linked.png"), {"--shot-dir", shots.path});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(test::read_file(victim), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(shots.file("linked.png")));
    EXPECT_EQ(test::read_file(shots.file("linked.png")).substr(1, 3), "PNG");
    for (const auto& entry : std::filesystem::directory_iterator(shots.path))
        EXPECT_EQ(entry.path().filename(), "linked.png") << "nothing else is left in the folder";

    // A name that could leave the folder does not even read.
    for (const char* bad : {"../x.png", "/tmp/x.png", "sub/x.png", "..", ".hidden.png"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parse_recording(recording_with(bad)), ScriptError);
    }
}

TEST(ReplayFiles, AFolderWithSavesIsReplacedOnlyWhenTheUserSaysSo) {
    struct Case {
        const char* what;
        std::vector<std::string> saves;  // file numbers in --data before the replay
        bool overwrite;
        int code;
        std::vector<std::string> said;  // on stderr
    } cases[] = {
        {"a missing folder", {}, false, 0, {}},
        {"an empty folder", {""}, false, 0, {}},
        {"a folder of saves",
         {"1", "2"},
         false,
         2,
         {"would replace Quillmoor_Save_1", "delete Quillmoor_Save_2", "--overwrite"}},
        {"a folder of saves, overwrite",
         {"1", "2"},
         true,
         0,
         {"will replace Quillmoor_Save_1", "delete Quillmoor_Save_2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir root;
        std::string data = root.file("data");
        if (!c.saves.empty()) std::filesystem::create_directory(data);
        for (const std::string& n : c.saves)
            if (!n.empty())
                test::write_file(data + "/" + SaveStore::file_name(std::stod(n)), "real " + n);
        std::vector<std::string> args = {"--data", data};
        if (c.overwrite) args.push_back("--overwrite");
        Replayed r = replay(recording_with("a.png"), args);
        EXPECT_EQ(r.code, c.code) << r.err;
        for (const std::string& s : c.said) EXPECT_NE(r.err.find(s), std::string::npos) << r.err;
        if (c.code != 0) {
            EXPECT_EQ(test::read_file(data + "/Quillmoor_Save_1"), "real 1")
                << "refused: nothing touched";
            EXPECT_EQ(test::read_file(data + "/Quillmoor_Save_2"), "real 2");
        } else {
            EXPECT_EQ(test::read_file(data + "/Quillmoor_Save_1"), kSave1);
            EXPECT_FALSE(std::filesystem::exists(data + "/Quillmoor_Save_2"));
        }
    }
}

}  // namespace
}  // namespace qm
