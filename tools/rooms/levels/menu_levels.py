"""The five menu backgrounds as small bonus levels, built with the level toolkit.

    python3 tools/rooms/menu_rooms.py          # writes the five menu rooms with these levels

Each function returns (level, camera path, expectations). The menu camera shows the world
at twice its size (683 x 384 room pixels on a 1366 x 768 screen) centred on the point that
glides along the path; the menu's buttons cover the middle of that view (about 131 px left
and right of its centre, from 120 px above to 110 px below it) and its title banner the top,
so each path runs along the things worth seeing at the level of the ground, with the tall
plants, ponds and the hidden hero passing through the strips beside the buttons.

Played, the game camera shows 1366 x 768 room pixels around the hero and does not stop at the
room's edges, so every room reaches at least half a screen beyond anywhere the hero can go:
high banks close both ends and the ground goes 16 rows deep.

  Bonus Level 1 (main_menu)     the gate meadow: a raft pond, a bee between two stones,
                                a sunflower to climb, a dripping leaf and a beam to spin up to
  Bonus Level 2 (settings)      night ponds under glowing mushrooms
  Bonus Level 3 (bonus_levels)  the rain barrel
  Bonus Level 4 (credits)       the mushroom wood
  Bonus Level 5 (stats)         the windy hill at dusk
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
from kit import T  # noqa: E402
from garden import FLOWER_DECOR, GRASS_DECOR, WOOD_DECOR, plant, rocks, steps  # noqa: E402

BUG = {"bug_collides": 1}
LAND = {"collides": 1}
M = 22                # filler tiles beyond each end of a level
DEEP = 16             # rows of ground under the main ground's top

NIGHT_DECOR = ["decor_moonflower", "decor_mushroom_glow", "decor_grass_a", "decor_grass_c",
               "decor_moss", "decor_grass_b", "decor_fern"]
CREDITS_DECOR = ["decor_tulip", "decor_bluebell", "decor_clover", "decor_grass_a",
                 "decor_grass_b", "decor_grass_c", "decor_fern", "decor_reeds",
                 "decor_mushroom_red", "decor_mushroom_brown"]
DUSK_DECOR = ["decor_grass_a", "decor_grass_b", "decor_grass_c", "decor_twig",
              "decor_acorn", "decor_mushroom_brown", "decor_fern", "decor_dandelion"]


class Menu:
    """A menu background: a kit.Level of `width` tiles between two filler banks, with its
    sky, the distant hills and the main ground at row `g`."""

    def __init__(self, room, width, g, seed, hills, style="grass", actions="", scheme="day"):
        self.g = g
        self.gy = g * T
        # the soil of the scheme's light, unless the menu has a style of its own
        self.style = kit.SCHEME_SOIL[scheme] if style == "grass" else style
        self.lv = kit.Level(room, width, g + DEEP, actions=actions, seed=seed, margin=M)
        self.lv.map.properties["view1"] = True
        self.lv.point("sky", 0, 0)
        self.lv.background(hills, parallax=(0.5, 1.0), y=self.gy - 440)
        # the credits and the stats keep the sky's holes above their white text
        self.lv.backdrops(scheme, self.gy, hills_parallax=0.5,
                          low_crowns=room not in ("credits", "stats"))

    def floor(self, x0, x1, row=None, style=None, **settings):
        row = self.g if row is None else row
        self.lv.ground(x0 * T, row * T, (x1 - x0) * T, self.lv.h - row * T, style or self.style,
                       **settings)

    def path(self, points):
        """Camera path points from level coordinates to room coordinates."""
        return [(x + self.lv.ox, y) for (x, y) in points]

    def buried(self, x0, row, w, h, style="stone"):
        """Stones in the soil: tiles only, drawn over the ground they lie in."""
        self.lv.ground(x0 * T, row * T, w * T, h * T, style, layer="buried", depth=990,
                       block=False)

    def hero(self, x, ground_y):
        """The hidden hero standing on ground whose top is ground_y."""
        self.lv.put("player_prop", x, ground_y - 16, sprite="player", layer="hero")

    def pond(self, x0, x1, depth, bed_style="stone", raft=True, **bed_settings):
        """Water from the ground's top down `depth` rows between banks that the caller
        makes (its surface is 16 px under their tops); a raft and a water beetle turn at the
        banks when those are turning blocks."""
        lv, g = self.lv, self.g
        bed = g + depth
        lv.ground(x0 * T, bed * T, (x1 - x0) * T, 2 * T, bed_style, **bed_settings)
        lv.ground(x0 * T, (bed + 2) * T, (x1 - x0) * T, lv.h - (bed + 2) * T, self.style,
                  edges="t")
        top = self.gy + 16
        lv.rect("water", x0 * T, top, (x1 - x0) * T, bed * T - top)
        if raft:
            lv.put("leaf", x0 * T + 8, top - 12)
        return top, bed * T


def island(lv, x, g, rows, style="stone_night", **settings):
    """A stony island two columns wide between two basins: rock from the water down to
    `rows` under the ground's top, soil under it."""
    lv.ground(x * T, g * T, 2 * T, rows * T, style, **settings)
    soil = "grass_night" if style.endswith("_night") else "grass"
    lv.ground(x * T, (g + rows) * T, 2 * T, lv.h - (g + rows) * T, soil, edges="t")


