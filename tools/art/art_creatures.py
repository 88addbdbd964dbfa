"""Friendly bugs, the thought bubble and the creatures of the garden."""
import math

from palette import *
from registry import sprite, mirrored
from svgkit import circle, ellipse, path, rect, leaf_path, blob, fmt, poly, mix
from art_hero import eye


def cute_face(s, x, y, k=1.0, dirx=1, grumpy=False, mouth=True, cheeks=True, happy=False, eye_gap=3.4):
    """Two bean eyes, cheeks and a smile (or a frown) centred near (x, y)."""
    e1 = x - dirx * eye_gap * 0.5 * k
    e2 = x + dirx * eye_gap * 0.5 * k
    eye(s, e1, y, 0.95 * k, 1.35 * k, closed=happy, bean=True, sw=1.1)
    eye(s, e2, y, 1.05 * k, 1.45 * k, closed=happy, bean=True, sw=1.1)
    if grumpy:
        for ex, sgn in ((e1, 1), (e2, -1)):
            s.line(f"M{fmt(ex - 1.4 * k)},{fmt(y - 2.2 * k - sgn * dirx * 0.5 * k)} "
                   f"L{fmt(ex + 1.4 * k)},{fmt(y - 2.2 * k + sgn * dirx * 0.5 * k)}", INK, 1.2 * k)
    if cheeks:
        s.fill(ellipse(e2 + dirx * 1.6 * k, y + 1.8 * k, 0.9 * k, 0.6 * k), PINK_CHEEK)
    if mouth:
        mx, my = x + dirx * 0.4 * k, y + 2.3 * k
        if grumpy:
            s.line(f"M{fmt(mx - 1.2 * k)},{fmt(my + 0.6 * k)} Q{fmt(mx)},{fmt(my - 0.4 * k)} {fmt(mx + 1.2 * k)},{fmt(my + 0.6 * k)}",
                   INK, 1.1 * k)
        else:
            s.line(f"M{fmt(mx - 1.3 * k)},{fmt(my)} Q{fmt(mx)},{fmt(my + 1.3 * k)} {fmt(mx + 1.3 * k)},{fmt(my)}",
                   INK, 1.1 * k)


def leg(s, pts, sw=1.5, color=INK):
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)
    s.line(d, color, sw)


# ---------------------------------------------------------------- friendly bugs

def bug_ant(s):
    """Wants bananas: a cheeky monkey-faced ant with a curly tail."""
    c = ("#c8793a", "#985428", "#eaa567")
    s.line("M7,31 C1,29 1,20 6,18 C9,17 10.5,20 8.5,21.5", INK, 3.4)
    s.line("M7,31 C1,29 1,20 6,18 C9,17 10.5,20 8.5,21.5", c[0], 1.6)
    for x0, x1 in ((15, 12), (21, 20), (25, 28)):
        leg(s, [(x0, 31), (x1 - 1, 35), (x1, 39)], 1.6)
    s.part(ellipse(13, 30, 7.6, 6.4), c[0], c[1], hi=ellipse(10.5, 27, 3, 1.6, rot=-20), hi_color=c[2])
    s.part(ellipse(22, 30, 4.4, 4), c[0], c[1])
    # arm holding up a hand, happy
    leg(s, [(24, 29), (28, 33), (32, 32)], 1.6)
    # ears and head
    s.part(circle(24.5, 17.5, 3.2), c[0], c[1], sw=1.5)
    s.part(circle(38, 17, 3.0), c[0], c[1], sw=1.5)
    s.line("M29,12 Q27,5 23,4", INK, 1.4)
    s.line("M33,12 Q36,5 40,5", INK, 1.4)
    s.part(circle(31, 19.5, 8.2), c[0], c[1], hi=ellipse(27.5, 14.5, 3, 1.6, rot=-25), hi_color=c[2])
    s.part(ellipse(32.5, 22, 5.8, 4.8), "#f4d9a8", "#dcb886", sw=1.3, sd=(0.6, 0.8))
    cute_face(s, 32.4, 19.6, 1.1)


