"""Menus, HUD glyphs, touch keys, editor markers and the game's icon."""
import math

from palette import *
from registry import sprite
from svgkit import circle, ellipse, path, rect, leaf_path, blob, fmt, poly, mix
from art_hero import head

PLATE = ("#54465e", "#3a3044", "#7a6a86")     # key plates: dark so white letters read


def sprig(s, x, y, sgn, k=1.0):
    """Two little leaves growing out of a corner."""
    s.part(path(leaf_path(x, y, x + sgn * 13 * k, y - 9 * k, 7 * k)), LEAF[0], LEAF[1],
           hi=ellipse(x + sgn * 5 * k, y - 4.6 * k, 2.2 * k, 1 * k, rot=-sgn * 35), hi_color=LEAF[2], sd=(sgn * 0.6, 1.0))
    s.part(path(leaf_path(x, y, x + sgn * 15 * k, y + 3 * k, 6 * k)), LEAF_DARK[0], LEAF_DARK[1], sd=(sgn * 0.6, 1.0))


def wood_panel(s, x, y, w, h, r, grain=True, inner=True):
    s.part(rect(x, y, w, h, r), WOOD[0], WOOD[1], hi=rect(x + r * 0.6, y + 2.2, w - r * 1.2, 3, 1.5),
           hi_color=WOOD[2], sd=(0, 3))
    if inner:
        ins = 7
        s.part(rect(x + ins, y + ins, w - 2 * ins, h - 2 * ins - 1.5, max(2, r - ins)), "#8c5a32", "#76482a",
               outline="#6a4026", sw=1.2, sd=(0, -2))
    if grain:
        for i, gy in enumerate((0.32, 0.55, 0.76)):
            yy = y + h * gy
            x0 = x + w * (0.12 + 0.05 * i)
            x1 = x + w * (0.88 - 0.04 * i)
            s.line(f"M{fmt(x0)},{fmt(yy)} Q{fmt((x0 + x1) / 2)},{fmt(yy - 2)} {fmt(x1)},{fmt(yy + 1)}", "#7f4f2c", 1.1,
                   opacity=0.7)


@sprite("menu_button", 256, 64, 4, (128, 32), kind="")
def menu_button(s, f):
    if f == 0:
        wood_panel(s, 3, 4, 250, 56, 16)
        for x in (13, 243):
            s.part(circle(x, 32, 2.4), "#d8b070", "#a07a40", sw=1.2)
        sprig(s, 8, 12, 1, 0.8)
        sprig(s, 248, 54, -1, 0.8)
    elif f == 1:
        keycap(s, 128 - 55, 32 - 22, 110, 44)
    elif f == 2:
        keycap(s, 128 - 24, 32 - 24, 48, 48)
    else:
        s.part(circle(128, 32, 23), PLATE[0], PLATE[1], hi=path("M110,26 A18,18 0 0 1 140,14 L138,18 A15,15 0 0 0 113,28 Z"),
               hi_color=PLATE[2], sd=(0, -3), sw=1.8)


def keycap(s, x, y, w, h):
    s.part(rect(x, y, w, h, 9), PLATE[1], sw=1.8)
    s.part(rect(x + 3, y + 2.5, w - 6, h - 9, 7), PLATE[0], PLATE[1], hi=rect(x + 7, y + 5, w - 14, 2.4, 1.2),
           hi_color=PLATE[2], outline=None, sd=(0, -1.5))


@sprite("message_back", 1024, 512, 1, (0, 0), kind="")
def message_back(s, f):
    s.line_scale = 2.0
    s.part(rect(6, 8, 1012, 496, 44), WOOD[0], WOOD[1], hi=rect(40, 14, 944, 8, 4), hi_color=WOOD[2], sd=(0, 6))
    s.part(rect(26, 28, 972, 452, 30), "#2f5e44", "#28523b", outline="#6a4026", sw=3, sd=(0, -6),
           hi=[rect(26, 470, 972, 10)], hi_color="#24493a")
    # a softly lighter inner field, with faint leaf veins in two corners
    s.fill(rect(60, 60, 904, 390, 24), "#33664a")
    for (x, y, sg) in ((70, 430, 1), (954, 430, -1)):
        s.line(f"M{x},{y} q{sg * 70},-60 {sg * 150},-70", "#3d7656", 6)
        s.line(f"M{x + sg * 60},{y - 40} q{sg * 20},-30 {sg * 10},-60", "#3d7656", 4)
    # leafy corners
    for (x, y, sg) in ((30, 40, 1), (994, 40, -1)):
        sprig(s, x, y, sg, 2.6)
    for (x, y, sg) in ((34, 474, 1), (990, 474, -1)):
        s.part(path(leaf_path(x, y, x + sg * 48, y - 20, 20)), LEAF[0], LEAF[1], sd=(sg * 1, 2))
    for x in (22, 1002):
        for y in (120, 392):
            s.part(circle(x, y, 5), "#d8b070", "#a07a40", sw=2)
    # wood grain on the frame
    for y in (17, 495):
        s.line(f"M90,{y} Q512,{y - 3} 934,{y}", "#8a5730", 2, opacity=0.6)


