// The content checker over the game's own rooms, and over a map with one fault of each kind.
#include <gtest/gtest.h>

#include "content_check.hpp"
#include "support/test_game.hpp"

namespace qm {
namespace {

TEST(ContentCheck, EveryRoomOfTheGameIsValid) {
    test::TestGame t;
    ContentReport r = check_rooms(t.game(), t.game().content_dir + "/rooms");
    EXPECT_EQ(r.rooms, kRoomCount);
    EXPECT_TRUE(r.ok()) << r.text();
}

TEST(ContentCheck, NamesTheFileTheObjectAndTheReason) {
    test::TestGame t;
    std::string file = std::string(QUILLMOOR_TEST_DIR) + "/rooms/world_bad_content.tmj";
    ContentReport r;
    check_room(t.game(), load_room(file, "world_bad_content"), r);
    EXPECT_EQ(r.objects, 5);
    ASSERT_EQ(r.problems.size(), 3u) << r.text();
    struct Expect {
        int object;
        const char* reason;
    } expect[] = {
        {1, "unknown object type \"no_such_thing\""},
        {2, "beatle does not take the setting \"can_fly\""},
        {4, "vine_spawn without \"length\" (it has no default)"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.problems[i].file, file);
        EXPECT_EQ(r.problems[i].object, expect[i].object);
        EXPECT_EQ(r.problems[i].reason, expect[i].reason);
    }
    EXPECT_EQ(r.problems[0].text(), file + ": object 1: unknown object type \"no_such_thing\"");
}

TEST(ContentCheck, AMapThatCannotBeReadIsOneProblemOfItsFile) {
    test::TestGame t;
    ContentReport r = check_rooms(t.game(), std::string(QUILLMOOR_TEST_DIR) + "/content/broken");
    ASSERT_EQ(r.problems.size(), 1u) << r.text();
    EXPECT_NE(r.problems[0].file.find("not_json.tmj"), std::string::npos);
    EXPECT_EQ(r.problems[0].object, -1);
}

}  // namespace
}  // namespace qm
