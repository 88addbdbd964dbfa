"""The hero: a small green caterpillar with a big friendly face."""
import math

from palette import *
from registry import sprite, mirrored, copy_of
from svgkit import circle, ellipse, path, fmt, leaf_path


def segment(s, cx, cy, r, spot=True, foot=True, foot_dy=0.0):
    if foot:
        s.part(ellipse(cx + 0.5, cy + r - 0.6 + foot_dy, r * 0.42, 1.9), *HERO_FOOT[:2], sw=1.4,
               sd=(0.5, 0.8))
    s.part(circle(cx, cy, r), HERO[0], HERO[1], hi=ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.42, r * 0.28),
           hi_color=HERO[2], sd=(r * 0.22, r * 0.3))
    if spot:
        s.fill(circle(cx + r * 0.05, cy - r * 0.05, r * 0.26), HERO_SPOT)


def antenna(s, x0, y0, x1, y1, bend):
    mx, my = (x0 + x1) / 2 + bend, (y0 + y1) / 2
    s.line(f"M{fmt(x0)},{fmt(y0)} Q{fmt(mx)},{fmt(my)} {fmt(x1)},{fmt(y1)}", INK, 1.5)
    s.part(circle(x1, y1, 1.7), HERO_SPOT, "#d9a93a", sw=1.2, sd=(0.4, 0.5))


def eye(s, cx, cy, rx, ry, look=(0.6, 0.3), closed=False, sw=1.3, bean=False):
    if closed:
        s.line(f"M{fmt(cx - rx)},{fmt(cy + 0.5)} Q{fmt(cx)},{fmt(cy - ry)} {fmt(cx + rx)},{fmt(cy + 0.5)}",
               INK, sw + 0.2)
        return
    if bean:
        s.fill(ellipse(cx, cy, rx, ry), EYE)
        s.fill(circle(cx + rx * 0.3, cy - ry * 0.35, max(0.6, rx * 0.42)), "#ffffff")
        return
    s.part(ellipse(cx, cy, rx, ry), WHITE, sw=sw)
    px, py = cx + look[0] * rx * 0.38, cy + look[1] * ry * 0.3
    s.fill(ellipse(px, py, rx * 0.66, ry * 0.68), EYE)
    s.fill(circle(px + rx * 0.2, py - ry * 0.3, max(0.75, rx * 0.27)), "#ffffff")


def face(s, hx, hy, r, dirx=1, happy=False, mouth_open=False):
    """A three-quarter face on a head centred at (hx, hy) looking to dirx."""
    ex = hx + dirx * r * 0.28
    sep = r * 0.36
    er = r * 0.2
    eye(s, ex - sep * 0.62 * dirx, hy - r * 0.1, er * 0.9, er * 1.35, closed=happy, bean=True)
    eye(s, ex + sep * 0.78 * dirx, hy - r * 0.1, er, er * 1.45, closed=happy, bean=True)
    # cheeks
    s.fill(ellipse(ex + dirx * r * 0.62, hy + r * 0.32, r * 0.17, r * 0.11), PINK_CHEEK)
    s.fill(ellipse(ex - dirx * r * 0.55, hy + r * 0.32, r * 0.14, r * 0.1), PINK_CHEEK)
    mx = ex + dirx * r * 0.12
    my = hy + r * 0.34
    if mouth_open:
        s.part(path(f"M{fmt(mx - r * 0.25)},{fmt(my - 0.4)} Q{fmt(mx)},{fmt(my + r * 0.5)} {fmt(mx + r * 0.25)},{fmt(my - 0.4)} Z"),
               "#b3384a", sw=1.2)
    else:
        s.line(f"M{fmt(mx - r * 0.22)},{fmt(my)} Q{fmt(mx)},{fmt(my + r * 0.26)} {fmt(mx + r * 0.22)},{fmt(my)}", INK, 1.3)


def head(s, hx, hy, r, dirx=1, happy=False, mouth_open=False, ant=True, ant_sway=0.0):
    if ant:
        antenna(s, hx - dirx * r * 0.25, hy - r * 0.8, hx - dirx * r * 0.55 + ant_sway, hy - r * 1.55, -dirx * 1.5)
        antenna(s, hx + dirx * r * 0.3, hy - r * 0.85, hx + dirx * r * 0.55 + ant_sway, hy - r * 1.6, dirx * 1.5)
    s.part(circle(hx, hy, r), HERO[0], HERO[1],
           hi=ellipse(hx - dirx * r * 0.38, hy - r * 0.5, r * 0.38, r * 0.24, rot=-25 * dirx), hi_color=HERO[2],
           sd=(dirx * r * 0.18, r * 0.24))
    face(s, hx, hy, r, dirx, happy, mouth_open)


