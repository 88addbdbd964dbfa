/*
 * Builds an engine on headless services and gives it two sprites and five kinds, so that a test
 * can load a room and run frames at once. The engine gets plain pointers to services the fixture
 * owns. Loggers and room actions write into the fixture's one log, which shows their order.
 */
#include "engine_fixture.hpp"

#include "platform/disk_files.hpp"
#include "support/test_game.hpp"

namespace qm::test {

namespace {
// The fixture built last. Loggers find their log through it, since a kind's factory takes no
// arguments.
EngineFixture* current = nullptr;
}

void Logger::on_create() {
    log = &current->log;
    say("create");
}

EngineFixture::EngineFixture() {
    current = this;
    files = std::make_unique<DiskFileStore>("/tmp/");
    Services s;
    s.renderer = &renderer;
    s.metrics = &metrics;
    s.audio = &audio;
    s.files = files.get();
    s.host = &host;
    s.window = &window;
    s.pads = &pads;
    eng = std::make_unique<Engine>(s);
    SpriteInfo box;
    box.name = "box";
    box.frames = {{0, 0, 32, 32}};
    box.width = box.height = 32;
    box.bbox = Box{0, 0, 32, 32};
    box_sprite = eng->sprites.add(box);
    SpriteInfo small;
    small.name = "small";
    small.frames = {{0, 0, 16, 16}, {16, 0, 16, 16}, {32, 0, 16, 16}};
    small.width = small.height = 16;
    // The origin is the middle, so an instance at (80, 50) covers 72 to 88 across and 42 to 58
    // down.
    small.origin_x = 8;
    small.origin_y = 8;
    small.bbox = Box{0, 0, 16, 16};
    small_sprite = eng->sprites.add(small);
    // No factory: this kind serves as kMover's parent.
    eng->kinds.add(kGroup, "group", -1, nullptr);
    eng->kinds.add(kLogger, "logger", -1, [] { return std::make_unique<Logger>(); });
    eng->kinds.add(kBox, "box", -1, [] {
        auto b = std::make_unique<Instance>();
        b->solid = true;
        return b;
    });
    eng->kinds.set_sprite(kBox, box_sprite);
    eng->kinds.add(kMover, "mover", kGroup, [] { return std::make_unique<Mover>(); });
    eng->kinds.set_sprite(kMover, small_sprite);
    eng->kinds.add(kThing, "thing", -1, [] { return std::make_unique<Instance>(); });
    eng->kinds.set_sprite(kThing, small_sprite);
    eng->room_action = [this](const std::string& a) { log.add("action " + a); };
}

RoomId EngineFixture::room(const std::string& name) {
    return eng->add_room(name, test_room_file(name));
}

}  // namespace qm::test
