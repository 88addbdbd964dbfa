"""Writes content/rooms/after_hours.tmj: "After Hours", the garden at night in the rain.

    python3 tools/rooms/levels/after_hours.py [--preview]

The rain falls about 800 px from the top of the room in a raindrop's life, so the room is
only a little taller than that: the garden's ground lies at y = 768 and the rain reaches
everything above it. Left to right:
  A  the rain pond: two leaf rafts carry a meteorite each to the stag beetle on the stone
     between them; rainwater drips from a leaf edge into the far half
  B  night flower beds: leaves on tall stems, bees between them, the apples; the snail
  C  the garden shed: crawl holes, a thread to its loft, a crumbling plank bridge, the
     dung; the dung beetle
  D  the mushroom wood: caps to spin threads to, beetles between stones, dry leaves; the
     woodlouse
  E  a bramble pit and its ladybug, dandelion seeds to a high ridge, the last hill
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
from kit import T  # noqa: E402
from garden import PLATFORM_DECOR, banks, bed, brambles, crawl_hole, plant, rocks  # noqa: E402

M = 22
W_TILES = 206
H_TILES = 44
G = 24                   # the ground's top row (768)
GY = G * T
WATER_TOP = GY + 16      # 784
BUG = {"bug_collides": 1}
LAND = {"collides": 1}

NIGHT_GRASS = ["decor_grass_a", "decor_grass_b", "decor_grass_c", "decor_clover",
               "decor_moonflower", "decor_mushroom_glow", "decor_firefly", "decor_moss"]
NIGHT_FLOWERS = ["decor_moonflower", "decor_moonflower", "decor_bluebell", "decor_firefly",
                 "decor_grass_a", "decor_grass_c"]
NIGHT_WOOD = ["decor_mushroom_glow", "decor_mushroom_brown", "decor_moss", "decor_twig",
              "decor_fern", "decor_firefly", "decor_acorn"]


def build():
    lv = kit.Level("after_hours", W_TILES, H_TILES, actions="alpha_on", seed=23, margin=M)
    H = lv.h
    lv.point("sky", 0, 0)
    lv.background("hills_night.png", parallax=(0.4, 1.0), y=GY - 448)
    lv.backdrops("night", GY)
    bugs = []          # (frame, x, ground, flip): placed last, in the order 3, 1, 2, 4

    def floor(x0, x1, row=G, style="grass_night", **settings):
        lv.ground(x0 * T, row * T, (x1 - x0) * T, H - row * T, style, **settings)

    banks(lv, 0, W_TILES, G, [(3, 3), (5, 3), (6, 5), (8, 6)], style="grass_night")

    # ---- A: the rain pond [0, 34) ---------------------------------------------------------
    floor(0, 10, **BUG)
    lv.checkpoint(6 * T, GY)
    lv.food_row(4 * T, GY - 28, 3, 48)
    lv.ground(10 * T, G * T, 2 * T, H - G * T, "stone_night", **BUG)  # the near wall
    lv.ground(12 * T, 30 * T, 8 * T, H - 30 * T, "stone_night", **BUG)
    lv.ground(20 * T, G * T, 2 * T, H - G * T, "stone_night", **BUG)  # the stone between
    lv.ground(22 * T, 30 * T, 8 * T, H - 30 * T, "stone_night", **BUG)
    lv.ground(30 * T, G * T, 2 * T, H - G * T, "stone_night", **BUG)  # the far wall
    lv.hero(11 * T, GY)           # on the near wall: the whole pond is awake from the start
    floor(32, 40, **BUG)
    lv.rect("water", 12 * T, WATER_TOP, 8 * T, 30 * T - WATER_TOP)
    lv.rect("water", 22 * T, WATER_TOP, 8 * T, 30 * T - WATER_TOP)
    for x in (13, 26):
        lv.put("leaf", x * T, WATER_TOP - 12)
        lv.put("meteorite", x * T + 25, WATER_TOP - 8 - 24, leave=1)
    bugs.append((2, 20 * T + 8, GY, False))                          # the stag beetle
    lv.checkpoint(21 * T, GY)
    lv.food_row(14 * T, WATER_TOP - 40, 3, 64)                       # at a rider's height
    lv.food_row(24 * T, WATER_TOP - 40, 3, 64)
    lv.food_row(13 * T, 30 * T - 24, 3, 80)                          # on the pond's bed
    lv.food_row(23 * T, 30 * T - 24, 3, 80)
    # rainwater drips from a leaf's edge into the far half; a smaller leaf leads up to it
    lv.ground(31 * T, 21 * T, 2 * T, T, "leaf")
    lv.ground(26 * T, 18 * T, 3 * T, T, "leaf")
    lv.put("water_spawn", 26 * T + 8, 19 * T + 24, visible=False)
    lv.item("meteorite", 26 * T + 8, 18 * T)
    lv.food(27 * T + 24, 18 * T - 28)
    lv.food(31 * T + 16, 21 * T - 28)
    lv.checkpoint(35 * T, GY)

    # ---- B: night flower beds [40, 80) ----------------------------------------------------
    for (x0, x1) in ((40, 48), (48, 56), (56, 64), (64, 72), (72, 80)):
        floor(x0, x1, **BUG)
    bed(lv, 42, 54, 22, G)
    plant(lv, 44, 22, [(19, +1, 2, {}), (16, -1, 2, {}), (13, +1, 2, BUG), (10, -1, 2, {})],
          flower="decor_moonflower")
    plant(lv, 53, 22, [(19, -1, 2, {}), (16, +1, 2, {}), (13, -1, 2, BUG), (10, +1, 3, {})],
          flower="decor_moonflower")
    lv.put("bee", 49 * T, 13 * T - 4)
    lv.item("apple", 42 * T + 8, 10 * T)
    lv.item("apple", 55 * T + 8, 10 * T)
    lv.item("meteorite", 42 * T + 16, 16 * T)
    lv.food(42 * T + 8, 19 * T - 28)
    lv.food(51 * T + 8, 19 * T - 28)
    lv.food(54 * T + 8, 16 * T - 28)
    lv.food_on_jump(47 * T - 18, 13 * T, 2, step=6, skip=8)
    # a furrow with a beetle between the beds: jump it
    lv.checkpoint(55 * T, GY)
    lv.beetle(57 * T, GY)
    lv.food_on_jump(54 * T - 18, 22 * T, 2, step=10, skip=10)
    bed(lv, 60, 72, 21, G)
    plant(lv, 62, 21, [(18, +1, 2, {}), (15, -1, 2, {}), (12, +1, 2, BUG)],
          flower="decor_moonflower")
    plant(lv, 71, 21, [(18, -1, 2, {}), (15, +1, 2, {}), (12, -1, 2, BUG), (9, +1, 2, {})],
          flower="decor_moonflower")
    lv.put("bee", 67 * T, 12 * T - 4)
    lv.item("apple", 60 * T + 8, 15 * T)
    lv.item("meteorite", 72 * T + 8, 9 * T)
    lv.item("apple", 72 * T + 8, 15 * T)
    lv.item("apple", 74 * T, GY)
    lv.food_row(63 * T + 8, 18 * T - 28, 2, 32)
    lv.food(69 * T + 8, 18 * T - 28)
    lv.checkpoint(66 * T, 21 * T)
    lv.food_row(75 * T, GY - 28, 3, 48)
    bugs.append((1, 39 * T, GY, True))                               # the snail

    # ---- C: the garden shed [80, 120) -----------------------------------------------------
    floor(80, 91, **BUG)
    floor(91, 102, **BUG)
    bugs.append((4, 85 * T, GY, True))                               # the dung beetle
    lv.checkpoint(87 * T, GY)
    lv.ground(88 * T, 13 * T, 17 * T, 3 * T, "wood")
    crawl_hole(lv, 89, 91, GY, 24, 16 * T)
    crawl_hole(lv, 103, 105, GY, 24, 16 * T)
    lv.food(89 * T + 24, GY - 16)
    lv.food(103 * T + 24, GY - 16)
    lv.ground(99 * T, 18 * T, 4 * T, T, "wood")                      # the loft
    lv.item("dung", 101 * T, 18 * T)
    lv.food_row(99 * T + 8, 18 * T - 28, 2, 40)
    lv.food(97 * T + 8, GY - 180)
    lv.food(97 * T + 8, GY - 100)
    lv.item("dung", 94 * T, GY)
    lv.checkpoint(93 * T, GY)
    # beyond the shed: a stone slab to crawl under, then the crumbling plank bridge
    floor(102, 114, **BUG)
    lv.checkpoint(106 * T, GY)
    lv.item("dung", 106 * T, GY)
    crawl_hole(lv, 108, 113, GY, 24, GY - 88, style="stone_night")
    lv.food_row(109 * T, GY - 16, 3, 48)
    lv.item("dung", 112 * T, GY)
    lv.item("dung", 110 * T, GY - 88)
    lv.checkpoint(113 * T + 16, GY)
    floor(114, 120, G + 3)
    brambles(lv, 114, 120, (G + 2) * T)
    for x in range(114, 120):
        lv.put("big_old_platform", x * T, GY)
    lv.food_row(115 * T + 8, GY - 40, 3, 48)

    # ---- D: the mushroom wood [120, 160) --------------------------------------------------
    # caps as steps, 96 px apart; a high shelf that only a thread under the highest cap
    # reaches; beetles between stones on the ground
    lv.checkpoint(121 * T, GY)
    for (x0, x1) in ((120, 130), (130, 140), (140, 150), (150, 160)):
        floor(x0, x1, **BUG)
    caps = [(122, 21, 5), (128, 18, 4), (133, 15, 5), (139, 12, 4), (145, 18, 5),
            (151, 15, 5)]
    for (x0, row, w) in caps:
        lv.ground(x0 * T, row * T, w * T, T, "mushroom")
        lv.ground((x0 + w // 2) * T, (row + 1) * T, T, (G - row - 1) * T, "mushroom_stalk",
                  block=False, depth=1100)
        lv.food(x0 * T + 40, row * T - 28)
    lv.item("dry_leaf", 129 * T, 18 * T)
    lv.item("dry_leaf", 140 * T, 12 * T)
    lv.item("dry_leaf", 153 * T, 15 * T)
    lv.ground(143 * T, 15 * T, 2 * T, T, "wood")                    # the high shelf
    lv.item("dry_leaf", 143 * T + 16, 15 * T)
    lv.food(143 * T, 15 * T - 28)
    lv.food_row(134 * T + 8, 15 * T - 60, 2, 32)
    for (x0, x1) in ((128, 133), (146, 151)):                        # beetles between stones
        lv.ground(x0 * T, (G - 1) * T, T, T, "stone_night")
        lv.ground((x1 - 1) * T, (G - 1) * T, T, T, "stone_night")
        lv.beetle((x0 + 2) * T, GY, right=True)
    lv.item("dry_leaf", 136 * T, GY)
    lv.food_row(135 * T, GY - 28, 3, 48)
    lv.checkpoint(131 * T, GY)
    lv.checkpoint(144 * T, GY)
    lv.checkpoint(156 * T, GY)
    bugs.append((3, 158 * T, GY, True))                              # the woodlouse

    # ---- E: brambles, seeds and the last hill [160, 206) ---------------------------------
    pit_l, pit_r = 162, 173
    floor(160, pit_l, **BUG)
    floor(pit_l, pit_r, G + 1, **BUG)
    brambles(lv, pit_l, pit_r, GY)
    lv.put("ladybug", pit_l * T + 4, GY - 2)
    lv.food_row(pit_l * T + 96, GY - 44, 3, 96)
    lv.checkpoint(161 * T, GY)
    floor(pit_r, 188, **LAND)
    lv.checkpoint(175 * T, GY)
    lv.food_row(176 * T, GY - 28, 3, 48)
    for x in (175, 178):                  # their paths end short of the ridge
        lv.put("dandelion_seed", x * T, GY - 60)
    lv.ground(185 * T, 13 * T, 9 * T, T, "wood", **LAND)             # the ridge
    lv.food_row(186 * T, 13 * T - 28, 6, 40)
    floor(188, 196, **BUG)
    floor(196, 206, **BUG)
    lv.ground(196 * T, 22 * T, 10 * T, 2 * T, "grass_night")
    lv.ground(200 * T, 20 * T, 6 * T, 2 * T, "grass_night")
    lv.checkpoint(197 * T, 22 * T)
    lv.food_row(201 * T, 20 * T - 28, 5, 32)
    lv.food_row(190 * T, GY - 28, 3, 48)
    lv.food_row(82 * T + 16, GY - 80, 2, 40)

    for (frame, x, ground, flip) in sorted(bugs, key=lambda b: [3, 1, 2, 4].index(b[0])):
        lv.bug(frame, x, ground, flip=flip)
    rocks(lv, -M, W_TILES + M, G + 3, H_TILES - 2, style="stone_night")
    decorate(lv)
    return lv


def decorate(lv):
    avoid = lv.boxes("food", "checkpoint", "player", "character", "apple", "dung", "dry_leaf",
                     "meteorite", "thorn")
    lv.scatter(-M * T, 40 * T, NIGHT_GRASS, every=52, styles=("grass_night",),
               front_share=0.12, avoid=avoid)
    lv.scatter(40 * T, 74 * T, NIGHT_FLOWERS + NIGHT_GRASS, every=44,
               styles=("grass_night",), front_share=0.1, avoid=avoid)
    lv.scatter(74 * T, 114 * T, NIGHT_WOOD + NIGHT_GRASS, every=56, styles=("grass_night",),
               front_share=0.1, avoid=avoid)
    lv.scatter(114 * T, 154 * T, NIGHT_WOOD + ["decor_mushroom_glow"] * 4, every=40,
               styles=("grass_night",), front_share=0.1, avoid=avoid)
    lv.scatter(-M * T, (W_TILES + M) * T, PLATFORM_DECOR, every=90,
               styles=("leaf", "wood", "mushroom", "stone_night"), avoid=avoid)
    lv.scatter(154 * T, (W_TILES + M) * T, NIGHT_FLOWERS + ["decor_dandelion"] * 3,
               every=48, styles=("grass_night",), front_share=0.12, avoid=avoid)


EXPECT = {"total_food": 80, "kind:character": 4, "bug_collides=1": 27, "collides=1": 2,
          "leave=1": 2, "visible=0": 1, "image_index=1": 1, "image_index=2": 1,
          "image_index=3": 1, "image_index=4": 1, "kind:player": 1, "kind:hud": 1,
          "kind:sky": 1}


def main():
    lv = build()
    if "--draft" in sys.argv:
        lv.save()
    else:
        lv.save(EXPECT)
    if "--preview" in sys.argv:
        import preview
        out = os.path.join(kit.ROOT, "out", "levels")
        print(preview.render(lv, os.path.join(out, "after_hours.png"), 0.25))


if __name__ == "__main__":
    main()
