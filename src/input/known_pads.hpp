// The known-pad table: pads that report raw, unstandardised button and axis numbers (Windows
// slots 4 and up, macOS on its legacy gamepad layer), identified by button count, axis count
// and description, with the roles they move to raw indices. See known_pads.cpp for the rows.
#pragma once

#include <array>
#include <climits>
#include <string_view>

#include "engine/input.hpp"
#include "frame/globals.hpp"

namespace qm {

enum class PadSystem { windows, macos };

// A role entry a row leaves as it is.
inline constexpr int kKeepRole = INT_MIN;

struct KnownPadKey {
    int buttons = 0, axes = 0;
    const char* description = "";
};

// Optional axes that some pads report only once they have moved: the slot is marked ready
// (gp_ready) once every axis base .. base + span - 1 reads anything but -1; while ready the
// roles take axes base + offset, otherwise they take `unready` (kKeepRole: as before).
struct ReadyRule {
    int base = -1;                     // -1: the row has no such rule
    int base_alt = -1, alt_axes = -1;  // base_alt instead of base when the pad has alt_axes axes
    int span = 1;
    int count = 0;
    std::array<Role, 2> roles{};
    std::array<int, 2> offsets{};
    int unready = kKeepRole;
};

struct KnownPad {
    PadSystem system = PadSystem::windows;
    int row = 0;  // the row's number in its system's list
    std::array<KnownPadKey, 2> keys{};
    int key_count = 0;
    std::array<int, kRoleCount> roles{};  // raw index, -1, or kKeepRole
    ReadyRule ready;
};

// Every row, Windows rows first, each system's rows in the order they are tried.
const std::array<KnownPad, 39>& known_pads();
// Some row of the system has these counts (the description need not be asked otherwise).
bool known_pad_counts(PadSystem system, int buttons, int axes);
// The first row of the system whose counts and description (exactly) match, or nullptr.
const KnownPad* find_known_pad(PadSystem system, int buttons, int axes,
                               std::string_view description);
// Applies a row to a slot's role entries, reading its optional axes for the ready rule.
void apply_known_pad(const KnownPad& pad, const Input& in, int slot, int axes,
                     std::array<int, kRoleCount>& roles, double& ready);

}  // namespace qm
