"""Building blocks of the garden rooms, shared by the level scripts: plants with leaf
platforms, planter beds, bramble runs that only a ladybug crosses, crawl holes, banks rising
in steps and stones buried in the soil.

All take tile columns and rows (32 px) unless a name says px.
"""
import random

import kit
from kit import T

GRASS_DECOR = ["decor_grass_a", "decor_grass_b", "decor_grass_c", "decor_clover",
               "decor_grass_a", "decor_grass_b", "decor_pebbles"]
FLOWER_DECOR = ["decor_daisy", "decor_tulip", "decor_bluebell", "decor_clover",
                "decor_dandelion"]
WOOD_DECOR = ["decor_mushroom_brown", "decor_mushroom_red", "decor_moss", "decor_twig",
              "decor_acorn", "decor_fern"]
SHORE_DECOR = ["decor_reeds", "decor_reeds", "decor_fern", "decor_grass_c", "decor_dew"]
FRONT_DECOR = ["decor_grass_a", "decor_grass_b", "decor_grass_c", "decor_clover"]


def plant(lv, x, base_row, leaves, top_row=None, style="stem", flower="decor_sunflower"):
    """A tall stem at column x from base_row up (drawn behind the hero, not solid) with
    solid leaf platforms: leaves = [(row, side, width, settings)], side -1 left of the stem,
    +1 right of it. The stem ends one row above its highest leaf, crowned by a flower."""
    top = top_row if top_row is not None else min(r for (r, *_rest) in leaves) - 1
    lv.ground(x * T, top * T, T, (base_row - top) * T, style, block=False, depth=1100)
    for (row, side, width, settings) in leaves:
        x0 = x - width if side < 0 else x + 1
        lv.ground(x0 * T, row * T, width * T, T, "leaf", **settings)
    if flower:
        lv.decor(flower, x * T + 16, top * T + 10)
    return top


def bed(lv, x0, x1, top_row, ground_row):
    """A planter bed of old planks filled with soil, standing on the ground."""
    lv.ground(x0 * T, top_row * T, (x1 - x0) * T, (ground_row - top_row) * T, "wood")
    lv.ground((x0 + 1) * T, top_row * T, (x1 - x0 - 2) * T, T, "grass", block=False)


def brambles(lv, x0, x1, top_px):
    """A run of thorns whose tips reach top_px (their sprites stand on top_px + 32)."""
    for x in range(x0 * T, x1 * T, T):
        lv.put("thorn", x, top_px)


def crawl_hole(lv, x0, x1, floor_px, height_px, top_px, style="wood"):
    """A wall from top_px down to height_px above the floor, leaving a crawl hole under it
    (17 to 31 px high: only a crawling hero gets through)."""
    bottom = floor_px - height_px
    rows = max(1, round((bottom - top_px) / T))
    lv.ground(x0 * T, bottom - rows * T, (x1 - x0) * T, rows * T, style, edges="t")


def steps(lv, x, row, widths, direction, style="grass"):
    """Banks rising in steps from column x outwards (direction -1 to the left, +1 to the
    right): widths = [(width, rise), ...]; the last step reaches the room's edge."""
    for (w, rise) in widths:
        row -= rise
        x0 = x - w if direction < 0 else x
        lv.ground(x0 * T, row * T, w * T, lv.h - row * T, style)
        x = x0 if direction < 0 else x + w


def banks(lv, left_x, right_x, ground_row, widths, style="grass"):
    """Grassy banks rising in steps beyond both ends of the garden, so that the first and
    last screens show a hillside instead of a wall: the same steps outwards from left_x and
    from right_x."""
    steps(lv, left_x, ground_row, widths, -1, style)
    steps(lv, right_x, ground_row, widths, 1, style)


def rocks(lv, x0, x1, row0, row1, every=9, style="stone"):
    """Stones in the soil between rows row0 and row1 where they belong: against the beds and
    walls of ponds and against caves, beside the stone already there, at least `every`
    columns apart, never alone in the middle of the soil (drawn in front of it, no blocks:
    the soil around them is solid anyway)."""
    rng = random.Random(f"{lv.name} rocks")
    main = lv.cells.get("main", {})
    ox = lv.ox // T
    soil = {c for c, (st, _e) in main.items() if st in kit.SOIL_STYLES}

    def beside_opening(cx, cy):
        for (dx, dy) in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            n = main.get((cx + dx, cy + dy))
            if (n is None and cy + dy >= row0) or (n is not None and n[0].startswith("stone")):
                return True
        return False

    anchors = sorted((cx, cy) for (cx, cy) in soil
                     if x0 + ox <= cx < x1 + ox and row0 <= cy < row1 and beside_opening(cx, cy))
    last = {}
    for (cx, cy) in anchors:
        if any(abs(cx - px) < every and abs(cy - py) < 4 for (px, py) in last.items()) or rng.random() < 0.4:
            continue
        w, h = rng.choice([(2, 1), (2, 2), (3, 2), (1, 1)])
        for (ax, ay) in ((cx, cy), (cx - w + 1, cy), (cx, cy - h + 1), (cx - w + 1, cy - h + 1)):
            cells = [(ax + i, ay + j) for i in range(w) for j in range(h)]
            if all(c in soil and (c[0], c[1] - 1) in main and row0 <= c[1] < row1 for c in cells):
                lv.ground((ax - ox) * T, ay * T, w * T, h * T, style, layer="rocks", depth=999,
                          block=False)
                last[cx] = cy
                break


PLATFORM_DECOR = ["decor_dew", "decor_moss", "decor_dew", "decor_grass_b"]
