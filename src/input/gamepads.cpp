/*
 * Maps the controls of each pad to game roles, picks the pad in use and tells its type from its
 * description. remap_gamepads fills the role table, starting from the standard layout and then
 * applying what the system needs. gamepad_watch reads those roles to find a pad being used, makes
 * it the active one, and asks for a pause when the active pad is lost. Descriptions pass through
 * one buffer in the input-mode tracker, so a name lasts only until the next one is read.
 */
#include "input/gamepads.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "frame/global_controller.hpp"
#include "input/actions.hpp"
#include "input/input_mode.hpp"
#include "input/input_modes.hpp"
#include "input/known_pads.hpp"

namespace qm {

namespace {

// Android pads the platform does not present in the standard layout: the raw layout most of
// them share, and the pads whose bottom face button is raw 1 instead.
constexpr const char* kAndroidBottomOnePads[] = {
    "SZMy-power LTD CO.  Dual Box WII",
    "mayflash limited GameCube Controller Adapter",
    "usb gamepad           ",
    "HuiJia  USB GamePad",
};
// Android reports the select button of a mapped pad as raw button 27.
constexpr int kAndroidMappedSelect = 27;
// Windows: slots 0 to 3 are presented in the standard layout; the known-pad rows serve the
// slots above.
constexpr int kWindowsFirstRawSlot = 4;

// The roles reset to standard buttons on each remap. The axes are set apart from them, because the
// right stick is mapped on macOS only.
constexpr Role kButtonRoles[] = {
    role_button_a,     role_button_b,      role_button_x,   role_button_y,    role_dpad_up,
    role_dpad_down,    role_dpad_left,     role_dpad_right, role_bumper_left, role_trigger_left,
    role_bumper_right, role_trigger_right, role_start,      role_select,
};

char lower(char c) {
    // Goes through unsigned char because std::tolower is undefined for negative values other than
    // EOF, and a plain char outside ASCII may be negative.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Case-insensitive search and comparison, without copies of the text.
bool icontains(std::string_view text, std::string_view part) {
    if (part.size() > text.size()) return false;
    // Adding on the left of the comparison avoids an unsigned subtraction. An empty part matches
    // at once, even in an empty text.
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < part.size() && lower(text[i + k]) == lower(part[k])) ++k;
        if (k == part.size()) return true;
    }
    return false;
}

bool iequals(std::string_view a, std::string_view b) {
    // With equal lengths there is one position to try, so containing means being equal.
    return a.size() == b.size() && icontains(a, b);
}

// A pad's description, read into the tracker's room for it (a new string only without one).
class PadName {
  public:
    explicit PadName(Game& game) : tracker_(the_tracker(game)) {}
    // With a tracker the reference points at its shared buffer: another call, even through a
    // different PadName, overwrites the text. Compare or copy it before asking for the next name.
    const std::string& of(const Input& in, int slot) {
        std::string& s = tracker_ ? tracker_->pad_name : local_;
        in.pad_description_into(slot, s);
        return s;
    }

  private:
    InputModeTracker* tracker_;
    std::string local_;
};

int last_slot(const Globals& g) {
    // `gamepad_devices` is used as the highest slot index, not as a count: 0 means one slot, -1
    // none. The clamp keeps it inside the role table.
    return std::clamp(static_cast<int>(g.gamepad_devices), -1, kPadSlots - 1);
}

void android_overrides(Game& game, const std::string& d, std::array<int, kRoleCount>& roles) {
    auto set = [&roles](Role r, int v) { roles[static_cast<std::size_t>(r)] = v; };
    if (game.eng.host().android_gamepad_is_mapped(d)) {
        set(role_select, kAndroidMappedSelect);
        // A mapped pad keeps the standard layout for everything but select, so the raw numbers
        // below must not reach it.
        return;
    }
    set(role_button_a, 2);
    set(role_button_b, 1);
    set(role_button_x, 3);
    set(role_button_y, 0);
    set(role_start, 9);
    set(role_select, 8);
    set(role_bumper_left, 4);
    set(role_trigger_left, 6);
    set(role_bumper_right, 5);
    set(role_trigger_right, 7);
    for (const char* name : kAndroidBottomOnePads) {
        // Compared whole, with case and trailing blanks. A match changes the four face buttons
        // only; start, select and the shoulders keep the values set above.
        if (d == name) {
            set(role_button_a, 1);
            set(role_button_b, 2);
            set(role_button_x, 0);
            set(role_button_y, 3);
            break;
        }
    }
}

// Applies the known-pad row that fits the system, the button and axis counts and the description.
// When none fits, `roles` and `ready` stay as they came in.
void look_up(Game& game, PadName& name, PadSystem system, int slot,
             std::array<int, kRoleCount>& roles, double& ready) {
    const Input& in = game.eng.input;
    int buttons = in.pad_button_count(slot), axes = in.pad_axis_count(slot);
    // Only a pad whose counts some row has is asked for its description.
    if (!known_pad_counts(system, buttons, axes)) return;
    const KnownPad* row = find_known_pad(system, buttons, axes, name.of(in, slot));
    if (row) apply_known_pad(*row, in, slot, axes, roles, ready);
}

}  // namespace

