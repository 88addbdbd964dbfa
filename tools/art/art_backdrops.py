"""Tall backdrops behind the garden: what a caterpillar sees above the distant hills and
below the ground.

  woods_<scheme>.svg   2048 x 2048, the far layer: a wall of giant trees and hedges, crowns
                       high up, trunks, bushes meeting the hills; the sky shows between them
  canopy_<scheme>.svg  2048 x 2048, the near layer: leaves hanging from overhead stems, giant
                       flowers on long stalks rising from behind the hills, tall grass blades
  soil_<scheme>.svg    2048 x 768, behind pits, ponds and caves: earth that darkens with depth
                       in the soil tiles' own bands, roots and buried pebbles

Schemes: day (the garden), night (After Hours, the settings), dusk (the stats), shade (the
deep wood of the credits and the nook of the ending, dark enough for white text).
Every shape repeats every 2048 px so the images tile sideways. The rooms place the woods and
canopy about 2120 px above the ground line (less in low rooms, so that their crowns still
show) and the soil at the ground line (tools/rooms/levels/kit.py, Level.backdrops).
"""
import math
import os
import random

import art_terrain
from svgkit import Svg, circle, ellipse, path, rect, leaf_path, fmt, mix

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
W = 2048
TALL = 2048
SOIL_H = 768

# (far, far shade, far rim), (near, near shade, near rim), canopy leaf (base, shade, rim),
# stalk colour, flower colours, flower centre, soil bands top to bottom, root, pebble
SCHEMES = {
    "day": dict(
        far=("#a6e6da", "#92d8cc", "#c6f4ea"), near=("#88cc9e", "#74bc8c", "#a8e0b8"),
        leaf=("#6fb884", "#5ca672", "#94d0a2"), stalk="#64a872",
        flowers=["#f6c6d8", "#fbe7a6", "#dcd2f6", "#ffffff", "#f8d0b0"], centre="#f2d27a",
        soil=["#6e4630", "#623d29", "#573522", "#4b2d1d", "#402619"],
        root="#3a2216", root_hi="#87583a", pebble=("#8b7d70", "#6e6156", "#a89a8c")),
    "night": dict(
        far=("#34426c", "#2e3a60", "#40507e"), near=("#2b3862", "#263256", "#374672"),
        leaf=("#243058", "#1f2a4e", "#31406c"), stalk="#222c50",
        flowers=["#8a9ad0", "#a8b4e0", "#7c8cc4", "#c8d4f4", "#9aa8dc"], centre="#e8f0a0",
        soil=["#45344a", "#3e2f43", "#37293c", "#302435", "#291f2e"],
        root="#231a28", root_hi="#5e4a62", pebble=("#5c6078", "#484c62", "#767a94")),
    "dusk": dict(
        far=("#8e5450", "#7e4a48", "#a2665e"), near=("#6c3c4a", "#5e3442", "#80505a"),
        leaf=("#553040", "#4a2a38", "#683e4c"), stalk="#4e2c3a",
        flowers=["#c47a7a", "#d89a6a", "#b07090", "#e0a890", "#c88a9a"], centre="#f0b860",
        soil=["#5a3a34", "#50332e", "#462c28", "#3c2522", "#321f1c"],
        root="#2c1a18", root_hi="#7a5248", pebble=("#7a6a68", "#5e5250", "#948280")),
    "shade": dict(
        far=("#2c5c56", "#24504a", "#386c64"), near=("#21483f", "#1b3e36", "#2c5a4e"),
        leaf=("#1c4034", "#16362c", "#275244"), stalk="#1e4436",
        flowers=["#7a4e68", "#806a3a", "#5e5680", "#76705f", "#7a5a48"], centre="#a08840",
        soil=["#4e3426", "#452e22", "#3c281e", "#33221a", "#2a1c16"],
        root="#24160f", root_hi="#6e4a34", pebble=("#6e6258", "#564c44", "#887a6e")),
}


def wrapped(draw, x, reach=400):
    """Calls draw(x') at x and one image width to either side, where it can show."""
    for dx in (-W, 0, W):
        if -reach < x + dx < W + reach:
            draw(x + dx)


