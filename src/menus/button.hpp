// The menu button: sits on the two-column grid, draws its label, fires on a release (mouse
// mode) or on a confirm press then release (cursor mode) with the cursor over it, and then
// performs the action its label names.
#pragma once

#include <string>

#include "frame/object.hpp"

namespace qm {

class Button final : public GameObject {
  public:
    static constexpr KindId kKind = button;
    // Its timers.
    static constexpr int kTimerExportOutcome = 0;  // what became of an export
    static constexpr int kTimerImportOutcome = 1;  // what became of an import
    static constexpr int kTimerCloseMessage =
        3;  // the question closed (Cancel, a language chosen), two frames after the press
    static constexpr int kTimerDeleteProfile =
        4;  // the save file erased (Delete), two frames after the press

    std::string button_text;     // the label: names the action, never drawn
    std::string display_text;    // what is drawn; "#" breaks the line
    double text_scale = 1;       // the text is drawn at twice this
    double h_possition = 0;      // column: 0 left, 1 right, 0.5 centred
    double v_possition = 0;      // row, in steps of 80 px from an eighth of the screen height
    double pos_y = 0;            // screen y of the centre, recomputed every frame
    double enabled = 1;          // 0 while a message dialog is open
    double disabled = 0;         // 1 greys the button out
    double was_pressed = 0;      // armed by a press
    std::string profile_delete;  // the dialog's "Delete" button: "1" to "4", or "5" for all

    // The export and import (see transfer_hooks.hpp).
    double dlgImport = -1;
    double old_mouse_mode = 0, old_gp = -1;
    std::string result_not_decode, result;
    std::string str_export_file_name, str_no_SAF, str_not_valid, str_cant_load_file, str_to_import;

    void on_create() override;
    void on_room_start() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;
    void on_timer(int n) override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void visit_fields(FieldVisitor& v) override;

    // Label and display text both.
    void set_button_label(const std::string& text);
    // Screen x of the centre.
    double centre_x() const;
    // The cursor lies inside the 256 × 64 hit rectangle (strictly).
    bool cursor_over() const;
    // Performs the action of the label.
    void perform_action();
    // A placed button chooses its display text, scale and condition for the screen it is on
    // (once; it may remove itself).
    void set_up_placed();

  private:
    void sync_fullscreen_label();
    void set_language(double spanish);
    bool set_up_ = false;
};

// Half the hit rectangle's size, the grid's column spacing and row height, in overlay px.
inline constexpr double kButtonHalfW = 128, kButtonHalfH = 32;
inline constexpr double kButtonColumn = 272, kButtonRow = 80;
// Outside the main menu a button sits at most this far above the bottom edge.
inline constexpr double kButtonBottomGap = 64;
// Greyed-out buttons are drawn at this alpha.
inline constexpr double kDisabledAlpha = 0.6;
inline constexpr Color kHoverLabel{255, 222, 125};    // the label under the pointer or cursor
inline constexpr Color kPressedPlank{205, 190, 180};  // the plank while held down

}  // namespace qm