@sprite("banner", 1024, 96, 1, (0, 0), kind="")
def banner(s, f):
    s.line_scale = 1.6
    # dark enough that white text on it reads at about 5.5:1
    green = ("#2f7533", "#245a27", "#5aa04a")
    # folded ribbon tails
    for sg in (-1, 1):
        x = 512 + sg * 492
        s.part(poly([(512 + sg * 440, 22), (x + sg * 16, 24), (x - sg * 10, 52), (x + sg * 16, 86), (512 + sg * 440, 84)]),
               "#245a27", "#1c4a20", sd=(0, 2))
    s.part(path("M60,10 Q512,2 964,10 L968,82 Q512,74 56,82 Z"), green[0], green[1],
           hi=path("M70,16 Q512,8 954,16 L954,22 Q512,14 70,22 Z"), hi_color=green[2], sd=(0, 4))
    # stitching
    s.raw('<path d="M74,20 Q512,12 950,20" fill="none" stroke="#8cc878" stroke-width="2" stroke-dasharray="8 7" opacity="0.8"/>')
    s.raw('<path d="M72,72 Q512,64 952,72" fill="none" stroke="#8cc878" stroke-width="2" stroke-dasharray="8 7" opacity="0.8"/>')
    for sg in (-1, 1):
        sprig(s, 512 + sg * 452, 20, -sg, 1.4)


@sprite("cursor", 16, 16, 1, (0, 0), kind="")
def cursor(s, f):
    s.part(poly([(0.9, 0.9), (0.9, 12.8), (4.0, 10.0), (6.4, 14.8), (8.9, 13.7), (6.6, 9.1), (10.8, 9.0)]), WHITE, "#e0d4bc",
           sw=1.5, sd=(0.6, 0.8))


@sprite("input_icons", 16, 16, 4, (8, 8), kind="")
def input_icons(s, f):
    def glyph(d):
        s.line(d, INK, 4.4)
        s.line(d, "#ffffff", 2.2)
    if f == 0:
        glyph("M3.6,3.6 L12.4,12.4 M12.4,3.6 L3.6,12.4")
    elif f == 1:
        s.fill(circle(8, 8, 4.8), "none", stroke=INK, sw=4.4)
        s.fill(circle(8, 8, 4.8), "none", stroke="#ffffff", sw=2.2)
    elif f == 2:
        s.fill(rect(3.4, 3.4, 9.2, 9.2, 0.8), "none", stroke=INK, sw=4.4)
        s.fill(rect(3.4, 3.4, 9.2, 9.2, 0.8), "none", stroke="#ffffff", sw=2.2)
    else:
        s.fill(poly([(8, 2.8), (13.2, 12.2), (2.8, 12.2)]), "none", stroke=INK, sw=4.4)
        s.fill(poly([(8, 2.8), (13.2, 12.2), (2.8, 12.2)]), "none", stroke="#ffffff", sw=2.2)


# ---------------------------------------------------------------- touch keys

GLYPH = ("#5a4050", "#3e2a38", "#8a6a7c")


def arrow(s, ang):
    s.begin(transform=f"rotate({ang} 64 64)")
    s.part(path("M92,64 L62,36 Q58,32.6 58,38 L58,52 L38,52 Q34,52 34,56 L34,72 Q34,76 38,76 L58,76 L58,90 "
                "Q58,95.4 62,92 Z"), GLYPH[0], GLYPH[1], sw=2.4, sd=(0, 2.5))
    s.end()


