/*
 * Collects key, pointer and gamepad state for the game to query during a frame. Key and pointer
 * events arrive one by one, and their edges last until end_frame clears them. Gamepads are polled
 * instead: poll_gamepads keeps the previous and the present buttons, and a press or release is the
 * difference between the two. A table at the end links key names with desktop and Android codes.
 */
#include "engine/input.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace qm {

void Input::key_event(int code, bool down) {
    if (valid(code)) keys_[code].set(down);
}

// Each key goes up through the same call as an ordinary release.
void Input::release_all_keys() {
    for (auto& k : keys_) k.set(false);
}

void Input::pointer_move(int i, double x, double y) {
    if (!pvalid(i)) return;
    pointers_[i].x = x;
    pointers_[i].y = y;
}

void Input::pointer_button(int i, bool down) {
    if (pvalid(i)) pointers_[i].button.set(down);
}

// Gamepads need no clearing here, since the next poll moves their present state into the previous
// one.
void Input::end_frame() {
    for (auto& k : keys_) k.clear_edges();
    for (auto& p : pointers_) p.button.clear_edges();
}

// Must run once per frame: a second poll would make the previous and present states equal and lose
// the presses.
void Input::poll_gamepads() {
    int slots = pads_ && pads_->supported() ? std::min(pads_->slot_count(), kMaxPadSlots) : 0;
    // Slots beyond the reported count may still hold pads (the scan widens over gaps).
    int scan = pads_ && pads_->supported() ? kMaxPadSlots : 0;
    (void)slots;
    for (int s = 0; s < kMaxPadSlots; ++s) {
        PadSnapshot& p = pads_snap_[s];
        p.std_prev = p.std_now;
        // Swapping reuses both buffers. raw_now then holds values from two polls ago, so each path
        // below fills it afresh.
        p.raw_prev.swap(p.raw_now);
        // The slot test comes first, so without gamepad support scan is 0 and pads_ is not
        // touched.
        bool on = s < scan && pads_->connected(s);
        p.connected = on;
        if (!on) {
            // Only the present state is cleared. A button held when the pad goes away therefore
            // reads as released for one poll, not as held for good.
            p.std_now.fill(false);
            p.raw_now.assign(p.raw_prev.size(), 0);
            continue;
        }
        // A button counts as down only above the slot's threshold: at 0.5, a value of exactly 0.5
        // is still up.
        for (int b = 0; b < kPadStandardButtons; ++b)
            p.std_now[static_cast<std::size_t>(b)] =
                pads_->button_value(s, kPadStandardFirst + b) > p.threshold;
        int n = std::clamp(pads_->button_count(s), 0, kMaxRawButtons);
        p.raw_now.assign(static_cast<std::size_t>(n), 0);
        // The previous list only grows here, so a button that has just appeared starts as up. It
        // may stay longer than raw_now, which is why pad_state checks each size separately.
        if (p.raw_prev.size() < p.raw_now.size()) p.raw_prev.resize(p.raw_now.size(), 0);
        for (int b = 0; b < n; ++b)
            p.raw_now[static_cast<std::size_t>(b)] = pads_->button_value(s, b) > p.threshold;
    }
}

const Input::PadSnapshot* Input::snap(int slot) const {
    if (slot < 0 || slot >= kMaxPadSlots) return nullptr;
    return &pads_snap_[static_cast<std::size_t>(slot)];
}

bool Input::pad_connected(int slot) const {
    return pads_ && pads_->supported() && slot >= 0 && slot < kMaxPadSlots &&
           pads_->connected(slot);
}

std::string Input::pad_description(int slot) const {
    return pad_connected(slot) ? pads_->description(slot) : std::string();
}

// The text is cleared when no pad is there, so a reused string does not keep an old description.
void Input::pad_description_into(int slot, std::string& out) const {
    if (pad_connected(slot))
        pads_->description_into(slot, out);
    else
        out.clear();
}

int Input::pad_button_count(int slot) const {
    return pad_connected(slot) ? pads_->button_count(slot) : 0;
}

int Input::pad_axis_count(int slot) const {
    return pad_connected(slot) ? pads_->axis_count(slot) : 0;
}

// Returns the present and previous state, in that order. Codes in the standard range are tested
// first and use the standard buttons, and other codes below kMaxRawButtons are raw button numbers.
// A bad slot or code reads as up in both, so it gives neither a press nor a release.
std::pair<bool, bool> Input::pad_state(int slot, int control) const {
    const PadSnapshot* p = snap(slot);
    if (!p || control < 0) return {false, false};
    if (control >= kPadStandardFirst && control < kPadStandardFirst + kPadStandardButtons) {
        auto i = static_cast<std::size_t>(control - kPadStandardFirst);
        return {p->std_now[i], p->std_prev[i]};
    }
    if (control < kMaxRawButtons) {
        auto i = static_cast<std::size_t>(control);
        bool now = i < p->raw_now.size() && p->raw_now[i];
        bool prev = i < p->raw_prev.size() && p->raw_prev[i];
        return {now, prev};
    }
    return {false, false};
}

