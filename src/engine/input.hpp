// Input state as the game reads it: keys by code, pointers 0 to 2 in overlay pixels, and the
// gamepads through their layer. Pressed and released hold for the one frame in which the
// change happened; the platform feeds changes in between frames.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace qm {

// Standard gamepad controls as the layer presents a known pad. Values below this range are
// raw button or axis indices of the device; -1 is "no such control".
enum PadControl : int {
    pad_face1 = 32769,  // bottom face button
    pad_face2,          // right
    pad_face3,          // left
    pad_face4,          // top
    pad_shoulderl,
    pad_shoulderr,
    pad_shoulderlb,  // left trigger
    pad_shoulderrb,  // right trigger
    pad_select,
    pad_start,
    pad_stickl,
    pad_stickr,
    pad_padu,
    pad_padd,
    pad_padl,
    pad_padr,
    pad_axislh,
    pad_axislv,
    pad_axisrh,
    pad_axisrv,
};
inline constexpr int kPadStandardFirst = pad_face1;
inline constexpr int kPadStandardButtons = pad_padr - pad_face1 + 1;  // 16
inline bool is_standard_control(int c) {
    return c >= pad_face1 && c <= pad_axisrv;
}

// The machine's gamepads, read live.
class GamepadLayer {
  public:
    virtual ~GamepadLayer() = default;
    virtual bool supported() const = 0;
    virtual int slot_count() const = 0;
    virtual bool connected(int slot) const = 0;
    virtual std::string description(int slot) const = 0;
    // The description written into out, reusing its storage where the layer can.
    virtual void description_into(int slot, std::string& out) const { out = description(slot); }
    virtual int button_count(int slot) const = 0;
    virtual int axis_count(int slot) const = 0;
    // A standard button or raw button index: 0 (up) to 1 (fully down); 0 for -1 or unknown.
    virtual double button_value(int slot, int control) const = 0;
    // A standard axis or raw axis index: -1 to 1; 0 for -1 or unknown.
    virtual double axis_value(int slot, int control) const = 0;
};

class Input {
  public:
    static constexpr int kKeys = 512;
    static constexpr int kPointers = 3;
    static constexpr int kMaxPadSlots = 40;
    static constexpr int kMaxRawButtons = 512;

    // Keys.
    void key_event(int code, bool down);
    bool key_held(int code) const { return valid(code) && keys_[code].held; }
    bool key_pressed(int code) const { return valid(code) && keys_[code].pressed; }
    bool key_released(int code) const { return valid(code) && keys_[code].released; }
    void release_all_keys();

    // Pointers, in overlay pixels. Pointer 0 is the mouse and the first finger.
    void pointer_move(int i, double x, double y);
    void pointer_button(int i, bool down);
    double pointer_x(int i) const { return pvalid(i) ? pointers_[i].x : 0; }
    double pointer_y(int i) const { return pvalid(i) ? pointers_[i].y : 0; }
    bool pointer_held(int i) const { return pvalid(i) && pointers_[i].button.held; }
    bool pointer_pressed(int i) const { return pvalid(i) && pointers_[i].button.pressed; }
    bool pointer_released(int i) const { return pvalid(i) && pointers_[i].button.released; }

    // Gamepads. poll() snapshots the buttons at the start of a frame; held compares a
    // button's value with the slot's threshold.
    void set_pad_layer(GamepadLayer* layer) { pads_ = layer; }
    GamepadLayer* pad_layer() const { return pads_; }
    void poll_gamepads();
    bool pad_supported() const { return pads_ && pads_->supported(); }
    int pad_slot_count() const { return pads_ ? pads_->slot_count() : 0; }
    bool pad_connected(int slot) const;
    std::string pad_description(int slot) const;
    // The same into out (empty when not connected), without a new string once out has room.
    void pad_description_into(int slot, std::string& out) const;
    int pad_button_count(int slot) const;
    int pad_axis_count(int slot) const;
    bool pad_held(int slot, int control) const;
    bool pad_pressed(int slot, int control) const;
    bool pad_released(int slot, int control) const;
    double pad_axis(int slot, int control) const;
    void set_pad_threshold(int slot, double t);
    double pad_threshold(int slot) const;

    // Ends a frame: pressed and released flags are cleared.
    void end_frame();

  private:
    struct Button {
        bool held = false, pressed = false, released = false;
        void set(bool down) {
            if (down && !held) pressed = true;
            if (!down && held) released = true;
            held = down;
        }
        void clear_edges() { pressed = released = false; }
    };
    struct Pointer {
        double x = 0, y = 0;
        Button button;
    };
    struct PadSnapshot {
        bool connected = false;
        std::array<bool, kPadStandardButtons> std_now{}, std_prev{};
        std::vector<char> raw_now, raw_prev;
        double threshold = 0.5;
    };
    static bool valid(int code) { return code >= 0 && code < kKeys; }
    static bool pvalid(int i) { return i >= 0 && i < kPointers; }
    const PadSnapshot* snap(int slot) const;
    // Returns {now, prev} of a control; false/false when unknown.
    std::pair<bool, bool> pad_state(int slot, int control) const;

    std::array<Button, kKeys> keys_{};
    std::array<Pointer, kPointers> pointers_{};
    std::array<PadSnapshot, kMaxPadSlots> pads_snap_{};
    GamepadLayer* pads_ = nullptr;
};

// Key codes: desktop virtual-key codes, and Android key codes for the same keys.
struct NamedKey {
    const char* name;
    int desktop;
    int android;
};
// The keys a script or a test may name (letters, digits, arrows, Space, Enter, Escape,
// Backspace, Pause, Numpad0..9, NumpadEnter, Menu, Back, F1..F12).
const NamedKey* find_named_key(const std::string& name);
int key_code(const std::string& name, bool android);
// The first name of a key code, or nullptr when no named key has it.
const char* key_name(int code, bool android);

}  // namespace qm
