// The export bundle: how it is built from the save files, checked, and cut back into them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/files.hpp"
#include "persistence/save_store.hpp"
#include "persistence/transfer.hpp"
#include "platform/disk_files.hpp"
#include "support/temp_dir.hpp"

namespace qm {
namespace {

// Both ends are included: tags_from(2, 6) gives five tags with nothing between them, that is, five
// empty sections.
std::string tags_from(int first, int last) {
    std::string s;
    for (int i = first; i <= last; ++i) s += bundle_tag(i);
    return s;
}

// A folder that refuses to replace several files at once, but still writes one at a time: an
// import that fell back on single writes would change files here.
class NoBatchStore final : public FileStore {
  public:
    // Only a reference is kept, so the inner store must outlive this one.
    explicit NoBatchStore(FileStore& inner) : inner_(inner) {}
    bool exists(const std::string& n) override { return inner_.exists(n); }
    bool remove(const std::string& n) override { return inner_.remove(n); }
    std::optional<std::string> read(const std::string& n) override { return inner_.read(n); }
    bool write(const std::string& n, std::string_view t) override { return inner_.write(n, t); }
    // Refuses before anything reaches the inner store, so its files stay as they were.
    bool write_all(const std::vector<std::pair<std::string, std::string>>&) override {
        return false;
    }
    std::string folder() const override { return inner_.folder(); }

  private:
    FileStore& inner_;
};

class BundleTest : public ::testing::Test {
  protected:
    void SetUp() override { files = std::make_unique<DiskFileStore>(dir.path); }
    void put(int n, const std::string& text) { files->write(SaveStore::file_name(n), text); }
    // The marker tells a file that is not there from one that is empty, which several tests depend
    // on.
    std::string get(int n) { return files->read(SaveStore::file_name(n)).value_or("<missing>"); }

    // Declared before files, so the store is destroyed first and the folder is removed after it.
    test::TempDir dir;
    std::unique_ptr<DiskFileStore> files;
};

TEST_F(BundleTest, SectionsOfMissingSavesAreBareTagsAndLineEndsAreDropped) {
    // Save 0 has a CRLF in the middle and an LF at its end. The expected bundle joins its two
    // pieces directly, so both kinds of line end must go.
    put(0, "W0dlbmVyYWxd\r\nTGFuZz0x\n");
    put(1, "QUJD");
    put(7, "REVG\n");
    EXPECT_EQ(build_bundle(*files), bundle_tag(0) + "W0dlbmVyYWxdTGFuZz0x" + bundle_tag(1) +
                                        "QUJD" + tags_from(2, 6) + bundle_tag(7) + "REVG" +
                                        tags_from(8, 11));
}

TEST_F(BundleTest, ExportThenWriteGivesEveryFileBackAndEmptyFilesForTheMissingOnes) {
    put(0, "W0dlbmVyYWxdTGFuZz0x");
    put(1, "QUJD");
    put(7, "REVG");
    put(11, "TGFzdA==");
    std::string bundle = build_bundle(*files);
    for (int i = 0; i < kSaveFiles; ++i) files->remove(SaveStore::file_name(i));
    // Save 3 is not in the bundle but exists when the import runs, so the import has to empty it
    // rather than leave the old text.
    put(3, "b2xk");
    ASSERT_TRUE(write_bundle(*files, bundle));
    std::map<int, std::string> expected = {
        {0, "W0dlbmVyYWxdTGFuZz0x"}, {1, "QUJD"}, {7, "REVG"}, {11, "TGFzdA=="}};
    // For a save not listed, expected[i] creates an empty string. The file must therefore exist
    // and be empty, since a missing one would read "<missing>".
    for (int i = 0; i < kSaveFiles; ++i) EXPECT_EQ(get(i), expected[i]) << "save " << i;
}

TEST(Bundle, Validity) {
    // All twelve tags are needed, while text before the first and after the last does no harm.
    // Dropping a single tag, be it 1 or 5, makes the bundle invalid.
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {tags_from(0, 11), true},
        {"noise" + tags_from(0, 11) + "noise", true},
        {tags_from(0, 4) + tags_from(6, 11), false},  // no save 5
        {"Just a note about my saves.", false},
        {"", false},
        // The tag of save 1 is not found inside those of saves 10 and 11.
        {bundle_tag(0) + tags_from(2, 11), false},
        // Without the space after the number there is no tag.
        {tags_from(0, 10) + "///QLRSave11", false},
    };
    for (const Case& c : cases) EXPECT_EQ(bundle_valid(c.text), c.valid) << c.text;
}

TEST(Bundle, Sections) {
    // A section runs from behind the first tag of its save to the first tag of the next save. So
    // in "one", tag 4, "two", the second tag 4 is plain content. In the last case tag 2 stands
    // before tag 1, the end lies before the start, and save 1 comes out empty.
    struct Case {
        const char* what;
        std::string bundle;
        int save;
        std::string content;
    } cases[] = {
        {"save 11 runs to the bundle's end, spaces and tags of others included",
         tags_from(0, 10) + bundle_tag(11) + "AB CD " + bundle_tag(3), 11,
         "AB CD " + bundle_tag(3)},
        {"a save ends at the first tag of the next one", tags_from(0, 1) + "XY" + tags_from(2, 11),
         1, "XY"},
        {"save 1 is not cut at the tag of save 10",
         bundle_tag(0) + bundle_tag(1) + "Q" + tags_from(2, 11), 1, "Q"},
        {"the first occurrence of a tag counts",
         tags_from(0, 4) + "one" + bundle_tag(4) + "two" + tags_from(5, 11), 4,
         "one" + bundle_tag(4) + "two"},
        {"a save whose next tag comes first is empty",
         bundle_tag(0) + bundle_tag(2) + "Z" + bundle_tag(1) + tags_from(3, 11), 1, ""},
    };
    for (const Case& c : cases) {
        auto files = bundle_files(c.bundle);
        // Saves 0 to 11 make twelve entries. The assertion ends the test before the lines below
        // could index past a shorter list.
        ASSERT_EQ(files.size(), 12u);
        EXPECT_EQ(files[static_cast<std::size_t>(c.save)].first, SaveStore::file_name(c.save));
        EXPECT_EQ(files[static_cast<std::size_t>(c.save)].second, c.content) << c.what;
    }
}

TEST_F(BundleTest, AFolderThatCannotTakeTheWholeImportKeepsEveryOldFile) {
    put(0, "b2xkMA==");
    put(4, "b2xkNA==");
    // The import goes through the refusing store, while the checks below read the real one behind
    // it.
    NoBatchStore store(*files);
    std::string bundle = bundle_tag(0) + "bmV3" + tags_from(1, 11);
    EXPECT_FALSE(write_bundle(store, bundle));
    EXPECT_EQ(get(0), "b2xkMA==");
    EXPECT_EQ(get(4), "b2xkNA==");
    // Save 1 did not exist and its section is empty, so even a single write of an empty file would
    // show here.
    EXPECT_FALSE(files->exists(SaveStore::file_name(1)));
}

}  // namespace
}  // namespace qm
