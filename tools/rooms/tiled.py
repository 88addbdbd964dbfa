"""Small helpers that write Tiled 1.8 maps (JSON, .tmj) for the game's rooms.

A room script builds a Map, adds objects and tile layers, and saves it. The files open in
Tiled 1.8 and render with tmxrasterizer.
"""
import functools
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SPRITES = os.path.join(ROOT, "content", "sprites")
TERRAIN_GID = 1    # first tile id of the terrain tileset


# Depths of the painted backdrops. The woods, the canopy and the distant hills lie behind
# both clouds (9999998 and 9999997), so the clouds drift across all of the far scenery; the
# soil lies in front of them and of the hills (no cloud under the ground line).
WOODS_DEPTH = 9999999.75
CANOPY_DEPTH = 9999999.5
HILLS_DEPTH = 9999999.25
SOIL_DEPTH = 4000000.0


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


# first tile id of the object tileset, right after the terrain's tiles
OBJECTS_GID = TERRAIN_GID + load_json(os.path.join(SPRITES, "terrain.tsj"))["tilecount"]


def object_tiles():
    """Sprite name -> (tile id, width, height) of the object tileset."""
    out = {}
    for t in load_json(os.path.join(SPRITES, "objects.tsj"))["tiles"]:
        name = next(p["value"] for p in t["properties"] if p["name"] == "sprite")
        out[name] = (t["id"], t["imagewidth"], t["imageheight"])
    return out


@functools.lru_cache(maxsize=None)
def terrain_styles():
    """Style -> role -> tile id of the terrain tileset (content/sprites/terrain.json)."""
    return load_json(os.path.join(SPRITES, "terrain.json"))["styles"]


def prop(name, value):
    if isinstance(value, bool):
        return {"name": name, "type": "bool", "value": value}
    if isinstance(value, int):
        return {"name": name, "type": "int", "value": value}
    if isinstance(value, float):
        return {"name": name, "type": "float", "value": value}
    return {"name": name, "type": "string", "value": str(value)}


class Map:
    def __init__(self, width_tiles, height_tiles, tile=32, properties=None):
        self.w = width_tiles
        self.h = height_tiles
        self.tile = tile
        self.layers = []
        self.tilesets = []
        self.next_object = 1
        self.next_layer = 1
        self.properties = properties or {}

    def use_game_tilesets(self):
        """The terrain and the object tileset, at TERRAIN_GID and OBJECTS_GID."""
        self.tilesets = [{"firstgid": TERRAIN_GID, "source": "../sprites/terrain.tsj"},
                         {"firstgid": OBJECTS_GID, "source": "../sprites/objects.tsj"}]

    def object_layer(self, name):
        layer = {"id": self.next_layer, "name": name, "type": "objectgroup", "visible": True,
                 "opacity": 1, "x": 0, "y": 0, "draworder": "topdown", "objects": []}
        self.next_layer += 1
        self.layers.append(layer)
        return layer

    def tile_layer(self, name, depth):
        """An empty tile layer drawn at `depth`; returns its cells (row by row) to paint."""
        data = [0] * (self.w * self.h)
        self.layers.append({"id": self.next_layer, "name": name, "type": "tilelayer",
                            "visible": True, "opacity": 1, "x": 0, "y": 0, "width": self.w,
                            "height": self.h, "data": data,
                            "properties": [{"name": "depth", "type": "float",
                                            "value": float(depth)}]})
        self.next_layer += 1
        return data

    def add(self, layer, kind, x, y, width=0, height=0, point=False, gid=None, **settings):
        obj = {"id": self.next_object, "name": "", "type": kind, "x": x, "y": y,
               "width": width, "height": height, "rotation": 0, "visible": True}
        if point:
            obj["point"] = True
        if gid is not None:
            obj["gid"] = gid
        if settings:
            obj["properties"] = [prop(k, v) for k, v in sorted(settings.items())]
        self.next_object += 1
        layer["objects"].append(obj)
        return obj

    def to_json(self):
        return {
            "compressionlevel": -1, "type": "map", "version": "1.8", "tiledversion": "1.8.2",
            "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
            "width": self.w, "height": self.h, "tilewidth": self.tile, "tileheight": self.tile,
            "nextlayerid": self.next_layer, "nextobjectid": self.next_object,
            "layers": self.layers, "tilesets": self.tilesets,
            "properties": [prop(k, v) for k, v in sorted(self.properties.items())],
        }

    def save(self, path):
        with open(path, "w", encoding="utf-8") as f:
            json.dump(self.to_json(), f, indent=1, ensure_ascii=False)
            f.write("\n")


