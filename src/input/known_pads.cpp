/*
 * Holds a built-in table of gamepads whose raw button and axis numbers need correcting, and lays a
 * matching entry over a role table the caller has already filled. A pad is recognised by platform,
 * exact button and axis counts and exact description; the counts can also be tested alone, before
 * a description is at hand. The table is built on the first call that needs it and stays
 * unchanged, so pointers to its rows stay good. Some macOS rows also carry a rule for axes that
 * become usable only after they have been seen alive; the flag for that belongs to the caller and
 * has to outlive the call.
 */
#include "input/known_pads.hpp"

#include <initializer_list>
#include <utility>

namespace qm {

namespace {

using R = Role;
using Override = std::pair<Role, int>;

// These short names have internal linkage, so letters as common as X and Y stay out of the rest of
// the namespace. They exist to keep each table row to a few lines.
constexpr R A = role_button_a, B = role_button_b, X = role_button_x, Y = role_button_y;
constexpr R DU = role_dpad_up, DD = role_dpad_down, DL = role_dpad_left, DR = role_dpad_right;
constexpr R BL = role_bumper_left, TL = role_trigger_left, BR = role_bumper_right,
            TR = role_trigger_right;
constexpr R START = role_start, SELECT = role_select;
// Values given for these four roles are raw axis numbers, while those for the roles above are raw
// button numbers, though both go into the same array. macOS row 21 shows it: LX is 1184 on a pad
// with 1190 axes but only 16 buttons.
constexpr R LX = role_left_x, LY = role_left_y, RX = role_right_x, RY = role_right_y;

// Turns one table entry into a KnownPad. The keys are alternatives: a pad that fits one of them
// gets the whole layout. Their number must fit the keys array, as nothing here checks it; the rows
// below use at most two.
KnownPad row(PadSystem sys, int n, std::initializer_list<KnownPadKey> keys,
             std::initializer_list<Override> overrides, ReadyRule ready = {}) {
    KnownPad p;
    p.system = sys;
    p.row = n;
    for (const KnownPadKey& k : keys) p.keys[static_cast<std::size_t>(p.key_count++)] = k;
    // Filling comes before the overrides, so a role the row does not name is marked as kept. The
    // marker has to differ from -1 and from every raw index, because rows use -1 as a value of its
    // own that replaces the platform's entry.
    p.roles.fill(kKeepRole);
    // The role's enum value is the array index. Were a role named twice in a row, the later value
    // would win.
    for (const Override& o : overrides) p.roles[static_cast<std::size_t>(o.first)] = o.second;
    p.ready = ready;
    return p;
}

// Windows rows have no parameter for a ready rule, so they get the default one from row().
KnownPad win(int n, std::initializer_list<KnownPadKey> keys, std::initializer_list<Override> o) {
    return row(PadSystem::windows, n, keys, o);
}
// Only a few macOS rows pass a ready rule: 2, 14, 17 and 18.
KnownPad mac(int n, std::initializer_list<KnownPadKey> keys, std::initializer_list<Override> o,
             ReadyRule ready = {}) {
    return row(PadSystem::macos, n, keys, o, ready);
}

// Describes span neighbouring axes, starting at base, that must be seen alive before the listed
// roles may use them. The second number of each pair is an offset from the base, not a raw axis:
// base 4 with {RX, 0} and {RY, 1} gives axes 4 and 5. base_alt replaces base on pads with exactly
// alt_axes axes, and unready is the entry the roles get until then, kKeepRole meaning they are
// left alone.
ReadyRule ready_rule(int base, int span, std::initializer_list<Override> roles_at_offsets,
                     int unready = kKeepRole, int base_alt = -1, int alt_axes = -1) {
    ReadyRule r;
    r.base = base;
    r.base_alt = base_alt;
    r.alt_axes = alt_axes;
    r.span = span;
    r.unready = unready;
    // Roles and offsets are parallel arrays filled in step, so entry k of one belongs to entry k
    // of the other. The pairs must fit those arrays; the rules below pass one or two.
    for (const Override& o : roles_at_offsets) {
        r.roles[static_cast<std::size_t>(r.count)] = o.first;
        r.offsets[static_cast<std::size_t>(r.count)] = o.second;
        ++r.count;
    }
    return r;
}

// The rows, in the order they are tried. Rows marked "chosen" had no layout handed down with
// them; their layouts follow the pattern of the others: face buttons permuted among raw
// buttons 0 to 18, the d-pad on raw buttons 11 to 21 or -1, start and select on 3 to 19 or -1,
// bumpers and triggers on 4 to 20 or -1, sticks on raw axes 0 to 4 or -1. Roles a row does not
// name keep what the platform step gave them.
//
//  row          pad                          a  b  x  y   du dd dl dr   bl tl br tr   st sel  lx ly
//  Win  1 chosen "USB Gamepad "              2  1  3  0    .  .  .  .    4  6  5  7    9  8    .  .
//  Win  2 chosen Mayflash Wiimote            1  0  3  2   12 13 14 15    4  6  5  7    9  8    .  .
//  Win  3 chosen GameCube / Dual Box WII     1  2  0  3   12 14 15 13   -1  4  7  5    9 -1    .  .
//  Win  5 chosen "Gemini Industries Inc. "   2  1  3  0   12 14 15 13    4  6  5  7    9  8    .  .
//  Win  7 chosen NGS Phantom                 2  1  3  0    .  .  .  .    4  6  5  7    9  8    .  .
//  Win  8 chosen Mayflash WiiU Pro (DInput)  0  1  2  3   13 14 15 16    4  6  5  7    9  8    .  .
//  Win  9 chosen NEXT Classic USB            2  1  3  0    .  .  .  .    4 -1  5 -1    9  8    0  1
//  Win 10 chosen GamePad Pro USB / PS1 USB   2  1  3  0   12 14 15 13    6  4  7  5    9  8    .  .
//  Win 11 chosen Piranha xtreme              2  1  3  0    .  .  .  .    6  4  7  5    9  8    .  .
//  Win 12 chosen PS2 USB                     2  1  3  0    .  .  .  .    6  4  7  5    9  8    0  1
//  Win 13 chosen Sony DualShock 4            1  2  0  3    .  .  .  .    4  6  5  7    9  8    0  1
//  Win 14 chosen Core (Plus) Wired           1  2  0  3    .  .  .  .    4  6  5  7    9  8    .  .
//  Win 16 chosen NVIDIA Controller v01.04    0  1  2  3   11 12 13 14    4 -1  5 -1    7  6    .  .
//  Win 17 chosen OUYA Controller             0  3  1  2    .  .  .  .    4 12  5 13   14 -1    .  .
//  Mac  1 chosen Android Gamepad             0  1  3  4    .  .  .  .    6  8  7  9   11 10    0  1
//  Mac  3 chosen "GamePad Pro USB "          1  2  0  3   -1 -1 -1 -1    6  4  7  5    9  8    0  1
//  Mac  4 chosen Mayflash WiiU Pro           0  1  2  3   12 13 14 15    4  6  5  7    9  8    0  1
//  Mac  6 chosen "usb gamepad" (11 spaces)   2  1  3  0   -1 -1 -1 -1    4 -1  5 -1    9  8    0  1
//  Mac  7 chosen Generic USB Joystick        2  1  3  0    .  .  .  .    4  6  5  7    9  8    0  1
//  Mac  8 chosen 2In1 USB Joystick           2  1  3  0    .  .  .  .    6  4  7  5    9  8    0  1
//  Mac  9 chosen Twin USB Joystick           2  1  3  0   12 14 15 13    6  4  7  5    9  8    0  1
//  Mac 10 chosen GameCube Adapter            1  2  0  3   12 14 15 13   -1  4  7  5    9 -1    0  1
//  Mac 11 chosen Dual Box WII                1  2  0  3   12 14 15 13   -1  4  7  5    9 -1    0  1
//  Mac 12 chosen USB GamePad                 1  2  0  7   12 14 15 13   -1 -1  6  8    . -1    0  1
//  Mac 13 chosen "Gemini Industries Inc. "   2  1  3  0    .  .  .  .    4  6  5  7    9  8    0  1
//  Mac 15 chosen "VR BOX" (10 spaces)        0  1  3  4   -1 -1 -1 -1   -1 -1 -1 -1   11 10    0  1
//  Mac 16 chosen Mayflash Wiimote            1  0  3  2   12 13 14 15    4  6  5  7    9  8    0  1
//  Mac 19 chosen NVIDIA Controller v01.04    0  1  2  3   11 12 13 14    4 -1  5 -1    7  6    0  1
//  Mac 20 chosen OUYA Game Controller        0  3  1  2    .  .  .  .    4 12  5 13   14 -1    0  1
//  ("." keeps the platform's entry; no chosen row touches the right stick.)
// The table keeps one pad to a few lines, as the chart above reads.
// clang-format off
std::array<KnownPad, 39> build() {
    // The 17 Windows rows and 22 macOS rows, row 21 counting twice, make the 39 of the array type.
    // That number also stands in known_pads() and must change with the table: one row too many
    // does not compile, but one too few does and leaves a default entry at the end. Each key reads
    // buttons, axes, description. The counts can be what separates two pads: "USB Gamepad " is
    // macOS row 2 with 11 buttons and 6 axes, but row 14 with 13 and 7.
    return {{
        // ---- Windows, slots 4 and up -------------------------------------------------
        win(1, {{10, 5, "USB Gamepad "}},
            {{A, 2}, {B, 1}, {X, 3}, {Y, 0}, {BL, 4}, {TL, 6}, {BR, 5}, {TR, 7}, {START, 9}, {SELECT, 8}}),
        win(2, {{16, 4, "Mayflash Wiimote PC Adapter"}},
            {{A, 1}, {B, 0}, {X, 3}, {Y, 2}, {DU, 12}, {DD, 13}, {DL, 14}, {DR, 15},
             {BL, 4}, {TL, 6}, {BR, 5}, {TR, 7}, {START, 9}, {SELECT, 8}}),
        win(3, {{20, 6, "GameCube Controller Adapter"}, {20, 4, "Dual Box WII"}},
            {{A, 1}, {B, 2}, {X, 0}, {Y, 3}, {DU, 12}, {DD, 14}, {DL, 15}, {DR, 13},
             {BL, -1}, {TL, 4}, {BR, 7}, {TR, 5}, {START, 9}, {SELECT, -1}}),
        win(4, {{20, 4, "USB GamePad"}},
            {{A, 1}, {B, 2}, {X, 0}, {Y, 7}, {DL, 15}, {DR, 13}, {DU, 12}, {DD, 14},
             {BL, -1}, {TL, -1}, {BR, 6}, {TR, 8}, {SELECT, -1}}),
        win(5, {{16, 4, "Gemini Industries Inc. "}},
            {{A, 2}, {B, 1}, {X, 3}, {Y, 0}, {DU, 12}, {DD, 14}, {DL, 15}, {DR, 13},
             {BL, 4}, {TL, 6}, {BR, 5}, {TR, 7}, {START, 9}, {SELECT, 8}}),
        win(6, {{13, 4, "PS3 Controller"}},
            {{A, 11}, {B, 10}, {X, 9}, {Y, 8}, {START, 7}, {SELECT, 6},
             {BL, 12}, {TL, 14}, {BR, 13}, {TR, 15}}),
        win(7, {{17, 5, "NGS Phantom"}},
            {{A, 2}, {B, 1}, {X, 3}, {Y, 0}, {BL, 4}, {TL, 6}, {BR, 5}, {TR, 7}, {START, 9}, {SELECT, 8}}),
        win(8, {{17, 4, "Mayflash WiiU Pro Game Controller Adapter (DInput)"}},
            {{A, 0}, {B, 1}, {X, 2}, {Y, 3}, {DU, 13}, {DD, 14}, {DL, 15}, {DR, 16},
             {BL, 4}, {TL, 6}, {BR, 5}, {TR, 7}, {START, 9}, {SELECT, 8}}),
        win(9, {{23, 2, "NEXT Classic USB Game Controller"}},
            {{A, 2}, {B, 1}, {X, 3}, {Y, 0}, {BL, 4}, {TL, -1}, {BR, 5}, {TR, -1},
             {START, 9}, {SELECT, 8}, {LX, 0}, {LY, 1}}),
        win(10, {{17, 4, "GamePad Pro USB"}, {17, 4, "PS1 USB"}},
            {{A, 2}, {B, 1}, {X, 3}, {Y, 0}, {DU, 12}, {DD, 14}, {DL, 15}, {DR, 13},
             {BL, 6}, {TL, 4}, {BR, 7}, {TR, 5}, {START, 9}, {SELECT, 8}}),
        win(11, {{17, 4, "Piranha xtreme"}},
            {{A, 2}, {B, 1}, {X, 3}, {Y, 0}, {BL, 6}, {TL, 4}, {BR, 7}, {TR, 5}, {START, 9}, {SELECT, 8}}),
        win(12, {{17, 5, "PS2 USB"}},
            {{A, 2}, {B, 1}, {X, 3}, {Y, 0}, {BL, 6}, {TL, 4}, {BR, 7}, {TR, 5},
             {START, 9}, {SELECT, 8}, {LX, 0}, {LY, 1}}),
        win(13, {{20, 6, "Sony DualShock 4"}},
            {{A, 1}, {B, 2}, {X, 0}, {Y, 3}, {BL, 4}, {TL, 6}, {BR, 5}, {TR, 7},
             {START, 9}, {SELECT, 8}, {LX, 0}, {LY, 1}}),
        win(14, {{18, 4, "Core (Plus) Wired Controller"}},
            {{A, 1}, {B, 2}, {X, 0}, {Y, 3}, {BL, 4}, {TL, 6}, {BR, 5}, {TR, 7}, {START, 9}, {SELECT, 8}}),
        win(15, {{19, 6, "Wireless Controller"}},
            {{A, 1}, {B, 2}, {X, 0}, {Y, 3}, {DD, 17}, {DU, 15}, {DL, 18}, {DR, 16}, {RY, 5}}),
        win(16, {{22, 8, "NVIDIA Controller v01.04"}},
            {{A, 0}, {B, 1}, {X, 2}, {Y, 3}, {DU, 11}, {DD, 12}, {DL, 13}, {DR, 14},
             {BL, 4}, {TL, -1}, {BR, 5}, {TR, -1}, {START, 7}, {SELECT, 6}}),
        win(17, {{17, 6, "OUYA Controller"}},
            {{A, 0}, {B, 3}, {X, 1}, {Y, 2}, {BL, 4}, {TL, 12}, {BR, 5}, {TR, 13},
             {START, 14}, {SELECT, -1}}),

        // ---- macOS, legacy layer -------------------------------------------------------
        mac(1, {{15, 8, "Android Gamepad"}},
            {{A, 0}, {B, 1}, {X, 3}, {Y, 4}, {BL, 6}, {TL, 8}, {BR, 7}, {TR, 9},
             {START, 11}, {SELECT, 10}, {LX, 0}, {LY, 1}}),
        mac(2, {{11, 6, "USB Gamepad "}},
            {{A, 1}, {B, 2}, {X, 0}, {Y, 3}, {LX, 3}, {RX, 3}, {RY, 2}},
            ready_rule(4, 1, {{LY, 0}})),
        mac(3, {{10, 2, "GamePad Pro USB "}},
            {{A, 1}, {B, 2}, {X, 0}, {Y, 3}, {DU, -1}, {DD, -1}, {DL, -1}, {DR, -1},
             {BL, 6}, {TL, 4}, {BR, 7}, {TR, 5}, {START, 9}, {SELECT, 8}, {LX, 0}, {LY, 1}}),
        mac(4, {{48, 24, "Mayflash WiiU Pro Game Controller Adapter"}},
            {{A, 0}, {B, 1}, {X, 2}, {Y, 3}, {DU, 12}, {DD, 13}, {DL, 14}, {DR, 15},
             {BL, 4}, {TL, 6}, {BR, 5}, {TR, 7}, {START, 9}, {SELECT, 8}, {LX, 0}, {LY, 1}}),
        mac(5, {{310, 9, "Bluetooth Gamepad"}},
            {{A, 295}, {B, 296}, {X, 298}, {Y, 299}, {START, 306}, {SELECT, 305},
             {LX, 3}, {LY, 4}, {RX, 7}, {RY, 8}, {BL, 301}, {TL, 303}, {BR, 302}, {TR, 304}}),
        mac(6, {{11, 2, "usb gamepad           "}},
            {{A, 2}, {B, 1}, {X, 3}, {Y, 0}, {DU, -1}, {DD, -1}, {DL, -1}, {DR, -1},
             {BL, 4}, {TL, -1}, {BR, 5}, {TR, -1}, {START, 9}, {SELECT, 8}, {LX, 0}, {LY, 1}}),
        mac(7, {{13, 7, "Generic   USB  Joystick  "}},
            {{A, 2}, {B, 1}, {X, 3}, {Y, 0}, {BL, 4}, {TL, 6}, {BR, 5}, {TR, 7},
             {START, 9}, {SELECT, 8}, {LX, 0}, {LY, 1}}),
        mac(8, {{13, 7, "2In1 USB Joystick"}},
            {{A, 2}, {B, 1}, {X, 3}, {Y, 0}, {BL, 6}, {TL, 4}, {BR, 7}, {TR, 5},
             {START, 9}, {SELECT, 8}, {LX, 0}, {LY, 1}}),
        mac(9, {{26, 12, "Twin USB Joystick"}},
            {{A, 2}, {B, 1}, {X, 3}, {Y, 0}, {DU, 12}, {DD, 14}, {DL, 15}, {DR, 13},
             {BL, 6}, {TL, 4}, {BR, 7}, {TR, 5}, {START, 9}, {SELECT, 8}, {LX, 0}, {LY, 1}}),
        mac(10, {{64, 32, "GameCube Controller Adapter"}},
            {{A, 1}, {B, 2}, {X, 0}, {Y, 3}, {DU, 12}, {DD, 14}, {DL, 15}, {DR, 13},
             {BL, -1}, {TL, 4}, {BR, 7}, {TR, 5}, {START, 9}, {SELECT, -1}, {LX, 0}, {LY, 1}}),
        mac(11, {{17, 7, "Dual Box WII"}},
            {{A, 1}, {B, 2}, {X, 0}, {Y, 3}, {DU, 12}, {DD, 14}, {DL, 15}, {DR, 13},
             {BL, -1}, {TL, 4}, {BR, 7}, {TR, 5}, {START, 9}, {SELECT, -1}, {LX, 0}, {LY, 1}}),
        mac(12, {{34, 12, "USB GamePad"}},
            {{A, 1}, {B, 2}, {X, 0}, {Y, 7}, {DU, 12}, {DD, 14}, {DL, 15}, {DR, 13},
             {BL, -1}, {TL, -1}, {BR, 6}, {TR, 8}, {SELECT, -1}, {LX, 0}, {LY, 1}}),
        mac(13, {{12, 6, "Gemini Industries Inc. "}},
            {{A, 2}, {B, 1}, {X, 3}, {Y, 0}, {BL, 4}, {TL, 6}, {BR, 5}, {TR, 7},
             {START, 9}, {SELECT, 8}, {LX, 0}, {LY, 1}}),
        mac(14, {{13, 7, "USB Gamepad "}},
            {{A, 2}, {B, 1}, {X, 3}, {Y, 0}, {LX, 3}, {RX, 2}, {RY, 1}, {LY, -1},
             {BL, 6}, {TL, 4}, {BR, 7}, {TR, 5}},
            ready_rule(4, 1, {{LY, 0}})),
        mac(15, {{293, 5, "VR BOX          "}},
            {{A, 0}, {B, 1}, {X, 3}, {Y, 4}, {DU, -1}, {DD, -1}, {DL, -1}, {DR, -1},
             {BL, -1}, {TL, -1}, {BR, -1}, {TR, -1}, {START, 11}, {SELECT, 10}, {LX, 0}, {LY, 1}}),
        mac(16, {{48, 24, "Mayflash Wiimote PC Adapter"}},
            {{A, 1}, {B, 0}, {X, 3}, {Y, 2}, {DU, 12}, {DD, 13}, {DL, 14}, {DR, 15},
             {BL, 4}, {TL, 6}, {BR, 5}, {TR, 7}, {START, 9}, {SELECT, 8}, {LX, 0}, {LY, 1}}),
        mac(17, {{14, 64, "Wireless Controller"}, {16, 62, "Wireless Controller"}},
            {{A, 1}, {B, 2}, {X, 0}, {Y, 3}},
            ready_rule(4, 2, {{RX, 0}, {RY, 1}}, kKeepRole, 7, 62)),
        mac(18, {{14, 6, "Core (Plus) Wired Controller"}},
            {{A, 2}, {B, 1}, {X, 3}, {Y, 0}, {LX, 2}, {LY, 3}},
            ready_rule(4, 2, {{RX, 0}, {RY, 1}}, -1)),
        mac(19, {{18, 328, "NVIDIA Controller v01.04"}},
            {{A, 0}, {B, 1}, {X, 2}, {Y, 3}, {DU, 11}, {DD, 12}, {DL, 13}, {DR, 14},
             {BL, 4}, {TL, -1}, {BR, 5}, {TR, -1}, {START, 7}, {SELECT, 6}, {LX, 0}, {LY, 1}}),
        mac(20, {{19, 20, "OUYA Game Controller"}},
            {{A, 0}, {B, 3}, {X, 1}, {Y, 2}, {BL, 4}, {TL, 12}, {BR, 5}, {TR, 13},
             {START, 14}, {SELECT, -1}, {LX, 0}, {LY, 1}}),
        // Row 21 holds both Joy-Cons; they differ only in their start button.
        mac(21, {{16, 1190, "Joy-Con (R)"}},
            {{A, 1}, {B, 0}, {X, 3}, {Y, 2}, {DU, -1}, {DD, -1}, {DL, -1}, {DR, -1},
             {START, 9}, {SELECT, -1}, {BL, 4}, {BR, 5}, {TL, -1}, {TR, -1},
             {LX, 1184}, {LY, 1185}, {RX, -1}, {RY, -1}}),
        mac(21, {{16, 1190, "Joy-Con (L)"}},
            {{A, 1}, {B, 0}, {X, 3}, {Y, 2}, {DU, -1}, {DD, -1}, {DL, -1}, {DR, -1},
             {START, 8}, {SELECT, -1}, {BL, 4}, {BR, 5}, {TL, -1}, {TR, -1},
             {LX, 1184}, {LY, 1185}, {RX, -1}, {RY, -1}}),
    }};
}
// clang-format on

bool matches(const KnownPadKey& k, int buttons, int axes) {
    // Both counts must be equal, not merely large enough, since pads with the same description may
    // differ only here.
    return k.buttons == buttons && k.axes == axes;
}

}  // namespace

// The function-local static is built once, on the first call, and lives until the program ends.
// That is why find_known_pad can hand out plain pointers into it, which callers must not free.
const std::array<KnownPad, 39>& known_pads() {
    static const std::array<KnownPad, 39> rows = build();
    return rows;
}

// A quick test that needs no description. False means find_known_pad would return nullptr whatever
// the description; true only means that a description is worth comparing. On Windows, 17 buttons
// and 4 axes give true because of rows 8, 10 and 11, yet a pad with another name still finds no
// row.
bool known_pad_counts(PadSystem system, int buttons, int axes) {
    for (const KnownPad& p : known_pads()) {
        // A pad can have an entry per platform with other counts and another layout, so rows of
        // the other system must not answer.
        if (p.system != system) continue;
        for (int k = 0; k < p.key_count; ++k)
            if (matches(p.keys[static_cast<std::size_t>(k)], buttons, axes)) return true;
    }
    return false;
}

// Returns the first row, in table order, with a key that fits in system, counts and description,
// or nullptr when there is none. A macOS "Wireless Controller" with 16 buttons and 62 axes misses
// the first key of row 17 (14 and 64) and is found by the second.
const KnownPad* find_known_pad(PadSystem system, int buttons, int axes,
                               std::string_view description) {
    for (const KnownPad& p : known_pads()) {
        if (p.system != system) continue;
        for (int k = 0; k < p.key_count; ++k) {
            const KnownPadKey& key = p.keys[static_cast<std::size_t>(k)];
            // The text is compared whole, with case and trailing spaces, so "USB Gamepad " and
            // "USB Gamepad" are different pads. The padding in the table's strings must therefore
            // be kept as it is. Testing the counts first spares the string comparison for most
            // rows.
            if (matches(key, buttons, axes) && description == key.description) return &p;
        }
    }
    return nullptr;
}

// Expects roles to hold the platform's layout already, since whatever the row does not name is
// left as found. ready is both read and written: the caller keeps one per slot between calls, and
// this function can raise it but does not lower it.
void apply_known_pad(const KnownPad& pad, const Input& in, int slot, int axes,
                     std::array<int, kRoleCount>& roles, double& ready) {
    // A -1 in the row is copied like any other value, so it replaces the platform's entry; only
    // kKeepRole is passed over.
    for (std::size_t r = 0; r < roles.size(); ++r)
        if (pad.roles[r] != kKeepRole) roles[r] = pad.roles[r];
    const ReadyRule& rule = pad.ready;
    // A negative base means the row has no ready rule; the layout is then complete and ready stays
    // untouched.
    if (rule.base < 0) return;
    // The condition covers the whole && expression. For macOS row 17, 62 axes choose base 7, so RX
    // and RY can become axes 7 and 8; with 64 axes the base is 4 and they become 4 and 5. The test
    // for alt_axes >= 0 keeps the -1 that stands for no alternative from matching an axis count.
    int base = rule.alt_axes >= 0 && axes == rule.alt_axes ? rule.base_alt : rule.base;
    bool alive = true;
    // An axis reading exactly -1 counts as not yet alive, and one such axis is enough to hold back
    // the whole span. With a span of 2, both axes must read something else in the same call.
    for (int a = base; a < base + rule.span; ++a)
        if (in.pad_axis(slot, a) == -1) alive = false;
    // The flag latches. A stick pushed fully to -1 later makes alive false again, but ready stays
    // 1 and the role keeps its axis; without the latch the stick would drop out at the end of its
    // travel.
    if (alive) ready = 1;
    // Runs after the row's overrides because it may replace them. In macOS row 14, LY is first set
    // to -1 and becomes axis 4 once ready. Row 18 passes -1 as unready, so RX and RY are -1 until
    // axes 4 and 5 are alive. Rows 2 and 17 leave their roles on the platform's entries while
    // waiting.
    for (int k = 0; k < rule.count; ++k) {
        auto role = static_cast<std::size_t>(rule.roles[static_cast<std::size_t>(k)]);
        if (ready > 0.5)
            roles[role] = base + rule.offsets[static_cast<std::size_t>(k)];
        else if (rule.unready != kKeepRole)
            roles[role] = rule.unready;
    }
}

}  // namespace qm
