// Collisions: the grid of collision boxes and every query on it (free places, overlaps,
// points, segments, nearest instances, distances, moving down to contact).
#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"

namespace qm {

namespace {

// Segment against a closed box (Liang-Barsky).
bool segment_hits_box(double x1, double y1, double x2, double y2, const Box& b) {
    // An empty box is never hit, whatever the segment.
    if (b.empty()) return false;
    // t0 to t1 is the stretch of the segment, as fractions of its length, that lies within every
    // side tested so far. Each clip narrows it and fails once nothing is left. From (0,5) to
    // (10,5) against a box with l=4, r=6, t=0, b=10, the left side raises t0 to 0.4, the right
    // side lowers t1 to 0.6, and the other two pass: a hit.
    double t0 = 0, t1 = 1, dx = x2 - x1, dy = y2 - y1;
    auto clip = [&](double p, double q) {
        // The segment runs parallel to this side, so there is nothing to divide by; it passes when
        // it lies inside or exactly on the edge.
        if (p == 0) return q >= 0;
        double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            if (r > t0) t0 = r;
        } else {
            if (r < t0) return false;
            if (r < t1) t1 = r;
        }
        return true;
    };
    return clip(-dx, x1 - b.l) && clip(dx, b.r - x1) && clip(-dy, y1 - b.t) && clip(dy, b.b - y1);
}

}  // namespace

// Makes the cached box stale and queues the instance for the grid. The grid itself stays behind
// until flush_grid, so several moves between two queries cost one re-registration; queued_ keeps
// the instance in dirty_ only once.
void Engine::box_changed(Instance& inst) {
    inst.box_valid_ = false;
    if (!inst.left_start_ && (inst.x != inst.xstart || inst.y != inst.ystart))
        mark_left_start(inst);
    if (!inst.queued_) {
        inst.queued_ = true;
        dirty_.push_back(&inst);
    }
}

// Has to run before the grid is read, or moved instances would be looked up in their old cells.
// Inactive instances are placed as well, because activate_region finds them through this same
// grid.
void Engine::flush_grid() {
    for (Instance* i : dirty_) {
        i->queued_ = false;
        if (i->alive()) grid_.place(i, i->activation_box(), i->cells_);
    }
    dirty_.clear();
}

// Every active instance of kind k (but notme) registered in a cell the box touches, each once,
// in no particular order; f returns true to stop. A query costs the instances in those cells,
// as the grid promises, and nothing more: the ones that must answer in creation order find
// their matches first and order only those.
template <class F>
void Engine::visit_candidates(const Box& box, KindId k, const Instance* notme, F&& f) {
    // An instance registered in several cells is met several times; the fresh stamp marks those
    // already handled. So f must not start another query: that would raise stamp_, and this pass
    // would no longer recognise what it has seen.
    flush_grid();
    ++stamp_;
    bool stop = false;
    grid_.visit(box, [&](Instance* i) {
        if (stop || i->stamp_ == stamp_) return;
        i->stamp_ = stamp_;
        if (i == notme || !i->alive() || !i->active()) return;
        if (!kinds.is_a(i->kind(), k)) return;
        stop = f(i);
    });
}

// The first instance in creation order for which hit(i) holds, among the candidates.
template <class F>
Instance* Engine::first_candidate(const Box& box, KindId k, const Instance* notme, F&& hit) {
    Instance* found = nullptr;
    visit_candidates(box, k, notme, [&](Instance* i) {
        // The order test comes first, so hit runs only for instances that could replace the
        // current find. The visit goes on after a match, since the grid may still bring an older
        // instance.
        if ((!found || by_seq(i, found)) && hit(i)) found = i;
        return false;
    });
    return found;
}

void Engine::instances_in(const Box& box, KindId k, const Instance* notme,
                          std::vector<Instance*>& out) {
    if (box.empty()) return;
    const std::size_t first = out.size();
    visit_candidates(box, k, notme, [&](Instance* i) {
        if (i->bbox().overlaps(box)) out.push_back(i);
        return false;
    });
    // Results are appended to out, and only the new part is sorted; what the caller already had
    // there keeps its place.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), by_seq);
}

