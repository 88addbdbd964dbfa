"""Decoration: grass, flowers, mushrooms, pebbles and other small garden things.

Every piece has its origin at the bottom centre, so it can be set on the ground line."""
import math

from palette import *
from registry import sprite
from svgkit import circle, ellipse, path, rect, leaf_path, blob, fmt, poly, mix


def deco(name, w, h, frames=1):
    return sprite("decor_" + name, w, h, frames, (w // 2, h), kind="decor")


def blade(s, x0, y0, x1, y1, bend, w, col=GRASS):
    """A grass blade from its base (x0, y0) to its tip (x1, y1)."""
    mx, my = (x0 + x1) / 2 + bend, (y0 + y1) / 2
    d = (f"M{fmt(x0 - w / 2)},{fmt(y0)} Q{fmt(mx - w * 0.3)},{fmt(my)} {fmt(x1)},{fmt(y1)} "
         f"Q{fmt(mx + w * 0.3)},{fmt(my)} {fmt(x0 + w / 2)},{fmt(y0)} Z")
    return path(d)


def tuft(s, w, h, blades, sway, col=GRASS):
    els = []
    his = []
    for (bx, tx, th, bend, bw) in blades:
        tip_x = tx + sway * (th / h)
        els.append(blade(s, bx, h + 1, tip_x, h - th, bend, bw))
        his.append(blade(s, bx - bw * 0.15, h + 1, tip_x - 0.4, h - th + 2, bend - 0.6, bw * 0.28))
    s.part(els, col[0], col[1], hi=his, hi_color=col[2], sd=(0.8, 0.6), sw=1.4)


for name, w, h, blades in (
        ("grass_a", 32, 24, [(10, 4, 16, -2, 4.4), (14, 12, 22, 1, 4.6), (17, 20, 19, 2, 4.4), (21, 28, 14, 2, 4),
                             (13, 16, 12, 0, 3.6)]),
        ("grass_b", 24, 20, [(9, 4, 13, -1, 3.8), (12, 12, 18, 0.5, 4), (15, 20, 12, 1.5, 3.6)]),
        ("grass_c", 48, 28, [(10, 3, 15, -2, 4), (15, 10, 24, -1, 4.4), (20, 18, 19, 0.5, 4.4), (24, 25, 26, 1, 4.6),
                             (28, 32, 20, 1.5, 4.4), (33, 40, 23, 2, 4.2), (38, 46, 13, 2, 3.8)])):
    def _mk(name=name, w=w, h=h, blades=blades):
        @deco(name, w, h, 2)
        def fn(s, f):
            tuft(s, w, h, blades, [0, 1.6][f])
    _mk()


def stem(s, d, w=2.2, col=STEM):
    s.line(d, INK, w + 2.8)
    s.line(d, col[0], w)


@deco("daisy", 16, 32)
def daisy(s, f):
    stem(s, "M8,33 C8,26 7,18 8,11")
    s.part(path(leaf_path(8, 26, 2, 21, 4)), LEAF[0], LEAF[1], sw=1.2, sd=(-0.3, 0.5))
    petals = [ellipse(8 + math.cos(math.radians(a)) * 4, 9 + math.sin(math.radians(a)) * 4, 2.6, 1.5, rot=a)
              for a in range(0, 360, 40)]
    s.part(petals, "#ffffff", "#dcdce8", sw=1.2, sd=(0.4, 0.6))
    s.part(circle(8, 9, 2.4), YELLOW[0], YELLOW[1], hi=circle(7.2, 8.2, 0.8), hi_color=YELLOW[2], sw=1.2)


@deco("tulip", 16, 36)
def tulip(s, f):
    stem(s, "M8,37 C8,28 8.6,20 8,13")
    s.part(path(leaf_path(8, 34, 13.6, 19, 5)), LEAF[0], LEAF[1], sw=1.2, sd=(0.3, 0.6))
    s.part(path("M3,6 L5.4,8.6 L8,4 L10.6,8.6 L13,6 C13.6,11 12.6,15.6 8,15.6 C3.4,15.6 2.4,11 3,6 Z"), RED[0], RED[1],
           hi=ellipse(5.6, 11, 1.1, 2.6), hi_color=RED[2], sw=1.4, sd=(0.8, 1.0))


@deco("bluebell", 24, 36)
def bluebell(s, f):
    stem(s, "M6,37 C6,26 8,14 16,8 C19,6 21,8 21,11", 1.8)
    s.part(path(leaf_path(6, 36, 2, 20, 4)), LEAF[0], LEAF[1], sw=1.2, sd=(-0.3, 0.6))
    for (x, y, r) in ((21, 13, 2.8), (14.6, 13.4, 2.9), (9.6, 19.4, 2.8)):
        s.part(path(f"M{x - r},{y - r * 0.4} C{x - r},{y - r * 1.6} {x + r},{y - r * 1.6} {x + r},{y - r * 0.4} "
                    f"L{x + r * 1.2},{y + r * 0.9} L{x + r * 0.4},{y + r * 0.6} L{x},{y + r} L{x - r * 0.4},{y + r * 0.6} "
                    f"L{x - r * 1.2},{y + r * 0.9} Z"), "#6f8ae0", "#4c62b8", hi=ellipse(x - r * 0.4, y - r * 0.6, 0.8, 1.0),
               hi_color="#aabcf4", sw=1.2, sd=(0.5, 0.6))


@deco("clover", 24, 20)
def clover(s, f):
    for (bx, tx, ty) in ((12, 7, 10), (12, 17, 8), (11, 12, 4)):
        stem(s, f"M{bx},21 Q{(bx + tx) / 2},{(21 + ty) / 2 + 2} {tx},{ty + 4}", 1.4)
        ls = [ellipse(tx - 2.4, ty + 3, 2.8, 2.4, rot=-30), ellipse(tx + 2.4, ty + 3, 2.8, 2.4, rot=30),
              ellipse(tx, ty + 0.4, 2.6, 2.6)]
        s.part(ls, LEAF[0], LEAF[1], hi=ellipse(tx - 0.8, ty - 0.2, 1.0, 0.7), hi_color=LEAF[2], sw=1.2, sd=(0.5, 0.6))
    s.part(circle(17, 6.5, 2.4), "#f8c8dc", "#e090b0", sw=1.1)


def mushroom(s, x, base, h, capw, caph, cap, spots=True, stem_col=("#f4ead4", "#d6c8a8", "#ffffff")):
    s.part(path(f"M{x - capw * 0.2},{base + 1} C{x - capw * 0.22},{base - h * 0.5} {x - capw * 0.15},{base - h + caph * 0.2} "
                f"{x},{base - h + caph * 0.3} C{x + capw * 0.15},{base - h + caph * 0.2} {x + capw * 0.22},{base - h * 0.5} "
                f"{x + capw * 0.2},{base + 1} Z"), stem_col[0], stem_col[1], sw=1.3, sd=(0.6, 0))
    top = base - h
    c = path(f"M{x - capw / 2},{top + caph} C{x - capw / 2},{top - caph * 0.2} {x + capw / 2},{top - caph * 0.2} "
             f"{x + capw / 2},{top + caph} Q{x},{top + caph * 0.7} {x - capw / 2},{top + caph} Z")
    extra = []
    if spots:
        extra = [([circle(x - capw * 0.22, top + caph * 0.35, capw * 0.09), circle(x + capw * 0.18, top + caph * 0.25, capw * 0.11),
                   circle(x + capw * 0.02, top + caph * 0.72, capw * 0.07)], "#fff8ec")]
    s.part(c, cap[0], cap[1], hi=ellipse(x - capw * 0.2, top + caph * 0.15, capw * 0.16, caph * 0.12, rot=-20),
           hi_color=cap[2], sd=(0.8, 1.2), sw=1.4, extra=extra)


@deco("mushroom_red", 24, 28)
def mushroom_red(s, f):
    mushroom(s, 12, 28, 24, 20, 11, RED)


@deco("mushroom_brown", 32, 24)
def mushroom_brown(s, f):
    mushroom(s, 21, 24, 15, 16, 8, WOOD, spots=False)
    mushroom(s, 10, 24, 20, 17, 9, WOOD, spots=False)


@deco("mushroom_glow", 24, 28)
def mushroom_glow(s, f):
    """A night mushroom that glows by itself."""
    s.fill(ellipse(12, 11, 12, 9), "#c8fff0")
    mushroom(s, 12, 28, 22, 18, 10, ("#5ce0c8", "#2ea898", "#c8fff4"), stem_col=("#e8f4ee", "#b8d4cc", "#ffffff"))


@deco("pebbles", 32, 12)
def pebbles(s, f):
    for (x, y, rx, ry, c) in ((8, 8.6, 6, 3.6, STONE), (19.6, 9.2, 5, 2.8, ("#bfb5a4", "#938a7a", "#e0d8c8")),
                              (26.4, 10, 3, 2, STONE), (14, 10.6, 2.4, 1.4, ("#9ea8b0", "#768088", "#c8d0d8"))):
        s.part(ellipse(x, y, rx, ry), c[0], c[1], hi=ellipse(x - rx * 0.3, y - ry * 0.4, rx * 0.35, ry * 0.3), hi_color=c[2],
               sw=1.3, sd=(0.6, 0.8))


@deco("twig", 48, 16)
def twig(s, f):
    d = "M3,13 Q20,10 44,12.4"
    s.line(d, INK, 5.8)
    s.line(d, BROWN[0], 3.2)
    s.line("M26,11.6 Q31,6 36,4.4", INK, 4.2)
    s.line("M26,11.6 Q31,6 36,4.4", BROWN[0], 1.8)
    s.part(path(leaf_path(36, 4.6, 44, 6.8, 4)), "#d8a040", "#a8742a", sw=1.2, sd=(0.3, 0.5))
    s.line("M4,12.4 Q20,9.4 42,11.6", BROWN[2], 0.9)


@deco("acorn", 16, 18)
def acorn(s, f):
    s.part(path("M3.4,8 C3.4,14 6,17.4 8,17.6 C10,17.4 12.6,14 12.6,8 Z"), "#c88a42", "#9a6228",
           hi=ellipse(5.6, 11, 1, 2.4), hi_color="#e8b070", sw=1.3, sd=(0.8, 0.8))
    s.part(path("M2,8.6 C2,4.6 5,3.6 8,3.6 C11,3.6 14,4.6 14,8.6 Q8,10.4 2,8.6 Z"), "#8a6040", "#64442c",
           extra=[([path("M3,6 L13,6 M3,8 L13,8")], "#64442c")], sw=1.3, sd=(0.5, 0.8))
    s.line("M8,3.8 L9,1.2", INK, 2.6)
    s.line("M8,3.8 L9,1.2", BROWN[0], 1.0)


@deco("reeds", 24, 64)
def reeds(s, f):
    for (bx, tx, ty, bend) in ((6, 3, 14, -2), (12, 13, 4, 1), (18, 21, 18, 2)):
        s.part(blade(s, bx, 65, tx, ty, bend, 3.2), "#7aa84a", "#58803a", sw=1.3, sd=(0.5, 0))
    s.part(rect(10.6, 8, 4.6, 16, 2.3), "#8a5a34", "#6a4026", hi=rect(11.4, 10, 1.2, 10, 0.6), hi_color="#b07a48", sw=1.3,
           sd=(0.8, 0))
    s.part(rect(1.4, 18, 4.2, 13, 2.1), "#8a5a34", "#6a4026", sw=1.3, sd=(0.8, 0))


@deco("fern", 40, 36)
def fern(s, f):
    for (sx, sy, ang, ln) in ((20, 37, -100, 30), (18, 37, -140, 22), (22, 37, -45, 24)):
        a = math.radians(ang)
        ex, ey = sx + math.cos(a) * ln, sy + math.sin(a) * ln
        cx, cy = sx + math.cos(a) * ln * 0.5 + 4 * math.sin(a), sy + math.sin(a) * ln * 0.5 - 3
        lfs = []
        for i in range(1, 8):
            t = i / 8
            px = (1 - t) ** 2 * sx + 2 * (1 - t) * t * cx + t * t * ex
            py = (1 - t) ** 2 * sy + 2 * (1 - t) * t * cy + t * t * ey
            L = 7 * (1 - t * 0.7)
            for sg in (-1, 1):
                na = a + sg * math.radians(70)
                lfs.append(path(leaf_path(px, py, px + math.cos(na) * L, py + math.sin(na) * L - 1, 3.2 * (1 - t * 0.5))))
        s.part(lfs, LEAF_DARK[0], LEAF_DARK[1], sw=1.1, sd=(0.4, 0.6))
        s.line(f"M{sx},{sy} Q{fmt(cx)},{fmt(cy)} {fmt(ex)},{fmt(ey)}", LEAF_DARK[1], 1.2)


@deco("moss", 32, 10)
def moss(s, f):
    bumps = [circle(5 + i * 4.4, 8 - (i % 2) * 1.6, 3.6 + (i % 3) * 0.5) for i in range(6)] + [rect(2, 7, 28, 4)]
    s.part(bumps, "#7aa23e", "#587a2c", hi=[circle(4 + i * 4.4, 6 - (i % 2) * 1.6, 1.2) for i in range(6)],
           hi_color="#a8cc64", sw=1.3, sd=(0.4, 0.8))


@deco("dew", 16, 24)
def dew(s, f):
    s.part(blade(s, 7, 25, 13, 3, 3, 4.4), GRASS[0], GRASS[1], sw=1.3, sd=(0.5, 0))
    for (x, y, r) in ((11.6, 9, 2.0), (9.6, 15.5, 1.6)):
        s.part(circle(x, y, r), "#bfe6ff", "#7ab8e8", hi=circle(x - r * 0.35, y - r * 0.4, r * 0.35), hi_color="#ffffff",
               outline="#3f78a8", sw=0.9, sd=(0.4, 0.5))


@deco("dandelion", 24, 48)
def dandelion(s, f):
    stem(s, "M12,49 C12,38 11,26 12,17", 1.8)
    s.part(path(leaf_path(12, 46, 3, 33, 5)), LEAF[0], LEAF[1], sw=1.2, sd=(-0.3, 0.6))
    s.part(path(leaf_path(12, 44, 21, 35, 4.6)), LEAF[0], LEAF[1], sw=1.2, sd=(0.3, 0.6))
    puffs = [circle(12 + math.cos(math.radians(a)) * 7.6, 11 + math.sin(math.radians(a)) * 7.6, 2.6) for a in range(0, 360, 30)]
    s.part(puffs + [circle(12, 11, 7)], "#ffffff", "#e0dcd0", sw=1.1, sd=(0.6, 0.8))
    for a in range(0, 360, 45):
        s.line(f"M12,11 L{fmt(12 + math.cos(math.radians(a)) * 5.6)},{fmt(11 + math.sin(math.radians(a)) * 5.6)}",
               "#d4cebc", 0.8)
    s.fill(circle(12, 11, 1.6), "#c8b890")


@deco("sunflower", 32, 64)
def sunflower(s, f):
    stem(s, "M16,65 C15,50 17,36 16,22", 3.0)
    s.part(path(leaf_path(16, 48, 3, 39, 8)), LEAF[0], LEAF[1], hi=ellipse(9, 43, 2, 0.9, rot=35), hi_color=LEAF[2], sw=1.3,
           sd=(-0.4, 0.8))
    s.part(path(leaf_path(16, 40, 29, 33, 7)), LEAF[0], LEAF[1], sw=1.3, sd=(0.4, 0.8))
    petals = [ellipse(16 + math.cos(math.radians(a)) * 8.4, 15 + math.sin(math.radians(a)) * 8.4, 4.0, 2.0, rot=a)
              for a in range(0, 360, 30)]
    s.part(petals, YELLOW[0], YELLOW[1], sw=1.2, sd=(0.4, 0.6))
    s.part(circle(16, 15, 6), "#8a5a34", "#6a4026", hi=circle(14.4, 13.4, 1.6), hi_color="#b07a48", sw=1.3,
           extra=[([circle(14, 16, 0.7), circle(17.4, 13.4, 0.7), circle(18, 17.4, 0.7), circle(15.4, 12, 0.6)], "#5a3a20")])


@deco("moonflower", 24, 40)
def moonflower(s, f):
    """A pale flower that opens at night and shines softly."""
    stem(s, "M12,41 C12,32 11,24 12,17")
    s.part(path(leaf_path(12, 34, 3, 27, 5)), LEAF_DARK[0], LEAF_DARK[1], sw=1.2, sd=(-0.3, 0.6))
    s.fill(circle(12, 12, 11.4), "#e8f0ff")
    petals = [ellipse(12 + math.cos(math.radians(a)) * 5, 12 + math.sin(math.radians(a)) * 5, 4.2, 3.0, rot=a)
              for a in range(-90, 270, 72)]
    s.part(petals, "#f4f6ff", "#c4cce8", sw=1.2, sd=(0.5, 0.6))
    s.part(circle(12, 12, 2.4), "#bfe0ff", "#8ab4e0", sw=1.1)


@deco("firefly", 16, 16, 2)
def firefly(s, f):
    if f == 0:
        s.fill(circle(8, 9, 6.6), "#fff6a8")
    s.part(ellipse(8, 9, 3.4, 2.6), "#f8e060" if f == 0 else "#c8b048", "#d0a830", sw=1.2, sd=(0.4, 0.5))
    s.part(ellipse(6, 6, 2.2, 1.6, rot=-30), "#e8f4ff", sw=1.0)
    s.part(ellipse(10, 6, 2.2, 1.6, rot=30), "#e8f4ff", sw=1.0)
    s.part(circle(10.8, 9.2, 1.5), "#4a3a3a", sw=1.0)
