/*
 * Starts a creature on a named path and, for the grasshopper, derives image and facing each step
 * from the position and direction on that path.
 */
#include "gameplay/grasshopper.hpp"

namespace qm {

using namespace grasshopper_tuning;

void start_creature_path(GameObject& inst, const char* path, double speed, PathEnd end) {
    Engine& e = inst.eng();
    PathId p = e.paths.id(path);
    // A negative id means the path is unknown. The report is optional, so the handler is tested
    // before the call.
    if (p < 0) {
        if (e.on_content_problem)
            e.on_content_problem(std::string("path \"") + path +
                                 "\" is missing: " + e.kinds.name(inst.kind()) + " " +
                                 std::to_string(inst.number) + " stays where it is");
        return;
    }
    e.path_start(inst, p, speed, end, false);
}

void Grasshopper::on_create() {
    depth = kDepth;
    image_speed = 0;
    start_creature_path(*this, "grasshopper", kPathSpeed, PathEnd::reverse);
}

void Grasshopper::on_step() {
    // Rests below 0.15 and above 0.85 of the path. The facing is set only here, so a leap keeps
    // the one it started with.
    if (path_position < kRestEnds || path_position > 1 - kRestEnds) {
        image_index = 0;
        // Facing the way it will hop next (the sprite looks left).
        image_xscale = path_speed < 0 ? 1.0 : -1.0;
    } else {
        image_index = 1;
    }
}

}  // namespace qm
