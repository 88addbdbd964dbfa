#!/usr/bin/python3
"""Builds Quillmoor's sprite sheets from their SVG sources.

Usage:
    tools/art/gen_sprites.py     # (re)writes the SVG sources of every sprite, the terrain
                                 # and the backgrounds from their parametric descriptions
    tools/art/build.py           # renders them: content/sprites/<name>.png, manifest.json,
                                 # objects.tsj + tiles/, terrain.png, content/backgrounds/*.png
    tools/art/sprite_boxes.py    # out/sprite_boxes.png: every sprite with its origin and box, and the fonts

Needs python3-pil and rsvg-convert (librsvg2-bin). Each sprite lives in
content/sprites/src/<name>/ as 00.svg, 01.svg, ... (one per frame, all the same size) and
sprite.json {"origin": [ox, oy], "bbox": [l, t, r, b], "translucent": false, "kind": ""}.
Frames are rendered at their exact pixel size; unless the sprite is translucent the alpha is
cut at 50 % (the game draws most sprites with blending off, so every pixel is either in or
out). A sprite's frames are packed in one row. The output is deterministic.
"""
import concurrent.futures
import io
import json
import os
import re
import shutil
import subprocess
import sys

from PIL import Image

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPRITES = os.path.join(ROOT, "content", "sprites")
SRC = os.path.join(SPRITES, "src")
TERRAIN_SRC = os.path.join(SPRITES, "src_terrain", "terrain.svg")
BACKGROUNDS = os.path.join(ROOT, "content", "backgrounds")


class ArtError(Exception):
    pass


def svg_size(path):
    with open(path, encoding="utf-8") as f:
        head = f.read(600)
    m = re.search(r'<svg[^>]*\swidth="(\d+)"[^>]*\sheight="(\d+)"', head)
    if not m:
        raise ArtError(f"{path}: the <svg> element needs integer width and height")
    return int(m.group(1)), int(m.group(2))


def render(path, w, h):
    try:
        out = subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", path],
                             check=True, capture_output=True).stdout
    except FileNotFoundError:
        raise ArtError("rsvg-convert is missing (apt-get install librsvg2-bin)")
    except subprocess.CalledProcessError as e:
        raise ArtError(f"{path}: rsvg-convert failed: {e.stderr.decode(errors='replace').strip()}")
    img = Image.open(io.BytesIO(out)).convert("RGBA")
    if img.size != (w, h):
        raise ArtError(f"{path}: rendered {img.size}, expected {(w, h)}")
    return img


def crisp(img):
    """Alpha cut at 50 %: inside pixels become opaque (colours kept), the rest vanish."""
    r, g, b, a = img.split()
    mask = a.point(lambda v: 255 if v >= 128 else 0)
    solid = Image.merge("RGBA", (r, g, b, Image.new("L", img.size, 255)))
    # fully transparent pixels get a neutral colour so the file does not depend on noise
    return Image.composite(solid, Image.new("RGBA", img.size, (0, 0, 0, 0)), mask)


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, format="PNG", optimize=True)


def load_sprite(name):
    folder = os.path.join(SRC, name)
    meta_path = os.path.join(folder, "sprite.json")
    try:
        with open(meta_path, encoding="utf-8") as f:
            meta = json.load(f)
    except (OSError, json.JSONDecodeError) as e:
        raise ArtError(f"{meta_path}: {e}")
    frames = sorted(f for f in os.listdir(folder) if re.fullmatch(r"\d\d\.svg", f))
    if not frames:
        raise ArtError(f"{folder}: no frames (00.svg, 01.svg, ...)")
    if [int(f[:2]) for f in frames] != list(range(len(frames))):
        raise ArtError(f"{folder}: frames must be numbered 00, 01, ... without gaps")
    sizes = {svg_size(os.path.join(folder, f)) for f in frames}
    if len(sizes) != 1:
        raise ArtError(f"{folder}: frames differ in size: {sorted(sizes)}")
    w, h = sizes.pop()
    for key in ("origin", "bbox"):
        if key not in meta:
            raise ArtError(f"{meta_path}: missing \"{key}\"")
    l, t, r, b = meta["bbox"]
    if not (0 <= l < r <= w and 0 <= t < b <= h):
        raise ArtError(f"{meta_path}: bbox {meta['bbox']} does not fit a {w}x{h} frame")
    return {"name": name, "folder": folder, "frames": frames, "w": w, "h": h, "meta": meta}