def mushroom(lv, col, base_row, height, cap, settings=None, style="mushroom"):
    """A mushroom: a stalk of `height` rows from base_row up (scenery) and a solid cap of
    `cap` columns centred on it. Returns the cap's top in px."""
    top = base_row - height
    lv.ground(col * T, top * T, T, height * T, "mushroom_stalk", block=False, depth=1100)
    left = col - cap // 2
    lv.ground(left * T, (top - 1) * T, cap * T, T, style, **(settings or {}))
    return (top - 1) * T


def avoid_boxes(lv):
    return lv.boxes("food", "checkpoint", "player_prop", "character", "banana", "rock",
                    "thorn", "water_spawn", "leaf", "beatle", "bee")


def loop_path(x0, x1, y, rise=40):
    """A loop that the camera can start over without a jump: right along y, back a little
    higher."""
    return [(x0, y), (x1, y), (x1, y - rise), (x0, y - rise), (x0, y)]


# ---- Bonus Level 1: the gate meadow --------------------------------------------------------

def main_menu_level():
    m = Menu("main_menu", 72, 28, 11, "hills_day.png", actions="reset_save_file_to_start")
    lv, g, gy = m.lv, m.g, m.gy
    steps(lv, 0, g, [(3, 3), (4, 3), (6, 5), (9, 8)], -1)
    steps(lv, 72, g - 4, [(4, 2), (6, 4), (12, 6)], 1)
    # the start: a meadow with a low mushroom
    m.floor(0, 14)
    lv.checkpoint(3 * T, gy)
    m.hero(8 * T, gy)
    cap = mushroom(lv, 11, g, 2, 3)
    lv.food(11 * T + 8, cap - 28)                               # 1
    # the pond: a raft crosses it between its banks; a water beetle patrols under it
    m.floor(14, 16, **BUG)
    top, bed = m.pond(16, 28, 4, **BUG)                         # (its bed is one too)
    m.floor(28, 33, **BUG)
    lv.put("water_beetle", 22 * T, bed - 40)
    lv.food(22 * T, gy - 72)                                    # 2: jump from the raft
    lv.food(18 * T, bed - 24)                                   # 3: on the pond's bed
    # the sunken path: a bee between its walls at the hero's height
    lv.checkpoint(31 * T, gy)
    m.floor(33, 39, g + 1)
    lv.put("bee", 36 * T, gy + 14)
    lv.food(36 * T - 8, gy + 4)                                 # 4
    m.floor(39, 44, **BUG)
    # the sunflower: leaves up to a dripping tip; its dew lands on a flat stone
    plant(lv, 47, g, [(25, -1, 2, {}), (22, 1, 2, {}), (19, -1, 2, {}), (17, 1, 3, {})],
          top_row=16)
    lv.food(49 * T + 16, 17 * T - 28)                           # 5: at the top
    m.floor(44, 72)
    lv.ground(48 * T, (g - 1) * T, 5 * T, T, "stone", **LAND)
    lv.put("water_spawn", 50 * T + 16, 18 * T + 8)
    lv.checkpoint(54 * T, gy)
    # the old gate: crawl in under its left post, spin a thread up to the lintel and climb
    # into the nook over the lower right post
    lv.ground(56 * T, gy - 24 - 12 * T, 2 * T, 12 * T, "stone", edges="t")
    lv.ground(56 * T, gy - 24 - 13 * T, 11 * T, T, "wood")
    lv.ground(63 * T, 18 * T, 4 * T, (g - 18) * T, "stone")
    lv.food(57 * T - 8, gy - 16)                                # 6: in the crawl hole
    lv.food(65 * T, 18 * T - 28)                                # 7: in the nook
    lv.ground(67 * T, (g - 4) * T, 5 * T, 4 * T, "grass")       # the last hill
    lv.ground(68 * T, (g - 7) * T, 2 * T, 3 * T, "wood")        # a crate: the way back
    rocks(lv, -M, 72 + M, g + 5, g + DEEP - 2)
    avoid = avoid_boxes(lv)
    lv.scatter(-M * T, (72 + M) * T, FLOWER_DECOR + GRASS_DECOR, every=34, styles=("grass",),
               front_share=0.12, avoid=avoid)
    for x in (14, 15, 28, 29):
        lv.decor("decor_reeds", x * T + 16, gy, front=x in (15, 28))
    lv.decor("decor_sunflower", 5 * T, gy)
    lv.decor("decor_dandelion", 41 * T, gy)
    expect = {"total_food": 7, "bug_collides=1": 4, "collides=1": 1, "kind:player_prop": 1}
    # out along the ground, back higher past the gate's lintel and the sunflower's top
    low, mid, high = gy - 112, gy - 150, gy - 240
    path = [(12 * T, low), (62 * T, low), (62 * T, high), (45 * T, high), (37 * T, mid),
            (12 * T, mid), (12 * T, low)]
    return lv, m.path(path), expect



