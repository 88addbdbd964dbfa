"""The terrain tileset: 32x32 tiles in rows of 16, one row per style.

Writes content/sprites/src_terrain/terrain.svg (rendered by build.py into terrain.png),
content/sprites/terrain.json (which tile plays which role in each style, for autotiling
rectangles) and content/sprites/terrain.tsj (the Tiled 1.8 tileset).

Box styles (grass, stone, wood, grass_night, stone_night) have 16 roles:
  tl t tr / l c r / bl b br   a rectangle at least 2x2
  single                      a lone tile
  single_t single_m single_b  a column one tile wide (top, middle, bottom)
  single_l single_h single_r  a row one tile tall (left, middle, right)
and inner corners, in rows after all the others (see CORNER_ROLES):
  <role>_in_<corners>         the tile of <role> notched at the named corners (tl tr bl br),
                              where the terrain turns a concave corner
Every texture repeats every 32 px and every edge detail every 16 or 32 px, so neighbouring
tiles join seamlessly. Walkable tops sit at the top edge of the tile (y 0 to 2).
"""
import json
import math
import os

from palette import *
from svgkit import Svg, circle, ellipse, path, rect, leaf_path, fmt, poly, mix

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
T = 32
COLS = 16

BOX_ROLES = ["tl", "t", "tr", "l", "c", "r", "bl", "b", "br", "single", "single_t", "single_m", "single_b",
             "single_l", "single_h", "single_r"]
# which sides of the tile are open to the air: (top, right, bottom, left)
EXPOSED = {
    "tl": (1, 0, 0, 1), "t": (1, 0, 0, 0), "tr": (1, 1, 0, 0),
    "l": (0, 0, 0, 1), "c": (0, 0, 0, 0), "r": (0, 1, 0, 0),
    "bl": (0, 0, 1, 1), "b": (0, 0, 1, 0), "br": (0, 1, 1, 0),
    "single": (1, 1, 1, 1),
    "single_t": (1, 1, 0, 1), "single_m": (0, 1, 0, 1), "single_b": (0, 1, 1, 1),
    "single_l": (1, 0, 1, 1), "single_h": (1, 0, 1, 0), "single_r": (1, 1, 1, 0),
}

NIGHT_SOIL = ("#5a4458", "#45334a", "#6e5670")
NIGHT_GRASS = ("#3f8a6a", "#2d6a54", "#62b090")
NIGHT_STONE = ("#6f7690", "#545a72", "#9098b4")
# the stats' garden at dusk and the credits' deep wood: soil and grass of their own light
DUSK_SOIL = ("#7a5048", "#5e3c36", "#94685e")
DUSK_GRASS = ("#7a9a48", "#587434", "#a2bc6a")
SHADE_SOIL = ("#6a4a34", "#503626", "#80604a")
SHADE_GRASS = ("#4a9a5a", "#347444", "#72bc82")
SOIL_DOTS = ("#6d4530", "#a8764e")


INSET = 1.6     # how far an open side's face lies inside its tile


def body_rect(exp, inset=INSET, over=6):
    top, right, bottom, left = exp
    x0 = inset if left else -over
    y0 = inset if top else -over
    x1 = T - inset if right else T + over
    y1 = T - inset if bottom else T + over
    return x0, y0, x1, y1


def rounded_box(x0, y0, x1, y1, exp, r=6):
    """A box whose corners are rounded only where two open sides meet."""
    top, right, bottom, left = exp
    rtl = r if (top and left) else 0
    rtr = r if (top and right) else 0
    rbr = r if (bottom and right) else 0
    rbl = r if (bottom and left) else 0
    d = (f"M{fmt(x0 + rtl)},{fmt(y0)} L{fmt(x1 - rtr)},{fmt(y0)} Q{fmt(x1)},{fmt(y0)} {fmt(x1)},{fmt(y0 + rtr)} "
         f"L{fmt(x1)},{fmt(y1 - rbr)} Q{fmt(x1)},{fmt(y1)} {fmt(x1 - rbr)},{fmt(y1)} L{fmt(x0 + rbl)},{fmt(y1)} "
         f"Q{fmt(x0)},{fmt(y1)} {fmt(x0)},{fmt(y1 - rbl)} L{fmt(x0)},{fmt(y0 + rtl)} Q{fmt(x0)},{fmt(y0)} {fmt(x0 + rtl)},{fmt(y0)} Z")
    return path(d)


