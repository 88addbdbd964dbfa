"""Parallax backgrounds: distant hills with giant flower and grass silhouettes.

Writes content/backgrounds/src/hills_<time>.svg for day, dusk, night and shade (2048x512); build.py
renders them to content/backgrounds/hills_<time>.png. Every shape repeats every 2048 px, so
the images tile sideways without a seam. The tall woods, canopy and soil behind and under
them are art_backdrops.py."""
import math
import os
import random

import art_backdrops
from svgkit import Svg, circle, ellipse, path, rect, leaf_path, fmt

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
W, H = 2048, 512

PALETTES = {
    "day": dict(far="#b9dcc0", far_hi="#cde8d0", mid="#9ccd92", mid_hi="#b4dca6", near="#7fba72", near_hi="#98cc88",
                flower=["#f4c4d4", "#fbe6a0", "#d8d0f4", "#ffffff"], centre="#f2d27a", stems="#6aa862"),
    # dusk and shade are dark enough for white text in front of them (the stats, the credits)
    "dusk": dict(far="#8a5060", far_hi="#9c6472", mid="#74445a", mid_hi="#86566a", near="#5e3a50", near_hi="#704a60",
                 flower=["#c47a7a", "#d89a6a", "#b07090", "#c88a9a"], centre="#f0b860", stems="#4e2c40"),
    "shade": dict(far="#2f6258", far_hi="#3b7066", mid="#27554a", mid_hi="#336256", near="#1f483c", near_hi="#2b5648",
                  flower=["#9c6a86", "#a88a4e", "#7a70a0", "#a8a090"], centre="#c8a850", stems="#1a3c32"),
    "night": dict(far="#3c4a7c", far_hi="#4a5a8e", mid="#2f3d6a", mid_hi="#3c4c7c", near="#243058", near_hi="#2e3c68",
                  flower=["#8a9ad0", "#a8b4e0", "#7c8cc4", "#c8d4f4"], centre="#e8f0a0", stems="#1e2a4c"),
}


def hill_y(base, waves):
    """The height of a hill's top at x: base minus a sum of sines whose periods divide W."""
    def f(x):
        y = base
        for amp, k, ph in waves:
            y -= amp * math.sin(2 * math.pi * k * x / W + ph)
        return y
    return f


def ridge(base, waves, y_floor=H + 4):
    """A closed hill outline."""
    y = hill_y(base, waves)
    xs = [W * i / 256 for i in range(0, 257)]
    d = f"M0,{y_floor} " + " ".join(f"L{fmt(x)},{fmt(y(x))}" for x in xs) + f" L{W},{y_floor} Z"
    return path(d)


def rim(s, y, color):
    """A soft light line along a hill's top."""
    s.line(" ".join(("M" if i == 0 else "L") + f"{fmt(W * i / 256)},{fmt(y(W * i / 256) + 3)}"
                    for i in range(257)), color, 5)


def wrapped(fn, x, *args):
    """Draws a feature at x and again one image width to either side (for seamless tiling)."""
    out = []
    for dx in (-W, 0, W):
        if -300 < x + dx < W + 300:
            out.append(fn(x + dx, *args))
    return out