# ---- Bonus Level 2: the moonlit ponds ------------------------------------------------------

def settings_level():
    m = Menu("settings", 90, 28, 23, "hills_night.png", style="grass_night", scheme="night")
    lv, g, gy = m.lv, m.g, m.gy
    steps(lv, 0, g, [(3, 3), (4, 3), (6, 5), (9, 8)], -1, style="grass_night")
    steps(lv, 90, g, [(3, 3), (5, 4), (14, 8)], 1, style="grass_night")
    # the start, by a mossy boulder
    m.floor(0, 12)
    lv.ground(1 * T, (g - 2) * T, 3 * T, 2 * T, "stone_night")
    lv.food(2 * T + 8, (g - 2) * T - 28)                        # 1: on the boulder
    lv.checkpoint(6 * T, gy)
    m.hero(9 * T, gy)
    # three basins, a raft in each, between the banks and two stony islands
    m.floor(12, 14, **BUG)
    _, bed = m.pond(14, 21, 4, bed_style="stone_night", **BUG)
    island(lv, 21, g, 6, **BUG)
    m.pond(23, 31, 4, bed_style="stone_night")
    island(lv, 31, g, 6, **BUG)
    m.pond(33, 40, 4, bed_style="stone_night", **BUG)
    m.floor(40, 45, **BUG)
    lv.put("water_beetle", 27 * T, bed - 44)
    lv.food(17 * T + 24, gy - 72)                               # 2: over the first raft
    lv.food(27 * T, bed - 24)                                   # 3: on the middle bed
    lv.food(36 * T + 24, gy - 72)                               # 4: over the last raft
    lv.checkpoint(32 * T, gy)
    # a bridge of rotten planks over a bramble pit: eat on the run
    lv.checkpoint(43 * T, gy)
    m.floor(45, 47)
    m.floor(47, 57, g + 2)
    for x in range(47, 57):
        lv.put("thorn", x * T, (g + 1) * T)
        lv.put("big_old_platform", x * T, gy)
    lv.food(50 * T + 8, gy - 24)                                # 5
    lv.food(54 * T + 8, gy - 24)                                # 6
    # the glowing grove: mushroom caps up to the moon rock
    m.floor(57, 90)
    lv.checkpoint(59 * T, gy)
    for (col, height, cap) in ((61, 2, 3), (65, 5, 3), (69, 8, 3)):
        top = mushroom(lv, col, g, height, cap)
        lv.food(col * T + 8, top - 28)                          # 7, 8, 9
    # the moon rock: a bee between two stones on its top; steps down behind it
    rock = (g - 10) * T
    lv.ground(73 * T, rock, 8 * T, gy - rock, "grass_night")
    lv.ground(73 * T, rock - T, T, T, "stone_night", **BUG)
    lv.ground(80 * T, rock - T, T, T, "stone_night", **BUG)
    lv.put("bee", 77 * T, rock - 18)
    lv.food(77 * T - 8, rock - 28)                              # 10
    for i, x in enumerate((81, 83, 85)):
        top = rock + 3 * (i + 1) * T
        lv.ground(x * T, top, 2 * T, gy - top, "grass_night")
    lv.food(88 * T, gy - 28)                                    # 11: at its foot
    rocks(lv, -M, 90 + M, g + 5, g + DEEP - 2, style="stone_night")
    avoid = avoid_boxes(lv)
    lv.scatter(-M * T, (90 + M) * T, NIGHT_DECOR, every=38, styles=("grass_night",),
               front_share=0.1, avoid=avoid)
    for x in (12, 13, 40, 41):
        lv.decor("decor_reeds", x * T + 16, gy, front=x in (13, 40))
    for x, h in ((8, 70), (19, 120), (28, 60), (37, 140), (52, 90), (63, 150), (75, 40)):
        lv.decor("decor_firefly", x * T, gy - h)
    expect = {"total_food": 11, "bug_collides=1": 8, "collides=1": 0, "kind:player_prop": 1}
    low = gy - 112
    path = [(10 * T, low), (50 * T, low), (64 * T, low - 40), (76 * T, low - 110), (86 * T, low - 60)]
    return lv, m.path(path), expect



