#!/usr/bin/python3
"""The fine copies of the backdrops of the rooms whose camera magnifies (the menus' at 2x, the
intro's at 4x): the part of each backdrop that camera sees, rendered from its SVG at the
camera's scale.

    tools/art/art_fine.py        # after tools/rooms/menu_rooms.py and frame_rooms.py

Reads content/backgrounds/src/fine_*.json (written by tools/rooms/menu_rooms.py and
frame_rooms.py, the intro's, through tiled.fine_copies: for each copy
its source, the part of the backdrop in the backdrop's pixels, sideways beyond its width where
it repeats, and the scale) and writes content/backgrounds/fine/<room>_<layer>.png. Needs
python3-pil and rsvg-convert.
"""
import concurrent.futures
import json
import os

from PIL import Image

import build

ROOT = build.ROOT
BACKGROUNDS = os.path.join(ROOT, "content", "backgrounds")
LISTS = os.path.join(BACKGROUNDS, "src")   # fine_*.json
OUT = os.path.join(BACKGROUNDS, "fine")


def copy(name, e):
    svg = os.path.join(BACKGROUNDS, "src", e["source"])
    w, h = build.svg_size(svg)
    k = e["scale"]
    full = build.render(svg, w * k, h * k)
    out = Image.new("RGBA", (e["w"] * k, e["h"] * k))
    # the copy may start before the image or run past it: the backdrop repeats every period
    u = e["x"]
    while u < e["x"] + e["w"]:
        su = u % e["period"]
        run = min(e["period"] - su, e["x"] + e["w"] - u)
        out.paste(full.crop((su * k, e["y"] * k, (su + run) * k, (e["y"] + e["h"]) * k)), ((u - e["x"]) * k, 0))
        u += run
    build.save_png(build.crisp(out), os.path.join(OUT, name))
    return name


def main():
    copies = {}
    for name in sorted(os.listdir(LISTS)):
        if name.startswith("fine_") and name.endswith(".json"):
            with open(os.path.join(LISTS, name), encoding="utf-8") as f:
                copies.update(json.load(f))
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        if old not in copies:
            os.remove(os.path.join(OUT, old))
    with concurrent.futures.ThreadPoolExecutor(max_workers=int(os.environ.get("QUILLMOOR_JOBS", "6"))) as pool:
        for name in pool.map(lambda item: copy(*item), sorted(copies.items())):
            print("wrote", name)


if __name__ == "__main__":
    main()
