// A tutorial sign: an invisible area of the tutorial that shows a line of text at the bottom
// of the screen while the hero stands in it. The controls sign lists the controls of the input
// in use instead, with the pad's button glyphs beside them.
#pragma once

#include <string>

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace tutorial_message_tuning {
// Text at the bottom of the screen: baseline this far above the bottom edge, line spacing
// and the margin the wrapping leaves, in text units before scaling.
inline constexpr double kBottomGap = 8;
inline constexpr double kLineSep = 24;
inline constexpr double kWrapMargin = 64;
inline constexpr double kSignScale = 4;
inline constexpr double kControlsScale = 3;
inline constexpr double kBackingPad = 14;  // px of the caption band beside the words
inline constexpr double kBackingPadY = 8;  // ... and above and below them, at most
inline constexpr double kDescent = 4;      // text units at the bottom of a line under the glyphs
inline constexpr double kBackingAlpha = 0.62;
// The glyphs beside the first four lines of the label list, offsets from the screen's
// horizontal centre and its bottom edge (overlay px).
inline constexpr double kIconX = 235;
inline constexpr double kLetterX = 205;
}  // namespace tutorial_message_tuning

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
    void draw_backing(double scale, double left, bool glyphs);
};

}  // namespace qm
