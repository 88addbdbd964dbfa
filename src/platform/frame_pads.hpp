#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/input.hpp"

namespace qm {

// The gamepads as they stand in one frame. The game reads its pads through one: the desktop's
// window copies the live pads into it at the start of each frame (sync_pads, so that a frame
// sees one state and a recording can write it down), a replay sets it from the recording, a
// headless script plugs pads in and presses them. Standard controls are stored by their
// identifiers, raw ones by index.
class FramePads final : public GamepadLayer {
  public:
    struct Pad {
        bool connected = false;
        std::string description;
        int buttons = 0, axes = 0;
        std::map<int, double> button_values;  // control -> 0..1
        std::map<int, double> axis_values;    // control -> -1..1
        // A pad SDL knows presents the standard layout; raw reads follow it for the first
        // buttons/axes.
    };
    bool support = true;
    int reported_slots = 4;
    std::vector<Pad> pads = std::vector<Pad>(8);

    void connect(int slot, const std::string& description, int buttons, int axes);
    void disconnect(int slot);
    void set_button(int slot, int control, double value);
    void set_axis(int slot, int control, double value);

    bool supported() const override { return support; }
    int slot_count() const override { return support ? reported_slots : 0; }
    bool connected(int slot) const override;
    std::string description(int slot) const override;
    int button_count(int slot) const override;
    int axis_count(int slot) const override;
    double button_value(int slot, int control) const override;
    double axis_value(int slot, int control) const override;

  private:
    const Pad* pad(int slot) const;
};

}  // namespace qm
