/*
 * Runs the save store against real files in a temporary folder. A save is opened, read or changed
 * in memory, then closed; the argument of the close decides whether the changes reach the disk as
 * base64 text or are dropped. The later tests use the file store directly, to check folders, file
 * names and what is left on disk.
 */
#include "persistence/save_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files.hpp"
#include "persistence/base64.hpp"
#include "platform/disk_files.hpp"
#include "support/temp_dir.hpp"

namespace qm {
namespace {

class SaveStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        files = std::make_unique<DiskFileStore>(dir.path);
        store = std::make_unique<SaveStore>(*files, g);
    }
    // Tells an absent file from an empty one: the first gives "<missing>", the second "".
    std::string raw(int n) { return files->read(SaveStore::file_name(n)).value_or("<missing>"); }

    // The order matters: members are destroyed from the last to the first, so the store goes
    // before the files and the globals it was given, and the folder outlives them.
    test::TempDir dir;
    Globals g;
    std::unique_ptr<DiskFileStore> files;
    std::unique_ptr<SaveStore> store;
};

TEST_F(SaveStoreTest, AskingWhetherASaveExistsLeavesAnEmptyFileThatStillAnswersNo) {
    EXPECT_EQ(store->savefile_exists(3), 0);
    // The question itself created the file. Existing for the player means holding the marker, so
    // an empty file still answers 0 when asked again.
    EXPECT_EQ(raw(3), "");
    EXPECT_EQ(store->savefile_exists(3), 0);
}

TEST_F(SaveStoreTest, ACloseWithWritingSetsTheMarkerAndWritesOneLineOfBase64) {
    store->open_savefile(SaveStore::file_name(0));
    // current_file names the save that is open and is empty again after the close.
    EXPECT_EQ(g.current_file, "Quillmoor_Save_0");
    store->save_write_number("General", "Lang", 1);
    store->close_savefile(1);
    EXPECT_EQ(g.current_file, "");
    std::string text = raw(0);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    std::string ini = base64_decode(text);
    EXPECT_NE(ini.find("Tessbrook.Quillmoor=1"), std::string::npos);
    EXPECT_NE(ini.find("Lang=1"), std::string::npos);
    EXPECT_EQ(store->savefile_exists(0), 1);
    // Reading only, then closing with writing, also marks the file.
    store->open_savefile(SaveStore::file_name(4));
    store->close_savefile(1);
    EXPECT_EQ(store->savefile_exists(4), 1);
}

TEST_F(SaveStoreTest, ACloseWithoutWritingDropsTheChanges) {
    store->open_savefile(SaveStore::file_name(2));
    store->save_write_number("Savefile", "X", 5);
    store->close_savefile(0);
    // The file is there, left empty by the opening, but the 5 never reached it.
    EXPECT_EQ(raw(2), "");
    store->open_savefile(SaveStore::file_name(2));
    EXPECT_EQ(store->read_number("Savefile", "X", -1), -1);
    store->close_savefile(0);
}

TEST_F(SaveStoreTest, AMillionLinesAreReadWholeAndOneMoreReadsAsEmpty) {
    std::string line = base64_encode("[General]\nfx_volume=0.5\n");
    // Runs the limit itself and one past it. Since each line ends with a break, the number of
    // breaks is the number of lines. Past the limit the result is the default 1, not 0.5, although
    // the first line alone holds the whole document.
    for (long lines : {kMaxSaveLines, kMaxSaveLines + 1}) {
        // The text split over many lines: the first line holds it all, the rest are empty.
        std::string text = line;
        text.reserve(static_cast<std::size_t>(lines) + line.size());
        for (long i = 0; i < lines; ++i) text += "\n";  // every line ends with a break
        files->write("Quillmoor_Save_5", text);
        store->open_savefile("Quillmoor_Save_5");
        double v = store->read_number("General", "fx_volume", 1);
        store->close_savefile(0);
        EXPECT_EQ(v, lines == kMaxSaveLines ? 0.5 : 1) << lines << " lines";
    }
}

TEST_F(SaveStoreTest, TextSplitOverSeveralLinesDecodesToTheSameDocument) {
    std::string enc = base64_encode("[Savefile]\nTotalLeaves=12\nleaf_id4=1\n");
    // Base64 is read in groups of four characters, and cuts after 7 and 16 put the first break
    // inside a group. The lines must therefore be joined before decoding, not decoded one by one.
    std::string split = enc.substr(0, 7) + "\n" + enc.substr(7, 9) + "\r\n" + enc.substr(16);
    files->write("Quillmoor_Save_1", split);
    store->open_savefile("Quillmoor_Save_1");
    EXPECT_EQ(store->read_number("Savefile", "TotalLeaves", 0), 12);
    EXPECT_EQ(store->read_number("Savefile", "leaf_id4", 0), 1);
    store->close_savefile(0);
}

