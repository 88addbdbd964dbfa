/*
 * Keeps a table of gamepads indexed by slot, filled by the writers and read back through the
 * GamepadLayer queries. The queries go through pad(), so a slot that is absent, unplugged or out
 * of range reads as empty text or zero, as does every slot while support is off. Button and axis
 * values sit in maps keyed by control, and a control that was not set reads 0.
 */
#include "platform/frame_pads.hpp"

namespace qm {

void FramePads::connect(int slot, const std::string& d, int buttons, int axes) {
    if (slot < 0) return;
    // With the initial 8 slots, connecting slot 9 grows the table to 10 and leaves slot 8
    // unconnected. Growing may move the pads, so a pointer from pad() must not be kept across it.
    if (static_cast<std::size_t>(slot) >= pads.size())
        pads.resize(static_cast<std::size_t>(slot) + 1);
    Pad& p = pads[static_cast<std::size_t>(slot)];
    // Starting from a fresh Pad drops values set earlier, even while unplugged, so buttons and
    // axes must be set after connecting.
    p = Pad{};
    p.connected = true;
    p.description = d;
    p.buttons = buttons;
    p.axes = axes;
}

void FramePads::disconnect(int slot) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < pads.size())
        pads[static_cast<std::size_t>(slot)] = Pad{};
}

void FramePads::set_button(int slot, int control, double value) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < pads.size())
        pads[static_cast<std::size_t>(slot)].button_values[control] = value;
}

void FramePads::set_axis(int slot, int control, double value) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < pads.size())
        pads[static_cast<std::size_t>(slot)].axis_values[control] = value;
}

const FramePads::Pad* FramePads::pad(int slot) const {
    if (!support || slot < 0 || static_cast<std::size_t>(slot) >= pads.size()) return nullptr;
    const Pad& p = pads[static_cast<std::size_t>(slot)];
    return p.connected ? &p : nullptr;
}

bool FramePads::connected(int slot) const {
    return pad(slot) != nullptr;
}
std::string FramePads::description(int slot) const {
    const Pad* p = pad(slot);
    return p ? p->description : std::string();
}
int FramePads::button_count(int slot) const {
    const Pad* p = pad(slot);
    return p ? p->buttons : 0;
}
int FramePads::axis_count(int slot) const {
    const Pad* p = pad(slot);
    return p ? p->axes : 0;
}
double FramePads::button_value(int slot, int control) const {
    const Pad* p = pad(slot);
    if (!p || control < 0) return 0;
    auto it = p->button_values.find(control);
    return it == p->button_values.end() ? 0 : it->second;
}
double FramePads::axis_value(int slot, int control) const {
    const Pad* p = pad(slot);
    if (!p || control < 0) return 0;
    auto it = p->axis_values.find(control);
    return it == p->axis_values.end() ? 0 : it->second;
}

}  // namespace qm