def bug_snail(s):
    """Wants apples: a round snail with a rosy spiral shell."""
    body = ("#cfc59a", "#a89c70", "#ece4c0")
    s.part(path("M3,39 C4,35 10,33 20,33 L36,33 C38,28 37,22 38,18 C39,15 44,15 44.5,19 "
                "C45,26 44,33 42,36 C41,38.5 38,39.5 34,39.5 Z"), body[0], body[1],
           hi=ellipse(40.5, 20, 1.6, 3), hi_color=body[2])
    for x0, x1 in ((39.5, 37.5), (42.5, 45.5)):
        s.line(f"M{x0},17 Q{(x0 + x1) / 2},12 {x1},8.5", INK, 1.5)
        s.part(circle(x1, 8, 1.9), body[0], body[1], sw=1.2, sd=(0.4, 0.5))
    shell = circle(20, 22, 11.8)
    s.part(shell, "#f29a7a", "#c8664e", hi=ellipse(15, 15, 4, 2.2, rot=-30), hi_color="#ffc8a6", sd=(2, 2.4))
    s.line("M20,22 m0,0 C23,21 23,25 20,26 C16,27 14,22 17,18.5 C20.5,15 27,16 28,22 "
           "C29,28 24,32 19,32.4", "#b3524a", 1.5)
    cute_face(s, 40.8, 22.5, 0.95, 1, eye_gap=3.0)


def bug_stag(s):
    """Wants meteorites: a stag beetle astronomer in a starry hat."""
    c = NAVY
    for x0, x1 in ((12, 9), (19, 18), (26, 29)):
        leg(s, [(x0, 33), (x1 - 1, 36), (x1, 39.5)], 1.6)
    s.part(ellipse(18, 29.5, 13, 8.6), c[0], c[1], hi=ellipse(12.5, 24.5, 5, 2, rot=-12), hi_color=c[2])
    s.line("M18,21 L17,37.5", c[1], 1.2)
    # two big curved mandibles, like little antlers
    for (d, k) in (("M35,22 C38,18 41,16 44.6,17.6 C42.4,17.6 41.4,19.2 42.6,20.6 C40.4,19.8 38.6,21.6 37,24 Z", 0),
                   ("M37.6,29 C41,29 43.6,27 45.6,24.2 C45.6,26.8 44.6,28.2 46.4,29.6 C43.4,31 40.6,32 37.6,31.6 Z", 1)):
        s.part(path(d), "#9a6438", "#6a4026", hi=None, sw=1.4, sd=(0.5, 0.7))
    s.part(circle(33, 27, 6.2), c[0], c[1], hi=ellipse(31, 24, 2.2, 1.3), hi_color=c[2])
    # round glasses
    s.fill(circle(33.6, 26.6, 2.4), "#e8f4ff", stroke="#e8c060", sw=1.1)
    s.fill(circle(37.8, 26.8, 2.2), "#e8f4ff", stroke="#e8c060", sw=1.1)
    s.fill(circle(34, 26.8, 1.1), EYE)
    s.fill(circle(38.1, 27, 1.0), EYE)
    s.line("M33.6,30.6 Q35.2,31.8 36.8,30.6", "#e8f0ff", 1.1)
    # the pointed astronomer's hat with stars
    s.part(path("M24,23 C27,20 30,19.4 32,19.6 L27.5,4.5 C26.5,9 25,16 24,23 Z"), "#5a3f9a", "#402b72",
           sw=1.5, sd=(0.8, 0.6))
    s.part(ellipse(29, 21.4, 6.4, 2.0, rot=-8), "#5a3f9a", "#402b72", sw=1.4)
    for (x, y, r) in ((27.6, 12, 1.1), (29, 17, 0.9), (26.2, 17.2, 0.7)):
        s.fill(circle(x, y, r), YELLOW[2])