def flower(s, x, ground, height, color, centre, stem_col, kind):
    top = ground - height
    s.line(f"M{fmt(x)},{fmt(ground + 10)} Q{fmt(x + 14)},{fmt((ground + top) / 2)} {fmt(x)},{fmt(top)}", stem_col, 7)
    s.fill(path(leaf_path(x + 4, ground - height * 0.35, x + 46, ground - height * 0.55, 18)), stem_col)
    s.fill(path(leaf_path(x + 6, ground - height * 0.2, x - 40, ground - height * 0.36, 16)), stem_col)
    if kind == 0:      # daisy-like
        for a in range(0, 360, 30):
            r = math.radians(a)
            s.fill(ellipse(x + math.cos(r) * 20, top + math.sin(r) * 20, 14, 7, rot=a), color)
        s.fill(circle(x, top, 10), centre)
    elif kind == 1:    # a puffy dandelion clock
        for a in range(0, 360, 24):
            r = math.radians(a)
            s.fill(circle(x + math.cos(r) * 22, top + math.sin(r) * 22, 9), color)
        s.fill(circle(x, top, 22), color)
    else:              # a bell / tulip
        s.fill(path(f"M{fmt(x - 18)},{fmt(top - 20)} L{fmt(x - 9)},{fmt(top - 8)} L{fmt(x)},{fmt(top - 24)} "
                    f"L{fmt(x + 9)},{fmt(top - 8)} L{fmt(x + 18)},{fmt(top - 20)} C{fmt(x + 20)},{fmt(top + 4)} "
                    f"{fmt(x + 12)},{fmt(top + 14)} {fmt(x)},{fmt(top + 14)} C{fmt(x - 12)},{fmt(top + 14)} "
                    f"{fmt(x - 20)},{fmt(top + 4)} {fmt(x - 18)},{fmt(top - 20)} Z"), color)


def grass_fringe(s, base_fn, color, step=10, h=26, seed=1):
    rnd = random.Random(seed)
    d = []
    for i in range(0, W // step):
        x = i * step
        y = base_fn(x)
        hh = h * (0.5 + rnd.random() * 0.7)
        lean = rnd.uniform(-6, 6)
        d.append(f"M{fmt(x - 5)},{fmt(y + 6)} Q{fmt(x + lean * 0.3)},{fmt(y - hh * 0.5)} {fmt(x + lean)},{fmt(y - hh)} "
                 f"Q{fmt(x + 2 + lean * 0.3)},{fmt(y - hh * 0.5)} {fmt(x + 5)},{fmt(y + 6)} Z")
    s.fill(path(" ".join(d)), color)


def background(time):
    p = PALETTES[time]
    s = Svg(W, H)
    far = (250, [(46, 2, 0.3), (22, 5, 1.1), (10, 11, 2.0)])
    mid = (330, [(38, 3, 1.7), (18, 7, 0.4), (8, 13, 2.6)])
    near = (420, [(26, 4, 2.2), (12, 9, 0.9), (6, 17, 1.4)])
    fy = hill_y(*far)
    s.fill(ridge(*far), p["far"])
    rim(s, fy, p["far_hi"])
    # distant trees: round bushes on the far ridge
    rnd = random.Random(7)
    for i in range(18):
        x = (i * 113.7 + rnd.random() * 40) % W
        r = 22 + rnd.random() * 20
        for el in wrapped(lambda xx: circle(xx, fy(xx % W) + r * 0.3, r), x):
            s.fill(el, p["far"])
    s.fill(ridge(*mid), p["mid"])
    my = hill_y(*mid)
    rim(s, my, p["mid_hi"])
    # giant flowers standing on the middle hills
    rnd = random.Random(3)
    for i in range(9):
        x = (i * 227.6 + 60) % W
        kind = i % 3
        height = 150 + rnd.random() * 90
        col = p["flower"][i % len(p["flower"])]
        for dx in (-W, 0, W):
            if -300 < x + dx < W + 300:
                flower(s, x + dx, my(x), height, col, p["centre"], p["mid"], kind)
    grass_fringe(s, my, p["mid"], step=12, h=24, seed=5)
    s.fill(ridge(*near), p["near"])
    ny = hill_y(*near)
    rim(s, ny, p["near_hi"])
    grass_fringe(s, ny, p["near"], step=9, h=30, seed=9)
    if time == "night":
        rnd = random.Random(11)
        for i in range(40):
            x = rnd.random() * W
            y = ny(x) - 20 - rnd.random() * 160
            s.fill(circle(x, y, 2.6), "#fff6a8")
    return s


def write():
    out = os.path.join(ROOT, "content", "backgrounds", "src")
    os.makedirs(out, exist_ok=True)
    for time in PALETTES:
        with open(os.path.join(out, f"hills_{time}.svg"), "w", encoding="utf-8") as f:
            f.write(background(time).svg())
    art_backdrops.write()
