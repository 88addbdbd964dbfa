"""Writes content/rooms/game.tmj: the garden, the main world.

    python3 tools/rooms/levels/game.py [--preview]      # previews need python3-pil

Left to right, each area asks for one move and then mixes it with the others:
  A  the meadow: walking, jumping, grasshoppers; the snail that wants apples
  B  flower beds: leaf platforms on tall stems, bees between the leaves, the apples;
     the dung beetle waits at the end
  C  the old shed: a crawl hole under the fence, a thread up to a loft, a crumbling plank
     bridge over brambles, a crawl passage under a stone slab, a ditch of marching beetles;
     the dung lies about
  D  the pond: leaf rafts, water beetles, a flooded cave that asks for breath; the
     woodlouse that wants dry leaves sits on the near shore
  E  the tall plant: the dripping leaf at its top wakes the vine in the shallows; leaves
     and branches up to the crown, beetles kept apart by the falling drops, dry leaves
  F  the dandelion meadow: seeds lift the hero to mushroom caps in the sky where the
     meteorites lie; a bramble branch from the crown that only a ladybug crosses; the stag
     beetle astronomer; a ditch of marching beetles and the last hill
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
from kit import T  # noqa: E402
from garden import (FLOWER_DECOR, GRASS_DECOR, PLATFORM_DECOR, SHORE_DECOR,  # noqa: E402
                    WOOD_DECOR, banks, bed, brambles, crawl_hole, plant, rocks)

M = 22                 # filler tiles beyond each end
W_TILES = 328          # the garden between them
H_TILES = 108
G = 88                 # row of the ground's top in most places (2816)
GY = G * T
BUG = {"bug_collides": 1}
LAND = {"collides": 1}
WATER_TOP = GY + 16    # the pond's surface (2832): the drops of the tall plant end here


def build():
    lv = kit.Level("game", W_TILES, H_TILES, actions="reset_save_file_to_start", seed=11,
                   margin=M)
    H = lv.h
    lv.point("sky", 0, 0)
    lv.background("hills_day.png", parallax=(0.4, 1.0), y=GY - 448)
    lv.backdrops("day", GY)

    def floor(x0, x1, row=G, style="grass", **settings):
        lv.ground(x0 * T, row * T, (x1 - x0) * T, H - row * T, style, **settings)

    # ---- filler beyond both ends: high grassy banks ---------------------------------------
    banks(lv, 0, W_TILES, G, [(3, 3), (5, 3), (6, 5), (8, 8)])

    # ---- A: the meadow [0, 40) ------------------------------------------------------------
    for x0 in (0, 10, 20, 30):
        floor(x0, x0 + 5, **BUG)
        floor(x0 + 5, x0 + 10, **LAND)
    lv.ground(8 * T, 87 * T, 3 * T, T, "grass")                 # a tussock
    lv.ground(26 * T, 86 * T, 5 * T, 2 * T, "grass")            # a mound
    lv.hero(3 * T, GY)
    lv.checkpoint(6 * T, GY)
    lv.food_row(8 * T + 16, 87 * T - 28, 2, 40)
    lv.put("grasshopper", 12 * T + 20, GY - 16)
    lv.food_row(15 * T, GY - 40, 3, 96)                         # under its leap
    lv.checkpoint(24 * T, GY)
    lv.food_row(26 * T + 24, 86 * T - 28, 3, 40)
    lv.bug(1, 36 * T, GY, flip=True)                            # the snail: apples

    # ---- B: flower beds [40, 95) ----------------------------------------------------------
    for (x0, x1) in ((40, 47), (47, 54), (54, 70), (70, 84), (84, 95)):
        floor(x0, x1, **BUG)
    lv.checkpoint(41 * T, GY)
    bed(lv, 42, 54, 86, G)
    plant(lv, 44, 86, [(83, +1, 2, {}), (80, -1, 2, {}), (77, +1, 2, BUG), (74, -1, 2, {})])
    plant(lv, 53, 86, [(83, -1, 2, {}), (80, +1, 2, {}), (77, -1, 2, BUG), (74, +1, 3, {})])
    lv.put("bee", 49 * T, 77 * T - 4)                           # at the hero's knees
    lv.food(42 * T + 8, 80 * T - 28)
    lv.food(54 * T + 8, 80 * T - 28)
    lv.item("apple", 42 * T + 8, 74 * T)
    lv.item("apple", 55 * T + 8, 74 * T)
    lv.food_on_jump(47 * T - 18, 77 * T, 2, step=6, skip=8)     # over the bee
    # the first furrow: a grasshopper leaps across it in two hops; under the tops of its
    # leaps there is room for the hero
    lv.checkpoint(55 * T, GY)
    lv.put("grasshopper", 57 * T, GY - 16, flip=True)
    lv.item("apple", 64 * T + 8, GY)                            # under its second leap
    lv.food(59 * T + 8, GY - 40)                                # under its first
    bed(lv, 70, 80, 85, G)
    plant(lv, 71, 85, [(82, +1, 3, {}), (79, -1, 2, {}), (76, +1, 2, BUG)])
    plant(lv, 79, 85, [(82, -1, 2, {}), (79, +1, 2, {}), (76, -1, 2, BUG), (73, +1, 3, {})])
    lv.put("bee", 75 * T + 16, 76 * T - 4)
    lv.item("apple", 81 * T + 8, 73 * T)
    lv.food_row(72 * T + 8, 82 * T - 28, 3, 32)
    lv.food(69 * T + 8, 79 * T - 28)
    lv.checkpoint(74 * T, 85 * T)
    # the second furrow, the last bed and the dung beetle
    lv.checkpoint(82 * T, GY)
    lv.item("dung", 81 * T + 8, GY)
    bed(lv, 84, 92, 86, G)
    plant(lv, 87, 86, [(83, -1, 3, {}), (80, +1, 2, {}), (77, -1, 2, {})])
    lv.put("bee", 88 * T, 86 * T - 30)                          # at head height on the bed
    lv.item("apple", 85 * T + 8, 77 * T)
    lv.food(84 * T + 8, 83 * T - 28)
    lv.bug(4, 94 * T, GY, flip=True)                            # the dung beetle

    # ---- C: the old shed [95, 146) ------------------------------------------------------
    floor(95, 110, **BUG)
    floor(110, 124, **BUG)
    lv.checkpoint(96 * T, GY)
    # the shed: in and out by crawl holes under its walls; a roof to spin a thread to and
    # a loft beside it
    lv.ground(97 * T, 77 * T, 17 * T, 3 * T, "wood")
    crawl_hole(lv, 98, 100, GY, 24, 80 * T)
    crawl_hole(lv, 112, 114, GY, 24, 80 * T)
    lv.food(98 * T + 24, GY - 16)
    lv.ground(108 * T, 82 * T, 4 * T, T, "wood")
    lv.checkpoint(103 * T, GY)
    lv.item("dung", 110 * T + 8, 82 * T)
    lv.food_row(108 * T + 8, 82 * T - 28, 2, 40)
    lv.food(106 * T + 8, GY - 180)
    lv.item("dung", 112 * T + 24, GY)                           # under the far wall
    # the stone slab: crawl under it for what lies there
    lv.checkpoint(115 * T, GY)
    crawl_hole(lv, 117, 123, GY, 24, GY - 88, style="stone")
    lv.food_row(118 * T, GY - 16, 3, 56)
    lv.item("dung", 122 * T, GY)
    lv.item("dung", 118 * T, GY - 88)                           # and one on top
    # the crumbling plank bridge over brambles
    lv.checkpoint(123 * T + 16, GY)
    floor(124, 130, G + 3)
    brambles(lv, 124, 130, (G + 2) * T)
    for x in range(124, 130):
        lv.put("big_old_platform", x * T, GY)
    lv.food_row(126 * T + 8, GY - 40, 3, 48)
    floor(130, 131)
    # the ditch of marching beetles
    lv.checkpoint(130 * T + 16, GY)
    floor(131, 137, G + 1, **LAND)
    for i in range(3):
        lv.beetle(132 * T + i * 48, (G + 1) * T, stopping=1)
    lv.food_on_jump(130 * T + 16, GY, 2, step=10, skip=12)       # over the beetles
    floor(137, 146, G, **BUG)

    # ---- D: the pond [146, 186) ---------------------------------------------------------
    lv.checkpoint(141 * T + 16, GY)
    lv.ground(146 * T, 96 * T, 20 * T, H - 96 * T, "stone", **BUG)  # the pond's bed
    lv.ground(166 * T, 96 * T, 20 * T, H - 96 * T, "stone", **BUG)
    lv.ground(144 * T, 88 * T, 2 * T, 8 * T, "stone", **BUG)    # its near wall
    lv.ground(164 * T, 88 * T, 2 * T, 8 * T, "stone", **BUG)    # a stone in the middle
    lv.rect("water", 146 * T, WATER_TOP, 18 * T, 96 * T - WATER_TOP)
    lv.rect("water", 166 * T, WATER_TOP, 20 * T, 96 * T - WATER_TOP)
    lv.put("leaf", 149 * T, WATER_TOP - 12)
    lv.put("leaf", 170 * T, WATER_TOP - 12)
    lv.put("water_beetle", 155 * T, 93 * T)                    # half way down
    lv.put("water_beetle", 176 * T, WATER_TOP + 40, flip=True)  # just under the surface
    lv.checkpoint(165 * T, GY)
    lv.food_row(152 * T, WATER_TOP - 40, 2, 192)                # over the raft's way
    lv.food_row(154 * T, 96 * T - 24, 2, 192)                   # on the pond's bed
    lv.item("dry_leaf", 160 * T, 96 * T)
    lv.food(175 * T, 96 * T - 24)
    # the far shore with the woodlouse, and the flooded cave under it
    lv.ground(186 * T, 88 * T, 14 * T, 4 * T, "grass", **BUG)
    lv.ground(186 * T, 97 * T, 14 * T, H - 97 * T, "stone", **BUG)
    lv.ground(200 * T, 88 * T, 15 * T, H - 88 * T, "grass", **BUG)
    lv.rect("water", 186 * T, 92 * T, 14 * T, 5 * T)
    lv.put("water_beetle", 193 * T, 94 * T - 8)                # the cave's, half way up
    lv.food_row(189 * T, 97 * T - 24, 4, 80)
    lv.item("dry_leaf", 197 * T, 97 * T)
    lv.bug(3, 197 * T, GY, flip=True)                           # the woodlouse
    lv.checkpoint(193 * T, GY)

    # ---- E: the tall plant [176, 215) -----------------------------------------------------
    # A stem behind everything with leaves on alternate sides and two long branches; the
    # crown on the right. Left of its right-hand leaves a gap falls straight to the shore.
    # A leaf tip low on the plant drips into the shallows and wakes the vine there (the tip
    # only drips while the hero is near enough to keep it awake).
    lv.put("vine_spawn", 184 * T, GY, length=70)
    lv.ground(182 * T, 76 * T, 2 * T, T, "leaf")
    lv.put("water_spawn", 183 * T, 77 * T + 8, has_phy=0, my_floor=WATER_TOP - 1)
    lv.ground(189 * T, 44 * T, 2 * T, (G - 44) * T, "stem", block=False, depth=1100)
    lv.food(184 * T + 8, GY - 180)
    lv.food(184 * T + 8, GY - 360)
    leaves_e = [(72, 185, 4), (69, 191, 4), (66, 185, 4), (63, 191, 4), (57, 191, 4),
                (51, 191, 4), (48, 185, 4)]
    for i, (row, x0, w) in enumerate(leaves_e):
        lv.ground(x0 * T, row * T, w * T, T, "leaf")
        if i < 6:
            lv.food(x0 * T + 56, row * T - 28)
    lv.checkpoint(187 * T, 72 * T)
    lv.item("dry_leaf", 192 * T, 63 * T)
    for row in (60, 54):
        lv.ground(178 * T, row * T, 11 * T, T, "wood", **BUG)
        lv.checkpoint(187 * T + 16, row * T)
    lv.food(180 * T + 8, 54 * T - 28)
    lv.put("bee", 181 * T, 54 * T - 30)
    lv.item("dry_leaf", 178 * T + 8, 54 * T)
    # the crown, and a leaf tip beside it
    lv.ground(182 * T, 45 * T, 3 * T, T, "leaf")
    lv.ground(191 * T, 45 * T, 5 * T, T, "leaf", **BUG)
    lv.checkpoint(194 * T, 45 * T)
    lv.food(192 * T + 8, 45 * T - 28)
    lv.item("dry_leaf", 193 * T, 45 * T)

    # ---- F: the dandelion meadow [215, 326) -----------------------------------------------
    for (x0, x1) in ((215, 230), (230, 237), (244, 251)):
        floor(x0, x1, **BUG)
    for (x0, x1) in ((237, 244), (251, 258)):
        floor(x0, x1, **LAND)
    # the bramble branch from the crown, ridden by a ladybug
    lv.ground(196 * T, 46 * T, 15 * T, T, "wood")
    brambles(lv, 196, 209, 45 * T)
    lv.put("ladybug", 196 * T + 29, 45 * T - 2)                 # its path ends at both ends
    lv.ground(209 * T, 45 * T, 5 * T, T, "wood")                # plain: a meteorite rests here
    lv.food_row(200 * T, 45 * T - 44, 3, 96)
    lv.food_row(210 * T, 45 * T - 28, 2, 48)
    lv.item("meteorite", 212 * T, 45 * T)
    lv.checkpoint(211 * T, 45 * T)
    # the seeds and the caps in the sky; a bee above the third cap
    lv.checkpoint(218 * T, GY)
    for x in (222, 225):
        lv.put("dandelion_seed", x * T, GY - 60)
    # (a meteorite stays awake wherever the hero is, so the caps it rests on are plain
    # blocks, which stay awake too; a landing block far from the hero would let it fall)
    caps = [(228, 76, 5, LAND), (235, 73, 4, {}), (241, 70, 4, LAND), (247, 67, 4, {}),
            (253, 64, 5, {})]
    for (x0, row, w, settings) in caps:
        lv.ground(x0 * T, row * T, w * T, T, "mushroom", **settings)
        lv.ground((x0 + w // 2) * T, (row + 1) * T, T, (G - row - 1) * T, "mushroom_stalk",
                  block=False, depth=1100)
        lv.food(x0 * T + 24, row * T - 28)
    lv.item("meteorite", 236 * T, 73 * T)
    lv.item("meteorite", 248 * T, 67 * T)
    lv.item("meteorite", 255 * T, 64 * T)
    lv.put("bee", 244 * T + 16, 70 * T - 80)
    # a pit of brambles that a ladybug walks across and back (its path is a little longer
    # than the pit, so it comes right up to both banks)
    pit_l, pit_r = 258, 269
    lv.checkpoint(255 * T, GY)
    lv.bug(2, 257 * T, GY, flip=True)                           # the stag beetle astronomer
    floor(pit_l, pit_r, G + 1)
    brambles(lv, pit_l, pit_r, GY)
    lv.put("ladybug", pit_l * T + 4, GY - 2)
    lv.food_row(pit_l * T + 96, GY - 44, 2, 128)
    floor(pit_r, 273, **BUG)
    # a dripping mushroom over a basin in two halves: its dew lands on the basin's floor
    # and slides about, and the beetles down there turn away from every drop
    lv.checkpoint(272 * T, GY)
    for (x0, x1) in ((273, 275), (275, 277), (279, 281), (281, 283)):
        floor(x0, x1, G + 1, **LAND)
    floor(277, 279, **BUG)                                      # the stepping stone
    lv.ground(274 * T, 79 * T, 8 * T, 2 * T, "mushroom")
    lv.ground(278 * T, 81 * T, T, 7 * T, "mushroom_stalk", block=False, depth=1100)
    lv.put("water_spawn", 275 * T + 16, 81 * T + 24)
    lv.put("water_spawn", 281 * T, 81 * T + 24)
    for x, right in ((273, True), (275, False), (279, True), (281, False)):
        lv.beetle(x * T + 16, (G + 1) * T - 24, right=right, collides_water_drop=1, can_fall=1)
    lv.food_on_jump(272 * T + 16, GY, 2, step=8, skip=10)
    floor(283, 302, **BUG)
    lv.checkpoint(285 * T, GY)
    for x in (286, 289):
        lv.put("dandelion_seed", x * T, GY - 60)
    lv.ground(295 * T, 76 * T, 5 * T, T, "mushroom")
    lv.ground(297 * T, 77 * T, T, (G - 77) * T, "mushroom_stalk", block=False, depth=1100)
    lv.item("meteorite", 298 * T, 76 * T)
    lv.food(296 * T, 76 * T - 28)
    # the second ditch of marching beetles and the last hill
    lv.checkpoint(301 * T, GY)
    floor(302, 308, G + 1, **LAND)
    for i in range(3):
        lv.beetle(303 * T + i * 48, (G + 1) * T, right=True, stopping=1)
    lv.food_on_jump(301 * T + 16, GY, 2, step=10, skip=12)
    floor(308, 318, **BUG)
    floor(318, 328, **BUG)
    lv.ground(318 * T, 86 * T, 10 * T, 2 * T, "grass")
    lv.ground(321 * T, 84 * T, 7 * T, 2 * T, "grass")
    lv.checkpoint(319 * T, 86 * T)
    lv.food_row(322 * T, 84 * T - 28, 2, 48)

    rocks(lv, -M, W_TILES + M, G + 3, H_TILES - 2)
    # the friendly bugs in the order the game lists them: meteorites, apples, dung, leaves
    lv.pending["bugs"].sort(key=lambda o: [2, 1, 4, 3].index(o["settings"].get("image_index", 0)))
    decorate(lv)
    return lv


def decorate(lv):
    avoid = lv.boxes("food", "checkpoint", "player", "character", "apple", "dung", "dry_leaf",
                     "meteorite", "thorn", "vine_spawn")
    lv.scatter(-M * T, 40 * T, GRASS_DECOR + FLOWER_DECOR, every=48, styles=("grass",),
               front_share=0.12, avoid=avoid)
    lv.scatter(40 * T, 95 * T, FLOWER_DECOR + FLOWER_DECOR + GRASS_DECOR, every=40,
               styles=("grass",), front_share=0.1, avoid=avoid)
    lv.scatter(95 * T, 146 * T, WOOD_DECOR + GRASS_DECOR, every=56, styles=("grass",),
               front_share=0.1, avoid=avoid)
    lv.scatter(186 * T, 215 * T, SHORE_DECOR + GRASS_DECOR, every=48, styles=("grass",),
               front_share=0.1, avoid=avoid)
    lv.scatter(-M * T, (W_TILES + M) * T, PLATFORM_DECOR, every=90,
               styles=("leaf", "wood", "mushroom", "stone"), avoid=avoid)
    lv.scatter(215 * T, (W_TILES + M) * T, FLOWER_DECOR + ["decor_dandelion"] * 4 + GRASS_DECOR,
               every=44, styles=("grass",), front_share=0.12, avoid=avoid)


EXPECT = {"total_food": 72, "kind:character": 4, "bug_collides=1": 34, "collides=1": 14,
          "has_phy=0": 1, "my_floor=2831": 1, "length=70": 1, "image_index=1": 1,
          "image_index=2": 1, "image_index=3": 1, "image_index=4": 1,
          "collides_water_drop=1": 4, "can_fall=1": 4, "stopping=1": 6,
          "kind:player": 1, "kind:hud": 1, "kind:sky": 1}


def main():
    lv = build()
    if "--draft" in sys.argv:
        lv.save()
    else:
        lv.save(EXPECT)
    if "--preview" in sys.argv:
        import preview
        out = os.path.join(kit.ROOT, "out", "levels")
        print(preview.render(lv, os.path.join(out, "game.png"), 0.125))
        preview.render_tiles(lv, out, 2400, 1400, 0.5)


if __name__ == "__main__":
    main()
