/*
 * Grows a strip upwards from a fixed base each step until something solid stops it, with a count
 * of younger threads in each instance deciding which one is removed.
 */
#include "gameplay/thread.hpp"

#include "gameplay/old_platform.hpp"

namespace qm {

using namespace thread_tuning;

void Thread::on_create() {
    depth = kThreadDepth;
    image_speed = 0;
    length = 1;
    can_move_up = 1;
    thread_id = 0;
    image_yscale = -length;
    // The new thread is counted too, hence its start at 0: it becomes 1, the others move up by
    // one, and one that goes from 4 to 5 is destroyed.
    for (Instance* i : eng().list(thread)) {
        auto* t = static_cast<Thread*>(i);
        t->thread_id += 1;
        if (t->thread_id > kMaxThreads) eng().destroy(*t);
    }
}

void Thread::on_step() {
    if (!truthy(can_move_up)) return;
    // Lengths run 1, 17, 33 and so on.
    if (eng().place_free(*this, x, y - 1)) {
        length += kGrowth;
        image_yscale = -length;
    } else {
        can_move_up = 0;
    }
}

// A crumbling platform above lets the thread grow on once it is gone, and starts crumbling.
void Thread::on_collision(Instance& platform) {
    // The next step tests the space above again and clears this if it is still blocked.
    can_move_up = 1;
    static_cast<CrumblingPlatform&>(platform).crumble();
}

const std::vector<KindId>& Thread::collision_partners() const {
    static const std::vector<KindId> partners{old_platform, big_old_platform};
    return partners;
}

// Four lines 1 px wide: black edges, white silk.
void Thread::on_draw() {
    Draw& d = eng().draw;
    double top = y - length;
    d.line(x - 1, y, x - 1, top, kBlack);
    d.line(x + 2, y, x + 2, top, kBlack);
    d.line(x, y, x, top, kWhite);
    d.line(x + 1, y, x + 1, top, kWhite);
}

void Thread::visit_fields(FieldVisitor& v) {
    v.field("length", length);
    v.field("can_move_up", can_move_up);
    v.field("thread_id", thread_id);
}

}  // namespace qm
