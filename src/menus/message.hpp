// The message dialog: a shaded screen, a panel with a prompt and one or two option buttons.
// While it is open every other menu button is inactive. One frame after its creation it shows
// and creates its option buttons; removing it removes them and makes the others active again.
#pragma once

#include <string>
#include <vector>

#include "frame/object.hpp"

namespace qm {

class Message final : public GameObject {
  public:
    static constexpr KindId kKind = message;
    // Its timers.
    static constexpr int kTimerShow = 0;  // its options made, one frame after it opens

    std::string prompt_text;
    std::vector<std::string> option_text{"", ""};          // [0] right, [1] left (or none)
    std::vector<std::string> option_text_display{"", ""};  // empty: the label is shown
    std::string profile_delete;
    Ref btnOne, btnTwo;

    void on_create() override;
    void on_timer(int n) override;
    void on_destroy() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void visit_fields(FieldVisitor& v) override;

    bool shown() const { return shown_; }

  private:
    bool shown_ = false;
};

// The delete question for save s ("1" to "4"), or for every save ("5").
Message* delete_message(Game& game, const std::string& s);
// The tutorial question before the new save file n.
Message* tutorial_dialog(Game& game, double n);
// The first start's language question.
Message* language_question(Game& game);

inline constexpr double kMessageDepth = -21000;
// Option buttons are drawn in front of the dialog.
inline constexpr double kMessageButtonDepth = kMessageDepth - 22;
// The panel's size, in overlay px.
inline constexpr double kPanelW = 1024, kPanelH = 512;

}  // namespace qm
