// A bare runtime without the game: headless services and a few test kinds.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "platform/disk_files.hpp"
#include "platform/headless/fixed_metrics.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/headless/silent_audio.hpp"

namespace qm::test {

// These ids must stay distinct, as the fixture registers each kind under its own.
inline constexpr KindId kLogger = 1;
inline constexpr KindId kBox = 2;    // solid 32 x 32 box
inline constexpr KindId kMover = 3;  // 16 x 16, collides with boxes
inline constexpr KindId kGroup = 4;  // parent of kMover
inline constexpr KindId kThing = 5;  // plain 16 x 16 instance

struct Log {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
};

// Writes a line for each event it gets, so that a test can compare the order of events as a list
// of strings.
class Logger : public Instance {
  public:
    static constexpr KindId kKind = kLogger;
    std::string tag;
    double level = 0;
    Log* log = nullptr;
    // Runs in the step after the log line, once.
    std::function<void()> in_step;
    // During creation the tag is still empty, so the line reads "create " with a trailing blank.
    void say(const std::string& what) {
        if (log) log->add(what + " " + tag);
    }
    void on_create() override;
    void on_game_start() override { say("game_start"); }
    void on_room_start() override { say("room_start"); }
    void on_room_end() override { say("room_end"); }
    void on_step() override {
        say("step");
        // The function is taken out before it is called, so it may set a new in_step for the next
        // step.
        if (auto f = std::exchange(in_step, nullptr)) f();
    }
    void on_timer(int n) override { say("timer" + std::to_string(n)); }
    void visit_fields(FieldVisitor& v) override {
        v.field("tag", tag);
        v.field("level", level);
    }
};

// Keeps the ids of what it hit, not pointers, so the list outlives the instances.
class Mover : public Instance {
  public:
    static constexpr KindId kKind = kMover;
    std::vector<InstanceId> hits;
    const std::vector<KindId>& collision_partners() const override {
        // Static, because the caller gets a reference that must outlast the call.
        static const std::vector<KindId> p{kBox};
        return p;
    }
    void on_collision(Instance& other) override { hits.push_back(other.id()); }
};

// Must stay where it was built: the engine's services and its room_action hold addresses inside
// it. eng is declared after the services, so it is destroyed before them.
struct EngineFixture {
    HeadlessWindow window;
    HeadlessHost host;
    FramePads pads;
    SilentAudio audio;
    NullRenderer renderer;
    FixedMetrics metrics;
    std::unique_ptr<DiskFileStore> files;
    std::unique_ptr<Engine> eng;
    Log log;
    SpriteId box_sprite = -1, small_sprite = -1;

    EngineFixture();
    RoomId room(const std::string& name);  // tests/rooms/<name>.tmj
};

}  // namespace qm::test
