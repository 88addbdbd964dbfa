"""Building blocks of the garden rooms, shared by game.py and after_hours.py: plants with leaf
platforms, planter beds, bramble runs that only a ladybug crosses, ponds and crawl holes.

All take tile columns and rows (32 px) unless a name says px.
"""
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