def wrap(elements_fn):
    """Repeats a texture (drawn for one 32 px cell) at the eight neighbouring offsets too."""
    out = []
    for dx in (-T, 0, T):
        for dy in (-T, 0, T):
            out.extend(elements_fn(dx, dy))
    return out


# ---------------------------------------------------------------- textures

def soil_texture(dots, light):
    def fn(dx, dy):
        els = []
        for (x, y, r) in ((6, 8, 1.6), (20, 5, 1.1), (27, 18, 1.8), (12, 22, 1.2), (4, 28, 1.0), (22, 29, 1.4),
                          (15, 13, 0.9), (29, 9, 0.8)):
            els.append((ellipse(x + dx, y + dy, r * 1.3, r), dots))
        for (x, y) in ((10, 16), (25, 25), (2, 3), (18, 10)):
            els.append((circle(x + dx, y + dy, 0.8), light))
        return els
    return fn


def stone_texture(mortar, stone, hi, shade):
    def fn(dx, dy):
        els = []
        for (x, y, w, h) in ((0, 0, 16, 16), (16, 0, 16, 16), (-8, 16, 16, 16), (8, 16, 16, 16), (24, 16, 16, 16)):
            els.append((rect(x + dx + 1.2, y + dy + 1.2, w - 2.4, h - 2.4, 4.5), shade))
            els.append((rect(x + dx + 0.8, y + dy + 0.8, w - 3.2, h - 3.4, 4.2), stone))
            els.append((rect(x + dx + 3, y + dy + 2.6, w - 8, 2.0, 1.0), hi))
        return els
    return fn


def plank_texture(c):
    def fn(dx, dy):
        els = []
        for row, (y, joint) in enumerate(((0, 0), (16, 16))):
            els.append((rect(dx - 40, y + dy + 14.6, 112, 1.6), "#6a4026"))      # gap between planks
            els.append((rect(joint + dx - 0.8, y + dy, 1.6, 16), "#6a4026"))     # butt joint
            els.append((rect(joint + dx + 32 - 0.8, y + dy, 1.6, 16), "#6a4026"))
            els.append((rect(dx - 40, y + dy + 1.2, 112, 1.4), c[2]))
            for gx, gy, gw in ((4, 6, 9), (19, 9.5, 10), (9, 11.5, 6)):
                els.append((rect(gx + joint + dx, y + dy + gy, gw, 0.9, 0.45), c[1]))
            for nx in (joint + 3.2, joint + 28.8):
                els.append((circle(nx + dx, y + dy + 4, 0.95), "#5a4a44"))
        return els
    return fn


# ---------------------------------------------------------------- box tiles

def grass_lip(s, exp, grass):
    """The grass on top of a tile whose top is open, hanging a little over open sides."""
    top, right, bottom, left = exp
    xa = 0.6 if left else -4.0
    xb = T - 0.6 if right else T + 4.0

    def lower(x):
        # the grass's lower edge: a scallop repeating every 16 px, hanging over open sides
        y = 9.2 + 1.8 * math.cos(2 * math.pi * x / 16)
        if left:
            y += 3.8 * max(0.0, 1 - (x - xa) / 7)
        if right:
            y += 3.8 * max(0.0, 1 - (xb - x) / 7)
        return y

    d = [f"M{fmt(xa)},{fmt(lower(xa))} L{fmt(xa)},5 Q{fmt(xa)},1.4 {fmt(xa + 4.6)},1.4" if left else f"M{fmt(xa)},1.4"]
    cur = xa + 4.6 if left else xa
    end = xb - 4.6 if right else xb
    k = math.floor(cur / 8) + 1
    while k * 8 < end:
        nxt = k * 8
        d.append(f"Q{fmt((cur + nxt) / 2)},{0.0 if k % 2 else 0.7} {fmt(nxt)},1.4")
        cur = nxt
        k += 1
    d.append(f"Q{fmt((cur + end) / 2)},0.4 {fmt(end)},1.4")
    if right:
        d.append(f"Q{fmt(xb)},1.4 {fmt(xb)},5 L{fmt(xb)},{fmt(lower(xb))}")
    else:
        d.append(f"L{fmt(xb)},{fmt(lower(xb))}")
    n = 48
    for i in range(n, -1, -1):
        x = xa + (xb - xa) * i / n
        d.append(f"L{fmt(x)},{fmt(lower(x))}")
    d.append("Z")
    s.part(path(" ".join(d)), grass[0], grass[1], hi=[rect(xa + 2, 2.8, xb - xa - 4, 1.5, 0.75)], hi_color=grass[2],
           sd=(0, 1.4), sw=1.5)
    # a few blades drawn into the grass
    for bx in (5, 13, 21, 29):
        if (left and bx < 6) or (right and bx > 26):
            continue
        s.line(f"M{bx},7.4 l-0.8,-3.2", grass[1], 1.1)


