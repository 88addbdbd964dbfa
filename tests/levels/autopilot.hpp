// An autopilot for the level routes: plays a room through the real input (keys on a
// TestGame) by following a committed list of moves, deciding each frame's keys from where
// the hero is. A route file has one move a line ('#' starts a comment):
//
//   walk X [crawl]             walk (or crawl) to x = X, stopping within 2.5 px
//   hold KEYS until CONDS      hold exactly KEYS (Left+Up, Right, none, ...) until every
//                              condition holds
//   jumpto X Y [now]           jump from the ground and land on ground whose top is Y, then
//                              walk on to x = X: jump held while rising, steering towards X
//                              once the feet are above Y (at once with "now"); fails when it
//                              lands anywhere else
//   tap KEY                    press KEY for one frame, keeping the held keys
//   thread                     from the ground: jump, then press jump again while rising
//                              (spins a thread); jump stays held, so the hero climbs
//   wait KIND CONDS            no keys (see keys=) until the instance of KIND nearest to the hero
//                              meets CONDS (x>=, x<=, y>=, y<=, moving_left, moving_right;
//                              band=Y0:Y1 and in=X0:X1 look only at instances with y or x
//                              in that range; or_gone: also done when there is none;
//                              keys=K1+K2 holds those keys meanwhile)
//   follow KIND [Up] until CONDS   steer towards the nearest KIND (holding jump with Up)
//   pick / drop                tap the pick-up key; the hero must then carry / not carry
//   expect CONDS               the conditions must hold now
//   frames N                   hold nothing for N frames
//
// Hero conditions: x>=N x<=N y>=N y<=N ground air climbing riding (on a ladybug) holding
// !holding leaves>=N
// f>=N (frames into this move) room=NAME, and max=N (the move's frame limit, default 1500). A move
// fails when its limit passes; the hero being sent back to a checkpoint fails the route at once.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "support/test_game.hpp"

namespace qm::test {

struct RouteMove {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

// Parses a route; throws std::runtime_error naming the line of a move it does not know.
std::vector<RouteMove> parse_route(const std::string& text);
std::vector<RouteMove> load_route(const std::string& path);
// The route committed for a room: tests/levels/routes/<room>.route.
std::string route_file(const std::string& room);

class Autopilot {
  public:
    explicit Autopilot(TestGame& t) : t_(t) {}
    // Plays every move; "" when the route went through, else what went wrong where.
    std::string run(const std::vector<RouteMove>& moves);
    long frames_played() const { return frames_; }
    // When set, every frame is logged there: frame, route line, held keys, hero position.
    std::ostream* trace = nullptr;
    KindId trace_kind = -1;  // ... with the position of the nearest instance of this kind
    // When set, a screenshot every `shot_every` frames goes there (needs screenshots on).
    std::string shot_dir;
    int shot_every = 0;

  private:
    bool step();  // one frame with the held keys; false when the hero was sent back
    void set_keys(const std::vector<std::string>& keys);
    bool hero_meets(const std::vector<std::string>& conds, std::size_t from, std::string* bad,
                    int frames_in_move);
    std::string where() const;

    TestGame& t_;
    std::vector<std::string> held_;
    long frames_ = 0;
    double last_x_ = 0, last_y_ = 0;
    bool have_last_ = false;
    std::string failure_;
    int line_ = 0;
};

// Plays the committed route of `room` from where the game is now; "" when it went through,
// else what went wrong where. On failure a screenshot of the game is left in
// out/levels/route_<room>_failed.png (the game needs screenshots on). For finding a route:
// QUILLMOOR_ROUTE_TRACE=DIR logs every frame to DIR/<room>.trace (QUILLMOOR_ROUTE_TRACE_KIND
// names a kind whose nearest instance is logged too), QUILLMOOR_ROUTE_SHOTS=DIR leaves a
// screenshot every 300 frames in DIR/<room>/.
std::string play_route(TestGame& t, const std::string& room);

}  // namespace qm::test
