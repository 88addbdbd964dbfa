#!/usr/bin/python3
"""Renders every built sprite (all frames, labelled) and every font into out/sprite_boxes.png.

    tools/art/sprite_boxes.py [--scale N]

Sprites are shown on a sky-blue card at 2x (big ones at 1x), with their origin marked by a
small magenta cross and their collision box by a thin orange frame; then the terrain tileset,
the backgrounds, and a line of text in each of the four fonts at scale 1 and 3.
"""
import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPR = os.path.join(ROOT, "content", "sprites")
FONTS = os.path.join(ROOT, "content", "fonts")
BACK = os.path.join(ROOT, "content", "backgrounds")
OUT = os.path.join(ROOT, "out", "sprite_boxes.png")
SAMPLE = "¿Quién está ahí? ¡Mañana, señor Núñez!"
WIDTH = 2400
BG = (196, 226, 242, 255)


def label_font():
    try:
        return ImageFont.truetype(os.path.join(FONTS, "Quicksand-Bold.ttf"), 13)
    except OSError:
        return ImageFont.load_default()


def main():
    scale = 2
    if "--scale" in sys.argv:
        scale = int(sys.argv[sys.argv.index("--scale") + 1])
    man = json.load(open(os.path.join(SPR, "manifest.json"), encoding="utf-8"))["sprites"]
    lf = label_font()
    cards = []
    for name in sorted(man):
        m = man[name]
        sheet = Image.open(os.path.join(SPR, m["image"])).convert("RGBA")
        fw, fh = m["frames"][0][2], m["frames"][0][3]
        n = len(m["frames"])
        k = scale if fw * scale <= 600 and n * (fw * scale + 6) + 6 <= WIDTH - 16 else 1
        cw = max(n * (fw * k + 6) + 6, int(lf.getlength(name)) + 12)
        ch = fh * k + 30
        card = Image.new("RGBA", (cw, ch), BG)
        d = ImageDraw.Draw(card)
        d.text((6, 2), f"{name} ({n})", font=lf, fill=(40, 30, 40, 255))
        for i, (x, y, w, h) in enumerate(m["frames"]):
            fr = sheet.crop((x, y, x + w, y + h)).resize((w * k, h * k), Image.NEAREST)
            ox = 6 + i * (fw * k + 6)
            card.alpha_composite(fr, (ox, 24))
            l, t, r, b = m["bbox"]
            d.rectangle([ox + l * k, 24 + t * k, ox + r * k - 1, 24 + b * k - 1], outline=(255, 140, 0, 140))
            px, py = ox + m["origin"][0] * k, 24 + m["origin"][1] * k
            d.line([px - 3, py, px + 3, py], fill=(230, 0, 160, 255))
            d.line([px, py - 3, px, py + 3], fill=(230, 0, 160, 255))
        cards.append(card)
    extras = []
    terrain = os.path.join(SPR, "terrain.png")
    if os.path.exists(terrain):
        t = Image.open(terrain).convert("RGBA")
        extras.append(("terrain.png", t.resize((t.width * 2, t.height * 2), Image.NEAREST)))
    if os.path.isdir(BACK):
        for f in sorted(os.listdir(BACK)):
            if f.endswith(".png"):
                b = Image.open(os.path.join(BACK, f)).convert("RGBA")
                extras.append((f, b.resize((b.width // 2, b.height // 2), Image.LANCZOS)))
    fonts_json = os.path.join(FONTS, "fonts.json")
    font_rows = []
    if os.path.exists(fonts_json):
        for role, entry in json.load(open(fonts_json, encoding="utf-8"))["fonts"].items():
            f = ImageFont.truetype(os.path.join(FONTS, entry["file"]), entry["size"])
            a, dsc = f.getmetrics()
            w = int(f.getlength(SAMPLE)) + 4
            line = Image.new("RGBA", (w, a + dsc), (0, 0, 0, 0))
            ImageDraw.Draw(line).text((2, 0), SAMPLE, font=f, fill=(30, 24, 30, 255))
            font_rows.append((f"{role}: {entry['file']} {entry['size']} pt, line {a + dsc} px", line))
    # lay the cards out in rows
    x = y = 8
    row_h = 0
    placed = []
    for c in cards:
        if x + c.width > WIDTH - 8:
            x = 8
            y += row_h + 8
            row_h = 0
        placed.append((c, x, y))
        x += c.width + 8
        row_h = max(row_h, c.height)
    y += row_h + 16
    extra_pos = []
    for name, img in extras:
        extra_pos.append((name, img, 8, y))
        y += img.height + 30
    font_pos = []
    for name, line in font_rows:
        font_pos.append((name, line, y))
        y += 22 + line.height * 4 + 12
    sheet = Image.new("RGBA", (WIDTH, y + 8), (238, 234, 226, 255))
    d = ImageDraw.Draw(sheet)
    for c, cx, cy in placed:
        sheet.alpha_composite(c, (cx, cy))
    for name, img, ex, ey in extra_pos:
        d.text((ex, ey), name, font=lf, fill=(40, 30, 40, 255))
        sheet.paste(Image.new("RGBA", img.size, BG), (ex, ey + 18))
        sheet.alpha_composite(img, (ex, ey + 18))
    for name, line, fy in font_pos:
        d.text((8, fy), name, font=lf, fill=(40, 30, 40, 255))
        sheet.alpha_composite(line, (8, fy + 20))
        big = line.resize((line.width * 3, line.height * 3), Image.BILINEAR)
        sheet.alpha_composite(big, (8 + line.width + 24, fy + 20))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    sheet.convert("RGB").save(OUT)
    print(f"{OUT}: {len(cards)} sprites, {len(font_rows)} fonts, {sheet.width}x{sheet.height}")


if __name__ == "__main__":
    main()
