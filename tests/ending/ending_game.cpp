/*
 * Runs a headless game frame by frame and keeps what it draws, so that the tests can look up texts
 * and sprite frames. The constructor makes `drawn` the engine's renderer, and the stepping helpers
 * all go through frames(), which turns drawing on for each frame.
 */
#include "ending/ending_game.hpp"

namespace qm::test {

HeadlessOptions ending_options(Os os) {
    HeadlessOptions o;
    o.os = os;
    return o;
}

EndingGame::EndingGame(HeadlessOptions o) : TestGame(std::move(o)) {
    eng().set_renderer(&drawn);
}

void EndingGame::settings(int spanish, double ambience) {
    write_save(0, "[General]\nLang=" + std::to_string(spanish) +
                      "\nambience_volume=" + std::to_string(ambience) + "\n");
}

// The save is written before start() so that the game starts with it, and the profile is set
// before the room is entered. The single frame at the end carries out the room change.
RoomId EndingGame::enter(const std::string& map, const std::string& as_room, double profile,
                         const std::string& general) {
    RoomId id = test_room(map, as_room);
    write_save(0, "[General]\n" + general);
    start();
    g().profile = profile;
    eng().goto_room(id);
    frames(1);
    return id;
}

void EndingGame::frames(int n) {
    for (int i = 0; i < n && !eng().ended(); ++i) {
        eng().draw.enabled = true;
        eng().run_frame();
    }
}

// Returns the number of frames it took, 0 if the game is already in the room, or -1 if it is not
// there after `limit` frames. Arriving on the very last frame still counts.
int EndingGame::run_until_room(RoomId room, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (eng().room() == room) return i;
        frames(1);
    }
    return eng().room() == room ? limit : -1;
}

// A drawn image matches when it comes from the same image and starts at the frame's top left
// corner. An unknown sprite or a frame out of range gives an empty list.
std::vector<Drawn> EndingGame::sprite_frames(SpriteId s, int frame) const {
    std::vector<Drawn> out;
    const SpriteInfo* info = platform.engine->sprites.get(s);
    if (!info || frame < 0 || frame >= static_cast<int>(info->frames.size())) return out;
    const FrameRect& f = info->frames[static_cast<std::size_t>(frame)];
    for (const Drawn& i : drawn.items)
        if (i.kind == Drawn::image && i.part.image == info->image && i.part.sx == f.x &&
            i.part.sy == f.y)
            out.push_back(i);
    return out;
}

}  // namespace qm::test
