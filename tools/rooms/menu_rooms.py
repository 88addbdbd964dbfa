"""Writes the five menu rooms and their camera paths.

    python3 tools/rooms/menu_rooms.py

Each menu room is two parts: the menu layer (the menu frame with its title, the screen's
buttons with their labels and places, the cursor) and a small background level that the menu
camera glides over, with its sky, ground, decoration and the hidden hero standing on the
ground. The background of each room is one function below, so a fuller level can replace it
without touching the menu layer. The camera path of each room is written beside it
(content/paths/<name>.json, room coordinates).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tiled import ROOT, Map  # noqa: E402

ROOMS = os.path.join(ROOT, "content", "rooms")
PATHS = os.path.join(ROOT, "content", "paths")
SPRITES = os.path.join(ROOT, "content", "sprites")
TILE = 32

# ---- the menu layer ------------------------------------------------------------------------

# Label, column, row. The game chooses the display texts, scales and which buttons a device
# keeps; the room gives every button it may have.
MENUS = {
    "main_menu": ("Quillmoor", [
        ("Tutorial", 0, 1), ("Save File 1", 0, 2), ("Save File 2", 0, 3), ("Save File 3", 0, 4),
        ("Save File 4", 0, 5), ("Bonus Levels", 0, 6),
        ("Stats", 1, 1), ("Settings", 1, 2), ("Language", 1, 3), ("Credits", 1, 4), ("Quit", 1, 5),
    ]),
    "settings": ("Settings", [
        ("Erase Save 1", 0, 1), ("Erase Save 2", 0, 2), ("Erase Save 3", 0, 3),
        ("Erase Save 4", 0, 4), ("Erase All", 0, 5),
        ("Ambient", 1, 1), ("Sound", 1, 2), ("Export Saves", 1, 3), ("Fullscreen: Off", 1, 3),
        ("Import Saves", 1, 4), ("Back", 1, 4),
    ]),
    "bonus_levels": ("Bonus Levels", [
        ("1 (Locked)", 0, 1), ("2 (Locked)", 0, 2), ("3 (Locked)", 0, 3), ("4 (Locked)", 0, 4),
        ("5 (Locked)", 1, 1), ("(Locked)", 1, 2), ("After Hours", 1, 3), ("Back", 1, 4),
    ]),
    "credits": ("Credits", [("Back", 0.5, 5)]),
    "stats": ("Stats", [("Back", 0.5, 5)]),
}

# Camera path of each room and whether it loops (starts over) or reverses at its end.
PATH_NAMES = {
    "main_menu": "main_menu", "settings": "settings_menu", "bonus_levels": "bonus_menu",
    "credits": "credits_view", "stats": "stats_view",
}


def menu_layer(m, room):
    title, buttons = MENUS[room]
    layer = m.object_layer("menu")
    m.add(layer, "menu_view", 0, 0, point=True, title_string=title)
    # The cursor moves before the buttons test it, in every frame.
    m.add(layer, "mouse", 0, 0, point=True)
    for label, column, row in buttons:
        m.add(layer, "button", 0, 0, point=True, button_text=label,
              h_possition=float(column), v_possition=float(row))
    if room == "bonus_levels":
        # After the buttons: it relabels the ones already unlocked.
        m.add(layer, "bonus_levels_menu", 0, 0, point=True)


# ---- the background levels -----------------------------------------------------------------

class ObjectTiles:
    """The objects tileset: a gid for every sprite that can be placed as a tile object."""

    def __init__(self, m):
        path = os.path.join(SPRITES, "objects.tsj")
        with open(path, encoding="utf-8") as f:
            ts = json.load(f)
        self.firstgid = 1
        self.by_sprite = {}
        self.size = {}
        for t in ts["tiles"]:
            name = next((p["value"] for p in t.get("properties", []) if p["name"] == "sprite"), None)
            if name:
                self.by_sprite[name] = self.firstgid + t["id"]
                self.size[name] = (t["imagewidth"], t["imageheight"])
        m.tilesets.append({"firstgid": self.firstgid, "source": "../sprites/objects.tsj"})
        m.next_gid = self.firstgid + ts["tilecount"]

    def has(self, sprite):
        return sprite in self.by_sprite


class Level:
    """A background level: ground rectangles (solid blocks), decoration and the hidden hero."""

    def __init__(self, m, objects):
        self.m = m
        self.objects = objects
        self.layer = m.object_layer("level")
        self.ground = []  # (x, y, w, h) in tiles, with a style

    def sky(self):
        self.m.add(self.layer, "sky", 0, 0, point=True)

    def block(self, tx, ty, tw, th, style="grass"):
        """Solid ground covering tiles [tx, tx+tw) x [ty, ty+th)."""
        self.ground.append((tx, ty, tw, th, style))
        self.m.add(self.layer, "block", tx * TILE, ty * TILE, width=tw * TILE, height=th * TILE)

    def decor(self, sprite, x, ground_ty, flip=False, depth=None):
        """A piece of decoration standing on the ground whose top is tile row ground_ty."""
        if not self.objects.has(sprite):
            return
        w, h = self.objects.size[sprite]
        gid = self.objects.by_sprite[sprite] | (0x80000000 if flip else 0)
        settings = {"depth": depth} if depth is not None else {}
        self.m.add(self.layer, "decor", x - w / 2, ground_ty * TILE, width=w, height=h, gid=gid,
                   **settings)

    def thing(self, kind, x, y, **settings):
        self.m.add(self.layer, kind, x, y, point=True, **settings)

    def hero(self, x, ground_ty):
        """The hidden hero stands with its feet on the ground (its box ends 16 px below it)."""
        self.m.add(self.layer, "player_prop", x, ground_ty * TILE - 16, point=True)


def main_menu_level(level):
    level.sky()
    level.block(0, 24, 64, 6)
    level.block(20, 21, 8, 3)
    level.block(40, 22, 10, 2)
    for x, s in [(120, "decor_grass_a"), (300, "decor_daisy"), (520, "decor_tulip"),
                 (980, "decor_clover"), (1500, "decor_sunflower"), (1800, "decor_grass_b")]:
        level.decor(s, x, 24)
    level.thing("checkpoint", 200, 24 * TILE)
    level.hero(1400, 22)
    return [(500, 600), (1550, 600), (1550, 560), (500, 560), (500, 600)]


def settings_level(level):
    level.sky()
    level.block(0, 25, 64, 5)
    level.block(12, 22, 6, 3)
    level.block(44, 21, 8, 4)
    for x, s in [(160, "decor_moonflower"), (700, "decor_mushroom_glow"), (1100, "decor_reeds"),
                 (1700, "decor_firefly")]:
        level.decor(s, x, 25)
    level.thing("checkpoint", 200, 25 * TILE)
    level.hero(1520, 21)
    return [(450, 620), (1600, 600)]


def bonus_levels_level(level):
    level.sky()
    level.block(0, 24, 64, 6)
    level.block(28, 20, 6, 4)
    for x, s in [(240, "decor_fern"), (640, "decor_mushroom_red"), (1300, "decor_bluebell"),
                 (1750, "decor_pebbles")]:
        level.decor(s, x, 24)
    level.thing("checkpoint", 200, 24 * TILE)
    level.hero(980, 20)
    return [(450, 600), (1600, 580)]


def credits_level(level):
    level.sky()
    level.block(0, 24, 64, 6)
    level.block(34, 21, 12, 3)
    for x, s in [(300, "decor_dandelion"), (900, "decor_acorn"), (1400, "decor_twig")]:
        level.decor(s, x, 24)
    level.thing("checkpoint", 200, 24 * TILE)
    level.hero(1250, 21)
    return [(500, 600), (1550, 600), (1550, 540), (500, 540), (500, 600)]


def stats_level(level):
    level.sky()
    level.block(0, 24, 64, 6)
    level.block(8, 21, 10, 3)
    for x, s in [(200, "decor_grass_c"), (800, "decor_moss"), (1600, "decor_mushroom_brown")]:
        level.decor(s, x, 24)
    level.thing("checkpoint", 1000, 24 * TILE)
    level.hero(420, 21)
    return [(450, 600), (1550, 600), (1550, 560), (450, 560), (450, 600)]


BACKGROUNDS = {
    "main_menu": main_menu_level, "settings": settings_level, "bonus_levels": bonus_levels_level,
    "credits": credits_level, "stats": stats_level,
}

# Room size in tiles (the level is seen at twice its size through the menu camera).
ROOM_W, ROOM_H = 64, 30


def build(room):
    props = {"speed": 60, "view1": True}
    if room == "main_menu":
        props["actions"] = "reset_save_file_to_start"
    m = Map(ROOM_W, ROOM_H, properties=props)
    objects = ObjectTiles(m)
    # The menu layer comes first: its frame sets the profile that the level's things read.
    menu_layer(m, room)
    path = BACKGROUNDS[room](Level(m, objects))
    frame = m.layers[0]["objects"][0]
    frame["x"], frame["y"] = path[0]  # the menu frame starts where its path starts
    write_path(PATH_NAMES[room], path)
    return m


def write_path(name, points):
    os.makedirs(PATHS, exist_ok=True)
    with open(os.path.join(PATHS, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"points": [[float(x), float(y)] for x, y in points], "closed": False}, f)
        f.write("\n")


def main():
    for room in MENUS:
        build(room).save(os.path.join(ROOMS, room + ".tmj"))


if __name__ == "__main__":
    main()
