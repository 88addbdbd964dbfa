// A uniform grid over the room that keeps overlap queries proportional to what is near.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/types.hpp"

namespace qm {

class Instance;

class Grid {
  public:
    static constexpr double kCell = 64;
    void reset(double room_w, double room_h);
    // (Re)registers an instance under its present box; an empty box removes it.
    void place(Instance* inst, const Box& box, std::vector<int>& cells);
    void remove(Instance* inst, std::vector<int>& cells);
    // Calls f for each instance registered in a cell the box touches (an instance may be
    // reported more than once; callers dedupe).
    template <class F>
    void visit(const Box& box, F&& f) const {
        int c0, c1, r0, r1;
        range(box, c0, c1, r0, r1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                for (Instance* i : cells_[static_cast<std::size_t>(r * cols_ + c)]) f(i);
    }

  private:
    void range(const Box& b, int& c0, int& c1, int& r0, int& r1) const;
    int cols_ = 1, rows_ = 1;
    double origin_x_ = 0, origin_y_ = 0;
    std::vector<std::vector<Instance*>> cells_;
};

}  // namespace qm