def clump(s, circles, colors, shade_off=(5, 7), rim_off=(-3, -4)):
    """A mass of foliage from circles [(x, y, r)]: a shade crescent along the lower right, a
    light rim along the upper left, the body over both."""
    base, shade, rim = colors
    s.fill("".join(circle(x + shade_off[0], y + shade_off[1], r) for (x, y, r) in circles), shade)
    s.fill("".join(circle(x + rim_off[0], y + rim_off[1], r) for (x, y, r) in circles), rim)
    s.fill("".join(circle(x, y, r) for (x, y, r) in circles), base)
    # leafy bumps inside the mass: small clumps, each a shade crescent under a lit top
    rnd = random.Random(round(sum(x + y for (x, y, _r) in circles)))
    bumps = []
    for (x, y, r) in circles:
        for _ in range(3 if r > 60 else 1):
            a = rnd.uniform(0.2, math.pi - 0.2)
            d = r * rnd.uniform(0.25, 0.6)
            bumps.append((x + math.cos(a) * d, y + math.sin(a) * d * 0.8, r * rnd.uniform(0.22, 0.32)))
    s.fill("".join(circle(bx + 2, by + 4, br) for (bx, by, br) in bumps), shade)
    s.fill("".join(circle(bx - 1, by - 1, br) for (bx, by, br) in bumps), base)
    s.fill("".join(ellipse(bx - br * 0.3, by - br * 0.55, br * 0.42, br * 0.16) for (bx, by, br) in bumps), rim)


def crown(rnd, cx, cy, r, n=7):
    """Circles of a rounded tree crown about (cx, cy) with radius r."""
    out = [(cx, cy, r * 0.72)]
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.uniform(-0.3, 0.3)
        d = r * rnd.uniform(0.45, 0.62)
        out.append((cx + math.cos(a) * d * 1.25, cy + math.sin(a) * d * 0.85, r * rnd.uniform(0.42, 0.58)))
    return out


def trunk(s, x, top, bottom, w, color):
    s.fill(path(f"M{fmt(x - w / 2)},{fmt(bottom)} C{fmt(x - w / 2 + 4)},{fmt((top + bottom) / 2)} "
                f"{fmt(x - w * 0.3)},{fmt(top + 40)} {fmt(x - w * 0.25)},{fmt(top)} L{fmt(x + w * 0.25)},{fmt(top)} "
                f"C{fmt(x + w * 0.3)},{fmt(top + 40)} {fmt(x + w / 2 - 4)},{fmt((top + bottom) / 2)} "
                f"{fmt(x + w / 2)},{fmt(bottom)} Z"), color)


def woods(scheme):
    p = SCHEMES[scheme]
    s = Svg(W, TALL)
    rnd = random.Random(31)
    # the far row: tall trees whose crowns make a ragged roof high up
    far_trees = []
    x = 0.0
    while x < W:
        far_trees.append((x, rnd.uniform(260, 520), rnd.uniform(150, 215), rnd.uniform(70, 110)))
        x += rnd.uniform(210, 290)
    # behind the trunks, the deep of the wood: a wall of shade under the crowns' line, so that
    # the sky shows above the trees and never through a gap between them
    line = sorted((tx + dx, cy + r * 0.35) for (tx, cy, r, tw) in far_trees for dx in (-W, 0, W))
    s.fill(path(f"M{fmt(line[0][0])},{TALL + 10} " + " ".join(f"L{fmt(x)},{fmt(y)}" for x, y in line)
                + f" L{fmt(line[-1][0])},{TALL + 10} Z"), mix(p["far"][1], p["near"][1], 0.5))
    for (tx, cy, r, tw) in far_trees:
        wrapped(lambda xx: trunk(s, xx, cy, TALL + 10, tw, p["far"][1]), tx)
    for (tx, cy, r, tw) in far_trees:
        def draw(xx, cy=cy, r=r, seed=int(tx)):
            rr = random.Random(seed)
            circles = crown(rr, xx, cy, r, 8)
            # a second, lower tier of foliage on each tree
            circles += crown(rr, xx + rr.uniform(-40, 40), cy + r * 1.5, r * 0.8, 6)
            circles += crown(rr, xx + rr.uniform(-40, 40), cy + r * 2.7, r * 0.7, 6)
            clump(s, circles, p["far"])
        wrapped(draw, tx)
    # the near row: rounder, lower trees standing between the tall ones
    x = 120.0
    near = []
    while x < W + 120:
        near.append((x % W, rnd.uniform(1000, 1250), rnd.uniform(120, 170), rnd.uniform(50, 80)))
        x += rnd.uniform(230, 300)
    for (tx, cy, r, tw) in near:
        wrapped(lambda xx: trunk(s, xx, cy, TALL + 10, tw, p["near"][1]), tx)
    for (tx, cy, r, tw) in near:
        def draw(xx, cy=cy, r=r, seed=int(tx) + 7):
            rr = random.Random(seed)
            circles = crown(rr, xx, cy, r, 7) + crown(rr, xx + rr.uniform(-30, 30), cy + r * 1.4, r * 0.85, 6)
            clump(s, circles, p["near"])
        wrapped(draw, tx)
    # hedges along the bottom, meeting the hills
    hedge = []
    x = 0.0
    while x < W:
        hedge.append((x, rnd.uniform(1560, 1700), rnd.uniform(90, 150)))
        x += rnd.uniform(80, 130)
    circles = []
    for (hx, hy, r) in hedge:
        for dx in (-W, 0, W):
            if -300 < hx + dx < W + 300:
                circles.append((hx + dx, hy, r))
    # the hedge a shade deeper than the trees behind it
    hedge = tuple(mix(c, p["leaf"][0], 0.45) for c in p["near"])
    clump(s, circles, hedge)
    s.fill(rect(-10, 1700, W + 20, TALL - 1700 + 10), hedge[0])
    return s