def bug_woodlouse(s):
    """Wants dry leaves: a gentle woodlouse, plated like a little armadillo."""
    c = ("#9c9284", "#746a5e", "#c4baa8")
    for i in range(7):
        x = 9 + i * 4.4
        leg(s, [(x, 35), (x - 1, 39.2)], 1.5)
    body = path("M4,36.5 C4,22 12,14 23,14 C34,14 42,21 43.5,31 C44,34 43,36.5 40,36.5 Z")
    s.part(body, c[0], c[1], hi=ellipse(17, 18, 7, 2.2, rot=-14), hi_color=c[2], sd=(2, 2.2))
    for x in (11, 17, 23, 29):
        s.raw(f'<path d="M{x},{15.5 + abs(x - 20) * 0.18} Q{x + 4},26 {x + 1.4},36" fill="none" stroke="{c[1]}" stroke-width="1.4"/>')
    s.line("M4,36.5 L40.5,36.5", INK, 1.75)
    s.part(ellipse(38.6, 30, 5.8, 5.2), "#b4aa98", c[1], sd=(0.8, 0.8))
    s.line("M41,25.5 Q44,20 46.5,19.5", INK, 1.3)
    s.line("M43,27 Q46,24 47.2,25", INK, 1.3)
    cute_face(s, 39.2, 29.4, 0.85, 1, eye_gap=3.0)


def bug_dung(s):
    """Wants dung balls: a round, glossy dung beetle with a little horn."""
    c = ("#3f8a6a", "#2a6450", "#7cc8a4")
    for x0, x1 in ((12, 8), (19, 18), (27, 30)):
        leg(s, [(x0, 33), (x1 - 1, 36.5), (x1, 39.5)], 1.7)
    s.part(ellipse(19, 27.5, 13.6, 10.8), c[0], c[1], hi=[ellipse(13, 21, 5.4, 2.4, rot=-20), circle(21.5, 19.8, 1)],
           hi_color=c[2], sd=(2.2, 2.4))
    s.line("M19,17 Q20.6,27 18.6,38", c[1], 1.3)
    s.part(path("M37.4,22 C37,17.6 38.6,13.4 41.6,11.4 C41.6,14.6 41.8,18.4 41.4,22.6 Z"), "#2d5a48", "#1f4033", sw=1.4,
           hi=ellipse(38.8, 17, 0.6, 2.4, rot=15), hi_color="#7cc8a4")
    s.part(circle(35, 27, 6.6), c[0], c[1], hi=ellipse(33, 23.6, 2.3, 1.2), hi_color=c[2])
    cute_face(s, 36, 26.6, 1.0, 1, eye_gap=3.2)


BUGS = [bug_ant, bug_snail, bug_stag, bug_woodlouse, bug_dung]


@sprite("character", 48, 40, 5, (0, 0), (4, 8, 44, 40), kind="character")
def character(s, f):
    BUGS[f](s)


@sprite("thought", 80, 56, 3, (72, 52), kind="")
def thought(s, f):
    p = [0, 1, 2][f]
    # body: a puffy cloud around a rounded box; it encloses x 6..78, y 8..46 at every phase
    x0, y0, x1, y1 = 2.4, 4.0 + p, 78.8, 48.0 + p
    shapes = [rect(x0, y0, x1 - x0, y1 - y0, 6)]
    for i in range(6):
        shapes.append(ellipse(11 + i * 11.6, y0 + 1.6 - (i % 2) * 0.8, 6.4, 3.8))
    for i in range(5):
        shapes.append(ellipse(14 + i * 11.6, y1 - 1.0 + (i % 2) * 0.6, 6.2, 3.0))
    shapes.append(ellipse(x0 + 1.2, y0 + 15, 2.6, 6.6))
    shapes.append(ellipse(x0 + 1.2, y0 + 30, 2.6, 6.6))
    s.part(shapes, "#ffffff", "#dfe6ee", sd=(1.2, 1.8), sw=1.6,
           hi=[ellipse(16, y0 + 4.4, 7, 1.6)], hi_color="#ffffff")
    # tail of little circles towards the bubble's owner (the origin)
    s.part(circle(69.4, 50.8 + p * 0.5, 2.5), "#ffffff", "#dfe6ee", sw=1.4, sd=(0.5, 0.6))
    s.part(circle(72.6, 54.0, 1.5), "#ffffff", "#dfe6ee", sw=1.2, sd=(0.3, 0.4))


