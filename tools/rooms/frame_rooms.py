"""Writes room intro (the other rooms have scripts of their own).

    python3 tools/rooms/frame_rooms.py
"""
import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tiled import ROOT, Map  # noqa: E402

ROOMS = os.path.join(ROOT, "content", "rooms")
SPRITES = os.path.join(ROOT, "content", "sprites")
TERRAIN_GID = 1    # first tile id of the terrain tileset
OBJECTS_GID = 129  # first tile id of the object tileset


def tilesets(m):
    m.tilesets = [{"firstgid": TERRAIN_GID, "source": "../sprites/terrain.tsj"},
                  {"firstgid": OBJECTS_GID, "source": "../sprites/objects.tsj"}]


def object_tiles():
    """Sprite name -> (tile id, width, height) of the object tileset."""
    with open(os.path.join(SPRITES, "objects.tsj"), encoding="utf-8") as f:
        ts = json.load(f)
    out = {}
    for t in ts["tiles"]:
        name = next(p["value"] for p in t["properties"] if p["name"] == "sprite")
        out[name] = (t["id"], t["imagewidth"], t["imageheight"])
    return out


def terrain_roles(style):
    with open(os.path.join(SPRITES, "terrain.json"), encoding="utf-8") as f:
        return json.load(f)["styles"][style]


def ground_layer(m, top_row, style="grass", depth=1000):
    """A tile layer with a band of ground from top_row to the bottom of the room."""
    roles = terrain_roles(style)
    data = [0] * (m.w * m.h)
    for r in range(top_row, m.h):
        for c in range(m.w):
            role = "t" if r == top_row else "c"
            data[r * m.w + c] = TERRAIN_GID + roles[role]
    layer = {"id": m.next_layer, "name": "ground", "type": "tilelayer", "visible": True,
             "opacity": 1, "x": 0, "y": 0, "width": m.w, "height": m.h, "data": data,
             "properties": [{"name": "depth", "type": "float", "value": float(depth)}]}
    m.next_layer += 1
    m.layers.append(layer)


def decorate(m, layer, tiles, ground_y, x0, x1, names, count, seed, **settings):
    """Scatters decoration sprites standing on the ground between x0 and x1."""
    rng = random.Random(seed)
    for _ in range(count):
        name = rng.choice(names)
        tid, w, h = tiles[name]
        x = rng.randint(x0, x1 - w)
        m.add(layer, "decor", x, ground_y + 2, width=w, height=h, gid=OBJECTS_GID + tid, **settings)


def intro():
    m = Map(43, 24, properties={"speed": 60})
    tilesets(m)
    tiles = object_tiles()
    ground_layer(m, 14)
    behind = m.object_layer("scenery behind")
    m.add(behind, "sky", 0, 0, point=True)
    decorate(m, behind, tiles, 448, 440, 940,
             ["decor_daisy", "decor_tulip", "decor_bluebell", "decor_sunflower", "decor_dandelion",
              "decor_fern", "decor_clover", "decor_mushroom_red"], 22, 7)
    objects = m.object_layer("objects")
    # The input-mode tracker comes first: it lives for the whole run and acts before
    # everything else in every frame.
    m.add(objects, "input_mode", 32, 32, point=True)
    m.add(objects, "intro_bug", 560, 432, point=True)
    m.add(objects, "intro", 700, 448, point=True)
    front = m.object_layer("scenery in front")
    decorate(m, front, tiles, 448, 440, 940, ["decor_grass_a", "decor_grass_b", "decor_grass_c",
                                              "decor_pebbles", "decor_moss"], 14, 11, depth=-50)
    return m


def main():
    intro().save(os.path.join(ROOMS, "intro.tmj"))


if __name__ == "__main__":
    main()