def hanging_leaf(s, x, y, length, angle, colors, vein):
    """A big leaf hanging from (x, y), pointing `angle` degrees from straight down."""
    a = math.radians(angle)
    x1, y1 = x + math.sin(a) * length, y + math.cos(a) * length
    w = length * 0.42
    base, shade, rim = colors
    s.fill(path(leaf_path(x + 5, y + 7, x1 + 5, y1 + 7, w)), shade)
    s.fill(path(leaf_path(x - 2, y - 3, x1 - 2, y1 - 3, w)), rim)
    s.fill(path(leaf_path(x, y, x1, y1, w)), base)
    s.line(f"M{fmt(x)},{fmt(y)} L{fmt(x + (x1 - x) * 0.85)},{fmt(y + (y1 - y) * 0.85)}", vein, 3)


def giant_flower(s, x, top, color, centre, stalk, kind, rnd):
    s.line(f"M{fmt(x)},{TALL + 20} Q{fmt(x + rnd.uniform(-40, 40))},{fmt((top + TALL) / 2)} {fmt(x)},{fmt(top)}",
           stalk, 14)
    for k in range(3):
        ly = top + 180 + k * 260 + rnd.uniform(-40, 40)
        side = 1 if k % 2 else -1
        s.fill(path(leaf_path(x, ly, x + side * rnd.uniform(110, 160), ly - rnd.uniform(40, 90), 46)), stalk)
    if kind == 0:       # a daisy
        for a in range(0, 360, 24):
            r = math.radians(a)
            s.fill(ellipse(x + math.cos(r) * 46, top + math.sin(r) * 46, 34, 15, rot=a), color)
        s.fill(circle(x, top, 24), centre)
    elif kind == 1:     # a dandelion clock
        s.fill("".join(circle(x + math.cos(math.radians(a)) * 48, top + math.sin(math.radians(a)) * 48, 18)
                       for a in range(0, 360, 20)) + circle(x, top, 50), color)
    else:               # a bell
        s.fill(path(f"M{fmt(x - 44)},{fmt(top - 40)} L{fmt(x - 22)},{fmt(top - 14)} L{fmt(x)},{fmt(top - 48)} "
                    f"L{fmt(x + 22)},{fmt(top - 14)} L{fmt(x + 44)},{fmt(top - 40)} C{fmt(x + 50)},{fmt(top + 14)} "
                    f"{fmt(x + 28)},{fmt(top + 36)} {fmt(x)},{fmt(top + 36)} C{fmt(x - 28)},{fmt(top + 36)} "
                    f"{fmt(x - 50)},{fmt(top + 14)} {fmt(x - 44)},{fmt(top - 40)} Z"), color)


def canopy(scheme):
    p = SCHEMES[scheme]
    s = Svg(W, TALL)
    rnd = random.Random(47)
    leaf = p["leaf"]
    vein = leaf[1]
    # giant flowers on long stalks, their heads at many heights
    x = 60.0
    i = 0
    while x < W:
        top = rnd.uniform(560, 1500)
        col = p["flowers"][i % len(p["flowers"])]
        kind = i % 3
        seed = rnd.random()
        wrapped(lambda xx, top=top, col=col, kind=kind, seed=seed:
                giant_flower(s, xx, top, col, p["centre"], p["stalk"], kind, random.Random(seed)), x)
        x += rnd.uniform(300, 420)
        i += 1
    # overhead: stems arching across the top with big leaves hanging from them
    for k, (y0, amp, phase) in enumerate(((300, 70, 0.0), (440, 60, 2.1))):
        d = " ".join(("M" if j == 0 else "L") + f"{fmt(W * j / 64 - 0.0)},{fmt(y0 + amp * math.sin(2 * math.pi * 2 * j / 64 + phase))}"
                     for j in range(65))
        s.line(d, p["stalk"], 22 if k == 0 else 16)
        xx = 20.0 + k * 70
        while xx < W:
            yy = y0 + amp * math.sin(2 * math.pi * 2 * xx / W + phase)
            length = rnd.uniform(180, 330) if k == 0 else rnd.uniform(140, 240)
            ang = rnd.uniform(-35, 35)
            wrapped(lambda x2, yy=yy, length=length, ang=ang: hanging_leaf(s, x2, yy, length, ang, leaf, vein), xx)
            xx += rnd.uniform(80, 130)
    # tall grass blades rising from behind the hills
    for j in range(26):
        bx = rnd.uniform(0, W)
        h = rnd.uniform(500, 900)
        lean = rnd.uniform(-120, 120)
        wd = rnd.uniform(22, 36)
        def blade(xx, h=h, lean=lean, wd=wd):
            s.fill(path(f"M{fmt(xx - wd)},{TALL + 10} Q{fmt(xx + lean * 0.2)},{fmt(TALL - h * 0.6)} "
                        f"{fmt(xx + lean)},{fmt(TALL - h)} Q{fmt(xx + wd * 0.4 + lean * 0.25)},{fmt(TALL - h * 0.6)} "
                        f"{fmt(xx + wd)},{TALL + 10} Z"), leaf[1])
            s.line(f"M{fmt(xx)},{TALL + 10} Q{fmt(xx + lean * 0.22)},{fmt(TALL - h * 0.6)} {fmt(xx + lean * 0.92)},"
                   f"{fmt(TALL - h * 0.94)}", leaf[2], 3)
        wrapped(blade, bx)
    return s