bool pad_stick_beyond(Game& game, int slot, double limit) {
    if (std::abs(role_axis(game, slot, role_left_x)) > limit ||
        std::abs(role_axis(game, slot, role_left_y)) > limit)
        return true;
    // The right stick counts only on macOS, the one system where remap_gamepads maps it.
    return game.os() == Os::macos && (std::abs(role_axis(game, slot, role_right_x)) > limit ||
                                      std::abs(role_axis(game, slot, role_right_y)) > limit);
}

int standard_control(Role r) {
    switch (r) {
        case role_button_a:
            return pad_face1;
        case role_button_b:
            return pad_face2;
        case role_button_x:
            return pad_face3;
        case role_button_y:
            return pad_face4;
        case role_dpad_up:
            return pad_padu;
        case role_dpad_down:
            return pad_padd;
        case role_dpad_left:
            return pad_padl;
        case role_dpad_right:
            return pad_padr;
        case role_bumper_left:
            return pad_shoulderl;
        // The identifiers ending in b are the triggers; their counterparts without it are the
        // bumpers.
        case role_trigger_left:
            return pad_shoulderlb;
        case role_bumper_right:
            return pad_shoulderr;
        case role_trigger_right:
            return pad_shoulderrb;
        case role_start:
            return pad_start;
        case role_select:
            return pad_select;
        case role_left_x:
            return pad_axislh;
        case role_left_y:
            return pad_axislv;
        case role_right_x:
            return pad_axisrh;
        case role_right_y:
            return pad_axisrv;
        default:
            return -1;
    }
}

void remap_gamepads(Game& game) {
    Globals& g = game.g;
    const Input& in = game.eng.input;
    const Os os = game.os();
    const bool mac_legacy = os == Os::macos && game.eng.host().legacy_macos_gamepad_layer();
    InputModeTracker* tracker = the_tracker(game);
    const int last = last_slot(g);
    PadName name(game);
    double no_tracker_ready = 0;
    auto ready_of = [&](int slot) -> double& {
        // Without a tracker there is nowhere to keep readiness, so each call hands out the same
        // scratch value, reset to 0, and the code below can write through the reference either
        // way.
        if (!tracker) return no_tracker_ready = 0;
        return tracker->gp_ready[static_cast<std::size_t>(slot)];
    };

    // New slots start not ready.
    if (mac_legacy && tracker)
        for (int i = last; i >= static_cast<int>(tracker->old_gamepad_count) && i >= 0; --i)
            ready_of(i) = 0;

    for (int i = last; i >= 0; --i) {
        auto& roles = g.gp_roles[static_cast<std::size_t>(i)];
        // Reset before any system change, so a pad plugged into a used slot does not inherit the
        // buttons of the one before it.
        for (Role r : kButtonRoles) roles[static_cast<std::size_t>(r)] = standard_control(r);
        roles[role_left_x] = pad_axislh;
        roles[role_left_y] = pad_axislv;
        // Without pad support the standard layout stands, and no pad is asked for its name or
        // counts.
        if (!in.pad_supported()) continue;
        switch (os) {
            case Os::android:
                android_overrides(game, name.of(in, i), roles);
                break;
            case Os::windows:
                if (i >= kWindowsFirstRawSlot)
                    look_up(game, name, PadSystem::windows, i, roles, ready_of(i));
                break;
            case Os::macos:
                if (!in.pad_connected(i)) ready_of(i) = 0;
                roles[role_right_x] = pad_axisrh;
                roles[role_right_y] = pad_axisrv;
                if (mac_legacy) look_up(game, name, PadSystem::macos, i, roles, ready_of(i));
                break;
            default:
                // Linux and macOS's current layer report the select button under its standard
                // identifier, so `select` stays there.
                break;
        }
    }
    // Stored as a count, one above the highest slot: a last slot of 1 stores 2, and if a later
    // remap finds 3, the legacy layer clears readiness for slots 3 and 2 only.
    if (os == Os::macos && tracker) tracker->old_gamepad_count = last + 1;
}

