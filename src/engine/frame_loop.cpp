// The frame: every phase for all active instances, motion, paths, animation and the
// removals deferred to the end of the frame.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/engine.hpp"

namespace qm {

// Runs one frame in fixed phases, each finishing for all active instances before the next begins.
// Collisions come after motion so they see the new positions, and the end step sees their outcome.
// Removed instances stay in memory until finish_frame calls compact.
void Engine::step_frame() {
    ++frame_;
    suspend_reported_ = services_.window && window().take_suspend_report();
    input.poll_gamepads();
    // The positions are saved before any handler runs, because collisions puts an instance back to
    // xprevious and yprevious when it meets a solid one.
    each_active([](Instance& i) {
        i.xprevious = i.x;
        i.yprevious = i.y;
        i.path_position_previous = i.path_position;
    });
    each_active([](Instance& i) { i.on_begin_step(); });
    each_active([](Instance& i) {
        // A timer handler may remove or deactivate its own instance, so both states are tested
        // again before each of the 12 timers.
        for (int n = 0; n < 12 && i.alive() && i.active(); ++n) {
            double& t = i.timer[static_cast<std::size_t>(n)];
            if (t > 0) {
                t -= 1;
                if (t <= 0) {
                    // The timer is set to idle before the call, so a handler can arm it again
                    // without its value being overwritten. A timer set to 3 before this phase
                    // fires on the third pass: 3, 2, 1, then 0.
                    t = -1;
                    i.on_timer(n);
                }
            }
        }
    });
    each_active([](Instance& i) { i.on_step(); });
    each_active([this](Instance& i) { motion(i); });
    each_active([this](Instance& i) {
        if (!i.collision_partners().empty()) collisions(i);
    });
    each_active([](Instance& i) { i.on_end_step(); });
    each_active([this](Instance& i) { animate(i); });
    particles.advance_all();
}

// A path sets the position first, and the instance's own speed is then added on top. Gravity is
// added after friction, so this frame's gain is not slowed until the next frame.
void Engine::motion(Instance& i) {
    if (i.path.path >= 0) advance_path(i);
    if (i.friction != 0) {
        double speed = std::hypot(i.hspeed, i.vspeed);
        // Guards the division below. Friction shortens the speed but keeps its direction: (3, 4)
        // has speed 5, so friction 1 scales both parts by 4/5 to (2.4, 3.2). The max stops
        // friction from turning the motion round.
        if (speed > 0) {
            double ns = std::max(0.0, speed - i.friction);
            i.hspeed *= ns / speed;
            i.vspeed *= ns / speed;
        }
    }
    i.vspeed += i.gravity;
    if (i.hspeed != 0) i.x += i.hspeed;
    if (i.vspeed != 0) i.y += i.vspeed;
}

void Engine::path_start(Instance& inst, PathId path, double speed, PathEnd end, bool absolute) {
    const PathData* p = paths.get(path);
    // An unknown path leaves the instance as it was, including a path it is already following.
    if (!p) return;
    inst.path.path = path;
    inst.path.end = end;
    inst.path.absolute = absolute;
    inst.path_speed = speed;
    inst.path_position = 0;
    auto start = p->at(0);
    if (absolute) {
        inst.path.xoff = 0;
        inst.path.yoff = 0;
        inst.x = start.first;
        inst.y = start.second;
    } else {
        // For a relative path the offset carries the path's start onto the instance, so it does
        // not jump. An instance at x 50 on a path starting at x 20 gets offset 30, which
        // advance_path adds to each point.
        inst.path.xoff = inst.x - start.first;
        inst.path.yoff = inst.y - start.second;
    }
}

void Engine::path_end(Instance& inst) {
    inst.path.path = -1;
    inst.path_speed = 0;
}

// Moves path_position, the fraction of the path covered, and places the instance there. A path of
// length 200 at speed 4 advances 0.02 a frame. Either end can be reached, since a negative speed
// runs the path backwards.
void Engine::advance_path(Instance& i) {
    const PathData* p = paths.get(i.path.path);
    if (!p || p->length <= 0) return;
    i.path_position += i.path_speed / p->length;
    bool ended = false;
    if (i.path_position >= 1 && i.path_speed > 0) {
        ended = true;
        switch (i.path.end) {
            case PathEnd::stop:
                i.path_position = 1;
                break;
            case PathEnd::restart:
                // The overshoot is carried into the next round so the pace stays even: 1.03
                // becomes 0.03.
                i.path_position = std::fmod(i.path_position - 1, 1.0);
                break;
            case PathEnd::continue_on: {
                auto a = p->at(0), b = p->at(1);
                // The offset grows by the distance from start to end, so the next round begins
                // where this one finished. A path from (0, 0) to (100, 0) shifts by 100 in x each
                // round.
                i.path.xoff += b.first - a.first;
                i.path.yoff += b.second - a.second;
                i.path_position = std::fmod(i.path_position - 1, 1.0);
                break;
            }
            case PathEnd::reverse:
                // The overshoot is reflected back from the end: 1.03 becomes 0.97, and the sign of
                // the speed flips.
                i.path_position = std::max(0.0, 2 - i.path_position);
                i.path_speed = -i.path_speed;
                break;
        }
    } else if (i.path_position <= 0 && i.path_speed < 0) {
        ended = true;
        switch (i.path.end) {
            case PathEnd::stop:
                i.path_position = 0;
                break;
            case PathEnd::restart:
                // fmod keeps the sign of its first argument, so -0.03 becomes 0.97.
                i.path_position = 1 + std::fmod(i.path_position, 1.0);
                break;
            case PathEnd::continue_on: {
                auto a = p->at(0), b = p->at(1);
                i.path.xoff -= b.first - a.first;
                i.path.yoff -= b.second - a.second;
                i.path_position = 1 + std::fmod(i.path_position, 1.0);
                break;
            }
            case PathEnd::reverse:
                i.path_position = std::min(1.0, -i.path_position);
                i.path_speed = -i.path_speed;
                break;
        }
    }
    auto pt = p->at(i.path_position);
    i.x = pt.first + i.path.xoff;
    i.y = pt.second + i.path.yoff;
    if (ended) {
        // The path is cleared before the handler is called, so a handler that starts a new path
        // keeps it. The handler also runs at each wrap or reversal, when the path goes on.
        if (i.path.end == PathEnd::stop) path_end(i);
        i.on_path_end();
    }
}

// Handlers can move, remove or deactivate either instance, so everything gathered earlier is
// checked again before each call. The candidates come from the box as it was when their kind's
// turn came.
void Engine::collisions(Instance& self) {
    std::vector<Instance*> found;
    for (KindId k : self.collision_partners()) {
        if (!self.alive() || !self.active()) return;
        found.clear();
        instances_in(self.bbox(), k, &self, found);
        for (Instance* o : found) {
            if (!self.alive() || !self.active()) return;
            // The overlap is tested at the present positions: once a solid partner has sent self
            // back, later candidates it no longer touches are skipped.
            if (!o->alive() || !o->active() || !overlaps(self, *o)) continue;
            if (o->solid) {
                self.x = self.xprevious;
                self.y = self.yprevious;
            }
            self.partner_ = k;
            self.on_collision(*o);
        }
    }
}

void Engine::animate(Instance& i) {
    int n = i.frame_count();
    if (n <= 0 || i.image_speed == 0) return;
    i.image_index += i.image_speed;
    if (i.image_index >= n) {
        // The overshoot is kept: with 4 frames, index 3.75 at speed 0.5 goes to 4.25 and wraps to
        // 0.25.
        i.image_index = std::fmod(i.image_index, static_cast<double>(n));
        i.on_animation_end();
    } else if (i.image_index < 0) {
        i.image_index = std::fmod(i.image_index, static_cast<double>(n)) + n;
        // Adding n can give exactly n, as when the index was -n or a tiny negative number lost in
        // rounding. That is one past the last frame, so it becomes 0.
        if (i.image_index >= n) i.image_index = 0;
        i.on_animation_end();
    }
}

// Closes the frame after step_frame. Input edges are cleared only here, so every phase saw the
// same presses. A room change or restart also waits until here, when no phase is still walking the
// instances.
void Engine::finish_frame() {
    input.end_frame();
    if (services_.audio)
        audio().update(1.0 / (room_data_ && room_data_->speed > 0 ? room_data_->speed : 60.0));
    if (pending_ == Pending::room) {
        // Cleared before the switch, so a request raised while rooms are being left or built is
        // kept for the next call.
        pending_ = Pending::none;
        leave_room();
        build_room(pending_room_, false);
    } else if (pending_ == Pending::restart_program) {
        pending_ = Pending::none;
        each_active([](Instance& i) { i.on_room_end(); });
        remove_all(false);
        particles.clear();
        if (on_program_restart) on_program_restart();
        build_room(first_room_, true);
    }
    // Runs after the switch so that instances it removed are freed in the same call.
    compact();
    take_background_rooms();
}

// Frees what was removed in the frame. The short lists (awake, waiting) are swept whole; the
// room-long ones lose only their dead entries, found by creation order, unless so much went
// (a room left) that one sweep is cheaper.
void Engine::compact() {
    // The lists of plain pointers must lose a dead instance before all_ does, because all_ owns it
    // and erasing it there frees it.
    if (removed_.empty()) return;
    auto dead = [](const Instance* i) { return !i->alive(); };
    active_.erase(std::remove_if(active_.begin(), active_.end(), dead), active_.end());
    newly_active_.erase(std::remove_if(newly_active_.begin(), newly_active_.end(), dead),
                        newly_active_.end());
    dirty_.erase(std::remove_if(dirty_.begin(), dirty_.end(), dead), dirty_.end());
    // With 800 instances, 50 removals are still erased one by one, while 51 bring the full sweep.
    if (removed_.size() * 16 > all_.size()) {
        for (auto& v : by_kind_) v.erase(std::remove_if(v.begin(), v.end(), dead), v.end());
        for (auto& v : left_start_) v.erase(std::remove_if(v.begin(), v.end(), dead), v.end());
        all_.erase(std::remove_if(all_.begin(), all_.end(),
                                  [](const std::unique_ptr<Instance>& i) { return !i->alive(); }),
                   all_.end());
    } else {
        std::sort(removed_.begin(), removed_.end());
        // An instance may be listed twice, and the second pass would read seq() from freed memory.
        removed_.erase(std::unique(removed_.begin(), removed_.end()), removed_.end());
        // The binary search needs by_kind_ and all_ sorted by rising seq(). std::to_address lets
        // one comparison serve both plain and owning pointers.
        auto by_seq_of = [](const auto& p, std::uint64_t s) {
            return std::to_address(p)->seq() < s;
        };
        for (Instance* d : removed_) {
            auto k = static_cast<std::size_t>(d->kind());
            auto& kind = by_kind_[k];
            auto ik = std::lower_bound(kind.begin(), kind.end(), d->seq(), by_seq_of);
            if (ik != kind.end() && *ik == d) kind.erase(ik);
            // left_start_ can be shorter than the list of kinds. It is searched from end to end,
            // so its order does not matter.
            if (k < left_start_.size()) {
                auto& v = left_start_[k];
                v.erase(std::remove(v.begin(), v.end(), d), v.end());
            }
            auto ia = std::lower_bound(all_.begin(), all_.end(), d->seq(), by_seq_of);
            if (ia != all_.end() && ia->get() == d) all_.erase(ia);
        }
    }
    removed_.clear();
}

}  // namespace qm
