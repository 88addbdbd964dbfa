"""Quick design previews of a Level (needs python3-pil): terrain by style colour (or by its
tiles once the terrain tileset exists), every placed sprite, water, blocks outlined by role.

    /usr/bin/python3 tools/rooms/levels/game.py --preview      # out/levels/game_*.png

The real look comes from tmxrasterizer (tests/levels/render_previews.sh) and the game's own
screenshots; this one also shows the invisible things (blocks, turning and landing blocks,
sign areas, paths' reach) that matter while designing.
"""
import os

from PIL import Image, ImageDraw

import kit

STYLE_COLOURS = {
    "grass": (96, 168, 64), "soil": (120, 84, 52), "stone": (128, 128, 140),
    "wood": (150, 104, 60), "stem": (70, 150, 60), "mushroom": (200, 70, 60),
    "leaf": (60, 180, 90), "grass_night": (40, 80, 60), "stone_night": (70, 72, 96),
}
BLOCK_COLOURS = {"collides": (255, 140, 0), "bug_collides": (170, 60, 220)}
SKY = {"game": (0, 255, 255), "after_hours": (41, 52, 80), "tutorial": (60, 104, 63)}


def _tiles_image():
    path = os.path.join(kit.SPRITES, "terrain.tsj")
    if not os.path.exists(path):
        return None, 0
    tsj = kit.load_json(path)
    return Image.open(os.path.join(kit.SPRITES, tsj["image"])).convert("RGBA"), tsj["columns"]


def render(level, out_path, scale=0.25, area=None, show_blocks=True):
    x0, y0, x1, y1 = area or (0, 0, level.w, level.h)
    W, H = int((x1 - x0) * scale), int((y1 - y0) * scale)
    img = Image.new("RGBA", (W, H), SKY.get(level.name, (0, 255, 255)) + (255,))
    d = ImageDraw.Draw(img, "RGBA")

    def tr(x, y):
        return ((x - x0) * scale, (y - y0) * scale)

    sheet, columns = _tiles_image()
    layers = level._tile_layers() if (sheet and level.terrain_info.present) else None
    if layers:
        for tl in sorted(layers, key=lambda t: -t["depth"]):
            ox, oy = tl["offset"]
            for i, gid in enumerate(tl["data"]):
                if not gid:
                    continue
                cx, cy = i % level.cols, i // level.cols
                px, py = cx * kit.T + ox, cy * kit.T + oy
                if px + kit.T < x0 or px > x1 or py + kit.T < y0 or py > y1:
                    continue
                t = gid - 1
                tile = sheet.crop(((t % columns) * kit.T, (t // columns) * kit.T,
                                   (t % columns + 1) * kit.T, (t // columns + 1) * kit.T))
                size = max(1, int(round(kit.T * scale)))
                tile = tile.resize((size, size))
                a, b = tr(px, py)
                img.alpha_composite(tile, (int(a), int(b)))
    else:
        for (x, y, w, h, style, _key) in level.rects:
            c = STYLE_COLOURS.get(style, (150, 150, 150))
            d.rectangle([tr(x, y), tr(x + w, y + h)], fill=c + (255,),
                        outline=tuple(v // 2 for v in c) + (255,))
    cache = {}

    def sprite_img(name):
        if name not in cache:
            p = os.path.join(kit.SPRITES, "tiles", name + ".png")
            cache[name] = Image.open(p).convert("RGBA") if os.path.exists(p) else None
        return cache[name]

    order = ["decor", "water", "terrain_things", "world", "food", "items", "bugs",
             "checkpoints", "creatures", "hazards", "hero", "decor_front", "signs", "blocks"]
    for layer in order:
        for o in level.pending[layer]:
            kind = o["kind"]
            if o.get("point"):
                a, b = tr(o["x"], o["y"])
                d.ellipse([a - 3, b - 3, a + 3, b + 3], fill=(255, 0, 255, 255))
                continue
            if o.get("rect"):
                a, b = tr(o["x"], o["y"])
                c, e = tr(o["x"] + o["w"], o["y"] + o["h"])
                if kind == "water":
                    d.rectangle([a, b, c, e], fill=(40, 110, 220, 140))
                elif kind == "block":
                    if not show_blocks:
                        continue
                    col = (0, 0, 0, 0)
                    for k, v in BLOCK_COLOURS.items():
                        if o["settings"].get(k):
                            col = v + (255,)
                    if col[3]:
                        d.rectangle([a, b, c, e], outline=col, width=max(1, int(3 * scale * 4)))
                else:
                    d.rectangle([a, b, c, e], outline=(255, 255, 255, 255), width=1)
                continue
            im = sprite_img(o["sprite"])
            top = o["y"] - o["h"]
            if o["x"] + o["w"] < x0 or o["x"] > x1 or o["y"] < y0 or top > y1:
                continue
            if im is None:
                continue
            w, h = max(1, int(round(o["w"] * scale))), max(1, int(round(o["h"] * scale)))
            im2 = im.resize((w, h))
            if o["flip"]:
                im2 = im2.transpose(Image.FLIP_LEFT_RIGHT)
            a, b = tr(o["x"], top)
            img.alpha_composite(im2, (int(a), int(b)))
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    img.convert("RGB").save(out_path)
    return out_path


def render_tiles(level, out_dir, tile_w=1600, tile_h=1000, scale=0.5):
    """The room cut into overlapping views, for looking at areas one by one."""
    paths = []
    y = 0
    while y < level.h:
        x = 0
        while x < level.w:
            p = os.path.join(out_dir, f"{level.name}_{x:05d}_{y:05d}.png")
            render(level, p, scale, (x, y, min(level.w, x + tile_w), min(level.h, y + tile_h)))
            paths.append(p)
            x += tile_w - 200
        y += tile_h - 200
    return paths