// Tests the box self would have at (x, y) against active solid instances of every kind, leaving
// out self. An instance with an empty box fits everywhere. Order does not matter here, so the
// first overlap ends the search.
bool Engine::place_free(const Instance& self, double x, double y) {
    Box b = self.bbox_at(x, y);
    if (b.empty()) return true;
    bool hit = false;
    visit_candidates(b, kAnyKind, &self, [&](Instance* i) {
        hit = i->solid && i->bbox().overlaps(b);
        return hit;
    });
    return !hit;
}

Instance* Engine::instance_place(const Instance& self, double x, double y, KindId k) {
    Box b = self.bbox_at(x, y);
    if (b.empty()) return nullptr;
    return first_candidate(b, k, &self, [&](Instance* i) { return i->bbox().overlaps(b); });
}

void Engine::instances_place(const Instance& self, double x, double y, KindId k,
                             std::vector<Instance*>& out) {
    instances_in(self.bbox_at(x, y), k, &self, out);
}

Instance* Engine::instance_position(double x, double y, KindId k) {
    return first_candidate(Box{x, y, x, y}, k, nullptr,
                           [&](Instance* i) { return i->bbox().contains(x, y); });
}

Instance* Engine::collision_line(double x1, double y1, double x2, double y2, KindId k,
                                 const Instance* notme) {
    // The rectangle around the segment only picks candidates; a long diagonal passes many boxes in
    // it without touching them, which the exact test then sorts out.
    Box area{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    return first_candidate(
        area, k, notme, [&](Instance* i) { return segment_hits_box(x1, y1, x2, y2, i->bbox()); });
}

// Measures between positions, not boxes. On equal distances the one that list(k) gives first
// stays; an empty list gives null.
Instance* Engine::instance_nearest(double x, double y, KindId k) {
    Instance* best = nullptr;
    double bd = 0;
    for (Instance* i : list(k)) {
        double d = std::hypot(i->x - x, i->y - y);
        if (!best || d < bd) {
            best = i;
            bd = d;
        }
    }
    return best;
}

double Engine::distance_to_object(const Instance& a, const Instance& b) {
    const Box& p = a.bbox();
    const Box& q = b.bbox();
    // An instance without a box is measured from its position, as a box of no size.
    Box pa = p.empty() ? Box{a.x, a.y, a.x, a.y} : p;
    Box qb = q.empty() ? Box{b.x, b.y, b.x, b.y} : q;
    return pa.gap(qb);
}

double Engine::distance_to_point(const Instance& a, double x, double y) {
    const Box& p = a.bbox();
    Box pa = p.empty() ? Box{a.x, a.y, a.x, a.y} : p;
    return pa.gap(Box{x, y, x, y});
}

bool Engine::overlaps(const Instance& a, const Instance& b) {
    return a.bbox().overlaps(b.bbox());
}

void Engine::move_contact_solid_down(Instance& self, double maxdist) {
    // An instance already inside something solid stays where it is.
    if (maxdist <= 0 || !place_free(self, self.x, self.y)) return;
    Box b = self.bbox();
    if (b.empty()) {
        self.y += maxdist;
        return;
    }
    // The strip swept by the box's bottom edge over the whole distance.
    Box area{b.l, b.b, b.r, b.b + maxdist};
    double best = maxdist;
    visit_candidates(area, kAnyKind, &self, [&](Instance* i) {
        if (!i->solid) return false;
        const Box& o = i->bbox();
        // Strict comparisons: a wall that only touches the side of the box does not stop the fall.
        if (o.empty() || !(o.l < b.r && b.l < o.r)) return false;
        // With the bottom at 100 and maxdist 8, a top at 105 gives a move of 5 and a top at 100
        // gives none; a top beyond 108 leaves the full 8.
        if (o.t >= b.b) best = std::min(best, o.t - b.b);
        return false;
    });
    if (best > 0) self.y += best;
}

}  // namespace qm
