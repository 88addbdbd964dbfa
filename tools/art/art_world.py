"""Growing and crumbling things, water, blocks, checkpoints, sky and the ending."""
import math
import random

from palette import *
from registry import sprite, copy_of
from svgkit import circle, ellipse, path, rect, leaf_path, blob, fmt, poly, mix
from art_hero import head, segment, eye
from art_creatures import cute_face

WATER_INK = "#2c5f8e"


# ---------------------------------------------------------------- threads and wood

@sprite("thread", 4, 1, 1, (1, 0), (0, 0, 4, 1), kind="thread")
def thread(s, f):
    s.fill(rect(0, 0, 4, 1), SILK[0])


def crumble_pieces(size, seed):
    """Where a size x size block cracks: a jagged vertical crack (its points) and the heights
    of one or two horizontal ones."""
    rnd = random.Random(seed)
    # a jagged vertical crack and one or two horizontal ones
    def jag(a, b, steps, axis_pos, amp):
        pts = []
        for i in range(steps + 1):
            t = a + (b - a) * i / steps
            off = 0 if i in (0, steps) else rnd.uniform(-amp, amp)
            pts.append((axis_pos + off, t))
        return pts
    mid = size / 2 + rnd.uniform(-size * 0.08, size * 0.08)
    vcrack = jag(0, size, 4 if size > 16 else 3, mid, size * 0.1)
    hy = [size * 0.45 + rnd.uniform(-1, 1)] if size <= 16 else [size * 0.33, size * 0.68]
    return vcrack, hy


