// The gamepads through SDL2's game-controller layer. A pad SDL knows through a mapping is
// presented in the standard layout (standard controls pad_face1 .. pad_axisrv; the triggers
// as button values 0 to 1); every pad also answers raw button and axis reads by index, its
// button and axis counts and its description (the joystick's name).
//
// Slots are stable: a pad keeps its slot while it stays connected; a new pad takes the lowest
// free slot, so a freed slot may stay empty while higher ones are in use.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/input.hpp"

namespace qm {

class SdlGamepads final : public GamepadLayer {
  public:
    // The file of extra mappings read from the data folder when present.
    static constexpr const char* kMappingsFile = "gamecontrollerdb.txt";

    // Starts SDL's game-controller subsystem, reads data_folder/gamecontrollerdb.txt when it
    // exists and opens the pads already attached.
    explicit SdlGamepads(const std::string& data_folder);
    ~SdlGamepads() override;
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Pads coming and going; the window layer hands every SDL event here.
    void handle_event(const SDL_Event& e);
    // Mappings added from the data folder's file: -1 when it could not be read, 0 without one.
    int mappings_loaded() const { return mappings_loaded_; }
    // The slot of an SDL joystick instance, or -1.
    int slot_of(SDL_JoystickID id) const;

    bool supported() const override { return ok_; }
    int slot_count() const override;
    bool connected(int slot) const override;
    std::string description(int slot) const override;
    void description_into(int slot, std::string& out) const override;
    int button_count(int slot) const override;
    int axis_count(int slot) const override;
    double button_value(int slot, int control) const override;
    double axis_value(int slot, int control) const override;

  private:
    struct Slot {
        SDL_Joystick* joy = nullptr;
        SDL_GameController* pad = nullptr;  // set when SDL has a mapping for it
        SDL_JoystickID id = -1;
    };
    const Slot* slot(int s) const;
    void open_device(int device_index);
    void remapped(SDL_JoystickID id);
    void removed(SDL_JoystickID id);
    static void close(Slot& s);

    bool ok_ = false;
    int mappings_loaded_ = 0;
    std::vector<Slot> slots_;
};

}  // namespace qm