def split_corners(role):
    """("c", ("tl",)) for "c_in_tl": the role a tile is drawn as and its inner corners."""
    base, _, corners = role.partition("_in_")
    return base, tuple(corners.split("_")) if corners else ()


def notched_box(x0, y0, x1, y1, exp, corners, r=6):
    """A box like rounded_box with a square notch of air at each inner corner: the two
    neighbours beside the corner have their faces `inset` into this tile's edge."""
    if not corners:
        return rounded_box(x0, y0, x1, y1, exp, r)
    lo, hi = INSET, T - INSET
    pts = {"tl": [(x0, lo), (lo, lo), (lo, y0)], "tr": [(hi, y0), (hi, lo), (x1, lo)],
           "br": [(x1, hi), (hi, hi), (hi, y1)], "bl": [(lo, y1), (lo, hi), (x0, hi)]}
    plain = {"tl": [(x0, y0)], "tr": [(x1, y0)], "br": [(x1, y1)], "bl": [(x0, y1)]}
    out = []
    for c in ("tl", "tr", "br", "bl"):
        out += pts[c] if c in corners else plain[c]
    return path("M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in out) + " Z")


def corner_grass(s, corner, grass):
    """The grass of the ground beside an inner corner running on to the wall that rises from
    it, and a little way up its foot."""
    def lower(x):
        return 9.2 + 1.8 * math.cos(2 * math.pi * x / 16)
    pts = [(-4, 1.4), (INSET, 1.4), (INSET, -4)]
    d = [f"M{fmt(x)},{fmt(y)}" if i == 0 else f"L{fmt(x)},{fmt(y)}" for i, (x, y) in enumerate(pts)]
    d.append(f"Q{fmt(INSET + 4.6)},-1 {fmt(INSET + 5.2)},4.6 Q{fmt(INSET + 5.4)},8.6 {fmt(INSET + 2.4)},{fmt(lower(INSET + 2.4))}")
    for i in range(12, -1, -1):
        x = -4 + (INSET + 2.4 + 4) * i / 12
        d.append(f"L{fmt(x)},{fmt(lower(x))}")
    d.append("Z")
    text = " ".join(d)
    if corner == "tr":
        text = mirror_path(text)
    s.part(path(text), grass[0], grass[1], sd=(0, 1.4), sw=1.5)
    bx = INSET + 1.6
    s.line(f"M{fmt(T - bx if corner == 'tr' else bx)},7 l{'0.8' if corner == 'tr' else '-0.8'},-3", grass[1], 1.1)


def mirror_path(d):
    """A path of absolute M/L/Q commands mirrored left to right within the tile."""
    out = []
    for tok in d.split(" "):
        head = tok[0] if tok[0].isalpha() else ""
        body = tok[len(head):]
        if "," in body:
            x, y = body.split(",")
            body = f"{fmt(T - float(x))},{y}"
        out.append(head + body)
    return " ".join(out)


def box_tile(s, role, style, overlay=()):
    role, corners = split_corners(role)
    exp = EXPOSED[role]
    x0, y0, x1, y1 = body_rect(exp)
    shape = notched_box(x0, y0, x1, y1, exp, corners)
    kind = style["kind"]
    c = style["body"]
    tex = []
    if kind == "soil":
        tex = wrap(soil_texture(style["dots"], style["dots_light"]))
    elif kind == "stone":
        tex = wrap(stone_texture(c[1], c[0], c[2], mix(c[1], "#000000", 0.15)))
    elif kind == "wood":
        tex = wrap(plank_texture(c))
    by_color = {}
    for el, col in tex:
        by_color.setdefault(col, []).append(el)
    base = c[1] if kind == "stone" else c[0]
    s.part(shape, base, mix(base, "#000000", 0.22), sd=(1.4, 2.0), sw=1.6,
           extra=[(els, col) for col, els in by_color.items()] + list(overlay))
    if style.get("grass") and exp[0]:
        grass_lip(s, exp, style["grass"])
    elif exp[0]:
        # a lighter top edge on stone and wood, and a tuft of moss on stone
        s.fill(rect(max(x0, 0) + (3 if exp[3] else 0), 1.8, min(x1, T) - max(x0, 0) - (3 if exp[3] else 0) - (3 if exp[1] else 0),
                    1.6, 0.8), c[2])
        if kind == "stone":
            moss = style.get("moss")
            if moss:
                s.part([ellipse(9, 2.2, 4.6, 2.4), ellipse(13.6, 2.8, 3.2, 1.9)], moss[0], moss[1], sw=1.3, sd=(0, 0.8))
    for corner in corners:
        grass = style.get("corner_grass") or style.get("grass")
        if corner in ("tl", "tr") and grass:
            corner_grass(s, corner, grass)


# ---------------------------------------------------------------- deep soil

# Soil gets darker further down, in three bands: the grass styles' own tiles near the top,
# then their _deep and _deeper rows. The kit picks a cell's band by how far it lies under
# the surface; a "*_top" tile carries the band above over its upper part, so that each band
# starts along a wavy stratum line. Roots hang into the first rows under the grass (drawn
# in the top band's colours) and pebbles lie in the lower bands.
DEEP_ROLES = ["l", "c", "r", "bl", "b", "br", "single_m", "single_b", "c_top", "l_top", "r_top",
              "single_m_top", "c_peb", "c_peb2", "c_root", "c_root2"]
BANDS = {
    "grass": [(SOIL, SOIL_DOTS), (("#7a4f34", "#5f3c28", "#93654a"), ("#5f3c28", "#8e6446")),
              (("#65402b", "#4e3120", "#7c5339"), ("#4e3120", "#785038"))],
    "grass_night": [(NIGHT_SOIL, (NIGHT_SOIL[1], NIGHT_SOIL[2])),
                    (("#4c3a4c", "#3c2e3e", "#5e4a5e"), ("#3c2e3e", "#5c485c")),
                    (("#3e3040", "#302532", "#4e3e50"), ("#302532", "#4c3c4e"))],
    "grass_dusk": [(DUSK_SOIL, (DUSK_SOIL[1], DUSK_SOIL[2])),
                   (("#683f3a", "#52302c", "#7e554f"), ("#52302c", "#7a524c")),
                   (("#56342f", "#422824", "#6c4640"), ("#422824", "#68433d"))],
    "grass_shade": [(SHADE_SOIL, (SHADE_SOIL[1], SHADE_SOIL[2])),
                    (("#5a3e2c", "#442e20", "#70523e"), ("#442e20", "#6c503c")),
                    (("#4a3224", "#38261a", "#5e4434"), ("#38261a", "#5a4232"))],
}
ROOT_COLORS = {"grass": ("#c8a070", "#e6c898"), "grass_night": ("#8a7890", "#a898b0"),
               "grass_dusk": ("#b88a78", "#d8ac98"), "grass_shade": ("#a88a64", "#c8aa80")}
# The scheme of a room's backdrops (tools/art/art_backdrops.py) and the soil style that goes
# with it: the tiles and the soil backdrop share the colour of each depth band.
SCHEME_SOIL = {"day": "grass", "night": "grass_night", "dusk": "grass_dusk", "shade": "grass_shade"}
BAND_DEPTHS = (3, 7)    # rows under the ground line where the deeper bands begin
PEBBLES = [(7, 9, 4.2, 2.8), (20, 21, 5.0, 3.2), (26, 8, 2.6, 1.9), (11, 25, 2.8, 2.0)]
PEBBLES2 = [(9, 18, 5.6, 3.6), (22, 7, 3.2, 2.2), (25, 26, 2.6, 1.8)]


def band_style(style, band):
    body, dots = BANDS[style][band]
    return dict(kind="soil", body=body, dots=dots[0], dots_light=dots[1])


def stratum(x):
    """The wavy line where a band begins, repeating every 32 px."""
    return 11 + 2.4 * math.sin(2 * math.pi * x / 32) + 1.0 * math.sin(2 * math.pi * x / 16 + 1)


def upper_band(style, band):
    """The band above, over the upper part of a tile, with its dots and a dark stratum line."""
    body, dots = BANDS[style][band - 1]
    d = "M-8,-8 L40,-8 " + " ".join(f"L{fmt(40 - i)},{fmt(stratum(40 - i))}" for i in range(0, 49, 2)) + " Z"
    line = " ".join(("M" if i == 0 else "L") + f"{fmt(i - 8)},{fmt(stratum(i - 8))}" for i in range(0, 49, 2))
    els = [([path(d)], body[0])]
    spots = [e for e, _ in soil_texture(dots[0], dots[1])(0, 0)]
    keep = [e for e in spots if float(e.split('cy="')[1].split('"')[0]) < 8]
    els.append((keep, dots[0]))
    els.append(([f'<path d="{line}" fill="none" stroke="{mix(body[1], "#000000", 0.25)}" stroke-width="1.6"/>'],
                "none"))
    return els


def roots(col, hi, spots=((9, 3, 27), (23, -4, 20))):
    """Pale roots hanging from the tile's top edge, thinning downwards, outlined like the
    rest of the garden."""
    out = []
    for (x0, bend, end) in spots:
        main = f"M{x0},-3 Q{x0 + bend},{fmt(end * 0.45)} {fmt(x0 - bend * 0.6)},{end}"
        twig = f"M{fmt(x0 + bend * 0.45)},{fmt(end * 0.4)} q{fmt(bend * 1.5)},4 {fmt(bend * 2.2)},9"
        for d, w in ((main, 3.2), (twig, 1.8)):
            out.append(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{fmt(w + 1.6)}" stroke-linecap="round"/>')
        for d, w in ((main, 3.2), (twig, 1.8)):
            out.append(f'<path d="{d}" fill="none" stroke="{col}" stroke-width="{fmt(w)}" stroke-linecap="round"/>')
        out.append(f'<path d="M{fmt(x0 - 0.7)},0 Q{fmt(x0 + bend - 0.7)},{fmt(end * 0.45)} {fmt(x0 - bend * 0.6 - 0.6)},{end - 4}" '
                   f'fill="none" stroke="{hi}" stroke-width="1" stroke-linecap="round"/>')
    return out


def pebbles(spots, band):
    dark = 0.12 * band
    base, shade, hi = (mix(c, "#000000", dark) for c in STONE)
    els = []
    for (x, y, rx, ry) in spots:
        els.append(([ellipse(x + 0.8, y + 1.2, rx + 0.6, ry + 0.6)], mix(INK, "#000000", 0.1)))
        els.append(([ellipse(x, y, rx, ry)], shade))
        els.append(([ellipse(x - 0.5, y - 0.6, rx - 0.6, ry - 0.6)], base))
        els.append(([ellipse(x - rx * 0.35, y - ry * 0.45, rx * 0.4, ry * 0.3)], hi))
    return els


def deep_tile(s, role, style, band):
    """One tile of a deeper soil band (band 1 or 2 of BANDS); the grass of an inner corner is
    the topsoil's, as on the floor of a pit cut down into the band."""
    role, corners = split_corners(role)
    shape_role = role.replace("_top", "").replace("_peb2", "").replace("_peb", "").replace("_root2", "").replace("_root", "")
    if corners:
        shape_role += "_in_" + "_".join(corners)
    if role.startswith("c_root"):
        col, hi = ROOT_COLORS[style]
        spots = ((15, -3, 24),) if role == "c_root2" else ((9, 3, 27), (23, -4, 20))
        extra = [([e], "none") for e in roots(col, hi, spots)]
        box_tile(s, "c", band_style(style, 0), overlay=extra)
        return
    overlay = []
    if role.endswith("_top"):
        overlay = upper_band(style, band)
    elif role == "c_peb":
        overlay = pebbles(PEBBLES, band)
    elif role == "c_peb2":
        overlay = pebbles(PEBBLES2, band)
    box_tile(s, shape_role, dict(band_style(style, band), corner_grass=STYLES_BOX_ALL[style]["grass"]), overlay=overlay)


# ---------------------------------------------------------------- special styles

def stem_tile(s, role):
    c = STEM
    x0, x1 = 7, 25
    y0 = 2 if role in ("t", "single") else -4
    y1 = 30 if role in ("b", "single") else T + 4
    if role in ("b", "single"):
        # roots flaring into the ground
        s.part(path("M5,31 Q7,24 8,20 L24,20 Q25,24 27,31 Z"), c[0], c[1], sd=(1.2, 0), sw=1.6)
    shape = rect(x0, y0, x1 - x0, y1 - y0, 8 if role in ("t", "single") else 0)
    s.part(shape, c[0], c[1], sd=(3, 0), sw=1.6,
           hi=[rect(x0 + 3, -8, 2.6, 48, 1.3)], hi_color=c[2],
           extra=[([rect(x0 + 9, -8, 1.1, 48), rect(x0 + 13.4, -8, 1.0, 48)], mix(c[0], c[1], 0.6))])
    if role in ("t", "single"):
        s.part(ellipse(16, 5.2, 7.4, 2.8), "#cfe89a", "#a8cc70", sw=1.3, sd=(0.6, 0.8))
    if role == "c_leaf_l":
        s.part(path(leaf_path(8, 20, -0.5, 8, 8)), LEAF[0], LEAF[1], hi=ellipse(4, 13, 1.2, 2.6, rot=35), hi_color=LEAF[2],
               sw=1.4, sd=(-0.6, 1))
    if role == "c_leaf_r":
        s.part(path(leaf_path(24, 20, 32.5, 8, 8)), LEAF[0], LEAF[1], hi=ellipse(27, 13, 1.2, 2.6, rot=-35), hi_color=LEAF[2],
               sw=1.4, sd=(0.6, 1))
    if role == "c_node":
        s.part(rect(5.6, 13, 20.8, 6, 3), c[1], mix(c[1], "#000000", 0.2), sw=1.4, sd=(0, 1))


def mushroom_tile(s, role):
    red = RED
    gill = ("#f4e6c8", "#d8c49c", "#fff6e0")
    spots = lambda dx, dy: [(ellipse(7 + dx, 8 + dy, 3.4, 2.6), None), (ellipse(23 + dx, 16 + dy, 4.2, 3.2), None),
                            (ellipse(15 + dx, 27 + dy, 2.6, 2.0), None)]
    spot_els = [e for e, _ in wrap(spots)]
    if role.startswith("stalk"):
        y0 = -4
        y1 = 30 if role == "stalk_b" else T + 4
        if role == "stalk_b":
            s.part(path("M6,31 Q9,26 10,20 L22,20 Q23,26 26,31 Z"), gill[0], gill[1], sd=(1, 0), sw=1.6)
        s.part(rect(9, y0, 14, y1 - y0, 0), gill[0], gill[1], sd=(2.4, 0), sw=1.6, hi=rect(11.4, -8, 2, 48, 1), hi_color=gill[2])
        if role == "stalk_t":
            s.fill(rect(9, 0, 14, 5), gill[1])
        return
    one_row = role in ("single_l", "single_h", "single_r")
    left = role in ("tl", "bl", "single_l")
    right = role in ("tr", "br", "single_r")
    toprow = role in ("tl", "t", "tr") or one_row
    botrow = role in ("bl", "b", "br") or one_row
    x0 = 1.6 if left else -6
    x1 = T - 1.6 if right else T + 6
    if toprow:
        y0 = 1.6
    else:
        y0 = -6
    if botrow:
        # the cap's rim, then the gills under it
        rim = 20 if one_row else 16
        cap = rounded_box(x0, y0, x1, rim, (1 if toprow else 0, 1 if right else 0, 1, 1 if left else 0), r=8)
        s.part(rounded_box(x0 + (3 if left else 0), rim - 4, x1 - (3 if right else 0), 29,
                           (0, 1 if right else 0, 1, 1 if left else 0), r=6), gill[0], gill[1], sd=(0, 1.2), sw=1.5,
               extra=[([rect(x, rim - 2, 1.0, 14) for x in range(-4, 36, 4)], gill[1])])
    else:
        cap = rounded_box(x0, y0, x1, T + 6, (1 if toprow else 0, 1 if right else 0, 0, 1 if left else 0), r=10)
    s.part(cap, red[0], red[1], sd=(1.6, 2.2), sw=1.6, extra=[(spot_els, "#fff4e6")],
           hi=[rect(x0 + (6 if left else 0), 3.4, (x1 - x0) - (6 if left else 0) - (6 if right else 0), 2.2, 1.1)] if toprow else None,
           hi_color=red[2])


def leaf_tile(s, role):
    c = LEAF
    # a big leaf lying flat: top surface at y 2, about 16 px thick in the middle
    if role == "l":
        body = path("M1,12 C4,4 14,2 33,2 L33,20 C20,20 8,19 1,12 Z")
        s.line("M-2,13 L5,12", INK, 4.8)
        s.line("M-2,13 L5,12", STEM[0], 2.2)
    elif role == "r":
        body = path("M-1,2 C14,2 26,4 31,11 C25,18 14,20 -1,20 Z")
    elif role == "single":
        body = path("M2,12 C6,3 20,2 30,6 C26,16 14,19 2,12 Z")
    else:
        body = rect(-2, 2, 36, 18)
    # veins branch every 16 px so the middle tiles join
    veins = [path(f"M{x},11 l6,-6.4 l1,0.8 l-6,6.4 Z") for x in range(-16, 40, 16)]
    veins += [path(f"M{x},11.6 l6,6 l1,-0.8 l-6,-6 Z") for x in range(-8, 40, 16)]
    if role == "single":
        veins = []
    s.part(body, c[0], c[1], sd=(0, 2.4), sw=1.6, hi=[rect(-4, 3.6, 40, 1.6, 0.8)], hi_color=c[2],
           extra=[(veins + [rect(-4, 10.6, 40, 1.4)], c[1])])


# ---------------------------------------------------------------- the sheet

STYLES_BOX = {
    "grass": dict(kind="soil", body=SOIL, dots=SOIL_DOTS[0], dots_light=SOIL_DOTS[1], grass=GRASS),
    "stone": dict(kind="stone", body=STONE, moss=("#7aa23e", "#587a2c")),
    "wood": dict(kind="wood", body=OLD_WOOD),
    "grass_night": dict(kind="soil", body=NIGHT_SOIL, dots=NIGHT_SOIL[1], dots_light=NIGHT_SOIL[2], grass=NIGHT_GRASS),
    "stone_night": dict(kind="stone", body=NIGHT_STONE, moss=("#4a7a6a", "#345a4e")),
}
# Styles added later: their rows come after all the others, so the tiles before them keep
# their numbers.
STYLES_BOX_LATER = {
    "grass_dusk": dict(kind="soil", body=DUSK_SOIL, dots=DUSK_SOIL[1], dots_light=DUSK_SOIL[2], grass=DUSK_GRASS),
    "grass_shade": dict(kind="soil", body=SHADE_SOIL, dots=SHADE_SOIL[1], dots_light=SHADE_SOIL[2], grass=SHADE_GRASS),
}
STYLES_BOX_ALL = {**STYLES_BOX, **STYLES_BOX_LATER}
# Inner corners, where terrain turns a concave corner (the ground meeting a wall that rises
# from it, a ledge under an overhang): "<role>_in_<corners>" is the tile of <role> whose
# named corners are notched, their grass running on to the wall. Their rows come after all
# the others: one row for each box style, then the deep soil bands'.
CORNER_ROLES = ["c_in_tl", "c_in_tr", "c_in_bl", "c_in_br", "c_in_tl_tr", "c_in_bl_br", "c_in_tl_bl", "c_in_tr_br",
                "l_in_tr", "r_in_tl", "t_in_bl", "t_in_br", "t_in_bl_br", "b_in_tl", "b_in_tr", "b_in_tl_tr"]
DEEP_CORNER_ROLES = ["c_in_tl", "c_in_tr", "c_in_bl", "c_in_br", "c_in_tl_tr", "c_top_in_tl", "c_top_in_tr",
                     "c_top_in_bl", "c_top_in_br"]
STEM_ROLES = ["t", "c", "b", "c_leaf_l", "c_leaf_r", "c_node", "single"]
MUSHROOM_ROLES = ["tl", "t", "tr", "bl", "b", "br", "single_l", "single_h", "single_r", "stalk_t", "stalk", "stalk_b"]
LEAF_ROLES = ["l", "m", "r", "single"]


# Styles of tiles that join as boxes: each tile's open sides show the edge of the terrain
# (grass, moss, an outline), so the tile next to an open side must not be another box tile.
ROW_STYLES = ("stem", "mushroom", "leaf")


def open_sides(style, role):
    """The open sides of a box tile as letters of "tblr" ("" for none), or None for tiles that
    are no box (stems, mushrooms, leaves)."""
    if style in ROW_STYLES:
        return None
    base = split_corners(role)[0]
    for suffix in ("_top", "_peb2", "_peb", "_root2", "_root"):
        base = base.replace(suffix, "")
    if base not in EXPOSED:
        return None
    top, right, bottom, left = EXPOSED[base]
    return "".join(c for c, on in (("t", top), ("b", bottom), ("l", left), ("r", right)) if on)


def layout():
    rows = []
    for name in STYLES_BOX:
        rows.append((name, BOX_ROLES, lambda s, r, st=STYLES_BOX[name]: box_tile(s, r, st)))
    rows.append(("stem", STEM_ROLES, stem_tile))
    rows.append(("mushroom", MUSHROOM_ROLES, mushroom_tile))
    rows.append(("leaf", LEAF_ROLES, leaf_tile))
    for name in BANDS:
        for band, suffix in ((1, "_deep"), (2, "_deeper")):
            rows.append((name + suffix, DEEP_ROLES, lambda s, r, n=name, b=band: deep_tile(s, r, n, b)))
    for name in STYLES_BOX_LATER:
        rows.append((name, BOX_ROLES, lambda s, r, st=STYLES_BOX_LATER[name]: box_tile(s, r, st)))
    for name, st in STYLES_BOX_ALL.items():
        rows.append((name, CORNER_ROLES, lambda s, r, st=st: box_tile(s, r, st)))
    # the deep bands' corners run on from row to row
    deep = [(name + suffix, role, lambda s, r, n=name, b=band: deep_tile(s, r, n, b))
            for name in BANDS for band, suffix in ((1, "_deep"), (2, "_deeper")) for role in DEEP_CORNER_ROLES]
    for i in range(0, len(deep), COLS):
        rows.append([(name, [role], fn) for name, role, fn in deep[i:i + COLS]])
    return rows


def write():
    rows = layout()
    W, H = COLS * T, len(rows) * T
    s = Svg(W, H)
    styles = {}
    tiles = []
    for r, row in enumerate(rows):
        col = 0
        for name, roles, fn in (row if isinstance(row, list) else [row]):
            for role in roles:
                idx = r * COLS + col
                col += 1
                styles.setdefault(name, {})[role] = idx
                cid = s.uid("tile")
                s.defs.append(f'<clipPath id="{cid}"><rect x="0" y="0" width="{T}" height="{T}"/></clipPath>')
                s.raw(f'<g transform="translate({(col - 1) * T},{r * T})"><g clip-path="url(#{cid})">')
                fn(s, role)
                s.raw("</g></g>")
                props = [{"name": "role", "type": "string", "value": role},
                         {"name": "style", "type": "string", "value": name}]
                sides = open_sides(name, role)
                if sides is not None:
                    props.append({"name": "open", "type": "string", "value": sides})
                    corners = split_corners(role)[1]
                    if corners:
                        props.append({"name": "corners", "type": "string", "value": " ".join(corners)})
                tiles.append({"id": idx, "properties": props})
    src = os.path.join(ROOT, "content", "sprites", "src_terrain")
    os.makedirs(src, exist_ok=True)
    with open(os.path.join(src, "terrain.svg"), "w", encoding="utf-8") as f:
        f.write(s.svg())
    out = {"tile_size": T, "columns": COLS, "image": "terrain.png", "styles": styles}
    with open(os.path.join(ROOT, "content", "sprites", "terrain.json"), "w", encoding="utf-8") as f:
        json.dump(out, f, indent=1)
        f.write("\n")
    tsj = {"columns": COLS, "image": "terrain.png", "imageheight": H, "imagewidth": W, "margin": 0,
           "name": "terrain", "spacing": 0, "tilecount": COLS * len(rows), "tiledversion": "1.8.2",
           "tileheight": T, "tilewidth": T, "tiles": tiles, "type": "tileset", "version": "1.8"}
    with open(os.path.join(ROOT, "content", "sprites", "terrain.tsj"), "w", encoding="utf-8") as f:
        json.dump(tsj, f, indent=1)
        f.write("\n")