WALK_FRAMES = 8
CRAWL_FRAMES = 8
CLIMB_FRAMES = 6


def caterpillar_stand(s, f, nframes=WALK_FRAMES):
    """The walk: a ripple running from the tail to the head over the cycle, the head bobbing
    twice. Frame 0 is the pose of standing still and of a jump straight up (the game shows it
    in both): the tail tucked a little, the head up, the antennae upright."""
    base = [(13.0, 42.4, 5.2), (18.8, 41.6, 5.9), (24.4, 39.2, 6.5)]
    if f == 0:
        for k, (x, y, r) in enumerate(base):
            lift = (1.6, 0.8, 0.0)[k]
            segment(s, x + 0.4 * lift, y - lift, r, foot_dy=lift * 0.6)
        head(s, 29.0, 24.2, 10.2, 1)
        return
    ph = 2 * math.pi * f / nframes
    for k, (x, y, r) in enumerate(base):
        lift = 1.8 * max(0.0, math.sin(ph - k * 1.3))
        segment(s, x + 0.5 * lift, y - lift, r, foot_dy=lift * 0.7)
    bob = 0.9 * math.sin(2 * ph - 4.2)
    head(s, 29.0 + 0.4 * math.sin(ph), 25.0 + bob, 10.2, 1, ant_sway=1.0 * math.sin(ph))


@sprite("player", 48, 48, WALK_FRAMES, (24, 32), (12, 16, 36, 48), kind="player")
def player(s, f):
    caterpillar_stand(s, f)


mirrored("player_left", "player")
copy_of("intro_bug", "player", kind="intro_bug")


@sprite("player_crawl_r", 48, 48, CRAWL_FRAMES, (24, 32), (12, 32, 36, 48), kind="player")
def player_crawl(s, f):
    """The crawl: a hump travelling from the tail to the head, the body bunching up behind it
    and stretching out again (everything stays below row 32)."""
    ph = 2 * math.pi * f / CRAWL_FRAMES
    stretch = 0.6 * math.cos(ph)
    segs = [(8.0, 42.8, 4.6), (13.6, 42.4, 5.1), (19.4, 42.0, 5.4), (25.2, 41.8, 5.5)]
    for k, (x, y, r) in enumerate(segs):
        hump = 2.0 * max(0.0, math.sin(ph - k * 0.9))
        segment(s, x + 0.4 * hump + stretch * (k - 3), y - hump, r, foot_dy=hump * 0.8)
    # the head lies low, antennae swept back along the body
    hx, hy, r = 34.5 + 0.3 * math.sin(ph - 3.0), 41.2, 7.0
    for (x0, x1, yb) in ((hx - 2, hx - 9, 0.0), (hx + 1, hx - 4.5, -0.6)):
        s.line(f"M{fmt(x0)},{fmt(hy - 5.6)} Q{fmt((x0 + x1) / 2)},{fmt(hy - 7.6 + yb)} {fmt(x1)},{fmt(hy - 6.2 + yb)}", INK, 1.4)
        s.part(circle(x1 - 0.3, hy - 6.1 + yb, 1.4), HERO_SPOT, "#d9a93a", sw=1.1, sd=(0.4, 0.4))
    s.part(circle(hx, hy, r), HERO[0], HERO[1], hi=ellipse(hx - 2.5, hy - 3.3, 2.7, 1.6), hi_color=HERO[2],
           sd=(1.2, 1.6))
    face(s, hx, hy + 0.3, r, 1)


mirrored("player_crawl_l", "player_crawl_r")


