#!/usr/bin/python3
"""Composes a test garden scene from the built art, to judge it as a player sees it.

    tools/art/scene.py [day|dusk|night]   -> out/scene_<time>.png (1366x768, zoom 1)
                                            and out/scene_<time>_x2.png (zoom 2 crop)

Terrain rectangles are autotiled with terrain.json the way a level script would do it.
"""
import json
import os
import sys

from PIL import Image

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPR = os.path.join(ROOT, "content", "sprites")
BACK = os.path.join(ROOT, "content", "backgrounds")
OUT = os.path.join(ROOT, "out")

SKY = {"day": ((150, 206, 240), (214, 238, 250)), "dusk": ((236, 150, 120), (250, 214, 160)),
       "night": ((24, 30, 64), (58, 62, 110))}


def box_role(i, j, w, h):
    if w == 1 and h == 1:
        return "single"
    if w == 1:
        return "single_t" if j == 0 else ("single_b" if j == h - 1 else "single_m")
    if h == 1:
        return "single_l" if i == 0 else ("single_r" if i == w - 1 else "single_h")
    v = "t" if j == 0 else ("b" if j == h - 1 else "")
    hz = "l" if i == 0 else ("r" if i == w - 1 else "")
    return (v + hz) or "c"


class Scene:
    def __init__(self, w, h, time):
        top, bottom = SKY[time]
        self.img = Image.new("RGBA", (w, h))
        for y in range(h):
            t = y / h
            c = tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3)) + (255,)
            self.img.paste(c, (0, y, w, y + 1))
        self.tiles = Image.open(os.path.join(SPR, "terrain.png")).convert("RGBA")
        self.tj = json.load(open(os.path.join(SPR, "terrain.json")))
        self.man = json.load(open(os.path.join(SPR, "manifest.json")))["sprites"]
        self.sheets = {}

    def background(self, name, y):
        p = os.path.join(BACK, name + ".png")
        if os.path.exists(p):
            b = Image.open(p).convert("RGBA")
            for x in range(0, self.img.width, b.width):
                self.img.alpha_composite(b, (x, y))

    def tile(self, idx, x, y):
        c = self.tj["columns"]
        t = self.tj["tile_size"]
        part = self.tiles.crop(((idx % c) * t, (idx // c) * t, (idx % c) * t + t, (idx // c) * t + t))
        self.img.alpha_composite(part, (x, y))

    def box(self, style, tx, ty, w, h):
        roles = self.tj["styles"][style]
        for j in range(h):
            for i in range(w):
                self.tile(roles[box_role(i, j, w, h)], (tx + i) * 32, (ty + j) * 32)

    def run(self, style, roles, tx, ty):
        r = self.tj["styles"][style]
        for k, role in enumerate(roles):
            if style == "stem":
                self.tile(r[role], tx * 32, (ty + k) * 32)
            else:
                self.tile(r[role], (tx + k) * 32, ty * 32)

    def sprite(self, name, x, y, frame=0, mirror=False):
        m = self.man[name]
        fx, fy, fw, fh = m["frames"][frame]
        im = Image.open(os.path.join(SPR, m["image"])).convert("RGBA").crop((fx, fy, fx + fw, fy + fh))
        ox, oy = m["origin"]
        if mirror:
            im = im.transpose(Image.FLIP_LEFT_RIGHT)
            ox = fw - ox
        self.img.alpha_composite(im, (int(x - ox), int(y - oy)))


def main():
    time = sys.argv[1] if len(sys.argv) > 1 else "day"
    night = time == "night"
    s = Scene(1366, 768, time)
    s.sprite("cloud_big", 180, 60)
    s.sprite("cloud_small", 900, 110)
    s.background({"day": "hills_day", "dusk": "hills_dusk", "night": "hills_night"}[time], 768 - 512 - 40)
    g = "grass_night" if night else "grass"
    st = "stone_night" if night else "stone"
    s.box(g, 0, 19, 14, 5)
    s.box(g, 14, 21, 9, 3)
    s.box(st, 23, 17, 5, 7)
    s.box(g, 28, 20, 15, 4)
    s.box("wood", 8, 13, 4, 1)
    s.box("wood", 33, 14, 2, 2)
    s.box(st, 37, 16, 1, 1)
    s.run("leaf", ["l", "m", "m", "r"], 16, 15)
    s.run("stem", ["t", "c_leaf_l", "c", "c_node", "c_leaf_r"], 13, 14)
    s.run("mushroom", ["tl", "t", "t", "tr"], 29, 12)
    s.run("mushroom", ["bl", "b", "b", "br"], 29, 13)
    mr = s.tj["styles"]["mushroom"]
    for k in range(6):
        s.tile(mr["stalk_t" if k == 0 else ("stalk_b" if k == 5 else "stalk")], 30 * 32 + 16, (14 + k) * 32)
    # water pool
    man = s.man
    s.sprite("decor_reeds", 14 * 32 + 10, 21 * 32)
    s.sprite("ladybug", 40 * 32, 20 * 32)
    s.sprite("player", 200, 19 * 32)
    s.sprite("food", 260, 19 * 32 - 40)
    s.sprite("food", 290, 19 * 32 - 40, 1)
    s.sprite("character", 330, 19 * 32 - 40, 1)
    s.sprite("thought", 330, 19 * 32 - 40, 0)
    s.sprite("apple", 330 - 28, 19 * 32 - 40 - 29)
    s.sprite("beatle_l", 600, 21 * 32 - 12)
    s.sprite("bee", 700, 420)
    s.sprite("grasshopper", 1000, 20 * 32 - 16)
    s.sprite("checkpoint_on", 60, 19 * 32, 2)
    s.sprite("checkpoint", 1150, 20 * 32, 3)
    s.sprite("thorn", 23 * 32 + 40, 17 * 32 - 32)
    s.sprite("leaf", 560, 640)
    s.sprite("dandelion_seed", 800, 300)
    s.sprite("old_platform", 20 * 32, 12 * 32)
    s.sprite("big_old_platform", 21 * 32, 12 * 32)
    for k in range(5):
        s.sprite("vine", 26 * 32, (12 + k) * 32)
    s.sprite("vine_top", 26 * 32 - 16, 11 * 32 + 16)
    s.sprite("vine_spawn", 36 * 32, 19 * 32)
    s.sprite("water_spawn", 11 * 32, 13 * 32 + 32 + 20)
    decor = ["decor_grass_a", "decor_daisy", "decor_tulip", "decor_grass_c", "decor_mushroom_red", "decor_clover",
             "decor_bluebell", "decor_pebbles", "decor_fern", "decor_grass_b", "decor_acorn", "decor_sunflower",
             "decor_dandelion", "decor_twig", "decor_moss", "decor_dew"]
    if night:
        decor = [d for d in decor if d not in ("decor_sunflower", "decor_daisy")] + ["decor_mushroom_glow", "decor_moonflower",
                                                                                     "decor_firefly"]
    xs = [20, 120, 160, 240, 380, 410, 900, 1000, 1080, 1200, 1250, 1300, 1340, 470, 520, 1120, 1160, 1230]
    for k, d in enumerate(decor):
        x = xs[k % len(xs)]
        gy = 19 * 32 if x < 14 * 32 else (21 * 32 if x < 23 * 32 else (17 * 32 if x < 28 * 32 else 20 * 32))
        s.sprite(d, x, gy + 1)
    os.makedirs(OUT, exist_ok=True)
    s.img.convert("RGB").save(os.path.join(OUT, f"scene_{time}.png"))
    crop = s.img.crop((100, 400, 783, 784)).resize((1366, 768), Image.NEAREST)
    crop.convert("RGB").save(os.path.join(OUT, f"scene_{time}_x2.png"))


if __name__ == "__main__":
    main()
