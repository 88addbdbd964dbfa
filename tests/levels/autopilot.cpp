/*
 * Plays a level by itself: route text is parsed into moves, and run() turns each move into held
 * keys, choosing them from the state of the game as it stands. Every frame goes through step(),
 * which also writes the trace, saves screenshots and notices when the hero has been thrown back.
 * Keys change through set_keys(), which keeps held_ equal to what the game has been told. A move
 * that fails lets go of the keys and ends the route with a text naming its line; an empty text
 * means success.
 */
#include "levels/autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "frame/kinds.hpp"
#include "gameplay/player.hpp"

namespace qm::test {

namespace {

// Each verb here needs its own branch in Autopilot::run(): the chain there has no final else, so a
// verb without a branch would pass as done.
const std::set<std::string> kVerbs = {"walk",   "hold", "tap",  "thread", "wait",  "follow",
                                      "jumpto", "pick", "drop", "expect", "frames"};
const std::set<std::string> kKeys = {"Left", "Right", "Up", "Down", "Z"};

// Moves of the hero that no input makes within one frame: a hazard or drowning put it back
// at its checkpoint.
constexpr double kJumpX = 40, kJumpY = 60;
constexpr int kDefaultLimit = 1500;

// Empty pieces are dropped, so an empty text gives an empty list, which as a set of keys means
// holding nothing.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string item;
    std::stringstream ss(s);
    while (std::getline(ss, item, sep))
        if (!item.empty()) out.push_back(item);
    return out;
}

// "x>=120" -> {"x", ">=", 120}
bool parse_cmp(const std::string& c, std::string& name, std::string& op, double& value) {
    for (const char* o : {">=", "<="}) {
        auto p = c.find(o);
        if (p != std::string::npos) {
            name = c.substr(0, p);
            op = o;
            try {
                // The number starts after the two characters of the operator: in "x>=120" the
                // operator is at 1 and the number at 3.
                value = std::stod(c.substr(p + 2));
            } catch (...) {
                // A number that cannot be read makes the whole text no comparison, and the callers
                // then report it as an unknown condition.
                return false;
            }
            return true;
        }
    }
    return false;
}

bool cmp(double have, const std::string& op, double want) {
    // Anything but ">=" is taken as "<=", which is enough because parse_cmp() yields only these
    // two.
    return op == ">=" ? have >= want : have <= want;
}

}  // namespace

std::vector<RouteMove> parse_route(const std::string& text) {
    std::vector<RouteMove> moves;
    std::stringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in a failure matches the line in
        // the route file.
        ++n;
        if (auto hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
        std::stringstream ws(line);
        RouteMove m;
        m.line = n;
        // Without a first word, as on a blank line or one that held only a comment, there is no
        // move to store.
        if (!(ws >> m.verb)) continue;
        // Only the verb is checked here; wrong arguments come to light when the move is played.
        if (!kVerbs.count(m.verb))
            throw std::runtime_error("route line " + std::to_string(n) + ": unknown move \"" +
                                     m.verb + "\"");
        std::string a;
        while (ws >> a) m.args.push_back(a);
        moves.push_back(std::move(m));
    }
    return moves;
}

std::vector<RouteMove> load_route(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be opened");
    std::stringstream ss;
    ss << in.rdbuf();
    return parse_route(ss.str());
}

std::string route_file(const std::string& room) {
    return std::string(QUILLMOOR_TEST_DIR) + "/levels/routes/" + room + ".route";
}

