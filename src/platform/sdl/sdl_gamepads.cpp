/*
 * Keeps a table of open SDL joysticks and answers the engine's reads from it. The constructor
 * opens what is attached; afterwards handle_event changes the table as devices come, go or gain a
 * mapping. Additions name a device index, which shifts as devices change, while removals and
 * remaps name an instance id, so entries are found by id. Reads go through slot(), which turns a
 * bad or empty slot into null, answered as zero, false or an empty string.
 */
#include "platform/sdl/sdl_gamepads.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/files.hpp"

namespace qm {

namespace {

constexpr double kAxisFull = 32767.0;

// SDL axes run from -32768 to 32767: 32767 gives exactly 1, while -32768 gives about -1.00003,
// which the clamp brings back to -1.
double axis_unit(Sint16 v) {
    return std::clamp(v / kAxisFull, -1.0, 1.0);
}

// SDL's button for a standard button control, or SDL_CONTROLLER_BUTTON_INVALID (the two
// triggers are axes there).
SDL_GameControllerButton sdl_button(int control) {
    switch (control) {
        case pad_face1:
            return SDL_CONTROLLER_BUTTON_A;
        case pad_face2:
            return SDL_CONTROLLER_BUTTON_B;
        case pad_face3:
            return SDL_CONTROLLER_BUTTON_X;
        case pad_face4:
            return SDL_CONTROLLER_BUTTON_Y;
        case pad_shoulderl:
            return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
        case pad_shoulderr:
            return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        case pad_select:
            return SDL_CONTROLLER_BUTTON_BACK;
        case pad_start:
            return SDL_CONTROLLER_BUTTON_START;
        case pad_stickl:
            return SDL_CONTROLLER_BUTTON_LEFTSTICK;
        case pad_stickr:
            return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
        case pad_padu:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case pad_padd:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case pad_padl:
            return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case pad_padr:
            return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        default:
            return SDL_CONTROLLER_BUTTON_INVALID;
    }
}

// SDL's axis for a standard axis control or trigger, or SDL_CONTROLLER_AXIS_INVALID.
SDL_GameControllerAxis sdl_axis(int control) {
    switch (control) {
        case pad_axislh:
            return SDL_CONTROLLER_AXIS_LEFTX;
        case pad_axislv:
            return SDL_CONTROLLER_AXIS_LEFTY;
        case pad_axisrh:
            return SDL_CONTROLLER_AXIS_RIGHTX;
        case pad_axisrv:
            return SDL_CONTROLLER_AXIS_RIGHTY;
        case pad_shoulderlb:
            return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        case pad_shoulderrb:
            return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        default:
            return SDL_CONTROLLER_AXIS_INVALID;
    }
}

}  // namespace

SdlGamepads::SdlGamepads(const std::string& data_folder) {
    // When this fails the object stays inert: events are ignored, slot_count is 0 and reads find
    // no slot.
    ok_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ok_) return;
    slots_.reserve(Input::kMaxPadSlots);
    std::error_code ec;
    std::filesystem::path db = file_path(data_folder) / kMappingsFile;
    if (!data_folder.empty() && std::filesystem::is_regular_file(db, ec)) {
        // Mappings go in before the loop below opens pads, so that SDL_IsGameController already
        // knows them. A failure is logged and does not stop the pads from being opened.
        mappings_loaded_ = SDL_GameControllerAddMappingsFromFile(path_text(db).c_str());
        if (mappings_loaded_ < 0)
            SDL_LogWarn(SDL_LOG_CATEGORY_INPUT, "%s: %s", path_text(db).c_str(), SDL_GetError());
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) open_device(i);
}