# ---- Bonus Level 3: the rain barrel --------------------------------------------------------

def bonus_levels_level():
    m = Menu("bonus_levels", 108, 28, 37, "hills_day.png")
    lv, g, gy = m.lv, m.g, m.gy
    steps(lv, 0, g, [(3, 3), (4, 3), (6, 5), (9, 8)], -1)
    steps(lv, 108, g - 3, [(3, 3), (5, 4), (14, 8)], 1)
    # the start: a mound in the meadow
    m.floor(0, 14)
    m.floor(14, 24, **LAND)
    lv.checkpoint(3 * T, gy)
    m.hero(11 * T, gy)
    lv.ground(5 * T, (g - 1) * T, 4 * T, T, "grass")
    lv.food_row(6 * T - 8, (g - 1) * T - 28, 2, 48)             # 1, 2
    # the rain barrel: crates up to its lid; its spout drips onto a stone in a trough where
    # two beetles keep away from the water; from the stone the spout leads back up
    lv.ground(14 * T, (g - 2) * T, 2 * T, 2 * T, "wood")
    lv.ground(16 * T, (g - 4) * T, 2 * T, 4 * T, "wood")
    lv.ground(18 * T, (g - 6) * T, 6 * T, 6 * T, "wood")
    lv.food(14 * T + 24, (g - 2) * T - 28)                      # 3
    lv.food(16 * T + 24, (g - 4) * T - 28)                      # 4
    lv.food_row(19 * T + 8, (g - 6) * T - 28, 2, 96)            # 5, 6: on the lid
    lv.ground(24 * T, (g - 3) * T, 5 * T, T, "wood")            # the spout
    lv.put("water_spawn", 29 * T - 12, (g - 2) * T + 8, has_phy=1, my_floor=607)
    m.floor(24, 28, g + 1, **LAND)
    m.floor(28, 30, **LAND)                                     # the stone the water falls on
    m.floor(30, 36, g + 1, **LAND)
    lv.beetle(25 * T + 16, (g + 1) * T, right=True, collides_water_drop=1)
    lv.beetle(33 * T, (g + 1) * T, collides_water_drop=1)
    lv.food(28 * T + 4, gy - 24)                                # 7, 8: where the water falls
    lv.food(29 * T + 12, gy - 24)
    # the thorn bed: a ladybug walks between two turning stones and carries the hero over
    m.floor(36, 40, **LAND)
    lv.checkpoint(37 * T, gy)
    lv.ground(39 * T, (g - 1) * T, T, T, "stone", **BUG)
    m.floor(40, 53, g + 1)
    for x in range(40, 53):
        lv.put("thorn", x * T, gy)
    lv.put("ladybug", 40 * T + 36, gy - 2, collides=1)
    lv.ground(53 * T, (g - 1) * T, T, T, "stone", **BUG)
    m.floor(53, 58, **LAND)
    lv.food_row(44 * T, gy - 44, 3, 96)                         # 9, 10, 11
    # the dandelion meadow: a seed up to two mushroom caps, a banana on each
    m.floor(58, 108)
    lv.checkpoint(56 * T, gy)
    lv.put("dandelion_seed", 60 * T, gy - 60)
    cap_a = mushroom(lv, 66, g, 8, 3)
    cap_b = mushroom(lv, 72, g, 11, 5)
    lv.food(65 * T + 8, cap_a - 28)                             # 12
    lv.item("banana", 67 * T + 8, cap_a)
    lv.food_row(71 * T + 8, cap_b - 28, 2, 48)                  # 13, 14
    lv.item("banana", 74 * T + 8, cap_b)
    lv.food(62 * T - 8, gy - 120)                               # 15: up with the first seed
    # crumbling steps up to a ledge; the friendly bug waits under its far end
    for (x, row) in ((79, g - 3), (82, g - 6), (79, g - 9)):
        lv.put("big_old_platform", x * T, row * T)
        lv.food(x * T + 8, row * T - 28)                        # 16, 17, 18
    lv.ground(83 * T, (g - 11) * T, 6 * T, T, "wood")
    lv.food(84 * T, (g - 11) * T - 28)                          # 19
    lv.item("banana", 86 * T, (g - 11) * T)
    lv.food(88 * T, (g - 11) * T - 28)                          # 20
    lv.bug(0, 88 * T, gy)
    # the bee's field: two leaves at the height of a jump, where the bee flies; the last hill
    lv.checkpoint(92 * T, gy)
    lv.put("bee", 98 * T, gy - 96)
    lv.food_on_jump(92 * T + 4, gy, 2, step=10, skip=6)         # 21, 22
    lv.item("banana", 103 * T, gy)
    lv.ground(105 * T, (g - 3) * T, 3 * T, 3 * T, "grass")
    lv.food_row(105 * T + 8, (g - 3) * T - 28, 2, 40)           # 23, 24
    lv.item("banana", 107 * T + 8, (g - 3) * T)
    rocks(lv, -M, 108 + M, g + 5, g + DEEP - 2)
    avoid = avoid_boxes(lv)
    lv.scatter(-M * T, (108 + M) * T, FLOWER_DECOR + GRASS_DECOR + WOOD_DECOR[:2], every=36,
               styles=("grass",), front_share=0.12, avoid=avoid)
    expect = {"total_food": 25, "bug_collides=1": 2, "collides=1": 7,
              "collides_water_drop=1": 2, "has_phy=1": 1, "my_floor=607": 1,
              "kind:character": 1, "kind:banana": 5, "kind:player_prop": 1}
    # lower than elsewhere: the hint's banner covers the bottom of this screen
    cam = gy - 64
    path = [(10 * T, cam), (30 * T, cam - 40), (50 * T, cam), (72 * T, cam - 60),
            (100 * T, cam)]
    return lv, m.path(path), expect