# ---------------------------------------------------------------- creatures

BEETLE_FRAMES = 6   # a walk cycle of six steps of its three pairs of legs
BEE_FRAMES = 4      # a wing beat: up, level, down, level


@sprite("beatle_r", 32, 24, BEETLE_FRAMES, (16, 12), (2, 4, 30, 24), kind="beatle")
def beatle_r(s, f):
    ph = 2 * math.pi * f / BEETLE_FRAMES
    bob = 0.6 * math.sin(ph * 2)
    c = ("#9b3f55", "#6e2a3c", "#d47a8a")
    for k, x in enumerate((8.5, 14.5, 20.5)):
        a = math.sin(ph + k * 2.1)
        leg(s, [(x, 18 + bob), (x + 2.4 * a - 0.5, 21), (x + 3.4 * a, 23.2)], 1.6)
    shell = path(f"M3,{19 + bob} C3,{9 + bob} 8,{6 + bob} 14,{6 + bob} C20,{6 + bob} 24,{9 + bob} 24.6,{19 + bob} Z")
    # little spikes along the shell: it is not to be touched
    for (x, y) in ((7, 9.4), (11.5, 6.8), (16.5, 6.6), (21, 8.8)):
        s.part(poly([(x - 1.6, y + 1.4 + bob), (x + 0.2, y - 2.6 + bob), (x + 1.8, y + 1.2 + bob)]), "#f0d8a0", "#c8a870",
               sw=1.2, sd=(0.3, 0.3))
    s.part(shell, c[0], c[1], hi=ellipse(10, 10 + bob, 4, 1.6, rot=-15), hi_color=c[2], sd=(1.2, 1.8))
    s.line(f"M14,{6.6 + bob} Q15,{13 + bob} 14,{18.4 + bob}", c[1], 1.1)
    s.part(circle(25.4, 14.6 + bob, 5.0), "#4a3040", "#33202c", hi=ellipse(24, 12.2 + bob, 1.6, 1), hi_color="#7a5868")
    s.line(f"M27,{10 + bob} Q29,{5 + bob} 31,{4.5 + bob}", INK, 1.3)
    eye(s, 27.2, 14.2 + bob, 1.5, 1.7, bean=True)
    s.fill(circle(27.5, 14.2 + bob, 0.9), "#ffffff")
    s.line(f"M25.4,{11.4 + bob} L29.2,{12.6 + bob}", "#f0d8a0", 1.2)


mirrored("beatle_l", "beatle_r")


@sprite("grasshopper", 40, 32, 2, (20, 16), (6, 8, 34, 32), kind="grasshopper")
def grasshopper(s, f):
    """Faces left. Frame 0 at rest, frame 1 in mid-leap."""
    c = ("#8cc63f", "#5f9a2c", "#c0e878")
    leap = f == 1
    s.begin(transform="rotate(-18 22 20)" if leap else None)
    # far legs
    leg(s, [(14, 22), (12, 27), (10, 31)], 1.5)
    leg(s, [(19, 23), (19, 27.5), (17, 31)], 1.5)
    # wings and body
    s.part(path("M12,17 C18,12 30,12 36,17 C30,19 20,20 12,19 Z"), "#b8dc7a", "#8fb85a", sw=1.3, sd=(0.4, 0.8))
    s.part(ellipse(22, 20.5, 11.5, 4.8), c[0], c[1], hi=ellipse(19, 17.6, 5, 1.2), hi_color=c[2],
           extra=[([rect(13, 22.6, 20, 3)], "#d8ec9a")])
    # head, grumpy
    s.line("M9,13 Q14,4 24,5", INK, 1.3)
    s.line("M8,14 Q10,6 16,2.5", INK, 1.3)
    s.part(ellipse(10, 17.6, 5.6, 5.0, rot=-10), c[0], c[1], hi=ellipse(8.6, 14.6, 2.2, 1.1), hi_color=c[2])
    cute_face(s, 8.6, 17, 0.9, -1, grumpy=True, eye_gap=2.8)
    # the big hind leg
    if leap:
        s.line("M27,21 L37,26", INK, 5.2)
        s.line("M27,21 L37,26", c[0], 2.6)
        leg(s, [(37, 26), (39.5, 31.5)], 1.8)
    else:
        s.part(path("M24,21.5 C28,12 33,10 35,12 C36,14 33,19 27,23.5 Z"), c[0], c[1], hi=ellipse(31, 13, 2, 0.8, rot=-40),
               hi_color=c[2], sd=(0.8, 1.0))
        leg(s, [(34.6, 12.6), (31, 26), (35.5, 31)], 1.8)
    s.end()