SdlGamepads::~SdlGamepads() {
    // Devices are closed while the subsystem still runs.
    for (Slot& s : slots_) close(s);
    if (ok_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::handle_event(const SDL_Event& e) {
    if (!ok_) return;
    switch (e.type) {
        // Both events carry a device index, and a mapped pad can raise both. The second finds the
        // id already in a slot and does nothing.
        case SDL_JOYDEVICEADDED:
        case SDL_CONTROLLERDEVICEADDED:
            open_device(e.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            removed(e.jdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMAPPED:
            remapped(e.cdevice.which);
            break;
        default:
            break;
    }
}

int SdlGamepads::slot_of(SDL_JoystickID id) const {
    // A freed slot stays in the table with a null joy, so the id alone does not decide.
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].joy && slots_[i].id == id) return static_cast<int>(i);
    return -1;
}

void SdlGamepads::open_device(int device_index) {
    if (device_index < 0 || device_index >= SDL_NumJoysticks()) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    if (id < 0 || slot_of(id) >= 0) return;  // already in its slot
    Slot s;
    if (SDL_IsGameController(device_index)) {
        s.pad = SDL_GameControllerOpen(device_index);
        if (s.pad) s.joy = SDL_GameControllerGetJoystick(s.pad);
    }
    // Without a mapping, or when the controller would not open, the bare joystick still serves raw
    // reads.
    if (!s.joy) s.joy = SDL_JoystickOpen(device_index);
    if (!s.joy) return;
    s.id = SDL_JoystickInstanceID(s.joy);
    // With pads in slots 0, 1 and 2, removing the one in 1 leaves a hole; the next pad lands there
    // and the others keep their numbers.
    auto free_slot =
        std::find_if(slots_.begin(), slots_.end(), [](const Slot& x) { return !x.joy; });
    if (free_slot != slots_.end()) {
        *free_slot = s;
    } else if (slots_.size() < static_cast<std::size_t>(Input::kMaxPadSlots)) {
        slots_.push_back(s);
    } else {
        close(s);  // more pads than the game has slots
    }
}

// A pad opened as a bare joystick can gain a mapping later. It becomes a controller within its
// slot, so the game sees the same slot number.
void SdlGamepads::remapped(SDL_JoystickID id) {
    int i = slot_of(id);
    if (i < 0) return;
    Slot& s = slots_[static_cast<std::size_t>(i)];
    if (s.pad) return;
    for (int d = 0; d < SDL_NumJoysticks(); ++d) {
        if (SDL_JoystickGetDeviceInstanceID(d) != id || !SDL_IsGameController(d)) continue;
        // Opened before the joystick is closed, so a failure leaves the raw pad working.
        SDL_GameController* pad = SDL_GameControllerOpen(d);
        if (!pad) return;
        SDL_JoystickClose(s.joy);  // the controller holds its own reference
        s.pad = pad;
        s.joy = SDL_GameControllerGetJoystick(pad);
        return;
    }
}

// Empty slots at the end are cut off, but holes below a live pad remain: with pads in 0 and 2,
// losing 2 brings the count from 3 to 1.
void SdlGamepads::removed(SDL_JoystickID id) {
    int i = slot_of(id);
    if (i < 0) return;
    close(slots_[static_cast<std::size_t>(i)]);
    while (!slots_.empty() && !slots_.back().joy) slots_.pop_back();
}

// Closes one handle, not both: a joystick obtained from a controller belongs to it. The reset
// marks the slot free.
void SdlGamepads::close(Slot& s) {
    if (s.pad)
        SDL_GameControllerClose(s.pad);
    else if (s.joy)
        SDL_JoystickClose(s.joy);
    s = Slot{};
}

// The pointer leads into slots_, so it must not be kept across device events.
const SdlGamepads::Slot* SdlGamepads::slot(int s) const {
    if (!ok_ || s < 0 || static_cast<std::size_t>(s) >= slots_.size()) return nullptr;
    const Slot& x = slots_[static_cast<std::size_t>(s)];
    return x.joy ? &x : nullptr;
}

int SdlGamepads::slot_count() const {
    return ok_ ? static_cast<int>(slots_.size()) : 0;
}

bool SdlGamepads::connected(int s) const {
    return slot(s) != nullptr;
}

std::string SdlGamepads::description(int s) const {
    const Slot* x = slot(s);
    const char* name = x ? SDL_JoystickName(x->joy) : nullptr;
    return name ? name : "";
}

void SdlGamepads::description_into(int s, std::string& out) const {
    const Slot* x = slot(s);
    const char* name = x ? SDL_JoystickName(x->joy) : nullptr;
    out.assign(name ? name : "");
}

int SdlGamepads::button_count(int s) const {
    const Slot* x = slot(s);
    // SDL reports an error as a negative count, which reads here as none.
    return x ? std::max(0, SDL_JoystickNumButtons(x->joy)) : 0;
}

int SdlGamepads::axis_count(int s) const {
    const Slot* x = slot(s);
    return x ? std::max(0, SDL_JoystickNumAxes(x->joy)) : 0;
}

double SdlGamepads::button_value(int s, int control) const {
    const Slot* x = slot(s);
    if (!x || control < 0) return 0;
    // Standard controls need the mapping, so a bare joystick answers 0 for them; other numbers are
    // raw button indexes.
    if (is_standard_control(control)) {
        if (!x->pad) return 0;
        SDL_GameControllerButton b = sdl_button(control);
        if (b != SDL_CONTROLLER_BUTTON_INVALID)
            return SDL_GameControllerGetButton(x->pad, b) ? 1 : 0;
        SDL_GameControllerAxis a = sdl_axis(control);
        // Triggers give their travel, about 0.5 at 16384; a stick axis asked for as a button gives
        // 0.
        if (a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
            return std::clamp(SDL_GameControllerGetAxis(x->pad, a) / kAxisFull, 0.0, 1.0);
        return 0;
    }
    if (control >= SDL_JoystickNumButtons(x->joy)) return 0;
    return SDL_JoystickGetButton(x->joy, control) ? 1 : 0;
}

double SdlGamepads::axis_value(int s, int control) const {
    const Slot* x = slot(s);
    if (!x || control < 0) return 0;
    if (is_standard_control(control)) {
        SDL_GameControllerAxis a = sdl_axis(control);
        if (!x->pad || a == SDL_CONTROLLER_AXIS_INVALID) return 0;
        return axis_unit(SDL_GameControllerGetAxis(x->pad, a));
    }
    if (control >= SDL_JoystickNumAxes(x->joy)) return 0;
    return axis_unit(SDL_JoystickGetAxis(x->joy, control));
}

}  // namespace qm