# ---- Bonus Level 4: the mushroom wood ------------------------------------------------------

def credits_level():
    m = Menu("credits", 90, 28, 41, "hills_shade.png", scheme="shade")
    lv, g, gy = m.lv, m.g, m.gy
    steps(lv, 0, g, [(3, 3), (4, 3), (6, 5), (9, 8)], -1)
    steps(lv, 90, g - 2, [(3, 3), (5, 4), (14, 8)], 1)
    # the start, and a ditch where a beetle marches
    m.floor(0, 12)
    lv.checkpoint(3 * T, gy)
    m.hero(8 * T, gy)
    m.floor(12, 17, g + 2)
    lv.beetle(14 * T + 16, (g + 2) * T)
    lv.food_on_jump(11 * T + 4, gy, 2, step=10, skip=8)         # 1, 2: over it
    # the grasshopper's meadow under the caps: from cap to cap above its leaps
    m.floor(17, 44)
    lv.checkpoint(20 * T, gy)
    lv.put("grasshopper", 27 * T + 16, gy - 16)
    for (col, height, cap) in ((27, 2, 3), (32, 5, 3), (37, 3, 3), (41, 6, 3)):
        top = mushroom(lv, col, g, height, cap)
        lv.food(col * T + 8, top - 28)                          # 3, 4, 5, 6
    # a thorn patch that a ladybug crosses
    lv.checkpoint(43 * T, gy)
    m.floor(44, 56, g + 1)
    for x in range(44, 56):
        lv.put("thorn", x * T, gy)
    lv.put("ladybug", 44 * T + 36, gy - 2)
    lv.food_row(47 * T, gy - 44, 3, 96)                         # 7, 8, 9
    # the old crate: crumbling shelves up both its sides
    m.floor(56, 90)
    lv.checkpoint(57 * T, gy)
    lv.ground(62 * T, (g - 9) * T, 6 * T, 9 * T, "wood")
    for (x, row) in ((59, g - 3), (61, g - 6)):
        lv.put("old_platform", x * T, row * T)
        lv.put("old_platform", x * T + 16, row * T)
        lv.food(x * T + 8, row * T - 28)                        # 10, 11
    for (x, row) in ((71, g - 3), (69, g - 6)):                # and the way back
        lv.put("old_platform", x * T, row * T)
        lv.put("old_platform", x * T + 16, row * T)
    lv.food_row(63 * T + 8, (g - 9) * T - 28, 2, 96)            # 12, 13: on the stump
    # a seed up to a cap in the sky
    lv.checkpoint(72 * T, gy)
    lv.put("dandelion_seed", 74 * T, gy - 60)
    top = mushroom(lv, 83, g, 11, 5)
    lv.food(83 * T + 8, top - 28)                               # 14
    rocks(lv, -M, 90 + M, g + 5, g + DEEP - 2)
    avoid = avoid_boxes(lv)
    # no white flowers: the credits' white lines run over this ground
    lv.scatter(-M * T, (90 + M) * T, CREDITS_DECOR, every=36, styles=(m.style,),
               front_share=0.12, avoid=avoid)
    expect = {"total_food": 14, "bug_collides=1": 0, "collides=1": 0, "kind:player_prop": 1}
    low, high = gy - 112, gy - 200
    path = [(10 * T, low), (78 * T, low), (78 * T, high), (10 * T, high), (10 * T, low)]
    return lv, m.path(path), expect



