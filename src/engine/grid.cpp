/*
 * Keeps instances in square cells so a query looks only at the cells its box touches. The caller
 * holds each instance's list of cell numbers, which place fills and remove uses to find the
 * entries again, so the list must stay with its instance.
 */
#include "engine/grid.hpp"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {
// The grid reaches this far beyond the room on every side; further out the border cells
// take everything.
constexpr double kMargin = 1024;
}  // namespace

// A room 640 wide gets (640 + 2048) / 64 = 42 columns. Every registration is dropped, so cell
// lists filled earlier no longer describe the grid.
void Grid::reset(double room_w, double room_h) {
    origin_x_ = -kMargin;
    origin_y_ = -kMargin;
    cols_ = std::max(1, static_cast<int>(std::ceil((room_w + 2 * kMargin) / kCell)));
    rows_ = std::max(1, static_cast<int>(std::ceil((room_h + 2 * kMargin) / kCell)));
    cells_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), {});
}

void Grid::range(const Box& b, int& c0, int& c1, int& r0, int& r1) const {
    auto col = [&](double v) {
        double c = std::floor((v - origin_x_) / kCell);
        // Clamping before the cast keeps a far-off coordinate from overflowing int.
        return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(cols_ - 1)));
    };
    auto row = [&](double v) {
        double r = std::floor((v - origin_y_) / kCell);
        return static_cast<int>(std::clamp(r, 0.0, static_cast<double>(rows_ - 1)));
    };
    c0 = col(b.l);
    c1 = col(b.r);
    r0 = row(b.t);
    r1 = row(b.b);
}

void Grid::remove(Instance* inst, std::vector<int>& cells) {
    for (int c : cells) {
        auto& v = cells_[static_cast<std::size_t>(c)];
        auto it = std::find(v.begin(), v.end(), inst);
        // The last entry fills the gap, which avoids shifting but changes the order within the
        // cell.
        if (it != v.end()) {
            *it = v.back();
            v.pop_back();
        }
    }
    cells.clear();
}

void Grid::place(Instance* inst, const Box& box, std::vector<int>& cells) {
    // Written as a negation so that NaN fails it too.
    if (!(box.l <= box.r && box.t <= box.b) || !std::isfinite(box.l) || !std::isfinite(box.t) ||
        !std::isfinite(box.r) || !std::isfinite(box.b)) {
        remove(inst, cells);
        return;
    }
    int c0, c1, r0, r1;
    range(box, c0, c1, r0, r1);
    std::size_t want =
        static_cast<std::size_t>(c1 - c0 + 1) * static_cast<std::size_t>(r1 - r0 + 1);
    // Cells are stored row by row, so the count and the two corner cells identify the whole block.
    if (cells.size() == want && !cells.empty() && cells.front() == r0 * cols_ + c0 &&
        cells.back() == r1 * cols_ + c1)
        return;  // same cells as before
    remove(inst, cells);
    cells.reserve(want);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            int id = r * cols_ + c;
            cells_[static_cast<std::size_t>(id)].push_back(inst);
            cells.push_back(id);
        }
}

}  // namespace qm