def soil(scheme):
    """The earth behind pits, ponds and caves, placed at the ground line: the same colour in
    each depth band as the soil tiles in front of it (art_terrain.BANDS of the scheme's soil
    style), the bands beginning on the same rows under the ground line along the same wavy
    stratum line, the deepest band going on down."""
    p = SCHEMES[scheme]
    s = Svg(W, SOIL_H)
    style = art_terrain.SCHEME_SOIL[scheme]
    bodies = [body for body, _dots in art_terrain.BANDS[style]]
    bands = [body[0] for body in bodies]
    rnd = random.Random(5)
    s.fill(rect(-10, -10, W + 20, SOIL_H + 20), bands[0])
    for row, (col, shade, _hi) in zip(art_terrain.BAND_DEPTHS, bodies[1:]):
        y0 = row * art_terrain.T
        pts = [(x, y0 + art_terrain.stratum(x)) for x in range(-8, W + 9, 2)]
        d = f"M-10,{SOIL_H + 10} " + " ".join(f"L{fmt(x)},{fmt(y)}" for x, y in pts) + f" L{W + 10},{SOIL_H + 10} Z"
        s.fill(path(d), col)
        line = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)
        s.line(line, mix(shade, "#000000", 0.25), 1.6)
    # buried pebbles, a few per band, lit from above
    peb = p["pebble"]
    for i in range(46):
        x = rnd.uniform(0, W)
        y = rnd.uniform(60, SOIL_H - 20)
        rx, ry = rnd.uniform(7, 18), rnd.uniform(5, 11)
        dark = y / SOIL_H * 0.45
        def draw(xx, y=y, rx=rx, ry=ry, dark=dark):
            s.fill(ellipse(xx + 1.5, y + 2.5, rx, ry), mix(peb[1], "#000000", dark))
            s.fill(ellipse(xx, y, rx, ry), mix(peb[0], "#000000", dark))
            s.fill(ellipse(xx - rx * 0.3, y - ry * 0.45, rx * 0.45, ry * 0.28), mix(peb[2], "#000000", dark))
        wrapped(draw, x, 40)
    # roots reaching down from the surface, thinning as they go
    for i in range(18):
        x = (i + rnd.uniform(0.15, 0.85)) * W / 18
        def root(xx, seed=i):
            rr = random.Random(seed * 13 + 1)
            pts = [(xx, -4)]
            y = -4
            cx = xx
            while y < rr.uniform(220, 460):
                y += rr.uniform(30, 50)
                cx += rr.uniform(-26, 26)
                pts.append((cx, y))
            d = "M" + " L".join(f"{fmt(a)},{fmt(b)}" for a, b in pts)
            # soft roots, a little darker than the earth: they show through pond water too
            s.line(d, mix(p["root"], bands[1], 0.45), 5)
            s.line(d, mix(p["root_hi"], bands[0], 0.5), 1.6)
            for (a, b) in pts[1:-1:2]:
                side = rr.choice((-1, 1))
                s.line(f"M{fmt(a)},{fmt(b)} q{fmt(side * 16)},{fmt(10)} {fmt(side * 30)},{fmt(34)}", mix(p["root"], bands[1], 0.45), 2.6)
        wrapped(root, x, 120)
    # the shadow right under the ground's edge
    s.fill(rect(-10, -10, W + 20, 26), mix(bands[0], "#000000", 0.3))
    return s


def write():
    out = os.path.join(ROOT, "content", "backgrounds", "src")
    os.makedirs(out, exist_ok=True)
    for scheme in SCHEMES:
        for name, fn in (("woods", woods), ("canopy", canopy), ("soil", soil)):
            with open(os.path.join(out, f"{name}_{scheme}.svg"), "w", encoding="utf-8") as f:
                f.write(fn(scheme).svg())