def build_sprite(s):
    w, h = s["w"], s["h"]
    sheet = Image.new("RGBA", (w * len(s["frames"]), h), (0, 0, 0, 0))
    for i, f in enumerate(s["frames"]):
        img = render(os.path.join(s["folder"], f), w, h)
        if not s["meta"].get("translucent", False):
            img = crisp(img)
        sheet.paste(img, (i * w, 0))
    save_png(sheet, os.path.join(SPRITES, s["name"] + ".png"))
    tile = sheet.crop((0, 0, w, h))
    save_png(tile, os.path.join(SPRITES, "tiles", s["name"] + ".png"))
    return s["name"]


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def objects_tileset(sprites):
    tiles = []
    for i, s in enumerate(sprites):
        t = {"id": i, "image": f"tiles/{s['name']}.png", "imagewidth": s["w"],
             "imageheight": s["h"],
             "properties": [{"name": "sprite", "type": "string", "value": s["name"]}]}
        t["type"] = s["meta"].get("kind", "")
        tiles.append(t)
    return {
        "columns": 0, "grid": {"height": 1, "orientation": "orthogonal", "width": 1},
        "margin": 0, "name": "objects", "objectalignment": "bottomleft", "spacing": 0,
        "tilecount": len(tiles), "tiledversion": "1.8.2",
        "tileheight": max(s["h"] for s in sprites), "tilewidth": max(s["w"] for s in sprites),
        "tiles": tiles, "type": "tileset", "version": "1.8",
    }


def build_plain(svg_path, png_path, translucent=False):
    w, h = svg_size(svg_path)
    img = render(svg_path, w, h)
    if not translucent:
        img = crisp(img)
    save_png(img, png_path)
    return png_path


def main():
    if not os.path.isdir(SRC):
        raise ArtError(f"{SRC}: missing; run tools/art/gen_sprites.py first")
    names = sorted(d for d in os.listdir(SRC) if os.path.isdir(os.path.join(SRC, d)))
    sprites = [load_sprite(n) for n in names]
    tiles_dir = os.path.join(SPRITES, "tiles")
    if os.path.isdir(tiles_dir):
        shutil.rmtree(tiles_dir)
    # drop sheets of sprites that no longer exist
    keep = {n + ".png" for n in names} | {"terrain.png"}
    for f in os.listdir(SPRITES):
        if f.endswith(".png") and f not in keep:
            os.remove(os.path.join(SPRITES, f))
    jobs = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        jobs += [pool.submit(build_sprite, s) for s in sprites]
        if os.path.exists(TERRAIN_SRC):
            jobs.append(pool.submit(build_plain, TERRAIN_SRC, os.path.join(SPRITES, "terrain.png")))
        bsrc = os.path.join(BACKGROUNDS, "src")
        if os.path.isdir(bsrc):
            for f in sorted(os.listdir(bsrc)):
                if f.endswith(".svg"):
                    jobs.append(pool.submit(build_plain, os.path.join(bsrc, f),
                                            os.path.join(BACKGROUNDS, f[:-4] + ".png"), False))
        for j in jobs:
            j.result()
    manifest = {"sprites": {}}
    for s in sprites:
        m = s["meta"]
        entry = {"image": s["name"] + ".png",
                 "frames": [[i * s["w"], 0, s["w"], s["h"]] for i in range(len(s["frames"]))],
                 "origin": m["origin"], "bbox": m["bbox"]}
        if m.get("translucent"):
            entry["translucent"] = True
        manifest["sprites"][s["name"]] = entry
    write_json(os.path.join(SPRITES, "manifest.json"), manifest)
    write_json(os.path.join(SPRITES, "objects.tsj"), objects_tileset(sprites))
    print(f"built {len(sprites)} sprites, {sum(len(s['frames']) for s in sprites)} frames")


if __name__ == "__main__":
    try:
        main()
    except ArtError as e:
        print(f"build.py: {e}", file=sys.stderr)
        sys.exit(1)