TEST_F(SaveStoreTest, GarbageReadsAsAnEmptyDocumentAndIsReplacedOnWrite) {
    // The length is given because the text begins with a zero byte; without it the string would
    // end there and be empty.
    files->write("Quillmoor_Save_6", std::string("\x00\xff\x13garbage!!", 12));
    store->open_savefile("Quillmoor_Save_6");
    EXPECT_EQ(store->read_number("General", "Unlocked", 0), 0);
    store->save_write_number("General", "Unlocked", 1);
    store->close_savefile(1);
    EXPECT_EQ(store->savefile_exists(6), 1);
}

TEST_F(SaveStoreTest, DeletingAMissingFileDoesNothing) {
    store->delete_profile("11");
    EXPECT_FALSE(files->exists("Quillmoor_Save_11"));
    // Asking creates the file, which gives the second delete something to remove.
    store->savefile_exists(11);
    EXPECT_TRUE(files->exists("Quillmoor_Save_11"));
    store->delete_profile("11");
    EXPECT_FALSE(files->exists("Quillmoor_Save_11"));
}

TEST_F(SaveStoreTest, AWriteNeverLeavesATornFileAndNoTemporaryFileStays) {
    store->open_savefile("Quillmoor_Save_0");
    store->save_write_number("General", "Lang", 0);
    store->close_savefile(1);
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos);
}

TEST(SaveStoreFolder, AnUnwritableFolderKeepsTheGameGoingWithItsDefaults) {
    // /proc takes no new folders on Linux, so nothing can be stored here.
    DiskFileStore files("/proc/quillmoor-cannot-write-here/");
    Globals g;
    SaveStore store(files, g);
    ::testing::internal::CaptureStderr();
    store.open_savefile("Quillmoor_Save_0");
    EXPECT_EQ(store.read_number("General", "fx_volume", 1), 1);
    store.save_write_number("General", "fx_volume", 0.5);
    store.close_savefile(1);
    // Asking about an absent save tries to create it, which is a further failed write after the
    // close. The count below shows that it adds no second message.
    store.savefile_exists(2);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write"), std::string::npos);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line, not one per write";
}

// A player's folder is named after them: on Windows C:\Users\José Núñez\AppData\..., which
// only the wide-character calls reach.
TEST(SaveStoreFolder, AFolderNamedWithAccentsKeepsItsSavesWholeAcrossStarts) {
    test::TempDir dir;
    const std::string folder = dir.path + "/Jos\u00e9 N\u00fa\u00f1ez/Tessbrook";
    std::filesystem::create_directories(file_path(folder));
    {
        // The block ends the first store before the second is made, so what the second reads must
        // come from the disk.
        DiskFileStore files(folder);
        ASSERT_TRUE(files.write("Quillmoor_Save_0", "settings"));
        ASSERT_TRUE(files.write_all({{"Quillmoor_Save_1", "one"}, {"Quillmoor_Save_2", "two"}}));
        ASSERT_TRUE(files.write("Quillmoor_Save_1", "one, later"));
        EXPECT_TRUE(files.remove("Quillmoor_Save_2"));
    }
    DiskFileStore again(folder);
    EXPECT_EQ(again.read("Quillmoor_Save_0").value_or("<missing>"), "settings");
    EXPECT_EQ(again.read("Quillmoor_Save_1").value_or("<missing>"), "one, later");
    EXPECT_FALSE(again.exists("Quillmoor_Save_2"));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(file_path(folder)))
        names.push_back(path_text(e.path().filename()));
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Quillmoor_Save_0", "Quillmoor_Save_1"}))
        << "no temporary file stays";
    EXPECT_NE(again.folder().find("Jos\u00e9 N\u00fa\u00f1ez"), std::string::npos)
        << again.folder();
}

TEST(FileStoreNames, NamesThatCouldLeaveTheFolderAreRefused) {
    // Covers both kinds of slash, the step up to the parent, the empty name and a leading dot.
    for (const char* bad : {"../x", "/etc/passwd", "a/b", "", ".hidden", "x\\y"})
        EXPECT_FALSE(DiskFileStore::valid_name(bad)) << bad;
    EXPECT_TRUE(DiskFileStore::valid_name("Quillmoor_Save_11"));
}

}  // namespace
}  // namespace qm
