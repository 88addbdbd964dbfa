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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels"))
import kit  # noqa: E402
import menu_levels  # noqa: E402
from kit import ROOT, T  # noqa: E402

ROOMS = os.path.join(ROOT, "content", "rooms")
PATHS = os.path.join(ROOT, "content", "paths")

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


def menu_layer(m, room, start):
    title, buttons = MENUS[room]
    layer = m.object_layer("menu")
    m.add(layer, "menu_view", start[0], start[1], point=True, title_string=title)
    # The cursor moves before the buttons test it, in every frame.
    m.add(layer, "mouse", 0, 0, point=True)
    for label, column, row in buttons:
        m.add(layer, "button", 0, 0, point=True, button_text=label,
              h_possition=float(column), v_possition=float(row))
    if room == "bonus_levels":
        # After the buttons: it relabels the ones already unlocked.
        m.add(layer, "bonus_levels_menu", 0, 0, point=True)
    return layer


# ---- the background levels -----------------------------------------------------------------
#
# Each background is a small garden level of ROOM_W x ROOM_H tiles built with the level
# toolkit: ground with its invisible blocks, a few platforms, decoration, the distant hills,
# a checkpoint and the hidden hero. The menu camera shows the world at twice its size
# (683 x 384 room pixels on a 1366 x 768 screen) and glides along the path that each function
# returns; its first point is where the menu frame starts.

ROOM_W, ROOM_H = 72, 32
G = 26 * T            # the ground's top in most rooms (832)
CAM_Y = G - 112       # the camera's centre height: the ground fills the screen's bottom fifth

GRASS = ["decor_grass_a", "decor_grass_b", "decor_grass_c", "decor_clover", "decor_pebbles",
         "decor_grass_a", "decor_grass_b"]
FLOWERS = ["decor_daisy", "decor_tulip", "decor_bluebell", "decor_clover", "decor_dandelion",
           "decor_grass_a", "decor_grass_b"]
TALL = ["decor_sunflower", "decor_dandelion", "decor_fern", "decor_reeds"]
WOOD = ["decor_mushroom_brown", "decor_mushroom_red", "decor_moss", "decor_twig",
        "decor_acorn", "decor_fern"]
CREDITS_DECOR = ["decor_tulip", "decor_bluebell", "decor_clover", "decor_grass_a",
                 "decor_grass_b", "decor_grass_c", "decor_fern", "decor_reeds",
                 "decor_mushroom_red"]
NIGHT = ["decor_moonflower", "decor_mushroom_glow", "decor_grass_a", "decor_grass_c",
         "decor_moss", "decor_grass_b"]


def level(room, seed):
    props = "reset_save_file_to_start" if room == "main_menu" else ""
    lv = kit.Level(room, ROOM_W, ROOM_H, actions=props, seed=seed)
    lv.map.properties["view1"] = True
    lv.point("sky", 0, 0)
    return lv


def walls(lv, style):
    """High hedges of rock at both ends, so that the played level has edges."""
    lv.ground(0, 0, 2 * T, lv.h, style)
    lv.ground(lv.w - 2 * T, 0, 2 * T, lv.h, style)


def mushroom(lv, col, base_row, height, cap):
    """A mushroom: a stalk of `height` rows from base_row up and a cap of `cap` columns on
    top (the cap is solid, the stalk is scenery)."""
    top = base_row - height
    lv.ground(col * T, top * T, T, height * T, "mushroom_stalk", block=False, depth=1100)
    left = col - cap // 2
    lv.ground(left * T, (top - 2) * T, cap * T, 2 * T, "mushroom")
    return (top - 2) * T


def plant(lv, col, base_row, top_row, leaves, flower="decor_sunflower"):
    """A tall stem from base_row up to top_row (scenery) with solid leaves:
    leaves = [(row, side, width)], side -1 left of the stem, +1 right of it."""
    lv.ground(col * T, top_row * T, T, (base_row - top_row) * T, "stem", block=False,
              depth=1100)
    for (row, side, width) in leaves:
        x0 = col - width if side < 0 else col + 1
        lv.ground(x0 * T, row * T, width * T, T, "leaf")
    if flower:
        lv.decor(flower, col * T + 16, top_row * T + 10)


def hero(lv, x, ground_y):
    """The hidden hero standing on ground whose top is ground_y."""
    lv.put("player_prop", x, ground_y - 16, sprite="player", layer="hero")


def loop_path(x0, x1, y, rise=40):
    """A loop that the camera can start over without a jump: right along y, back a little
    higher."""
    return [(x0, y), (x1, y), (x1, y - rise), (x0, y - rise), (x0, y)]


def main_menu_level():
    lv = level("main_menu", 11)
    lv.background("hills_day.png", parallax=(0.5, 1), y=G - 420)
    walls(lv, "stone")
    lv.ground(2 * T, G, 20 * T, lv.h - G, "grass")
    lv.ground(22 * T, G + T, 12 * T, lv.h - G - T, "grass")     # a dip
    lv.ground(34 * T, G, 36 * T, lv.h - G, "grass")
    lv.ground(26 * T, G - 2 * T, 4 * T, 3 * T, "stone")         # a rock in the dip
    mushroom(lv, 44, 26, 3, 5)
    plant(lv, 14, 26, 18, [(22, 1, 3), (20, -1, 3)])
    lv.ground(54 * T, G - 3 * T, 6 * T, 3 * T, "stone")         # the hero's ledge
    lv.scatter(2 * T, 70 * T, FLOWERS, every=70, front_share=0.15)
    lv.decor("decor_sunflower", 36 * T, G)
    lv.decor("decor_mushroom_red", 47 * T, G)
    lv.checkpoint(6 * T, G)
    hero(lv, 57 * T, G - 3 * T)
    return lv, loop_path(22 * T, 58 * T, CAM_Y)