def wood_block(s, f, size):
    c = OLD_WOOD
    r = 2.5 if size <= 16 else 3.5
    inset = 1.3
    sz = size - 2 * inset
    vcrack, hys = crumble_pieces(size, size)
    stage = f
    grain_y = [size * t for t in (0.28, 0.55, 0.8)] if size > 16 else [size * 0.35, size * 0.7]

    if stage <= 2:
        s.part(rect(inset, inset, sz, sz, r), c[0], c[1], hi=rect(inset + 1.6, inset + 1.2, sz - 4, 1.6, 0.8), hi_color=c[2],
               sd=(1.2, 1.6))
        for gy in grain_y:
            s.line(f"M{fmt(inset + 2.5)},{fmt(gy)} Q{fmt(size / 2)},{fmt(gy - 1)} {fmt(size - inset - 3)},{fmt(gy + 0.4)}",
                   c[1], 0.9)
        s.fill(ellipse(size * 0.68, size * 0.42, 1.4 * size / 16, 1.0 * size / 16), c[1])
        if stage >= 1:
            n = len(vcrack)
            upto = vcrack[: max(2, int(n * (0.5 if stage == 1 else 1.0)))]
            s.line("M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in upto), INK, 1.1)
        if stage >= 2:
            hy = hys[0]
            s.line(f"M{fmt(inset)},{fmt(hy)} L{fmt(size * 0.3)},{fmt(hy + 1)} L{fmt(vcrack[1][0])},{fmt(hy - 0.4)}", INK, 1.0)
        return
    # from stage 3 on the block falls apart into pieces that drift apart
    spread = {3: 0.5, 4: 1.2, 5: 2.2}[stage]
    shrink = {3: 0.0, 4: 0.8, 5: 1.6}[stage]
    mid_x = vcrack[len(vcrack) // 2][0]
    pieces = []
    rows = [0] + hys + [size]
    for i in range(len(rows) - 1):
        for side in (0, 1):
            x0 = inset if side == 0 else mid_x + 0.6
            x1 = mid_x - 0.6 if side == 0 else size - inset
            y0 = max(inset, rows[i] + (0.6 if i else 0))
            y1 = min(size - inset, rows[i + 1] - (0.6 if i < len(rows) - 2 else 0))
            pieces.append((x0, y0, x1, y1))
    cx = cy = size / 2
    for k, (x0, y0, x1, y1) in enumerate(pieces):
        if stage == 5 and k % 3 == 1:
            continue  # a piece already fell off
        px, py = (x0 + x1) / 2, (y0 + y1) / 2
        dx = (px - cx) / size * spread * 2
        dy = (py - cy) / size * spread * 2 + spread * 0.4
        rot = (k % 2 * 2 - 1) * spread * 3
        s.begin(transform=f"translate({fmt(dx)},{fmt(dy)}) rotate({fmt(rot)} {fmt(px)} {fmt(py)})")
        sh = shrink * 0.5
        s.part(poly([(x0 + sh + 1, y0 + sh), (x1 - sh - 1, y0 + sh), (x1 - sh, y0 + sh + 1.2),
                     (x1 - sh - 0.6 * (k % 2), y1 - sh - 1), (x1 - sh - 1.5, y1 - sh), (x0 + sh + 1, y1 - sh),
                     (x0 + sh, y1 - sh - 1.3), (x0 + sh + 0.4 * (k % 3), y0 + sh + 1)]),
               c[0], c[1], sd=(0.8, 1.0), sw=1.4)
        s.end()


@sprite("old_platform", 16, 16, 6, (0, 0), kind="old_platform")
def old_platform(s, f):
    wood_block(s, f, 16)


@sprite("big_old_platform", 32, 32, 6, (0, 0), kind="big_old_platform")
def big_old_platform(s, f):
    wood_block(s, f, 32)


@sprite("crumb", 4, 4, 1, (2, 2), kind="")
def crumb(s, f):
    s.fill(rect(0.3, 0.3, 3.4, 3.4, 1.2), OLD_WOOD[1])
    s.fill(rect(1, 0.9, 1.6, 1.5, 0.6), OLD_WOOD[0])


# ---------------------------------------------------------------- vines

def vine_x(y, amp=2.4):
    return 16 + amp * math.sin(2 * math.pi * y / 32)


def vine_stem(s, y0, y1, amp=2.4, w=4.4):
    pts = [(vine_x(y, amp), y) for y in [y0 + (y1 - y0) * i / 24 for i in range(25)]]
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)
    s.line(d, INK, w + 3.2, cap="butt")
    s.line(d, STEM[0], w, cap="butt")
    d2 = "M" + " L".join(f"{fmt(x - 1.0)},{fmt(y)}" for x, y in pts)
    s.line(d2, STEM[2], 1.1, cap="butt")


@sprite("vine", 32, 32, 1, (0, 0), kind="vine")
def vine(s, f):
    # leaves first, the stem over their bases; everything repeats every 32 px
    for y, side in ((9, -1), (25, 1)):
        x = vine_x(y)
        tip = (x + side * 12, y - 6)
        s.part(path(leaf_path(x, y, tip[0], tip[1], 6.2)), LEAF[0], LEAF[1],
               hi=ellipse(x + side * 4.5, y - 3.4, 2.4, 1.0, rot=-side * 26), hi_color=LEAF[2], sw=1.4, sd=(side * 0.6, 1.0))
        s.line(f"M{fmt(x)},{fmt(y)} Q{fmt(x + side * 6)},{fmt(y - 2.6)} {fmt(tip[0] - side * 2)},{fmt(tip[1] + 1)}",
               LEAF[1], 0.9)
    # a little curl
    s.line(f"M{fmt(vine_x(17))},{17} q-4,-1 -5,-4 q0,-2.6 2.4,-2 q1,1 -0.6,1.8", STEM[1], 1.2)
    vine_stem(s, -4, 36)


@sprite("vine_spawn", 32, 32, 1, (0, 0), kind="vine_spawn")
def vine_spawn(s, f):
    s.part(path("M1,33 C2,24 9,20.5 16,20.5 C23,20.5 30,24 31,33 Z"), SOIL[0], SOIL[1],
           hi=ellipse(12, 23.4, 5, 1.4, rot=-6), hi_color=SOIL[2], sd=(1.4, 1.8))
    for (x, y) in ((8, 27), (22, 26.5), (15, 29.5), (26, 30)):
        s.fill(circle(x, y, 0.9), SOIL[1])
    # the seed sprouting
    s.part(ellipse(16, 20.6, 4.2, 3.0), "#c89a5a", "#9a7038", hi=ellipse(14.6, 19.6, 1.4, 0.8), hi_color="#e8c088", sw=1.4)
    s.line("M16,18.4 Q15.4,13 17,10", INK, 3.6)
    s.line("M16,18.4 Q15.4,13 17,10", STEM[0], 1.6)
    s.part(path(leaf_path(16.8, 11, 9.2, 7.6, 4.4)), LEAF[0], LEAF[1], sw=1.3, sd=(-0.4, 0.6))
    s.part(path(leaf_path(16.8, 10.5, 24, 5.4, 4.6)), LEAF[0], LEAF[1], hi=ellipse(20, 7.8, 1.6, 0.7, rot=-30),
           hi_color=LEAF[2], sw=1.3, sd=(0.4, 0.6))


@sprite("vine_top", 64, 32, 1, (0, 0), kind="")
def vine_top(s, f):
    # the vine column below starts at x 16..48 of this image, y 32
    for (x0, y0, x1, y1, w) in ((32, 22, 6, 14, 9), (32, 22, 58, 13, 9), (32, 18, 14, 3.5, 8), (32, 18, 50, 3, 8)):
        s.part(path(leaf_path(x0, y0, x1, y1, w)), LEAF[0], LEAF[1],
               hi=ellipse(x0 + (x1 - x0) * 0.5, y0 + (y1 - y0) * 0.5 - 1.8, 3.4, 1.0,
                          rot=math.degrees(math.atan2(y1 - y0, x1 - x0))), hi_color=LEAF[2], sw=1.5, sd=(0, 1.2))
        s.line(f"M{x0},{y0} L{fmt(x0 + (x1 - x0) * 0.8)},{fmt(y0 + (y1 - y0) * 0.8)}", LEAF[1], 0.9)
    s.line("M32,34 C32,26 31,20 33,12", INK, 7.6)
    s.line("M32,34 C32,26 31,20 33,12", STEM[0], 4.4)
    s.line("M31,34 C31,26 30,20 32,12", STEM[2], 1.1)
    # a curling tendril and a bud on the very top
    s.line("M33,13 q3,-4 7,-4 q3,0.6 2.4,3.2 q-1,1.6 -2.6,0.6", STEM[1], 1.4)
    s.part(ellipse(32.6, 8.6, 3.2, 4.2), "#f6a8c4", "#d27898", hi=ellipse(31.6, 7.2, 1, 1.4), hi_color="#ffd6e6", sw=1.4)
    s.part(path("M29.2,10 Q32.6,14.6 36,10 Q33.4,12 32.6,9 Q31.8,12 29.2,10 Z"), LEAF[0], LEAF[1], sw=1.2)


# ---------------------------------------------------------------- water

# The water's colours in each scheme: the veil and its opacity, the ripples, the surface band,
# the surface's bright line and the line under it.
WATER_SCHEMES = {
    "day": ("#0a98e6", 0.38, "#a4d6f4", "#9fd4f6", "#ffffff", "#d8f0ff"),
    "night": ("#2a4a9a", 0.42, "#6a86c8", "#5a78b8", "#c8d8f4", "#8aa0d8"),
    "dusk": ("#6a5a9a", 0.40, "#b09ac0", "#c09aa8", "#f4dccc", "#d8b8c0"),
    "shade": ("#1a7a7a", 0.42, "#5aa8a0", "#4a9a90", "#c0e8dc", "#88c8bc"),
}


def water_tile(s, f, scheme):
    # A light veil: whoever swims behind it keeps most of its own colours, while the tint, the
    # ripples and the bright surface still say "water" over the sky and over the dark soil
    # behind the ponds alike; each scheme tints it for its own light.
    veil, opacity, ripple, band, line, under = WATER_SCHEMES[scheme]
    s.fill(rect(0, 0, 32, 32), veil, opacity=opacity)
    # soft periodic ripples inside the body (they wrap at the tile edges)
    for (x, y, w) in ((3, 12, 9), (19, 20, 10), (-8, 20, 6), (24, 12, 4), (8, 28, 8), (24, 4, 8), (-8, 4, 8)):
        for dx in (0, 32):
            s.line(f"M{x + dx},{y} q{w / 2},-1.6 {w},0", ripple, 1.2, opacity=0.45)
    if f == 1:
        s.fill(rect(0, 0, 32, 7), band, opacity=0.45)
        d = "M-8,2.2 " + " ".join(f"q4,-2 8,0 q4,2 8,0" for _ in range(3))
        s.line(d, line, 1.6, opacity=0.9)
        s.line("M-8,5.2 " + " ".join(f"q4,1.4 8,0 q4,-1.4 8,0" for _ in range(3)), under, 0.9, opacity=0.7)


@sprite("water", 32, 32, 2, (0, 0), kind="water", translucent=True)
def water(s, f):
    water_tile(s, f, "day")


for _scheme in ("night", "dusk", "shade"):
    sprite(f"water_{_scheme}", 32, 32, 2, (0, 0), kind="water", translucent=True)(
        lambda s, f, sc=_scheme: water_tile(s, f, sc))


@sprite("water_drop", 6, 8, 1, (3, 4), kind="water_drop")
def water_drop(s, f):
    s.part(path("M3,0.6 C4.2,2.8 5.4,4 5.4,5.5 A2.4,2.4 0 0 1 0.6,5.5 C0.6,4 1.8,2.8 3,0.6 Z"), "#7cc4f2", "#4a94d0",
           outline=WATER_INK, sw=0.8, sd=(0.6, 0.6))
    s.fill(ellipse(2.1, 5.0, 0.6, 0.9), "#ffffff")


@sprite("water_spawn", 32, 32, 1, (16, 24), kind="water_spawn")
def water_spawn(s, f):
    # a twig with a drooping leaf; drops form at its tip (16, 24)
    s.line("M-2,4 Q16,1 34,5", INK, 5.2)
    s.line("M-2,4 Q16,1 34,5", BROWN[0], 2.4)
    s.part(path("M8,3.6 C3,10 6,19 16,23.6 C17,16 16,8 8,3.6 Z"), LEAF[0], LEAF[1],
           hi=ellipse(8.6, 10, 1.4, 3.4, rot=-20), hi_color=LEAF[2], sw=1.5, sd=(-0.6, 1.0))
    s.line("M8.4,4.6 Q11,14 15.4,22.4", LEAF[1], 1.0)
    s.part(path("M16,22.6 C17.4,24.4 18.2,25.4 18.2,26.4 A2.2,2.2 0 0 1 13.8,26.4 C13.8,25.4 14.6,24.4 16,22.6 Z"),
           "#7cc4f2", "#4a94d0", outline=WATER_INK, sw=0.8, sd=(0.5, 0.5))


# ---------------------------------------------------------------- blocks (editor only)

def ground_chunk(s, tint=None, tint_amt=0.0):
    def c(col):
        return mix(col, tint, tint_amt) if tint else col
    s.part(rect(0.8, 0.8, 30.4, 30.4, 3), c(SOIL[0]), c(SOIL[1]), sd=(1.2, 1.6), sw=1.4,
           extra=[([circle(8, 18, 1.4), circle(22, 24, 1.8), circle(14, 27, 1.0), circle(25, 15, 1.1)], c(SOIL[1]))])
    s.part(path("M0.8,10 L0.8,4 Q0.8,0.8 4,0.8 L28,0.8 Q31.2,0.8 31.2,4 L31.2,10 Q27,12.5 24,10 Q20,13 16,10 "
                "Q12,13 8,10 Q4,12.5 0.8,10 Z"), c(GRASS[0]), c(GRASS[1]), hi=rect(3, 2.2, 26, 1.6, 0.8),
           hi_color=c(GRASS[2]), sw=1.4, sd=(0, 1.2))


@sprite("block", 32, 32, 1, (0, 0), kind="block")
def block(s, f):
    ground_chunk(s)


@sprite("block_collide", 32, 32, 1, (0, 0), kind="block_collide")
def block_collide(s, f):
    ground_chunk(s, "#ff8c1a", 0.55)


@sprite("block_bug_collide", 32, 32, 1, (0, 0), kind="block_bug_collide")
def block_bug_collide(s, f):
    ground_chunk(s, "#a040e0", 0.55)


# ---------------------------------------------------------------- checkpoints

def flower_stem(s, ang):
    s.line("M16,49 C15,40 17,30 16,16", INK, 5.0)
    s.line("M16,49 C15,40 17,30 16,16", STEM[0], 2.2)
    s.part(path(leaf_path(15.6, 40, 6, 33, 5.4)), LEAF[0], LEAF[1], hi=ellipse(10, 36, 2, 0.8, rot=35), hi_color=LEAF[2],
           sw=1.4, sd=(-0.4, 0.8))
    s.part(path(leaf_path(16.4, 35, 25.6, 28.5, 5.0)), LEAF[0], LEAF[1], sw=1.4, sd=(0.4, 0.8))


# A checkpoint's position is where the hero restarts, so its origin sits at the hero's own
# height above the ground (the hero's origin is 16 px above its feet).
@sprite("checkpoint", 32, 48, 8, (16, 32), (8, 8, 24, 48), kind="checkpoint")
def checkpoint(s, f):
    ang = 5 * math.sin(2 * math.pi * f / 8)
    s.begin(transform=f"rotate({fmt(ang)} 16 48)")
    flower_stem(s, ang)
    # the closed bud
    s.part(path("M16,3.6 C21.5,8 22.6,13.6 21,17.4 C19.5,20 12.5,20 11,17.4 C9.4,13.6 10.5,8 16,3.6 Z"),
           PINK[0], PINK[1], hi=ellipse(14, 10, 1.4, 3.6, rot=15), hi_color=PINK[2], sd=(1.0, 1.2))
    s.line("M16,5 Q17.6,11 16.6,18.4", PINK[1], 1.0)
    s.part(path("M10.4,15 Q12,21.4 16,20.8 Q20,21.4 21.6,15 Q19.6,18 16,17 Q12.4,18 10.4,15 Z"), LEAF[0], LEAF[1], sw=1.3)
    s.end()


@sprite("checkpoint_on", 32, 48, 8, (16, 32), (8, 8, 24, 48), kind="checkpoint")
def checkpoint_on(s, f):
    ang = 5 * math.sin(2 * math.pi * f / 8)
    pulse = 0.6 * math.sin(2 * math.pi * f / 4)
    s.begin(transform=f"rotate({fmt(ang)} 16 48)")
    flower_stem(s, ang)
    cx, cy = 16, 12
    s.fill(circle(cx, cy, 13.4 + pulse), GLOW)
    s.fill(circle(cx, cy, 11.6 + pulse), "#fffbe0")
    petals = [ellipse(cx + math.cos(math.radians(a)) * 6, cy + math.sin(math.radians(a)) * 6, 4.2, 3.2, rot=a)
              for a in range(-90, 270, 60)]
    s.part(petals, PINK[0], PINK[1], hi=[ellipse(cx + math.cos(math.radians(a)) * 6.6 - 0.6, cy + math.sin(math.radians(a)) * 6.6 - 0.8,
                                                  1.6, 0.9, rot=a) for a in range(-90, 270, 60)],
           hi_color=PINK[2], sd=(0.8, 1.0))
    s.part(circle(cx, cy, 3.6), YELLOW[0], YELLOW[1], hi=circle(cx - 1, cy - 1.2, 1.1), hi_color=YELLOW[2], sw=1.4)
    # sparkles
    for (x, y) in ((3.6, 3 + pulse), (28.4, 6 - pulse), (27, 22)):
        s.fill(path(f"M{x},{y - 2.2} L{x + 0.6},{y - 0.6} L{x + 2.2},{y} L{x + 0.6},{y + 0.6} L{x},{y + 2.2} "
                    f"L{x - 0.6},{y + 0.6} L{x - 2.2},{y} L{x - 0.6},{y - 0.6} Z"), "#fff6b0")
    s.end()


@sprite("check", 16, 16, 1, (0, 0), kind="")
def check(s, f):
    cx, cy = 8, 8
    petals = [ellipse(cx + math.cos(math.radians(a)) * 3.6, cy + math.sin(math.radians(a)) * 3.6, 3.0, 2.4, rot=a)
              for a in range(-90, 270, 72)]
    s.part(petals, PINK[0], PINK[1], sd=(0.6, 0.8), sw=1.4)
    s.part(circle(cx, cy, 2.4), YELLOW[0], YELLOW[1], hi=circle(cx - 0.7, cy - 0.8, 0.8), hi_color=YELLOW[2], sw=1.2)


# ---------------------------------------------------------------- sky

def cloud(s, w, h, puffs):
    fid = s.uid("f")
    s.defs.append(f'<filter id="{fid}" x="-5%" y="-5%" width="110%" height="110%">'
                  f'<feGaussianBlur stdDeviation="{fmt(max(1.2, w / 160))}"/></filter>')
    els = "".join(circle(x, y, r) for x, y, r in puffs)
    base_y = max(y + r * 0.4 for x, y, r in puffs)
    cid = s.uid("c")
    s.defs.append(f'<clipPath id="{cid}">{els}</clipPath>')
    s.raw(f'<g filter="url(#{fid})">'
          f'<g fill="#e4e8ef">{els}</g>'
          f'<g clip-path="url(#{cid})" fill="#ffffff">' +
          "".join(circle(x - r * 0.12, y - r * 0.2, r * 0.92) for x, y, r in puffs) + "</g>"
          f'<g clip-path="url(#{cid})" fill="#d4d9e2"><rect x="0" y="{fmt(base_y)}" width="{w}" height="{h}"/></g>'
          "</g>")


@sprite("cloud_big", 256, 128, 1, (0, 0), kind="", translucent=True)
def cloud_big(s, f):
    cloud(s, 256, 128, [(52, 86, 30), (92, 66, 40), (142, 56, 46), (190, 74, 36), (222, 90, 24), (118, 92, 30),
                        (168, 94, 28), (34, 100, 18), (76, 100, 22)])


@sprite("cloud_small", 160, 80, 1, (0, 0), kind="", translucent=True)
def cloud_small(s, f):
    cloud(s, 160, 80, [(36, 54, 20), (64, 40, 26), (98, 42, 24), (126, 56, 18), (80, 60, 18), (22, 62, 11)])


@sprite("raindrop", 2, 14, 1, (1, 7), kind="")
def raindrop(s, f):
    s.fill(rect(0, 0, 2, 14), "#9fc8ee")
    s.fill(rect(0, 0, 1, 9), "#d8ecff")


# ---------------------------------------------------------------- the ending

def twig(s):
    s.line("M2,13 Q30,9 60,12 T95,10", INK, 7.0)
    s.line("M2,13 Q30,9 60,12 T95,10", BROWN[0], 4.2)
    s.line("M2,12 Q30,8 60,11 T95,9", BROWN[2], 1.0)
    s.line("M70,11.6 Q76,5 82,4", INK, 4.6)
    s.line("M70,11.6 Q76,5 82,4", BROWN[0], 2.2)
    s.part(path(leaf_path(80, 4.2, 93, 21, 8)), LEAF[0], LEAF[1], hi=ellipse(85, 10, 1.4, 3.4, rot=-35), hi_color=LEAF[2],
           sw=1.5, sd=(0.6, 1.0))
    s.part(path(leaf_path(22, 11, 8, 26, 7)), LEAF[0], LEAF[1], sw=1.5, sd=(-0.4, 1.0))


COCOON = "M48,16 C60,24 64,44 63,66 C62,88 56,104 48,112 C40,104 34,88 33,66 C32,44 36,24 48,16 Z"


@sprite("cocoon", 96, 128, 6, (48, 64), kind="")
def cocoon(s, f):
    twig(s)
    s.line("M48,12 L48,20", SILK[1], 1.6)
    if f == 5:
        c = ("#b6c774", "#869a4a", "#dce8a0")
        s.part(path(COCOON), c[0], c[1], hi=ellipse(42, 48, 3.4, 14, rot=6), hi_color=c[2], sd=(2.4, 2.0))
        for y in range(30, 108, 12):
            w = 14 - abs(y - 64) * 0.16
            s.line(f"M{fmt(48 - w)},{y} Q48,{y + 3} {fmt(48 + w)},{y}", c[1], 1.1)
        for y in (52, 60, 68):
            s.fill(circle(48, y, 1.3), "#f0c040")
        return
    wiggle = {0: 0, 1: 0, 2: -5, 3: 5, 4: -2}[f]
    cover = {0: 34, 1: 52, 2: 74, 3: 92, 4: 116}[f]
    s.begin(transform=f"rotate({wiggle} 48 16)")
    # the caterpillar hanging head down in a J, tail up at the twig
    segs = [(48, 25, 8.4), (48, 35, 9.6), (48.4, 46, 10.4), (48.6, 57, 10.6), (48.4, 68, 10.4), (47.6, 79, 10)]
    for (x, y, r) in segs:
        segment(s, x, y, r, foot=False)
    head(s, 49, 92, 11, dirx=1, happy=(f % 2 == 1), ant_sway=0)
    # silk wound round from the top down
    cid = s.uid("c")
    s.defs.append(f'<clipPath id="{cid}"><rect x="0" y="0" width="96" height="{cover}"/></clipPath>')
    s.raw(f'<g clip-path="url(#{cid})">')
    s.part(path(COCOON), SILK[0], SILK[1], hi=ellipse(42, 40, 3, 10), hi_color=SILK[2], sd=(2, 1.6))
    for y in range(22, cover, 7):
        w = 15 - abs(y - 64) * 0.17
        s.line(f"M{fmt(48 - w)},{y + 2} Q48,{y - 2} {fmt(48 + w)},{y + 3}", SILK[1], 1.0)
    s.raw("</g>")
    if cover < 116:
        s.line(f"M{fmt(32)},{cover} Q48,{cover + 3} 64,{cover - 1}", SILK[1], 1.6)
        # a loose strand still being spun
        s.line(f"M62,{cover - 1} q6,4 4,10", SILK[0], 1.2)
    s.end()


@sprite("butterfly", 96, 80, 4, (48, 40), kind="")
def butterfly(s, f):
    k = [1.0, 0.6, 0.22, 1.0][f]
    lift = [0, -2, -4, 3][f]
    up = ("#f8b640", "#e07c2a", "#ffe08a")
    low = ("#f07aa8", "#c4507e", "#ffb8d4")
    for sgn in (-1, 1):
        s.begin(transform=f"translate(48,0) scale({fmt(sgn * k)},1) translate(-48,0)")
        lw = path(f"M49,44 C60,44 74,50 76,62 C77,72 66,76 58,70 C52,64 49,54 49,44 Z")
        s.part(lw, low[0], low[1], hi=ellipse(62, 56, 5, 3, rot=30), hi_color=low[2], sd=(1.6, 2.0),
               extra=[([circle(64, 64, 3.4)], "#ffffff")])
        uw = path(f"M49,40 C54,{24 + lift} 70,{8 + lift} 86,{10 + lift} C94,{12 + lift} 92,{30 + lift * 0.5} 84,38 "
                  f"C76,46 62,46 49,44 Z")
        s.part(uw, up[0], up[1], hi=ellipse(66, 22 + lift, 9, 4, rot=-25), hi_color=up[2], sd=(1.8, 2.2),
               extra=[([circle(78, 26 + lift * 0.6, 4.6), circle(66, 34 + lift * 0.3, 2.6)], low[0]),
                      ([path(f"M84,{10 + lift} C94,{12 + lift} 92,{30 + lift * 0.5} 84,38 L80,34 C86,28 88,{18 + lift} 84,{10 + lift} Z")],
                       "#8a4aa0")])
        s.end()
    # the body: the hero, grown up
    s.part(ellipse(48, 46, 4.6, 15), HERO[0], HERO[1], hi=ellipse(46.6, 40, 1.4, 6), hi_color=HERO[2], sd=(1, 1.4))
    for y in (40, 46, 52):
        s.fill(circle(48, y, 1.1), HERO_SPOT)
    head(s, 48, 26, 8, dirx=1, ant_sway=0)