@sprite("bee", 32, 32, BEE_FRAMES, (16, 16), (4, 6, 28, 28), kind="bee")
def bee(s, f):
    ang = -12 - 23 * math.cos(2 * math.pi * f / BEE_FRAMES)
    wing = ("#eaf6ff", "#bcd8ee")
    s.begin(transform=f"rotate({ang} 15 13)")
    s.part(ellipse(11.5, 7.5, 4.4, 6.8, rot=-25), wing[0], wing[1], sw=1.3, sd=(0.6, 0.6))
    s.end()
    s.part(poly([(4, 18.5), (7.5, 16.4), (7.8, 20.8)]), BEE_BLACK[0], sw=1.2)
    body = ellipse(15, 19, 9.2, 7.6)
    s.part(body, YELLOW[0], YELLOW[1], hi=ellipse(12, 14.2, 4, 1.6, rot=-10), hi_color=YELLOW[2], sd=(1.4, 1.8),
           extra=[([rect(9, 10, 3.2, 18), rect(15.2, 10, 3.2, 18)], BEE_BLACK[0])])
    s.begin(transform=f"rotate({ang + 20} 17 13)")
    s.part(ellipse(19, 8, 4.2, 6.4, rot=20), wing[0], wing[1], sw=1.3, sd=(0.6, 0.6))
    s.end()
    s.line("M24.5,12 Q25,6.5 28,6", INK, 1.2)
    s.part(circle(24.2, 17.2, 5.4), YELLOW[0], YELLOW[1], hi=ellipse(23, 14.4, 2, 1), hi_color=YELLOW[2])
    cute_face(s, 25.4, 16.6, 0.9, 1, grumpy=True, eye_gap=2.6)
    for k, x in enumerate((12, 16, 20)):
        leg(s, [(x, 25.6), (x - 1.5 + k * 0.3, 28.5)], 1.4)


@sprite("water_beetle", 32, 20, 3, (16, 10), (2, 2, 30, 18), kind="water_beetle")
def water_beetle(s, f):
    c = ("#3a7a8e", "#285866", "#70b8c8")
    ph = 2 * math.pi * f / 3
    for k, (x, y) in enumerate(((10, 14), (17, 14.6))):
        a = math.sin(ph + k * 1.8) * 3
        s.part(path(leaf_path(x, y, x - 7 + a, y + 3.8, 2.6)), "#6a5a4a", "#4a3e32", sw=1.2, sd=(0.3, 0.4))
    s.part(ellipse(15, 10.4, 12, 5.8), c[0], c[1], hi=ellipse(11, 7.2, 5, 1.3), hi_color=c[2], sd=(1, 1.6))
    s.line("M4.4,10.6 L22,10.6", c[1], 1.1)
    s.part(ellipse(26.4, 10.6, 4, 3.6), "#2f5a68", "#20404a", hi=ellipse(25.6, 8.8, 1.3, 0.8), hi_color=c[2])
    eye(s, 27.6, 10, 1.1, 1.3, bean=True)
    s.fill(circle(27.9, 9.8, 0.7), "#ffffff")
    s.line("M28.5,7.6 Q30,5 31.4,4.2", INK, 1.1)
    # bubbles behind it
    s.fill(circle(2.2 + f, 6 - f * 0.6, 1.1), "#dff4ff", stroke="#8ec8e0", sw=0.7)


