"""Food and carryable items: frame 0 normal, frame 1 with a bright glow around it."""
from palette import *
from registry import sprite
from svgkit import circle, ellipse, path, rect, leaf_path, blob, fmt

GLOW_W = 3.6


def glowing(f, s, silhouette):
    if f == 1:
        s.glow(silhouette, GLOW, GLOW_W + 1.2)
        s.glow(silhouette, GLOW2, GLOW_W - 1.2)


def food_leaf(s, f, x0=3.0, y0=13.2, x1=13.4, y1=2.6, w=8.2):
    lp = leaf_path(x0, y0, x1, y1, w)
    glowing(f, s, [path(lp)])
    s.line(f"M{fmt(x0 - 1.2)},{fmt(y0 + 1.3)} L{fmt(x0 + 0.8)},{fmt(y0 - 0.8)}", INK, 2.6)
    s.line(f"M{fmt(x0 - 1.2)},{fmt(y0 + 1.3)} L{fmt(x0 + 0.8)},{fmt(y0 - 0.8)}", LEAF[1], 1.0)
    s.part(path(lp), LEAF[0], LEAF[1], hi=ellipse(6.4, 6.8, 2.4, 1.3, rot=-45), hi_color=LEAF[2],
           sd=(-0.9, 1.3), sw=1.5)
    s.line(f"M{fmt(x0 + 0.6)},{fmt(y0 - 0.6)} Q{fmt((x0 + x1) / 2 + 0.5)},{fmt((y0 + y1) / 2 + 0.5)} {fmt(x1 - 1.6)},{fmt(y1 + 1.6)}",
           LEAF[1], 1.0)


@sprite("food", 16, 16, 2, (0, 0), kind="food")
def food(s, f):
    food_leaf(s, f)


@sprite("banana", 16, 16, 2, (0, 0), kind="banana")
def banana(s, f):
    body = path("M3.2,4.2 C3.6,10.5 8.5,13.6 13.6,11.6 C14.4,11.2 14.2,10.2 13.2,10.2 "
                "C9.2,10.4 6.3,8.2 5.6,3.6 C5.4,2.6 3.3,2.9 3.2,4.2 Z")
    glowing(f, s, [body])
    s.part(body, YELLOW[0], YELLOW[1], hi=path("M4.4,5 C5,8.6 7.4,10.6 10.4,11 L10,12.4 C6.6,12 4.4,9 3.8,5 Z"),
           hi_color=YELLOW[2], sd=(0.6, -1.0), sw=1.5)
    s.fill(rect(3.3, 2.2, 2.2, 2.2, 0.8), BROWN[0], stroke=INK, sw=1.2)
    s.fill(circle(13.9, 10.9, 0.9), BROWN[1])


@sprite("apple", 16, 16, 2, (0, 0), kind="apple")
def apple(s, f):
    body = path("M8,4.6 C5.6,3.2 2.4,4 2.4,8 C2.4,11.6 5,14.4 8,13.6 C11,14.4 13.6,11.6 13.6,8 "
                "C13.6,4 10.4,3.2 8,4.6 Z")
    glowing(f, s, [body, ellipse(10.6, 2.6, 2.4, 1.3, rot=-25)])
    s.line("M8,5 Q7.8,2.8 8.8,1.6", INK, 2.4)
    s.line("M8,5 Q7.8,2.8 8.8,1.6", BROWN[0], 0.9)
    s.part(path(leaf_path(8.6, 3.6, 13, 1.8, 2.8)), LEAF[0], LEAF[1], sw=1.2, sd=(0.3, 0.5))
    s.part(body, RED[0], RED[1], hi=ellipse(5.4, 7.2, 1.5, 2.2, rot=20), hi_color=RED[2], sd=(1.4, 1.6), sw=1.5)


@sprite("dung", 16, 16, 2, (0, 0), kind="dung")
def dung(s, f):
    ball = circle(8, 8.6, 5.8)
    glowing(f, s, [ball])
    s.part(ball, DUNG[0], DUNG[1], hi=ellipse(6, 6.2, 2.2, 1.4, rot=-30), hi_color=DUNG[2], sd=(1.2, 1.5), sw=1.5,
           extra=[([path("M4,9 Q7,7.2 9.4,9.8 T13.6,9"), path("M5.4,12.4 Q8,11 11.4,12.6")], DUNG[1])])
    s.line("M4.2,10 Q7,8.2 9.4,10.4 Q11.6,12 13.4,9.6", DUNG[1], 1.0)
    s.line("M9.6,4.2 L12.4,3.2", "#d8c060", 1.1)
    s.line("M3.8,6.2 L2.2,5", "#d8c060", 1.0)