@sprite("touch_cons", 128, 128, 10, (0, 0), kind="")
def touch_cons(s, f):
    s.line_scale = 1.5
    if f == 4:
        s.part(circle(64, 64, 58), "#f3ede0", "#d9cfbb", hi=path("M22,50 A44,44 0 0 1 80,12 L78,20 A38,38 0 0 0 30,54 Z"),
               hi_color="#ffffff", sd=(0, -5))
        s.fill(circle(64, 64, 50), "none", stroke="#d9cfbb", sw=2)
        return
    if f in (0, 1, 3):
        arrow(s, {0: 180, 1: 0, 3: -90}[f])
    elif f == 2:
        # crawl: down onto the ground
        s.begin(transform="translate(0,-8)")
        arrow(s, 90)
        s.end()
        s.part(rect(30, 88, 68, 9, 4.5), GLYPH[0], GLYPH[1], sw=2.4)
    elif f == 5:
        # pick up: a leaf lifted by an arrow
        s.part(path(leaf_path(40, 94, 88, 66, 26)), LEAF[0], LEAF[1], hi=ellipse(58, 78, 7, 2.6, rot=-30), hi_color=LEAF[2],
               sw=2.4, sd=(0, 2.5))
        s.begin(transform="translate(0,-18) scale(0.62) translate(38,10)")
        arrow(s, -90)
        s.end()
    elif f == 6:
        for x in (44, 72):
            s.part(rect(x, 36, 13, 56, 5), GLYPH[0], GLYPH[1], sw=2.4, sd=(0, 2.5))
    elif f == 7:
        s.line("M76,76 L96,96", INK, 16)
        s.line("M76,76 L96,96", GLYPH[0], 10)
        s.part(circle(56, 56, 24), "#d8eef8", "#b0d0e4", hi=ellipse(48, 46, 8, 4, rot=-35), hi_color="#ffffff", sw=2.4)
        s.fill(circle(56, 56, 24), "none", stroke=GLYPH[0], sw=7)
        s.line("M46,56 L66,56 M56,46 L56,66", GLYPH[0], 5)
    elif f == 8:
        s.part(path("M46,34 Q44,30 48,32 L94,60 Q98,64 94,68 L48,96 Q44,98 46,94 Z"), GLYPH[0], GLYPH[1], sw=2.4, sd=(0, 2.5))
    elif f == 9:
        # back to the menu: a little house
        s.part(path("M34,62 L64,34 L94,62 L86,62 L86,94 L42,94 L42,62 Z"), GLYPH[0], GLYPH[1], sw=2.4, sd=(0, 2.5))
        s.part(rect(57, 72, 14, 22, 3), "#f3ede0", "#d9cfbb", sw=1.6)


# ---------------------------------------------------------------- editor helpers

def question_mark(s, cx, cy, k, color):
    d = (f"M{fmt(cx - 3 * k)},{fmt(cy - 3 * k)} C{fmt(cx - 3 * k)},{fmt(cy - 7 * k)} {fmt(cx + 3.4 * k)},{fmt(cy - 7 * k)} "
         f"{fmt(cx + 3.2 * k)},{fmt(cy - 2.6 * k)} C{fmt(cx + 3 * k)},{fmt(cy)} {fmt(cx)},{fmt(cy)} {fmt(cx)},{fmt(cy + 2.4 * k)}")
    s.line(d, color, 2.2 * k)
    s.fill(circle(cx, cy + 5.4 * k, 1.3 * k), color)


@sprite("sign_area", 32, 32, 1, (0, 0), kind="tutorial_message")
def sign_area(s, f):
    s.part(rect(14, 14, 4.4, 18, 1.2), WOOD_DARK[0], WOOD_DARK[1], sd=(1, 0))
    s.part(rect(3, 2.4, 26, 16, 3.5), WOOD[0], WOOD[1], hi=rect(5.5, 4, 21, 1.6, 0.8), hi_color=WOOD[2], sd=(0, 1.6))
    question_mark(s, 16, 10.4, 0.95, "#fff6dc")
    s.part(path(leaf_path(18, 31, 27, 24, 5)), LEAF[0], LEAF[1], sw=1.3, sd=(0.4, 0.6))


@sprite("marker", 32, 32, 1, (16, 16), kind="")
def marker(s, f):
    s.part(poly([(16, 2), (30, 16), (16, 30), (2, 16)]), "#e04ab0", "#a82e82", sd=(1.4, 1.6))
    s.fill(circle(16, 16, 5.4), "#ffffff", stroke=INK, sw=1.4)
    s.fill(circle(16, 16, 2.2), "#e04ab0")


@sprite("icon", 256, 256, 1, (0, 0), kind="")
def icon(s, f):
    s.line_scale = 2.4
    s.part(circle(128, 128, 122), "#8fd0ee", "#6ab4dc", hi=ellipse(92, 70, 56, 26, rot=-30), hi_color="#b8e4f8", sd=(0, 6),
           sw=4)
    # grass at the bottom of the disc
    cid = s.uid("c")
    s.defs.append(f'<clipPath id="{cid}">{circle(128, 128, 120)}</clipPath>')
    s.raw(f'<g clip-path="url(#{cid})">')
    s.part(path("M0,206 Q40,188 80,204 T160,200 T256,198 L256,256 L0,256 Z"), GRASS[0], GRASS[1], sd=(0, -4), sw=4)
    s.raw("</g>")
    s.begin(transform="translate(128,150) scale(8.0) translate(-24,-25)")
    s.line_scale = 0.5
    head(s, 24, 25, 10, dirx=1, ant_sway=0)
    s.end()
