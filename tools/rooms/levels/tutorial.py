"""Writes content/rooms/tutorial.tmj: a short walk to the right that teaches one move at a
time, each where a sign says it.

    python3 tools/rooms/levels/tutorial.py [--preview]

From left to right: the controls sign at the start; a rock arch whose ledge only a spun
thread reaches; a trench with a beetle and a bee at head height; a few thorns; dung balls to
carry to the dung beetle; a row of food; a thorn pit that a ladybug crosses; a dripping leaf
that wakes a vine up to a high ledge; dandelion seeds up to the last food.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
from garden import FLOWER_DECOR, PLATFORM_DECOR, banks, rocks  # noqa: E402
from kit import T  # noqa: E402

G = 26 * T            # the ground's top (832)
M = 22                # filler tiles beyond each end
SIGN_GAP = 48         # px at least between two sign areas: the hero never stands in two
GRASS = ["decor_grass_a", "decor_grass_b", "decor_grass_c", "decor_clover", "decor_daisy",
         "decor_tulip", "decor_bluebell", "decor_pebbles", "decor_grass_a", "decor_grass_b"]
TALL = ["decor_sunflower", "decor_dandelion", "decor_fern", "decor_reeds"]

SIGNS = [
    "Press Jump Twice#And Then Climb!",
    "Some Bugs Are Dangerous!",
    "Watch Out For Thorns!",
    "You Can Pickup Some Objects!",
    "Exchange Food With Friendly Bugs!",
    "Collect Food To Finish The Game!",
    None,  # the controls sign
    "Jump On The Bug To Ride It.",
    "Climb The Vine.",
    "Ride the dandelion seed!",
]


def build():
    lv = kit.Level("tutorial", 132, 40, actions="set_tutorial_played", seed=5, margin=M)
    W, H = lv.inner_w, lv.h
    lv.point("sky", 0, 0)
    signs = {}

    def sign(i, x0, x1, top=G - 192, bottom=G):
        signs[i] = (x0, top, x1 - x0, bottom - top)

    # Walls at both ends; the ground, broken where the lessons need it. Ground pieces next
    # to the creatures are turning blocks; the two under the dripping leaf catch its drops.
    # Beyond both ends the garden rises in grassy banks, so the camera never looks out of
    # the room; the last platform leans on the right-hand bank.
    banks(lv, 2, W // T - 2, G // T, [(3, 3), (5, 3), (6, 5), (8, 8)])
    lv.ground(W - 2 * T, 10 * T, 2 * T, H - 10 * T, "grass")
    lv.background("hills_day.png", parallax=(0.4, 1.0), y=G - 448)
    lv.backdrops("day", G)
    trench_l, trench_r = 36 * T, 41 * T
    pit_l, pit_r = 88 * T, 99 * T
    for (a, b, top, style, settings) in [
            (2, 36, G, "grass", {}),
            (36, 41, G + 2 * T, "grass", {"bug_collides": 1}),     # the beetle's trench
            (41, 56, G, "grass", {"bug_collides": 1}),             # bee, thorns
            (56, 88, G, "grass", {"bug_collides": 1}),
            (88, 99, G + T, "grass", {"bug_collides": 1}),         # the thorn pit
            (99, 107, G, "grass", {"collides": 1}),                # where the drops land
            (107, 115, G, "grass", {"collides": 1}),
            (115, 130, G, "grass", {"bug_collides": 1})]:
        lv.ground(a * T, top, (b - a) * T, H - top, style, **settings)

    # 1. Start: walk, eat, the controls.
    lv.hero(5 * T, G)
    sign(6, 2 * T, 12 * T, top=G - 256)
    for i in range(3):
        lv.food(8 * T + i * 48, G - 28)
    lv.checkpoint(12 * T, G)

    # 2. The arch: a thread spun under its roof climbs to the notch in the rock; behind the
    # notch the path drops back to the ground.
    roof_bottom = 19 * T      # 608
    notch_floor = 21 * T      # 672
    lv.ground(16 * T, 15 * T, 18 * T, roof_bottom - 15 * T, "stone")
    lv.ground(22 * T, notch_floor, 8 * T, G - notch_floor, "stone", bug_collides=1)
    sign(0, 14 * T, 22 * T, top=roof_bottom)
    for y in (G - 120, G - 170, G - 215):
        lv.food(19 * T + 8, y)
    lv.food_row(24 * T, notch_floor - 28, 4, 40)
    lv.food(31 * T + 8, G - 28)

    # 3. Dangerous bugs: a beetle in a trench, a bee at head height.
    lv.checkpoint(34 * T, G)
    lv.beetle(trench_l + 64, G + 2 * T)
    sign(1, 33 * T, 49 * T)
    lv.put("bee", 46 * T, G - 30)
    lv.food_on_jump(trench_l - 40, G, 5, step=8, skip=6)
    lv.food(50 * T, G - 28)

    # 4. Thorns to jump.
    lv.checkpoint(51 * T, G)
    for i in range(3):
        lv.put("thorn", 53 * T + i * T, G - T)
    sign(2, 51 * T, 56 * T)
    lv.food_on_jump(52 * T - 16, G, 3, step=10, skip=12)

    # 5. Carrying dung to the dung beetle: nothing to climb on the way to it.
    lv.checkpoint(57 * T, G)
    sign(3, 58 * T, 64 * T)
    lv.ground(59 * T, G - T, 2 * T, T, "grass")             # a low step
    lv.ground(71 * T, G - 2 * T, 2 * T, 2 * T, "wood")      # a crate
    lv.item("dung", 59 * T + 16, G - T)
    lv.item("dung", 62 * T, G)
    lv.item("dung", 63 * T + 16, G)
    lv.item("dung", 71 * T + 16, G - 2 * T)
    lv.item("dung", 75 * T, G)
    lv.bug(4, 68 * T, G)
    sign(4, 66 * T, 75 * T)

    # 6. Food: a jump through a row of it.
    sign(5, 77 * T, 84 * T)
    lv.food_on_jump(77 * T, G, 6, step=6, skip=5)

    # 7. The thorn pit and its ladybug (path 384 px to the right, then back).
    lv.checkpoint(86 * T, G)
    for x in range(pit_l, pit_r, T):
        lv.put("thorn", x, G)
    lv.put("ladybug", pit_l + 4, G - 2)
    sign(7, 86 * T, pit_l + 2 * T)
    lv.food_row(pit_l + 96, G - 44, 5, 40)     # at the rider's height

    # 8. The dripping leaf wakes the vine (40 frames: 496 up to 848) beside a rock pillar
    # whose top only the vine reaches from this side; steps lead back from the other.
    lv.checkpoint(pit_r + 2 * T, G)
    leaf_x = pit_r + 3 * T
    lv.ground(pit_r, 17 * T, 4 * T, T, "leaf")
    lv.ground(pit_r - T, 8 * T, T, G - 8 * T, "stem", block=False, depth=1100)
    lv.put("water_spawn", leaf_x + 16, 591, has_phy=1, my_floor=591)
    pillar = pit_r + 6 * T
    lv.put("vine_spawn", pillar - 48, G - T, length=40)
    lv.ground(pillar, 16 * T, 6 * T, G - 16 * T, "stone", bug_collides=1)
    for i, top in enumerate((G - 3 * T, G - 6 * T, G - 9 * T)):
        lv.ground(pillar + 6 * T, top, (3 - i) * T, T, "wood")
    lv.ground(pillar + 6 * T, G - 9 * T, T, 9 * T, "wood")
    sign(8, pit_r + 4, pillar, top=G - 320)
    lv.food(pillar - 38, G - 200)
    lv.food(pillar - 38, G - 280)
    lv.food_row(pillar + 32, 16 * T - 28, 4, 40)

    # 9. Dandelion seeds lift the hero (360 px up, 160 px right) to the last food.
    seed_x = pillar + 10 * T
    lv.checkpoint(seed_x - 40, G)
    sign(9, seed_x - 4 * T, seed_x + 4 * T)
    for dx in (0, 40):
        lv.put("dandelion_seed", seed_x + dx, G - 60)
    lv.decor("decor_dandelion", seed_x - 72, G)
    top = 15 * T
    plat = seed_x + 7 * T
    lv.ground(plat, top, W - 2 * T - plat, T, "wood", bug_collides=1)
    lv.food_row(plat + T, top - 28, 4, 40)

    # Signs, in the order of their lessons.
    check_sign_gaps(signs)
    for i, text in enumerate(SIGNS):
        x, y, w, h = signs[i]
        if text is None:
            lv.rect("tutorial_message", x, y, w, h, controls_hint=1)
        else:
            lv.rect("tutorial_message", x, y, w, h, tutorial_message=text)

    rocks(lv, -M, W // T + M, 29, 38)
    avoid = lv.boxes("food", "checkpoint", "player", "character", "dung", "thorn")
    lv.scatter(-M * T, W + M * T, GRASS + FLOWER_DECOR, every=48, styles=("grass",),
               front_share=0.15, avoid=avoid)
    lv.scatter(-M * T, W + M * T, PLATFORM_DECOR, every=90, styles=("leaf", "wood", "stone"),
               avoid=avoid)
    return lv


def area_gap(a, b):
    """Distance in px between two areas (x, y, w, h): the wider of the horizontal and the
    vertical gap, negative when they overlap."""
    (ax, ay, aw, ah), (bx, by, bw, bh) = a, b
    return max(bx - (ax + aw), ax - (bx + bw), by - (ay + ah), ay - (by + bh))


def check_sign_gaps(signs):
    areas = sorted(signs.items())
    for n, (i, a) in enumerate(areas):
        for j, b in areas[n + 1:]:
            if area_gap(a, b) < SIGN_GAP:
                raise kit.LevelError(f"tutorial signs {i} and {j} are {area_gap(a, b)} px apart; "
                                     f"they need {SIGN_GAP}")


EXPECT = {"bug_collides=1": 8, "collides=1": 2, "length=40": 1, "has_phy=1": 1,
          "my_floor=591": 1, "image_index=4": 1, "kind:player": 1, "kind:hud": 1,
          "kind:sky": 1, "kind:tutorial_message": 10}


def main():
    lv = build()
    lv.save(EXPECT)
    if "--preview" in sys.argv:
        import preview
        print(preview.render(lv, os.path.join(kit.ROOT, "out", "levels", "tutorial.png"), 0.5))


if __name__ == "__main__":
    main()
