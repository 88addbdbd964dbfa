#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

Each seed is a small, valid example of what the target reads, plus a few edge cases, so the
fuzzer starts from inputs that reach deep into the code. Run it again after changing a format.
"""
import base64
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent / "corpus"


def put(target, name, data):
    folder = ROOT / target
    folder.mkdir(parents=True, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    (folder / name).write_bytes(data)


def b64(text):
    return base64.b64encode(text.encode("utf-8")).decode("ascii")


# Save files: the INI text the game writes, stored as one line of base64.
SAVE = ("[General]\nTessbrook.Quillmoor=1\nLang=1\nmusic=0.7\nfx=1\nfullscreen=0\n"
        "[Savefile]\nLeaves=72\nSeconds=2831.5\nLevel_3=1\n[Keys]\nleft=37\nright=39\n")
put("save_decoder", "stored_save", b64(SAVE))
put("save_decoder", "stored_in_lines", b64(SAVE)[:40] + "\r\n" + b64(SAVE)[40:] + "\n")
put("save_decoder", "ini_text", SAVE)
put("save_decoder", "ini_edges",
    "; a comment\n# another\nbefore=any section\n[ General ]\n  Lang = 2 \nq=\"0.25\"\n"
    "empty=\nneg=-1e-7\nbig=123456789012345678\nplus=+3\nhex=0x10\ninf=inf\n"
    "[General]\nLang=3\n[]\n=x\n[x=]\n[a]b]\nk=\"]\"\n")
put("save_decoder", "empty", "")

# Import bundles: the base64 of every save's tag followed by its stored text.
def bundle(saves):
    text = ""
    for i in range(12):
        text += f"///QLRSave{i} " + saves.get(i, "")
    return text

full = bundle({0: b64(SAVE), 1: b64("[General]\nTessbrook.Quillmoor=1\n"), 11: b64(SAVE)})
put("import_bundle", "exported", b64(full))
put("import_bundle", "exported_empty_folder", b64(bundle({})))
put("import_bundle", "raw_bundle", full)
put("import_bundle", "tags_out_of_order",
    "///QLRSave0 ///QLRSave2 Zm9v///QLRSave1 " + "".join(f"///QLRSave{i} " for i in range(3, 12)))
put("import_bundle", "not_a_bundle", b64("hello"))

# Maps: small Tiled maps with every layer kind, tilesets inline, beside the map and missing.
def tiled_map(**extra):
    m = {"type": "map", "version": "1.8", "orientation": "orthogonal", "infinite": False,
         "width": 4, "height": 3, "tilewidth": 32, "tileheight": 32, "layers": [],
         "tilesets": []}
    m.update(extra)
    return m

grid_tileset = {"firstgid": 1, "name": "terrain", "image": "terrain.png", "columns": 2,
                "tilecount": 4, "tilewidth": 32, "tileheight": 32, "margin": 1, "spacing": 2,
                "tiles": [{"id": 1, "type": "stone",
                           "properties": [{"name": "sprite", "type": "string", "value": "spr_stone"}]}]}
collection = {"firstgid": 5, "name": "objects", "columns": 0, "tilecount": 2, "tilewidth": 64,
              "tileheight": 64, "objectalignment": "topleft",
              "tiles": [{"id": 0, "image": "tiles/apple.png", "imagewidth": 16, "imageheight": 16,
                         "type": "apple",
                         "properties": [{"name": "sprite", "type": "string", "value": "apple"}]},
                        {"id": 1, "image": "tiles/sign.png", "imagewidth": 40, "imageheight": 64}]}
tiles = {"type": "tilelayer", "name": "ground", "width": 4, "height": 3,
         "data": [1, 2, 0, 0, 3, 4 | 0x80000000, 0, 0, 1, 1, 2, 2 | 0x40000000],
         "properties": [{"name": "depth", "type": "int", "value": 900}],
         "offsetx": 4, "parallaxx": 0.5, "opacity": 0.8}
image = {"type": "imagelayer", "name": "sky", "image": "../backgrounds/sky.png", "repeatx": True,
         "parallaxx": 0.2, "properties": [{"name": "depth", "type": "int", "value": 20000}]}
objects = {"type": "objectgroup", "name": "objects", "objects": [
    {"id": 1, "type": "beatle", "x": 40, "y": 64, "point": True,
     "properties": [{"name": "speed", "type": "float", "value": 1.5},
                    {"name": "can_fly", "type": "bool", "value": True},
                    {"name": "tag", "type": "string", "value": "a"},
                    {"name": "colour", "type": "color", "value": "#ff00ff00"}]},
    {"id": 2, "type": "solid_block", "x": 0, "y": 64, "width": 128, "height": 32},
    {"id": 3, "gid": 5 | 0x80000000, "x": 10, "y": 90, "width": 16, "height": 16},
    {"id": 4, "class": "sign", "gid": 6, "x": 70, "y": 90, "width": 40, "height": 64}]}
group = {"type": "group", "name": "scenery", "layers": [
    {"type": "objectgroup", "name": "front", "objects": [{"id": 7, "type": "flower", "x": 1, "y": 2}]}]}
props = [{"name": "speed", "type": "int", "value": 30}, {"name": "view1", "type": "bool", "value": True},
         {"name": "actions", "type": "string", "value": "start_music, , hide_cursor"}]

put("map_loader", "every_layer.tmj", json.dumps(tiled_map(
    layers=[tiles, image, objects, group], tilesets=[grid_tileset, collection], properties=props), indent=1))
put("map_loader", "objects_only.tmj", json.dumps(tiled_map(layers=[objects], tilesets=[collection])))
put("map_loader", "missing_tileset.tmj", json.dumps(tiled_map(
    layers=[tiles], tilesets=[{"firstgid": 1, "source": "../sprites/terrain.tsj"}])))
external = dict(grid_tileset)
del external["firstgid"]
put("map_loader", "tileset_beside.tmj", json.dumps(tiled_map(
    layers=[tiles], tilesets=[{"firstgid": 1, "source": "tiles.tsj"}])) + "\n--- tileset\n" +
    json.dumps(external))
put("map_loader", "bad_layer.tmj", json.dumps(tiled_map(
    layers=[{"type": "tilelayer", "name": "short", "width": 4, "height": 3, "data": [1, 2]}])))
put("map_loader", "not_json.tmj", "{\"width\": 4, \"layers\": [")

# Runner scripts: one event a line, every verb.
put("script_parser", "every_verb.txt", "\n".join([
    "# a comment", "",
    "0 key down W", "3 key up W", "4 key down Numpad7", "5 key up F12",
    "10 mouse move 600 400", "11 mouse down", "12 mouse up",
    "20 touch 0 down 80 700", "21 touch 0 move 90.5 -3", "22 touch 0 up",
    "30 pad connect 0 \"Xbox 360 Controller\" 11 6", "31 pad button 0 button_a down",
    "32 pad button 0 3 0.5", "33 pad axis 0 left_x -0.8", "34 pad disconnect 0",
    "40 window 2560 1080", "41 fullscreen 1", "42 suspend",
    "50 host keyboard 1", "51 host touch_or_mouse -2", "52 host mapped \"My \\\"Pad\\\"\"",
    "53 host imported \"TEXT\"", "54 host answer yes", "60 shot frame.png", "61 room game", ""]))
put("script_parser", "bad_line.txt", "0 key down W\n1 key sideways W\n")
put("script_parser", "unclosed.txt", "5 host imported \"open\n")
