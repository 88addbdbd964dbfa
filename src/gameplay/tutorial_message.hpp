// A tutorial sign: an invisible area of the tutorial that shows a line of text at the bottom
// of the screen while the hero stands in it. The controls sign lists the controls of the input
// in use instead, with the pad's button glyphs beside them.
#pragma once

#include <string>

#include "frame/object.hpp"

namespace qm {

class TutorialMessage final : public GameObject {
public:
    static constexpr KindId kKind = Kind::tutorial_message;

    std::string tutorial_message;  // the text shown; "#" breaks the line
    double controls_hint = 0;      // 1: the controls sign
    // The controls sign's three lists: labels only (glyphs drawn beside them), with a generic
    // pad's letters, with the keyboard's keys.
    std::string str_controls, str_controls_gp, str_controls_kb;

    void on_create() override;
    void on_room_start() override;
    void on_step() override;
    void on_draw() override {}  // nothing in the world: the area is only its mask
    void on_draw_overlay() override;
    void visit_fields(FieldVisitor& v) override;

private:
    void draw_pad_glyphs();
    void draw_backing(double left, double right, double text_top);
};

}  // namespace qm