// Returns what went wrong while playing, but a route that cannot be opened or parsed throws out of
// here instead.
std::string play_route(TestGame& t, const std::string& room) {
    Autopilot pilot(t);
    // The pilot keeps just a pointer to this stream, so it has to live until run() has returned.
    std::ofstream log;
    if (const char* dir = std::getenv("QUILLMOOR_ROUTE_TRACE")) {
        log.open(std::string(dir) + "/" + room + ".trace");
        pilot.trace = &log;
        if (const char* k = std::getenv("QUILLMOOR_ROUTE_TRACE_KIND"))
            pilot.trace_kind = t.eng().kinds.by_name(k);
    }
    if (const char* dir = std::getenv("QUILLMOOR_ROUTE_SHOTS")) {
        pilot.shot_dir = std::string(dir) + "/" + room;
        std::filesystem::create_directories(pilot.shot_dir);
        pilot.shot_every = 300;
    }
    std::string failure = pilot.run(load_route(route_file(room)));
    if (!failure.empty()) {
        std::string dir = std::string(QUILLMOOR_TEST_DIR) + "/../out/levels";
        std::filesystem::create_directories(dir);
        // The capture has to be requested before the frame it records. That frame is played after
        // run() has let go of the keys, so the picture shows the game one frame after the failure.
        t.platform.capture_next_frame();
        t.frames(1);
        t.platform.save_capture(dir + "/route_" + room + "_failed.png");
    }
    return failure;
}

std::string Autopilot::where() const {
    std::ostringstream o;
    Instance* h = t_.eng().first(player);
    o << "frame " << frames_;
    // Without a hero the text still gives the frame and the food.
    if (h) o << ", hero at (" << h->x << ", " << h->y << ") vspeed " << h->vspeed;
    o << ", food " << t_.game().g.leaves << " / " << t_.game().g.total_food;
    return o.str();
}

// Takes the full set of keys wanted and sends only the differences. With Right held, asking for
// Right and Up sends a single key_down for Up; Right gets no new press. A move that needs a new
// press of a held key must therefore leave it out of one call first.
void Autopilot::set_keys(const std::vector<std::string>& keys) {
    for (const std::string& k : held_)
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) t_.key_up(k);
    for (const std::string& k : keys)
        if (std::find(held_.begin(), held_.end(), k) == held_.end()) t_.key_down(k);
    held_ = keys;
}

bool Autopilot::step() {
    bool shot = !shot_dir.empty() && shot_every > 0 && frames_ % shot_every == 0;
    // The request goes in before the frame runs, and the picture is saved after it. Frame 0 is
    // included, since 0 is a multiple of any interval.
    if (shot) t_.platform.capture_next_frame();
    t_.frames(1);
    if (shot) {
        char name[32];
        std::snprintf(name, sizeof name, "/%06ld.png", frames_);
        t_.platform.save_capture(shot_dir + name);
    }
    // The file name above uses the count before this step and the trace below the count after it,
    // so picture 000300 belongs to trace frame 301.
    ++frames_;
    Instance* h = t_.eng().first(player);
    // A missing hero is no failure here; the move being played decides what that means.
    if (!h) return true;
    if (trace) {
        *trace << frames_ << " line " << line_ << " [";
        for (const std::string& k : held_) *trace << k << ' ';
        *trace << "] " << h->x << ' ' << h->y << ' ' << h->vspeed << " food " << t_.game().g.leaves;
        if (Instance* o =
                trace_kind >= 0 ? t_.eng().instance_nearest(h->x, h->y, trace_kind) : nullptr)
            *trace << "  " << t_.eng().kinds.name(trace_kind) << ' ' << o->x << ' ' << o->y;
        *trace << '\n';
    }
    // have_last_ keeps the first frame from being measured against (0, 0). A step of exactly 40 px
    // sideways still passes; going from x = 500 to 455 does not.
    if (have_last_ && (std::abs(h->x - last_x_) > kJumpX || std::abs(h->y - last_y_) > kJumpY)) {
        std::ostringstream o;
        o << "the hero was sent back from (" << last_x_ << ", " << last_y_ << ") to (" << h->x
          << ", " << h->y << ")";
        failure_ = o.str();
        return false;
    }
    last_x_ = h->x;
    last_y_ = h->y;
    have_last_ = true;
    return true;
}