@sprite("ladybug", 64, 32, 4, (32, 30), (4, 14, 60, 32), kind="ladybug")
def ladybug(s, f):
    ph = 2 * math.pi * f / 4
    for k, x in enumerate((16, 28, 40)):
        a = math.sin(ph + k * 2.1) * 1.8
        leg(s, [(x, 26), (x + a, 29), (x + a * 1.4 + 1, 31.4)], 1.8)
    shell = path("M5,27.5 C5,19.4 16,16 30,16 C44,16 53,19.6 54,27.5 Z")
    s.part(ellipse(53.5, 24.6, 7.6, 6.2), "#3a2a30", "#241a1e", hi=ellipse(51.6, 21.6, 2.4, 1.2), hi_color="#6a5560")
    s.part(shell, RED[0], RED[1], hi=ellipse(20, 19.4, 9, 1.8, rot=-4), hi_color=RED[2], sd=(1.6, 2.0),
           extra=[([circle(14, 23, 2.6), circle(24, 21.6, 2.4), circle(37, 21.8, 2.6), circle(47, 24.4, 2.2),
                    circle(30, 26.4, 2.0)], "#3a2a30")])
    s.line("M29.6,16.4 L30,27.2", "#7a2626", 1.2)
    s.line("M5,27.6 L54,27.6", INK, 1.75)
    # friendly face on the dark head
    for ex in (53.5, 57.3):
        s.part(ellipse(ex, 23.2, 1.7, 2.1), WHITE, sw=1.0)
        s.fill(ellipse(ex + 0.5, 23.5, 0.95, 1.3), EYE)
        s.fill(circle(ex + 0.8, 22.8, 0.45), "#ffffff")
    s.line("M54.5,27 Q56,28.4 57.6,27", "#ffd6d6", 1.1)
    s.fill(ellipse(59.2, 26, 1, 0.6), PINK_CHEEK)
    s.line("M54,19 Q55,14 58,13", INK, 1.3)
    s.line("M57,19.6 Q60,15.4 62.4,15.6", INK, 1.3)


@sprite("leaf", 96, 16, 2, (0, 0), (0, 4, 96, 16), kind="leaf")
def leaf(s, f):
    dy = [0, 0.6][f]
    c = LEAF
    body = path(f"M4,{6.5 + dy} C24,{3 + dy} 62,{2.6 + dy} 94,{8.6 + dy} C70,{15.2 + dy} 30,{15.4 + dy} 6,{12.4 + dy} "
                f"C3,{11.4 + dy} 2.6,{8 + dy} 4,{6.5 + dy} Z")
    s.line(f"M1,{9.8 + dy} L6,{9.4 + dy}", INK, 2.8)
    s.line(f"M1,{9.8 + dy} L6,{9.4 + dy}", c[1], 1.2)
    s.part(body, c[0], c[1], hi=path(f"M8,{7 + dy} C30,{4.2 + dy} 60,{4 + dy} 84,{7.4 + dy} L84,{8 + dy} C60,{5.4 + dy} 30,{6 + dy} 8,{8.4 + dy} Z"),
           hi_color=c[2], sd=(0, 1.8))
    s.line(f"M6,{9.4 + dy} C30,{8.2 + dy} 60,{8.2 + dy} 90,{8.8 + dy}", c[1], 1.1)
    for x in range(16, 86, 12):
        s.line(f"M{x},{8.6 + dy} L{x + 7},{5.2 + dy}", c[1], 0.9)
        s.line(f"M{x},{8.9 + dy} L{x + 6},{12.2 + dy}", c[1], 0.9)