class Tiles:
    """One tile layer of the terrain tileset being painted, cell by cell: ground, plant
    stems and leaf platforms."""

    def __init__(self, m, name, depth):
        self.m = m
        self.data = m.tile_layer(name, depth)

    def put(self, col, row, style, role):
        if 0 <= col < self.m.w and 0 <= row < self.m.h:
            self.data[row * self.m.w + col] = TERRAIN_GID + terrain_styles()[style][role]

    def ground(self, top_row, style="grass"):
        """Soil with a grassy top from top_row to the bottom of the room, wall to wall."""
        for r in range(top_row, self.m.h):
            for c in range(self.m.w):
                self.put(c, r, style, "t" if r == top_row else "c")

    def stem(self, col, top_row, bottom_row, leaves=()):
        """A green plant stem; leaves maps a row to "l" or "r" (a leaf on that side)."""
        for r in range(top_row, bottom_row + 1):
            role = "c"
            if r in leaves:
                role = "c_leaf_" + leaves[r]
            elif r == bottom_row:
                role = "b"
            self.put(col, r, "stem", role)

    def leaf(self, col, row, length):
        """A flat leaf platform: left tip, middle, right tip."""
        for i in range(length):
            self.put(col + i, row, "leaf", "l" if i == 0 else "r" if i == length - 1 else "m")


# Fine copies of backdrops, for a camera that magnifies: the part of each image layer's image
# the camera sees from the given view corners, in a window of up to FINE_WINDOW with
# FINE_MARGIN room px to spare, at `scale` pixels a room pixel. tools/art/art_fine.py renders
# them from the lists written here; the game draws a copy in place of its layer where it
# covers the view, the layer's own image elsewhere.
FINE_WINDOW = (1366, 768)
FINE_MARGIN = 16


def fine_copies(m, room, corners, view, scale):
    """Gives each image layer of map `m` its fine copy; returns their entries for the list."""
    from PIL import Image
    vw, vh = view
    out = {}
    for layer in m.layers:
        if layer.get("type") != "imagelayer":
            continue
        image = layer["image"]
        with Image.open(os.path.join(ROOT, "content", "rooms", image)) as im:
            iw, ih = im.size
        px, py = layer.get("parallaxx", 1), layer.get("parallaxy", 1)
        ox, oy = layer.get("offsetx", 0), layer.get("offsety", 0)
        # what the views see of the image, in its pixels (sideways beyond its width where it repeats)
        u0 = math.floor(min(px * x for x, _ in corners) - ox) - FINE_MARGIN
        u1 = math.ceil(max(px * x for x, _ in corners) - ox + vw) + FINE_MARGIN
        v0 = max(0, math.floor(min(py * y for _, y in corners) - oy) - FINE_MARGIN)
        v1 = min(ih, math.ceil(max(py * y for _, y in corners) - oy + vh) + FINE_MARGIN)
        repeat = u1 - u0 >= iw and layer.get("repeatx")
        if repeat:
            u1 = u0 + iw     # the whole width: the copy repeats as the image does
        elif not layer.get("repeatx"):
            u0, u1 = max(0, u0), min(iw, u1)
        name = f"{room}_{layer['name']}.png"
        layer.setdefault("properties", [])
        layer["properties"] += [
            {"name": "fine_image", "type": "string", "value": "../backgrounds/fine/" + name},
            {"name": "fine_x", "type": "float", "value": float(u0)},
            {"name": "fine_y", "type": "float", "value": float(v0)},
            {"name": "fine_scale", "type": "float", "value": float(scale)},
            {"name": "image_height", "type": "float", "value": float(ih)}] + (
            [{"name": "fine_repeat_x", "type": "bool", "value": True}] if repeat else [])
        out[name] = {"source": os.path.splitext(os.path.basename(image))[0] + ".svg", "x": u0, "y": v0,
                     "w": u1 - u0, "h": max(1, v1 - v0), "scale": scale, "period": iw}
    return out


def write_fine_list(path, copies):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(copies, f, indent=1, sort_keys=True)
        f.write("\n")