def settings_level():
    lv = level("settings", 23)
    lv.background("hills_night.png", parallax=(0.5, 1), y=G - 420)
    walls(lv, "stone_night")
    lv.ground(2 * T, G, 68 * T, lv.h - G, "grass_night")
    lv.ground(18 * T, G - 2 * T, 8 * T, 2 * T, "grass_night")   # a low mound
    lv.ground(40 * T, G - 4 * T, 3 * T, 4 * T, "stone_night")
    lv.ground(43 * T, G - 2 * T, 5 * T, 2 * T, "stone_night")
    mushroom(lv, 32, 26, 4, 5)
    lv.scatter(2 * T, 70 * T, NIGHT, every=60, front_share=0.1)
    for x, h in ((12, 40), (29, 64), (37, 48), (51, 72), (63, 56)):   # fireflies in the air
        lv.decor("decor_firefly", x * T, G - h)
    lv.checkpoint(6 * T, G)
    hero(lv, 45 * T, G - 2 * T)
    return lv, [(12 * T, CAM_Y), (60 * T, CAM_Y - 24)]


def bonus_levels_level():
    lv = level("bonus_levels", 37)
    lv.background("hills_day.png", parallax=(0.5, 1), y=G - 420)
    walls(lv, "stone")
    lv.ground(2 * T, G, 30 * T, lv.h - G, "grass")
    lv.ground(32 * T, G, 10 * T, 2 * T, "wood")                 # a plank bridge
    lv.ground(32 * T, G + 2 * T, 10 * T, lv.h - G - 2 * T, "stone")
    lv.ground(42 * T, G, 28 * T, lv.h - G, "grass")
    plant(lv, 24, 26, 17, [(22, -1, 3), (19, 1, 3)], flower="decor_dandelion")
    plant(lv, 50, 26, 18, [(21, 1, 4)], flower="decor_sunflower")
    lv.ground(58 * T, G - 2 * T, 6 * T, 2 * T, "wood")          # an old crate
    lv.scatter(2 * T, 70 * T, FLOWERS + WOOD[:2], every=70, front_share=0.15)
    lv.checkpoint(6 * T, G)
    hero(lv, 53 * T, 21 * T)                                  # on the sunflower's leaf
    # Lower than elsewhere: the hint's banner covers the bottom of this screen.
    return lv, [(12 * T, G - 60), (60 * T, G - 60)]


def credits_level():
    lv = level("credits", 41)
    lv.background("hills_day.png", parallax=(0.5, 1), y=G - 420)
    walls(lv, "stone")
    lv.ground(2 * T, G, 68 * T, lv.h - G, "grass")
    lv.ground(20 * T, G - 2 * T, 10 * T, 2 * T, "grass")
    lv.ground(23 * T, G - 4 * T, 4 * T, 2 * T, "grass")
    mushroom(lv, 48, 26, 2, 3)
    mushroom(lv, 54, 26, 4, 5)
    # No white flowers here: the credits' white lines run over this ground.
    lv.scatter(2 * T, 70 * T, CREDITS_DECOR, every=60, front_share=0.15)
    lv.checkpoint(6 * T, G)
    hero(lv, 25 * T, G - 4 * T)
    return lv, loop_path(14 * T, 60 * T, CAM_Y)


def stats_level():
    lv = level("stats", 53)
    lv.background("hills_dusk.png", parallax=(0.5, 1), y=G - 420)
    walls(lv, "stone")
    lv.ground(2 * T, G, 68 * T, lv.h - G, "grass")
    lv.ground(10 * T, G - 3 * T, 9 * T, 3 * T, "stone")
    lv.ground(13 * T, G - 5 * T, 4 * T, 2 * T, "stone")
    lv.ground(36 * T, G - 2 * T, 7 * T, 2 * T, "wood")
    plant(lv, 58, 26, 18, [(22, -1, 3), (20, 1, 3)], flower="decor_sunflower")
    lv.scatter(2 * T, 70 * T, GRASS + WOOD, every=60, front_share=0.15)
    lv.checkpoint(30 * T, G)
    hero(lv, 15 * T, G - 5 * T)
    return lv, loop_path(12 * T, 60 * T, CAM_Y)


BACKGROUNDS = {
    "main_menu": None, "settings": settings_level, "bonus_levels": bonus_levels_level,
    "credits": credits_level, "stats": stats_level,
}


def build(room):
    if room in menu_levels.BUILDERS:
        lv, path, expect = menu_levels.BUILDERS[room]()
    else:
        lv, path = BACKGROUNDS[room]()
        expect = {}
    lv.check(expect)
    m = lv.to_map()
    print(lv.report())
    # The menu layer comes after the level: its frame's creation sets the profile and
    # loads the level's progress, counting the food and friendly bugs that exist by then.
    # Its cursor moves before the buttons test it.
    menu_layer(m, room, path[0])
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