bool Autopilot::hero_meets(const std::vector<std::string>& conds, std::size_t from,
                           std::string* bad, int frames_in_move) {
    // Stops at the first condition from index `from` on that does not hold and leaves its text in
    // `bad` for the failure message. An empty list counts as met.
    Engine& eng = t_.eng();
    Instance* h = eng.first(player);
    for (std::size_t i = from; i < conds.size(); ++i) {
        const std::string& c = conds[i];
        bool ok = true;
        std::string name, op;
        double v = 0;
        // The frame limit travels among the conditions, but run() has already read it.
        if (c.rfind("max=", 0) == 0) continue;
        if (c.rfind("room=", 0) == 0) {
            // Asked before the hero is looked at, so a room can match even while there is no hero.
            ok = eng.room_name() == c.substr(5);
        } else if (!h) {
            ok = false;
        } else if (c == "ground") {
            // On the ground means that the hero would hit something one pixel further down.
            ok = !eng.place_free(*h, h->x, h->y + 1);
        } else if (c == "air") {
            ok = eng.place_free(*h, h->x, h->y + 1);
        } else if (c == "riding") {
            Instance* bug = eng.instance_nearest(h->x, h->y, ladybug);
            // Riding needs both an overlap and the hero's y 30 above the ladybug's: with the
            // ladybug at y = 430 the hero must be at 400, to within 0.01.
            ok = bug && std::abs(bug->y - 30 - h->y) < 0.01 && eng.overlaps(*h, *bug);
        } else if (c == "climbing") {
            ok = h->sprite_index == t_.game().spr.player_climb;
        } else if (c == "holding" || c == "!holding") {
            auto* p = static_cast<Player*>(h);
            ok = truthy(p->holding) == (c == "holding");
        } else if (parse_cmp(c, name, op, v)) {
            if (name == "x")
                ok = cmp(h->x, op, v);
            else if (name == "y")
                ok = cmp(h->y, op, v);
            else if (name == "leaves")
                ok = cmp(t_.game().g.leaves, op, v);
            else if (name == "f")
                ok = cmp(frames_in_move, op, v);
            else
                throw std::runtime_error("unknown condition \"" + c + "\"");
        } else {
            // run() catches this and turns it into a failure of the route line.
            throw std::runtime_error("unknown condition \"" + c + "\"");
        }
        if (!ok) {
            if (bad) *bad = c;
            return false;
        }
    }
    return true;
}

