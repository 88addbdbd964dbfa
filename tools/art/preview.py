#!/usr/bin/python3
"""Shows built sprites enlarged: tools/art/preview.py out.png scale name [name ...]"""
import json
import os
import sys

from PIL import Image

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPR = os.path.join(ROOT, "content", "sprites")


def main():
    out, scale, names = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    man = json.load(open(os.path.join(SPR, "manifest.json")))["sprites"]
    rows = []
    for n in names:
        m = man[n]
        img = Image.open(os.path.join(SPR, m["image"])).convert("RGBA")
        rows.append(img.resize((img.width * scale, img.height * scale), Image.NEAREST))
    W = max(r.width for r in rows) + 8
    H = sum(r.height + 8 for r in rows) + 8
    sheet = Image.new("RGBA", (W, H), (190, 222, 240, 255))
    y = 4
    for r in rows:
        sheet.alpha_composite(r, (4, y))
        y += r.height + 8
    sheet.save(out)


main()
