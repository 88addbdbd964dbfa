// The headless runner as the tools use it: options, scripts and the JSON lines of its dump.
#include "runner.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "menus/menu_test.hpp"
#include "persistence/base64.hpp"
#include "persistence/save_store.hpp"
#include "support/temp_dir.hpp"

namespace qm {
namespace {

using nlohmann::json;

// Runs the runner on the command line `args` (without --frames) for `frames` frames with the
// script `script`; returns its dumps by frame.
std::map<long, json> run(std::vector<std::string> args, long frames,
                         const std::string& script = "") {
    std::vector<std::string> words = {"quillmoor-run", "--frames", std::to_string(frames)};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers go into the strings held by `words`, so the list must be complete before they
    // are taken: a later insert could move the strings and leave `argv` dangling.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    RunnerOptions o = parse_runner_options(static_cast<int>(argv.size()), argv.data());
    o.platform.strict_content = false;
    std::ostringstream out;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function must return
    // its dumps. After a failed run the lines are still parsed.
    EXPECT_EQ(run_runner(o, parse_script(script), out), 0);
    std::map<long, json> dumps;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        json j = json::parse(line);
        // Keyed by frame, so a second line for the same frame would replace the first.
        dumps[j["frame"].get<long>()] = j;
    }
    return dumps;
}

// Finds the first instance of the kind, or null if there is none. The pointer goes into `dump`, so
// it is good only as long as that dump is kept unchanged.
const json* instance(const json& dump, const std::string& kind) {
    for (const json& i : dump["instances"])
        if (i["kind"] == kind) return &i;
    return nullptr;
}

// Looks at the first argument only and compares it as text, so a number must be given as "0".
// Calls without arguments are passed over before `args[0]` is read.
bool has_call(const json& calls, const std::string& name, const std::string& first_arg) {
    for (const json& c : calls)
        if (c["name"] == name && !c["args"].empty() && c["args"][0] == first_arg) return true;
    return false;
}

TEST(Runner, DumpsMotionTimersAndTheCallsSinceThePreviousDump) {
    // Frames count from 0, so a dump at 31 needs 32 frames. The dump at 29 is the last one before
    // W goes down at 30, and 31 shows the jump under way.
    auto d = run({"--room", "tutorial", "--dump", "1,29,31"}, 32, "30 key down W\n");
    ASSERT_EQ(d.size(), 3u);
    const json* hero = instance(d[31], "player");
    ASSERT_NE(hero, nullptr);
    // y grows downwards, so rising is a negative vspeed. With hspeed 0 the speed is its plain size
    // and the direction is straight up: vspeed -8 would give speed 8 and direction 90.
    EXPECT_LT((*hero)["vspeed"].get<double>(), -5) << "a jump rises";
    EXPECT_DOUBLE_EQ((*hero)["speed"].get<double>(), -(*hero)["vspeed"].get<double>());
    EXPECT_DOUBLE_EQ((*hero)["direction"].get<double>(), 90);
    EXPECT_GT((*hero)["gravity"].get<double>(), 0);
    EXPECT_DOUBLE_EQ((*hero)["friction"].get<double>(), 0.3);
    EXPECT_DOUBLE_EQ((*hero)["hspeed"].get<double>(), 0);
    ASSERT_EQ((*hero)["timers"].size(), 12u);
    EXPECT_GT((*hero)["timers"][2].get<double>(), 0)
        << "the activation refresh runs every 5 frames";
    EXPECT_EQ((*hero)["timers"][0], -1);
    for (const char* f :
         {"image_xscale", "image_yscale", "image_speed", "depth", "path_speed", "path_position"})
        EXPECT_TRUE((*hero).contains(f)) << f;

    // The start-up loads every sound and tells the host about double taps; each dump shows
    // only what came after the one before.
    EXPECT_TRUE(has_call(d[1]["audio_calls"], "load", "music"));
    EXPECT_TRUE(has_call(d[1]["host_calls"], "set_double_tap_right_click", "0"));
    // This dump covers the frames after 1 up to 29, so a start-up call seen here would mean the
    // list was not emptied by the dump before.
    EXPECT_FALSE(has_call(d[29]["audio_calls"], "load", "music"));
    EXPECT_TRUE(d[29]["host_calls"].empty());
}

TEST(Runner, AFixturePlaysAsTheSaveFileGiven) {
    auto d = run({"--room", "game", "--profile", "2", "--dump", "120"}, 121);
    EXPECT_EQ(d[120]["globals"]["profile"], 2);
    EXPECT_TRUE(d[120]["saves"].contains(SaveStore::file_name(2)))
        << "the hero's position went to save file 2";
    // Reading the entry as a string also requires the settings file to be there: a missing one
    // gives a JSON null, and `get` throws on it.
    EXPECT_EQ(d[120]["saves"][SaveStore::file_name(0)].get<std::string>().find("[Savefile]"),
              std::string::npos)
        << "the settings file holds no progress";

    // Both command lines must be refused while they are parsed: a profile without a room, and
    // profile 12 with one. They are built here because `run` has no place to expect the exception.
    for (std::vector<std::string> bad :
         {std::vector<std::string>{"--profile", "2"}, {"--room", "game", "--profile", "12"}}) {
        std::vector<std::string> words = {"quillmoor-run", "--frames", "1"};
        words.insert(words.end(), bad.begin(), bad.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        EXPECT_THROW(parse_runner_options(static_cast<int>(argv.size()), argv.data()), UsageError)
            << bad.back();
    }
}

TEST(Runner, APadButtonByItsRoleIsAlsoItsRawButton) {
    // The intro skips on any raw button of any pad, as a real pad reports every press.
    test::TempDir data;
    test::write_file(data.file(SaveStore::file_name(0)), base64_encode("[General]\nLang=0\n"));
    for (const char* os : {"linux", "android", "windows"}) {
        // Left alone, the intro lasts 200 frames, so the main menu at frame 40 can only come from
        // the press at 20. The pad is connected at frame 1, well before it.
        auto d = run({"--data", data.path, "--os", os, "--dump", "40"}, 41,
                     "1 pad connect 0 \"Xbox 360 Controller\" 11 6\n"
                     "20 pad button 0 button_b down\n"
                     "22 pad button 0 button_b up\n");
        EXPECT_EQ(d[40]["room"], "main_menu") << os;
    }
}

TEST(Runner, ParticleSystemsShowTheirCountAndBox) {
    // The dump is taken late so that the rain has had time to fall the full height of the room.
    auto d = run({"--room", "after_hours", "--dump", "300"}, 301);
    const json* sky = instance(d[300], "sky");
    ASSERT_NE(sky, nullptr);
    // The sky holds only the id of its rain system. The system itself is looked up by that id in
    // the dump's particle list, so the test does not depend on the order of the list.
    int rain = (*sky)["rain_system"].get<int>();
    const json* system = nullptr;
    for (const json& s : d[300]["particles"])
        if (s["id"] == rain) system = &s;
    ASSERT_NE(system, nullptr) << "the rain's system is live";
    EXPECT_GT((*system)["count"].get<int>(), 50);
    const json& box = (*system)["box"];
    double room_w = d[300]["room_width"].get<double>(),
           room_h = d[300]["room_height"].get<double>();
    EXPECT_LE(box["t"].get<double>(), 0) << "drops start at the top";
    EXPECT_GE(box["b"].get<double>(), room_h) << "and fall through the whole room";
    // The width is given a margin of a tenth, as the box follows the drops that are live in this
    // frame: in a room 1000 wide it must be wider than 900.
    EXPECT_GT(box["r"].get<double>() - box["l"].get<double>(), room_w * 0.9)
        << "across the whole room";
}

TEST(Runner, AnExportOnAndroidShowsItsText) {
    HeadlessOptions o = test::menu_options(Os::android);
    o.saf = true;
    // Driven through the menu game and not through `run`, since the export starts with a click on
    // a button found by its label.
    test::MenuGame t(o);
    t.write_save(0, "[General]\nLang=0\nMouseMode=0\nTessbrook.Quillmoor=1\n");
    t.start_in(room_settings);
    t.frames(1);
    t.click_button("Export Saves");
    t.frames(2);
    json dump = json::parse(dump_state(t.platform, 0));
    // Without this check an export of nothing would pass, as an empty argument would equal the
    // empty text.
    ASSERT_FALSE(t.host().exported_text.empty());
    // The comparisons below run only for a matching call, so the flag is what fails the test when
    // no export was asked for.
    bool found = false;
    for (const json& c : dump["host_calls"])
        if (c["name"] == "export_file") {
            found = true;
            EXPECT_EQ(c["args"][0], t.host().exported_text);
            EXPECT_EQ(c["args"][1], "Quillmoor All Save Files");
            EXPECT_EQ(c["args"][2], "0");
        }
    EXPECT_TRUE(found);
}

// The system's suspend report counts for the frame it comes in: one that arrives in a menu
// (a focus lost, a tab switched) is gone by the time a level is opened; one in a level pauses it.
TEST(Runner, ASuspendPausesOnlyTheLevelItArrivesIn) {
    struct Case {
        const char* script;
        double paused;
    } cases[] = {
        {"10 suspend\n40 room game\n", 0},
        {"40 room game\n50 suspend\n", 1},
    };
    for (const Case& c : cases) {
        // No --room is given, so the run begins in the intro and the suspend at frame 10 comes 30
        // frames before the level opens. In the second case the level has been open for 10 frames
        // when it comes.
        auto d = run({"--dump", "60"}, 61, c.script);
        // The room is checked too, because `paused` could be 0 simply because the level never
        // opened.
        EXPECT_EQ(d[60]["room"], "game") << c.script;
        EXPECT_EQ(d[60]["globals"]["paused"], c.paused) << c.script;
    }
}

}  // namespace
}  // namespace qm
