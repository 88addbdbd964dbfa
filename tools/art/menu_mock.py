#!/usr/bin/python3
"""Mock-up of a menu screen and a dialog from the built art: out/menu_mock.png (1366x768).

Text is laid out like the game does it (font size from fonts.json, drawn small and scaled up)."""
import json
import os

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPR = os.path.join(ROOT, "content", "sprites")
FON = os.path.join(ROOT, "content", "fonts")
man = json.load(open(os.path.join(SPR, "manifest.json")))["sprites"]
fonts = json.load(open(os.path.join(FON, "fonts.json")))["fonts"]


def frame(name, f=0):
    m = man[name]
    x, y, w, h = m["frames"][f]
    return Image.open(os.path.join(SPR, m["image"])).convert("RGBA").crop((x, y, x + w, y + h)), m["origin"]


def put(img, name, x, y, f=0, scale=1):
    im, (ox, oy) = frame(name, f)
    if scale != 1:
        im = im.resize((im.width * scale, im.height * scale), Image.NEAREST)
    img.alpha_composite(im, (int(x - ox * scale), int(y - oy * scale)))


def text(img, role, s, cx, cy, scale, color=(255, 255, 255, 255), center=True):
    entry = fonts[role]
    f = ImageFont.truetype(os.path.join(FON, entry["file"]), entry["size"])
    a, d = f.getmetrics()
    lines = s.split("#")
    w = max(int(f.getlength(l)) for l in lines) + 2
    h = (a + d) * len(lines)
    t = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    dr = ImageDraw.Draw(t)
    for i, l in enumerate(lines):
        dr.text(((w - f.getlength(l)) / 2, i * (a + d)), l, font=f, fill=color)
    t = t.resize((int(w * scale), int(h * scale)), Image.BILINEAR)
    if center:
        img.alpha_composite(t, (int(cx - t.width / 2), int(cy - t.height / 2)))
    else:
        img.alpha_composite(t, (int(cx), int(cy)))


def main():
    W, H = 1366, 768
    img = Image.open(os.path.join(ROOT, "out", "scene_day.png")).convert("RGBA") if os.path.exists(
        os.path.join(ROOT, "out", "scene_day.png")) else Image.new("RGBA", (W, H), (150, 206, 240, 255))
    ban, _ = frame("banner")
    img.alpha_composite(ban, (W // 2 - 512, H // 8 - 64))
    text(img, "header", "Quillmoor", W / 2, H / 8 - 16, 2)
    labels = [("Save File 1", 0, 1), ("Save File 2", 1, 1), ("Save File 3", 0, 2), ("Pantalla completa:#Apagado", 1, 2),
              ("Settings", 0, 3), ("Bonus Levels", 1, 3)]
    for lab, hcol, row in labels:
        cx = W / 2 + (hcol - 0.5) * 272
        cy = H / 8 + 80 * row
        put(img, "menu_button", cx, cy)
        text(img, "menus", lab, cx, cy, 2)
    # cursor and its confirm hint
    cx, cy = W / 2 + 136 + 40, H / 8 + 80 * 1 + 6
    put(img, "menu_button", cx + 120, cy + 56, 1)
    text(img, "menus", "Space", cx + 120, cy + 54, 2)
    put(img, "cursor", cx, cy, 0, 2)
    # the HUD band
    from PIL import ImageDraw as D
    D.Draw(img).rectangle([0, H - 200, W, H - 130], fill=(255, 255, 255, 255))
    put(img, "food", 4, H - 196, 0, 4)
    text(img, "hud", "12 / 72", 68, H - 201, 4, (0, 0, 0, 255), center=False)
    put(img, "check", W - 300, H - 196, 0, 4)
    text(img, "hud", "Checkpoint", W - 220, H - 205, 4, (0, 0, 0, 255), center=False)
    # a bubble with counter
    bx, by = 1200, 560
    put(img, "character", bx, by, 2)
    put(img, "thought", bx, by, 1)
    text(img, "thought", "3 / 5", bx - 28, by - 38 + 1, 1, (0, 0, 0, 255), center=False)
    put(img, "meteorite", bx - 60, by - 29 + 1)
    img.convert("RGB").save(os.path.join(ROOT, "out", "menu_mock.png"))
    # the dialog
    d = Image.open(os.path.join(ROOT, "out", "scene_day.png")).convert("RGBA")
    mb, _ = frame("message_back")
    d.alpha_composite(mb, (W // 2 - 512, H // 2 - 256))
    text(d, "menus", "Do you want to play the tutorial first?#¿Quieres jugar el tutorial primero?", W / 2, H / 2 - 64, 2)
    for lab, hcol in (("Yes", 0), ("No", 1)):
        cx = W / 2 + (hcol - 0.5) * 272
        put(d, "menu_button", cx, H / 2 + 120)
        text(d, "menus", lab, cx, H / 2 + 120, 2)
    for k, g in enumerate((0, 1, 2, 3)):
        put(d, "touch_cons", 40 + k * 140, H - 140, 4)
        put(d, "touch_cons", 40 + k * 140, H - 140, g)
    d.convert("RGB").save(os.path.join(ROOT, "out", "dialog_mock.png"))


main()