@sprite("player_climb", 48, 48, CLIMB_FRAMES, (24, 32), (12, 16, 36, 48), kind="player")
def player_climb(s, f):
    """The climb: hand over hand, the body swaying under the reaching arm."""
    ph = 2 * math.pi * f / CLIMB_FRAMES
    sway = 0.9 * math.sin(ph)
    up_l = math.sin(ph) * 3.0
    # arms reaching up to the vine
    for side, up in ((-1, up_l), (1, -up_l)):
        x0, y0 = 24 + side * 6.5 + sway, 25.5
        x1, y1 = 24 + side * 4.0 + sway * 0.5, 11.5 - up
        arm = f"M{fmt(x0)},{fmt(y0)} Q{fmt(x0 + side * 3.4)},{fmt((y0 + y1) / 2)} {fmt(x1)},{fmt(y1)}"
        s.line(arm, INK, 7.0)
        s.line(arm, HERO[0], 3.8)
        s.part(circle(x1, y1, 2.7), HERO_FOOT[0], HERO_FOOT[1], sw=1.4, sd=(0.5, 0.6))
    # body from behind, the lowest segment first
    segs = [(24.0, 43.6, 5.0), (24.0, 37.8, 6.0)]
    for k, (x, y, r) in enumerate(segs):
        dx = sway * (0.3 + 0.3 * k) + 0.8 * math.sin(ph + k)
        s.part(ellipse(x + dx, y + r - 0.8, r * 0.5, 1.8), *HERO_FOOT[:2], sw=1.3, sd=(0.5, 0.6))
        segment(s, x + dx, y, r, spot=False, foot=False)
        s.fill(circle(x + dx, y - 0.6, r * 0.25), HERO_SPOT)
    hx, hy, r = 24 + sway, 25.5, 9.8
    antenna(s, hx - 3, hy - 8, hx - 6.5, hy - 15.5, -1.5)
    antenna(s, hx + 3, hy - 8, hx + 6.5, hy - 15.5, 1.5)
    s.part(circle(hx, hy, r), HERO[0], HERO[1], hi=ellipse(hx - 3.8, hy - 4.6, 3.6, 2.3, rot=-25),
           hi_color=HERO[2], sd=(1.6, 2.2))
    # the back of the head: a row of spots and the rim of the cheeks
    s.fill(circle(hx, hy + 1.5, 1.6), HERO_SPOT)
    s.fill(circle(hx, hy - 3.2, 1.2), HERO_SPOT)
    s.fill(ellipse(hx - r * 0.86, hy + 3.2, 1.0, 1.6), PINK_CHEEK)
    s.fill(ellipse(hx + r * 0.86, hy + 3.2, 1.0, 1.6), PINK_CHEEK)


@sprite("intro", 40, 32, 2, (20, 32), (6, 8, 34, 32), kind="intro")
def intro(s, f):
    """A round pill-bug friend; frame 1 laughs."""
    laugh = f == 1
    dy = -1.0 if laugh else 0.0
    # little legs
    for i in range(5):
        x = 10 + i * 5
        s.part(ellipse(x, 30.2, 1.5, 1.8), GREY_BLUE[1], sw=1.2)
    body = path(f"M6.5,{28 + dy} C6.5,{13 + dy} 13,{9 + dy} 21,{9 + dy} C29,{9 + dy} 34,{14 + dy} 34,{28 + dy} Z")
    plates = [path(f"M{x},{9.5 + dy} Q{x + 3.5},{18 + dy} {x + 1.5},{28.5 + dy}") for x in (13.5, 19.5, 25.5)]
    s.part(body, GREY_BLUE[0], GREY_BLUE[1],
           hi=ellipse(16, 13.5 + dy, 6, 2.6, rot=-15), hi_color=GREY_BLUE[2], sd=(1.8, 2.0))
    for pl in plates:
        s.raw(pl.replace("/>", f' fill="none" stroke="{GREY_BLUE[1]}" stroke-width="1.4"/>'))
    s.line(f"M6.5,{28 + dy} L34,{28 + dy}", INK, 1.75)
    # face on the left side (it looks at the caterpillar coming from the left)
    s.part(ellipse(10.5, 21.5 + dy, 6.0, 5.6), "#a9b6c8", GREY_BLUE[1], sd=(0.8, 0.8))
    eye(s, 8.0, 19.6 + dy, 1.5, 2.1, closed=laugh, sw=1.1, bean=True)
    eye(s, 12.6, 19.6 + dy, 1.5, 2.1, closed=laugh, sw=1.1, bean=True)
    s.fill(ellipse(14.3, 23.0 + dy, 1.3, 0.8), PINK_CHEEK)
    s.fill(ellipse(6.3, 23.0 + dy, 1.0, 0.8), PINK_CHEEK)
    if laugh:
        s.part(path(f"M8,{23.2 + dy} Q10.3,{27.8 + dy} 12.6,{23.2 + dy} Z"), "#b3384a", sw=1.1)
    else:
        s.line(f"M8.6,{23.6 + dy} Q10.3,{25.2 + dy} 12,{23.6 + dy}", INK, 1.2)
    # antennae
    s.line(f"M8,{16 + dy} Q4,{10 + dy} 2.5,{9 + dy}", INK, 1.3)
    s.line(f"M11,{15.5 + dy} Q10,{9 + dy} 7.5,{7 + dy}", INK, 1.3)