void gamepad_watch(Game& game) {
    Globals& g = game.g;
    Input& in = game.eng.input;
    GlobalController* gc = the_controller(game);
    if (in.pad_supported()) {
        int gp = static_cast<int>(g.gp);
        PadName name(game);
        // A changed description counts as a loss too, since another pad may have taken the slot.
        // The check comes before the selection below, while `gp` still names the pad whose
        // description was stored last time.
        if (gp != -1 && g.input_mode == 1 && gc &&
            (!in.pad_connected(gp) || name.of(in, gp) != gc->old_gpd)) {
            if (game.pad_loss_pause && game.eng.exists(player) && g.paused <= 0.5)
                game.pad_loss_pause(game);
        }
        static constexpr Role kSelectRoles[] = {role_button_a,   role_dpad_down, role_dpad_up,
                                                role_dpad_right, role_dpad_left, role_button_b,
                                                role_start};
        // The highest used slot wins: with pads 0 and 2 both in use, 2 becomes active. Held inputs
        // count, so a pad kept in use is selected again at every call.
        for (int i = last_slot(g); i >= 0; --i) {
            if (!in.pad_connected(i)) continue;
            bool used = std::any_of(std::begin(kSelectRoles), std::end(kSelectRoles),
                                    [&](Role r) { return role_held(game, i, r); }) ||
                        pad_stick_beyond(game, i, kPadStickSelect);
            if (!used) continue;
            g.gp = i;
            set_gp_type(game);
            change_mouse_mode(game, 1);
            // Depends on the `gp_type` just set: type 1 pads get a trigger threshold of their own.
            in.set_pad_threshold(i, g.gp_type == 1 ? kPsTriggerThreshold : kPadTriggerThreshold);
            break;
        }
    }
    // Stored last, after any switch, so the next call compares the active pad with its own name;
    // otherwise choosing a new pad would look like losing the old one.
    if (g.gp != -1 && gc) in.pad_description_into(static_cast<int>(g.gp), gc->old_gpd);
}

void set_gp_type(Game& game) {
    int gp = static_cast<int>(game.g.gp);
    // Type 2 is tried first, and 0 covers the rest, including no active pad and any input mode but
    // 1, where both tests return false.
    game.g.gp_type = using_xb_controller(game, gp) ? 2 : using_ps_controller(game, gp) ? 1 : 0;
}

bool using_xb_controller(Game& game, int slot) {
    const Input& in = game.eng.input;
    if (!in.pad_supported() || slot == -1 || game.g.input_mode != 1) return false;
    PadName name(game);
    const std::string& d = name.of(in, slot);
    return icontains(d, "x-box") || icontains(d, "xbox") || icontains(d, "x360") ||
           icontains(d, "nvidia controller");
}

bool using_ps_controller(Game& game, int slot) {
    const Input& in = game.eng.input;
    if (!in.pad_supported() || slot == -1 || game.g.input_mode != 1) return false;
    PadName name(game);
    const std::string& d = name.of(in, slot);
    // A mark with a trailing blank needs more text after it, so a name ending in PS3 fails "PS3 ";
    // " PS3" catches it when a blank comes before.
    for (const char* part :
         {"PLAYSTATION", "PS1 ", "PS2 ", "PS3 ", "PS4 ", "PS5 ", " PS3", "DUALSHOCK"})
        if (icontains(d, part)) return true;
    if (icontains(d, "SONY") && icontains(d, "WIRELESS CONTROLLER")) return true;
    // The bare name does not settle the type, so it also takes exact counts, such as 19 buttons
    // and 6 axes on Windows. Beyond Windows and macOS it is refused.
    if (!iequals(d, "WIRELESS CONTROLLER")) return false;
    int buttons = in.pad_button_count(slot), axes = in.pad_axis_count(slot);
    if (game.os() == Os::windows) return buttons == 19 && axes == 6;
    if (game.os() == Os::macos)
        return (axes == 64 && buttons == 14) || (axes == 62 && buttons == 16);
    return false;
}

void set_pad_loss_pause(Game& game, void (*pause)(Game&)) {
    // Null switches the pause off, as gamepad_watch tests the pointer before calling it.
    game.pad_loss_pause = pause;
}

}  // namespace qm