@sprite("dandelion_seed", 48, 64, 2, (24, 32), (8, 8, 40, 60), kind="dandelion_seed")
def dandelion_seed(s, f):
    sway = [0, 1.6][f]
    cx, cy = 24, 27
    # the stalk and the seed
    s.line(f"M{cx},{cy} Q{cx + sway * 0.4},{cy + 13} {cx},{cy + 23}", INK, 2.8)
    s.line(f"M{cx},{cy} Q{cx + sway * 0.4},{cy + 13} {cx},{cy + 23}", SILK[1], 1.1)
    s.part(ellipse(cx, 54.6, 2.5, 5.4), "#a07a4e", "#7a5a36", hi=ellipse(23.2, 52, 0.8, 2), hi_color="#c8a070",
           sw=1.5, sd=(0.5, 0.8))
    # the umbrella: a dome of fluffy filaments fanning up from the top of the stalk
    tips = []
    for i in range(13):
        a = math.radians(-172 + i * 13.67)
        r = 16.5 - abs(i - 6) * 0.25
        tips.append((cx + math.cos(a) * r + sway * (1 - abs(i - 6) / 6), cy - 2 + math.sin(a) * r * 1.0))
    for (x1, y1) in tips:
        s.line(f"M{cx},{cy} L{fmt(x1)},{fmt(y1)}", "#c8c0b0", 1.0)
    fluff = [circle(x, y, 3.0) for (x, y) in tips] + [ellipse((tips[i][0] + tips[i + 1][0]) / 2,
                                                              (tips[i][1] + tips[i + 1][1]) / 2 - 0.6, 2.6, 2.2)
                                                      for i in range(len(tips) - 1)]
    s.part(fluff, "#ffffff", "#e2ddd2", sw=1.1, sd=(0.4, 0.7))
    for (x, y) in tips[2:-2:2]:
        s.line(f"M{fmt(x)},{fmt(y)} l{fmt((x - cx) * 0.12)},{fmt((y - cy) * 0.12)}", "#d8d2c4", 0.8)
    s.part(circle(cx, cy, 2.3), "#f0e8d8", "#c8bca8", sw=1.2)


@sprite("thorn", 32, 32, 1, (0, 0), (2, 8, 30, 32), kind="thorn")
def thorn(s, f):
    c = ("#8a3a4e", "#62283a", "#b86478")
    stems = ["M3,33 C3,20 9,10 16.5,9.6 C24,9.2 29,17 29.2,33", "M11,33 C11.5,25 15,20 21,19"]
    # sharp pale thorns pointing out from the stems
    spikes = [((3.2, 24), (-1, 20.6), (4.6, 19.4)), ((6.2, 14.6), (2.2, 9.6), (9.4, 11.4)),
              ((13.2, 10), (12.4, 3.4), (17.4, 9.4)), ((20.6, 10), (25.4, 4.6), (24, 11.6)),
              ((27, 15.6), (32.4, 13.4), (28.6, 19.8)), ((28.8, 24), (33, 25), (29.2, 28.4)),
              ((12.6, 24.6), (8.8, 20.4), (14.8, 21.4)), ((18, 19.4), (18.6, 14.6), (21.4, 19))]
    for a, tip, b in spikes:
        s.part(poly([a, tip, b]), "#f6e8c0", "#d0b888", sw=1.2, sd=(0.4, 0.4))
    for d in stems:
        s.line(d, INK, 6.2)
        s.line(d, c[0], 3.4)
    s.line("M4.4,30 C4.4,21 9.4,12 16.5,11", c[2], 1.0)
    s.part(path(leaf_path(21.4, 19.2, 27.6, 26, 5.0)), LEAF_DARK[0], LEAF_DARK[1], sw=1.3, sd=(0.4, 0.6))
    for (x, y) in ((15.6, 29.6), (19.4, 30.0), (17.4, 26.6)):
        s.part(circle(x, y, 2.3), "#6a3a7a", "#4a2858", hi=circle(x - 0.7, y - 0.8, 0.7), hi_color="#a878b8", sw=1.2)
