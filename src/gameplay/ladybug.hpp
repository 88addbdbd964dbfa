// A big ladybug crawling back and forth along its path; the hero rides it by landing on it.
// With `collides` it also turns at turning blocks. It halts while the game is paused; after
// a pause it walks on with its legs moving twice as fast as before.
#pragma once

#include "frame/object.hpp"

namespace qm {

class Ladybug final : public GameObject {
public:
    static constexpr KindId kKind = ladybug;
    double old_speed = 3;  // the path speed it resumes with after a pause
    double collides = 0;

    void on_create() override;
    void on_step() override;
    void visit_fields(FieldVisitor& v) override;
};

}  // namespace qm
