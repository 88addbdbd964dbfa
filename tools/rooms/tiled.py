"""Small helpers that write Tiled 1.8 maps (JSON, .tmj) for the game's rooms.

A room script builds a Map, adds objects and tile layers, and saves it. The files open in
Tiled 1.8 and render with tmxrasterizer.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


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

    def object_layer(self, name):
        layer = {"id": self.next_layer, "name": name, "type": "objectgroup", "visible": True,
                 "opacity": 1, "x": 0, "y": 0, "draworder": "topdown", "objects": []}
        self.next_layer += 1
        self.layers.append(layer)
        return layer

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