bool Input::pad_held(int slot, int control) const {
    return pad_state(slot, control).first;
}

// True for a single poll, however long the button stays down.
bool Input::pad_pressed(int slot, int control) const {
    auto [now, prev] = pad_state(slot, control);
    return now && !prev;
}

bool Input::pad_released(int slot, int control) const {
    auto [now, prev] = pad_state(slot, control);
    return !now && prev;
}

// Axes are read from the device at the time of the call, unlike buttons, which come from the last
// poll.
double Input::pad_axis(int slot, int control) const {
    if (control < 0 || !pad_connected(slot)) return 0;
    return std::clamp(pads_->axis_value(slot, control), -1.0, 1.0);
}

// A new threshold affects buttons from the next poll on, since the stored states are already
// decided.
void Input::set_pad_threshold(int slot, double t) {
    if (slot >= 0 && slot < kMaxPadSlots) pads_snap_[static_cast<std::size_t>(slot)].threshold = t;
}

double Input::pad_threshold(int slot) const {
    const PadSnapshot* p = snap(slot);
    return p ? p->threshold : 0.5;
}

namespace {

// Each entry holds a name, a desktop code and an Android code. The runs count up from their first
// code: "C" is index 2, so 67 and 31. Order matters where codes repeat, because key_name returns
// the first match: desktop code 13 gives "Enter" and 8 gives "Backspace".
std::vector<NamedKey> build_named_keys() {
    std::vector<NamedKey> keys;
    static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                    "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                    "S", "T", "U", "V", "W", "X", "Y", "Z"};
    for (int i = 0; i < 26; ++i) keys.push_back({letters[i], 65 + i, 29 + i});
    static const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int i = 0; i < 10; ++i) keys.push_back({digits[i], 48 + i, 7 + i});
    static const char* numpad[] = {"Numpad0", "Numpad1", "Numpad2", "Numpad3", "Numpad4",
                                   "Numpad5", "Numpad6", "Numpad7", "Numpad8", "Numpad9"};
    for (int i = 0; i < 10; ++i) keys.push_back({numpad[i], 96 + i, 144 + i});
    static const char* fkeys[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                  "F7", "F8", "F9", "F10", "F11", "F12"};
    for (int i = 0; i < 12; ++i) keys.push_back({fkeys[i], 112 + i, 131 + i});
    keys.push_back({"Left", 37, 37});
    keys.push_back({"Up", 38, 38});
    keys.push_back({"Right", 39, 39});
    keys.push_back({"Down", 40, 40});
    keys.push_back({"Space", 32, 62});
    keys.push_back({"Enter", 13, 66});
    keys.push_back({"NumpadEnter", 13, 160});
    keys.push_back({"Escape", 27, 111});
    keys.push_back({"Backspace", 8, 67});
    keys.push_back({"Pause", 19, 121});
    keys.push_back({"Menu", 93, 77});  // Android's Menu button; the desktop's context-menu key
    keys.push_back({"Back", 8, 8});    // Android's Back button
    keys.push_back({"Shift", 16, 59});
    keys.push_back({"Control", 17, 113});
    keys.push_back({"Alt", 18, 57});
    keys.push_back({"Tab", 9, 61});
    return keys;
}

// Built on first use and never changed afterwards, so pointers to its entries stay valid until the
// program ends.
const std::vector<NamedKey>& named_keys() {
    static const std::vector<NamedKey> keys = build_named_keys();
    return keys;
}

}  // namespace

// Letter case is ignored, so "escape" finds "Escape". Null means the name is not in the table.
const NamedKey* find_named_key(const std::string& name) {
    for (const auto& k : named_keys()) {
        std::string a = k.name;
        if (a.size() != name.size()) continue;
        bool same = true;
        // The casts are needed because std::tolower is undefined for negative values, which a
        // plain char may hold.
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(name[i])))
                same = false;
        if (same) return &k;
    }
    return nullptr;
}

const char* key_name(int code, bool android) {
    for (const auto& k : named_keys())
        if ((android ? k.android : k.desktop) == code) return k.name;
    return nullptr;
}

// An unknown name gives -1, which no entry in the table uses.
int key_code(const std::string& name, bool android) {
    const NamedKey* k = find_named_key(name);
    if (!k) return -1;
    return android ? k->android : k->desktop;
}

}  // namespace qm
