// The engine: its services and the content it loads (rooms, images, sprites).
#include "engine/engine.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/threads.hpp"

namespace qm {

// Draw and input keep their own pointers to the services, so they are handed over here. The
// default problem handler only prints and can be replaced by the game.
Engine::Engine(Services services) : services_(services) {
    draw.bind(services_.renderer, services_.metrics);
    input.set_pad_layer(services_.pads);
    views[0].visible = true;
    on_content_problem = [](const std::string& msg) {
        std::fprintf(stderr, "quillmoor: %s\n", msg.c_str());
    };
}

Engine::~Engine() = default;

void Engine::set_renderer(Renderer* r) {
    services_.renderer = r;
    // Draw holds its own renderer pointer; without this second bind it would go on drawing to the
    // previous one.
    draw.bind(r, services_.metrics);
}

RoomId Engine::add_room(const std::string& name, const std::string& path) {
    auto it = room_by_name_.find(name);
    if (it != room_by_name_.end()) {
        // A known name keeps its id, so ids held elsewhere stay valid while the path changes.
        RoomEntry& e = rooms_[static_cast<std::size_t>(it->second)];
        e.path = path;
        e.reading = {};  // a map read in the background from the old path is dropped
        // The running room may still point into this map. Moving the pointer keeps the map at its
        // address and leaves the entry empty, which makes room_map read the new file.
        if (e.data) retired_maps_.push_back(std::move(e.data));
        return it->second;
    }
    auto id = static_cast<RoomId>(rooms_.size());
    rooms_.push_back(RoomEntry{name, path, nullptr, {}});
    room_by_name_[name] = id;
    return id;
}

RoomId Engine::room_id(const std::string& name) const {
    auto it = room_by_name_.find(name);
    return it == room_by_name_.end() ? -1 : it->second;
}

const std::string& Engine::room_name(RoomId id) const {
    static const std::string none;
    // The result is a reference, so an unknown id needs a string that outlives the call.
    if (id < 0 || static_cast<std::size_t>(id) >= rooms_.size()) return none;
    return rooms_[static_cast<std::size_t>(id)].name;
}

// Takes the map in memory, else the background result, else reads the file on the calling thread.
// An id out of range throws. get() blocks until the map is in and rethrows a failed reading; it
// also uses up the future, so a later call after a failure reads the file again.
const RoomData& Engine::room_map(RoomId id) {
    RoomEntry& e = rooms_.at(static_cast<std::size_t>(id));
    if (!e.data && e.reading.valid()) e.data = e.reading.get();
    if (!e.data) e.data = std::make_unique<RoomData>(load_room(e.path, e.name));
    return *e.data;
}

void Engine::read_rooms_in_background(std::function<void(const RoomData&)> check) {
    struct Job {
        std::string path, name;
        std::promise<std::unique_ptr<RoomData>> done;
    };
    auto jobs = std::make_shared<std::vector<Job>>();
    for (RoomEntry& e : rooms_) {
        if (e.data || e.reading.valid()) continue;
        // The job carries copies of the path and name, so the reading thread never touches rooms_,
        // which add_room may change meanwhile.
        jobs->push_back(Job{e.path, e.name, {}});
        e.reading = jobs->back().done.get_future();
    }
    if (jobs->empty()) return;
    // An earlier batch finishes first, so two readers never run at once.
    if (room_reader_.valid()) room_reader_.wait();
    auto read_all = [jobs, check = std::move(check)] {
        for (Job& j : *jobs) {
            try {
                auto room = std::make_unique<RoomData>(load_room(j.path, j.name));
                // The check runs before the map is handed over, so a map it rejects reaches the
                // main thread as an error only.
                if (check) check(*room);
                j.done.set_value(std::move(room));
            } catch (...) {
                // The error stays with its own room and the loop goes on to the next one.
                j.done.set_exception(std::current_exception());
            }
        }
    };
    // Without threads every map is read before this returns, and the futures are then ready at
    // once.
    if constexpr (kHasThreads)
        room_reader_ = std::async(std::launch::async, std::move(read_all));
    else
        read_all();
}

void Engine::take_background_rooms() {
    for (RoomEntry& e : rooms_) {
        // A wait of zero seconds only polls, so a map still being read does not hold up the frame.
        if (e.data || !e.reading.valid() ||
            e.reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            continue;
        // A throw here leaves the loop; rooms after this one keep their futures for the next call.
        e.data = e.reading.get();  // throws what the reading threw
        if (e.images_wanted) announce_images(*e.data);
    }
}

void Engine::prefetch_room_images(RoomId id) {
    if (id < 0 || static_cast<std::size_t>(id) >= rooms_.size()) return;
    RoomEntry& e = rooms_[static_cast<std::size_t>(id)];
    if (e.data)
        announce_images(*e.data);
    else if (e.reading.valid())
        e.images_wanted = true;
}

void Engine::announce_images(const RoomData& room) {
    if (!services_.renderer) return;
    // A layer with a fine copy reads its own image only for a view the copy does not cover.
    // The farthest backdrops, the tallest images, are decoded first: while one is decoded it
    // is held whole before what it does not show is let go, best while little else is held.
    std::vector<const ImageLayer*> layers;
    for (const ImageLayer& l : room.image_layers) layers.push_back(&l);
    // Greater depth goes first, and layers of equal depth keep the room's order.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const ImageLayer* a, const ImageLayer* b) { return a->depth > b->depth; });
    for (const ImageLayer* l : layers)
        if (!l->fine_path.empty())
            image_for(l->fine_path);
        else if (!l->image_path.empty())
            image_for(l->image_path);
    // Tiles that share a sheet register it once, since image_for remembers paths.
    for (const auto& [gid, src] : room.tiles) image_for(src.image_path);
}

// A result of -1 is remembered like any other, so a path that failed is not tried again on each
// request.
int Engine::image_for(const std::string& path) {
    auto it = images_.find(path);
    if (it != images_.end()) return it->second;
    int id = services_.renderer ? renderer().load_image(path) : -1;
    images_[path] = id;
    return id;
}

// Sprites cut from the same sheet receive the same image id. One whose sheet did not load gets -1,
// which Draw skips.
void Engine::load_sprite_images() {
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        SpriteInfo* s = sprites.get_mut(static_cast<SpriteId>(i));
        s->image = image_for(s->image_path);
    }
}

}  // namespace qm