@sprite("rock", 16, 16, 2, (0, 0), kind="rock")
def rock(s, f):
    body = path(blob([(2.4, 10.8), (3.6, 5.8), (8, 3.6), (12.6, 5.4), (13.8, 10.6), (10, 13.6), (5.6, 13.6)]))
    glowing(f, s, [body])
    s.part(body, STONE[0], STONE[1], hi=ellipse(6.6, 6.4, 2.6, 1.4, rot=-15), hi_color=STONE[2], sd=(1.3, 1.6), sw=1.5)
    s.fill(circle(10.2, 9.4, 0.8), STONE[1])
    s.fill(circle(6.4, 10.8, 0.6), STONE[1])


@sprite("meteorite", 32, 24, 2, (0, 0), kind="meteorite")
def meteorite(s, f):
    body = path(blob([(5.4, 13.6), (7.6, 7.4), (13.6, 4.6), (20.4, 4.4), (26, 7.6), (27.4, 13.4), (24.4, 18.8),
                      (17, 20.6), (10, 19.6)]))
    # a cool star-glow around it (brighter when it can be picked up)
    s.fill(ellipse(16.4, 12.6, 15.2, 11.2), "#c8f0ff" if f == 0 else GLOW)
    if f == 1:
        s.fill(ellipse(16.4, 12.6, 13.4, 9.6), GLOW2)
    s.part(body, "#6a5a8c", "#473c66", hi=ellipse(13, 8, 4.6, 1.8, rot=-14), hi_color="#9a8cc0", sd=(1.8, 2.0),
           extra=[([circle(19.6, 13.4, 3.0), circle(10.8, 14.4, 2.0), circle(22.4, 8.2, 1.4)], "#52467a"),
                  ([circle(19.1, 12.7, 2.2), circle(10.4, 13.8, 1.4)], "#3d335c")])
    # glowing specks in the rock
    for (x, y, r) in ((14.4, 16.4, 1.0), (24.2, 14.4, 0.9), (9, 9.8, 0.8)):
        s.fill(circle(x, y, r), "#7af0ff")
    star(s, 29.4, 3.4, 1.5)
    star(s, 3.0, 20.4, 1.1)


def star(s, x, y, r, color="#fff3a0"):
    d = (f"M{fmt(x)},{fmt(y - r * 1.6)} Q{fmt(x)},{fmt(y)} {fmt(x + r * 1.6)},{fmt(y)} "
         f"Q{fmt(x)},{fmt(y)} {fmt(x)},{fmt(y + r * 1.6)} Q{fmt(x)},{fmt(y)} {fmt(x - r * 1.6)},{fmt(y)} "
         f"Q{fmt(x)},{fmt(y)} {fmt(x)},{fmt(y - r * 1.6)} Z")
    s.fill(path(d), color)


@sprite("dry_leaf", 32, 16, 2, (0, 0), kind="dry_leaf")
def dry_leaf(s, f):
    body = path("M3,9.5 C6,3.5 14,2.2 22,3.6 C26,4.3 28.6,6.4 29.4,8.6 C27.4,7.6 25.8,8.8 26.6,10.6 "
                "C22,13.6 12,14.2 3,9.5 Z")
    curl = path("M29.4,8.6 C30.6,11 28.6,13 26.8,11.8 C25.6,10.8 26.4,8.8 28,9.2")
    glowing(f, s, [body])
    s.line("M1.2,10.6 L4,9.4", INK, 2.6)
    s.line("M1.2,10.6 L4,9.4", BROWN[0], 1.0)
    s.part(body, "#c48a4a", "#94602f", hi=ellipse(13, 5.8, 6, 1.4, rot=-4), hi_color="#e2b070", sd=(0.6, 1.6), sw=1.5)
    s.line("M4,9.4 Q14,8.6 26,9.6", "#94602f", 1.0)
    for x in (9, 14, 19, 23):
        s.line(f"M{x},9 L{x + 2.5},5.6", "#94602f", 0.9)
        s.line(f"M{x},9.2 L{x + 2},11.8", "#94602f", 0.9)
    s.raw(curl.replace("/>", f' fill="none" stroke="{INK}" stroke-width="1.5" stroke-linecap="round"/>'))