std::string Autopilot::run(const std::vector<RouteMove>& moves) {
    for (const RouteMove& m : moves) {
        line_ = m.line;
        auto fail = [&](const std::string& why) {
            // Letting go first means that a failed route leaves no key down in the game.
            set_keys({});
            return "route line " + std::to_string(m.line) + " (" + m.verb + "): " + why + "; " +
                   where();
        };
        // The last max= wins. The loops count a frame after playing it, so with max=100 a
        // condition met after 100 frames still passes and the 101st frame fails the move.
        int limit = kDefaultLimit;
        for (const std::string& a : m.args)
            if (a.rfind("max=", 0) == 0) limit = std::stoi(a.substr(4));
        try {
            if (m.verb == "walk") {
                if (m.args.empty()) return fail("walk needs an x");
                double target = std::stod(m.args[0]);
                bool crawl = m.args.size() > 1 && m.args[1] == "crawl";
                int n = 0;
                for (;;) {
                    Instance* h = t_.eng().first(player);
                    if (!h) return fail("no hero");
                    // The direction is chosen anew each frame, so a hero that overshoots turns
                    // back. For X = 300 it stops at 297.6 but walks on from 297.
                    double dx = target - h->x;
                    if (std::abs(dx) <= 2.5) break;
                    std::vector<std::string> keys = {dx > 0 ? "Right" : "Left"};
                    if (crawl) keys.push_back("Down");
                    set_keys(keys);
                    if (!step()) return fail(failure_);
                    if (++n > limit) return fail("did not get there");
                }
                // After a crawl Down stays held into the next move; after a plain walk nothing
                // does.
                set_keys(crawl ? std::vector<std::string>{"Down"} : std::vector<std::string>{});
            } else if (m.verb == "hold") {
                auto until = std::find(m.args.begin(), m.args.end(), "until");
                if (m.args.empty() || until == m.args.end()) return fail("hold KEYS until CONDS");
                std::vector<std::string> keys;
                if (m.args[0] != "none") keys = split(m.args[0], '+');
                for (const std::string& k : keys)
                    if (!kKeys.count(k)) return fail("unknown key " + k);
                // The conditions start after "until": for "hold Right until x>=500" that word is
                // argument 1 and the conditions begin at 2.
                std::size_t from = static_cast<std::size_t>(until - m.args.begin()) + 1;
                set_keys(keys);
                std::string bad;
                int n = 0;
                // Conditions that hold already end the move without a frame. The keys stay down
                // either way, and the next move starts with them held.
                while (!hero_meets(m.args, from, &bad, n)) {
                    if (!step()) return fail(failure_);
                    if (++n > limit) return fail("never met " + bad);
                }
            } else if (m.verb == "tap") {
                if (m.args.empty() || !kKeys.count(m.args[0])) return fail("tap KEY");
                std::vector<std::string> keep = held_;
                std::vector<std::string> with = held_;
                // The key is released before it is pressed, so that the game gets a new press even
                // if the key was held.
                with.erase(std::remove(with.begin(), with.end(), m.args[0]), with.end());
                set_keys(with);
                with.push_back(m.args[0]);
                set_keys(with);
                if (!step()) return fail(failure_);
                // The tapped key was added last, so this takes out just that one. It ends up
                // released even if it was held before the tap, while the other keys stay down
                // throughout.
                with.pop_back();
                set_keys(with);
            } else if (m.verb == "thread") {
                Instance* h = t_.eng().first(player);
                if (!h) return fail("no hero");
                double y0 = h->y;
                set_keys({"Up"});
                for (int i = 0; i < 5; ++i)
                    if (!step()) return fail(failure_);
                // One frame without Up is what makes the Up after it a second press; set_keys()
                // would send nothing for a key still held.
                set_keys({});
                if (!step()) return fail(failure_);
                set_keys({"Up"});
                if (!step()) return fail(failure_);
                // Two signs are needed: a thread exists, and the hero is higher than it started, y
                // growing downwards.
                if (t_.eng().count(thread) == 0 || t_.eng().first(player)->y >= y0)
                    return fail("no thread was spun");
            } else if (m.verb == "wait") {
                if (m.args.size() < 2) return fail("wait KIND CONDS");
                KindId k = t_.eng().kinds.by_name(m.args[0]);
                if (k < 0) return fail("unknown kind " + m.args[0]);
                int n = 0;
                std::vector<std::string> keys;
                for (const std::string& c : m.args)
                    if (c.rfind("keys=", 0) == 0) keys = split(c.substr(5), '+');
                set_keys(keys);
                // The ranges start so wide that without band= or in= every instance of the kind is
                // a candidate.
                double band0 = -1e18, band1 = 1e18, in0 = -1e18, in1 = 1e18;
                for (const std::string& c : m.args) {
                    auto colon = c.find(':');
                    if (c.rfind("band=", 0) == 0) {
                        // In "band=100:250" the colon is at 8, so the first number is the 3
                        // characters from 5 and the second is all that follows the colon.
                        band0 = std::stod(c.substr(5, colon - 5));
                        band1 = std::stod(c.substr(colon + 1));
                    } else if (c.rfind("in=", 0) == 0) {
                        in0 = std::stod(c.substr(3, colon - 3));
                        in1 = std::stod(c.substr(colon + 1));
                    }
                }
                for (;;) {
                    // The ranges choose the candidates and the nearest of them is the one tested.
                    // A farther instance that meets the conditions does not end the wait while a
                    // nearer candidate fails them.
                    Instance* h = t_.eng().first(player);
                    Instance* o = nullptr;
                    double best = 1e18;
                    if (h)
                        for (Instance* i : t_.eng().list(k)) {
                            if (i->y < band0 || i->y > band1 || i->x < in0 || i->x > in1) continue;
                            double d = std::hypot(i->x - h->x, i->y - h->y);
                            if (d < best) best = d, o = i;
                        }
                    bool gone_ok =
                        std::find(m.args.begin(), m.args.end(), "or_gone") != m.args.end();
                    // Gone means no candidate within the ranges; instances outside them do not
                    // keep the wait going.
                    if (!o && gone_ok) break;
                    bool ok = o != nullptr;
                    for (std::size_t i = 1; ok && i < m.args.size(); ++i) {
                        const std::string& c = m.args[i];
                        std::string name, op;
                        double v = 0;
                        if (c.rfind("max=", 0) == 0 || c.rfind("band=", 0) == 0 ||
                            c.rfind("in=", 0) == 0 || c.rfind("keys=", 0) == 0 || c == "or_gone")
                            continue;
                        // An instance that has not moved since xprevious is moving neither left
                        // nor right.
                        if (c == "moving_left")
                            ok = o->x < o->xprevious;
                        else if (c == "moving_right")
                            ok = o->x > o->xprevious;
                        else if (parse_cmp(c, name, op, v) && name == "x")
                            ok = cmp(o->x, op, v);
                        else if (parse_cmp(c, name, op, v) && name == "y")
                            ok = cmp(o->y, op, v);
                        else
                            return fail("unknown condition " + c);
                    }
                    if (ok) break;
                    if (!step()) return fail(failure_);
                    if (++n > limit) return fail("the " + m.args[0] + " never came");
                }
            } else if (m.verb == "jumpto") {
                if (m.args.size() < 2) return fail("jumpto X Y");
                double tx = std::stod(m.args[0]), top = std::stod(m.args[1]);
                bool now = std::find(m.args.begin(), m.args.end(), "now") != m.args.end();
                int n = 0;
                bool left_ground = false;
                // From the ground only: first let the hero come down from wherever it is.
                for (set_keys({});;) {
                    Instance* h = t_.eng().first(player);
                    if (!h) return fail("no hero");
                    // Having no vertical speed is asked for as well as ground below, so that a
                    // hero still moving up or down is not taken as ready to jump.
                    if (!t_.eng().place_free(*h, h->x, h->y + 1) && h->vspeed == 0) break;
                    if (!step()) return fail(failure_);
                    if (++n > limit) return fail("never came down to jump");
                }
                for (;;) {
                    Instance* h = t_.eng().first(player);
                    if (!h) return fail("no hero");
                    bool ground = !t_.eng().place_free(*h, h->x, h->y + 1);
                    // Landing counts only after the hero has been off the ground; otherwise the
                    // ground it starts from would end the jump at once.
                    if (left_ground && ground && h->vspeed == 0 && n > 2) break;
                    if (!ground) left_ground = true;
                    std::vector<std::string> keys;
                    // The feet are at y + 16. For a top of 400 the hero counts as above once its y
                    // is under 382, and until then it goes straight up unless "now" was given.
                    bool above = h->y + 16 < top - 2;
                    if ((now || above) && std::abs(tx - h->x) >= 5)
                        keys.push_back(tx > h->x ? "Right" : "Left");
                    // Negative speed is upwards, so Up is held from the start and through the rise
                    // and let go once the hero falls. The second part keeps a landing from setting
                    // off another jump.
                    if (h->vspeed <= 0 && !(left_ground && h->vspeed == 0 && ground))
                        keys.push_back("Up");
                    set_keys(keys);
                    if (!step()) return fail(failure_);
                    if (++n > limit) return fail("did not land");
                }
                set_keys({});
                Instance* h = t_.eng().first(player);
                // One pixel either way is accepted: for a top of 400 the hero's y may be 383 to
                // 385.
                if (std::abs(h->y + 16 - top) > 1)
                    return fail("landed at feet " + std::to_string(h->y + 16) + ", not on " +
                                m.args[1]);
                // Then on along the ground to X.
                for (int k = 0; std::abs(tx - h->x) > 2.5; ++k) {
                    set_keys({tx > h->x ? "Right" : "Left"});
                    if (!step()) return fail(failure_);
                    h = t_.eng().first(player);
                    // This last walk has a frame limit of its own, which max= does not change.
                    if (!h || k > 400) return fail("could not walk to " + m.args[0]);
                }
                set_keys({});
            } else if (m.verb == "follow") {
                auto until = std::find(m.args.begin(), m.args.end(), "until");
                if (m.args.empty() || until == m.args.end()) return fail("follow KIND until CONDS");
                KindId k = t_.eng().kinds.by_name(m.args[0]);
                if (k < 0) return fail("unknown kind " + m.args[0]);
                // Up counts only before "until", where the keys belong; what comes after is read
                // as conditions.
                bool up = std::find(m.args.begin(), until, "Up") != until;
                std::size_t from = static_cast<std::size_t>(until - m.args.begin()) + 1;
                std::string bad;
                int n = 0;
                while (!hero_meets(m.args, from, &bad, n)) {
                    Instance* h = t_.eng().first(player);
                    Instance* o = h ? t_.eng().instance_nearest(h->x, h->y, k) : nullptr;
                    std::vector<std::string> keys;
                    // Within 6 px no side key is held, so the hero does not flip between left and
                    // right beneath its target. With no instance about it does not steer, but the
                    // move goes on.
                    if (h && o && std::abs(o->x - h->x) > 6)
                        keys.push_back(o->x > h->x ? "Right" : "Left");
                    if (up) keys.push_back("Up");
                    set_keys(keys);
                    if (!step()) return fail(failure_);
                    if (++n > limit) return fail("never met " + bad);
                }
            } else if (m.verb == "pick" || m.verb == "drop") {
                std::vector<std::string> keep = held_;
                // A frame without keys makes the Z that follows a new press. Z is down for one
                // frame, and two more pass before the result is read.
                set_keys({});
                if (!step()) return fail(failure_);
                set_keys({"Z"});
                if (!step()) return fail(failure_);
                set_keys({});
                for (int i = 0; i < 2; ++i)
                    if (!step()) return fail(failure_);
                auto* p = static_cast<Player*>(t_.eng().first(player));
                bool want = m.verb == "pick";
                if (!p || truthy(p->holding) != want)
                    return fail(want ? "nothing was picked up" : "the item was not dropped");
            } else if (m.verb == "expect") {
                std::string bad;
                // Looks at the present state without playing a frame, so f is 0 here.
                if (!hero_meets(m.args, 0, &bad, 0)) {
                    std::string left;
                    if (bad.rfind("leaves", 0) == 0) {
                        left = " (food left at";
                        t_.eng().activate_kind(
                            food);  // the route failed: wake it all up to list it
                        int n = 0;
                        // At most twelve positions are listed, cut to whole pixels, to keep the
                        // message short.
                        for (Instance* f : t_.eng().list(food))
                            if (n++ < 12)
                                left += " " + std::to_string(static_cast<int>(f->x)) + "," +
                                        std::to_string(static_cast<int>(f->y));
                        left += ")";
                    }
                    return fail("expected " + bad + left);
                }
            } else if (m.verb == "frames") {
                if (m.args.empty()) return fail("frames N");
                set_keys({});
                int n = std::stoi(m.args[0]);
                for (int i = 0; i < n; ++i)
                    if (!step()) return fail(failure_);
            }
        } catch (const std::exception& e) {
            // Numbers that cannot be read and unknown conditions arrive here as exceptions and
            // become ordinary failures with the route line and the hero's position.
            return fail(e.what());
        }
    }
    // Keys held over from the last move are let go, so the caller gets the game back with none
    // down.
    set_keys({});
    return "";
}

}  // namespace qm::test