# ---- Bonus Level 5: the windy hill at dusk -------------------------------------------------

def stats_level():
    m = Menu("stats", 80, 28, 53, "hills_dusk.png", scheme="dusk")
    lv, g, gy = m.lv, m.g, m.gy
    steps(lv, 0, g, [(3, 3), (4, 3), (6, 5), (9, 8)], -1)
    steps(lv, 80, g - 2, [(3, 3), (5, 4), (14, 8)], 1)
    # the foot of the hill
    m.floor(0, 10)
    lv.checkpoint(3 * T, gy)
    m.hero(7 * T, gy)
    m.floor(10, 14, g - 2)
    m.floor(14, 20, g - 4)
    lv.food(12 * T, (g - 2) * T - 28)                           # 1
    lv.food(17 * T, (g - 4) * T - 28)                           # 2
    # a hollow where a grasshopper leaps, under a bridge of crumbling planks
    lv.checkpoint(18 * T, (g - 4) * T)
    m.floor(20, 31, g + 1)
    lv.put("grasshopper", 20 * T + 20, (g + 1) * T - 16)
    for x in range(20, 31):
        lv.put("big_old_platform", x * T, (g - 4) * T)
    lv.food(23 * T + 8, (g - 4) * T - 24)                       # 3
    lv.food(28 * T + 8, (g - 4) * T - 24)                       # 4
    m.floor(31, 50, g - 4)
    # a seed up to the great leaf over the hilltop, where a bee keeps watch
    lv.checkpoint(32 * T, (g - 4) * T)
    lv.put("dandelion_seed", 36 * T, (g - 4) * T - 60)
    lv.food(37 * T + 4, (g - 4) * T - 200)                      # 5: on the way up
    plant(lv, 48, g - 4, [(g - 14, -1, 6, {}), (g - 14, 1, 6, {})], top_row=g - 13,
          flower=None)
    lv.ground(48 * T, (g - 14) * T, T, T, "leaf")
    ledge = (g - 14) * T
    lv.put("bee", 51 * T, ledge - 18)
    lv.food(44 * T, ledge - 28)                                 # 6
    lv.food(46 * T, ledge - 28)                                 # 7
    # down the far side to the old log
    m.floor(50, 54, g - 2)
    m.floor(54, 80)
    lv.food(52 * T, (g - 2) * T - 28)                           # 8
    lv.checkpoint(56 * T, gy)
    lv.ground(62 * T, (g - 3) * T, 9 * T, T, "wood")
    lv.ground(63 * T, (g - 2) * T, T, 2 * T, "wood")
    lv.ground(69 * T, (g - 2) * T, T, 2 * T, "wood")
    lv.food(66 * T, (g - 3) * T - 28)                           # 9: on the log
    rocks(lv, -M, 80 + M, g + 5, g + DEEP - 2)
    avoid = avoid_boxes(lv)
    lv.scatter(-M * T, (80 + M) * T, DUSK_DECOR, every=34, styles=(m.style,),
               front_share=0.12, avoid=avoid)
    expect = {"total_food": 9, "bug_collides=1": 0, "collides=1": 0, "kind:player_prop": 1}
    low = gy - 112
    path = [(10 * T, low), (22 * T, low - 96), (50 * T, low - 150), (72 * T, low),
            (72 * T, low - 60), (50 * T, low - 210), (22 * T, low - 150), (10 * T, low)]
    return lv, m.path(path), expect


BUILDERS = {"main_menu": main_menu_level, "settings": settings_level,
            "bonus_levels": bonus_levels_level, "credits": credits_level, "stats": stats_level}
