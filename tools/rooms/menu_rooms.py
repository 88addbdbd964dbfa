"""Writes the five menu rooms and their camera paths.

    python3 tools/rooms/menu_rooms.py

Each menu room is two parts: a small background level that the menu camera glides over and
that is played as a bonus level once its hidden hero is pressed (menu_levels.py), and the
menu layer after it (the menu frame with its title, the screen's buttons with their labels
and places, the cursor). The camera path of each room is written beside it
(content/paths/<name>.json, room coordinates).
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels"))
import menu_levels  # noqa: E402
from kit import ROOT  # noqa: E402
from tiled import FINE_WINDOW, fine_copies, write_fine_list  # noqa: E402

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
# Each background is a small bonus level (tools/rooms/levels/menu_levels.py): its builder
# returns the level, the camera path (room coordinates; its first point is where the menu
# frame starts) and the counts the level must hold.


# The menus' camera shows its room at 2x: each backdrop gets a fine copy at 2x of what that
# camera sees along its path (tiled.fine_copies).
FINE_LIST = os.path.join(ROOT, "content", "backgrounds", "src", "fine_menus.json")


def build(room, fine):
    lv, path, expect = menu_levels.BUILDERS[room]()
    lv.check(expect)
    m = lv.to_map()
    print(lv.report())
    # The menu layer comes after the level: its frame's creation sets the profile and
    # loads the level's progress, counting the food and friendly bugs that exist by then.
    # Its cursor moves before the buttons test it.
    menu_layer(m, room, path[0])
    write_path(PATH_NAMES[room], path)
    vw, vh = FINE_WINDOW[0] / 2, FINE_WINDOW[1] / 2
    fine.update(fine_copies(m, room, [(round(x - vw / 2), round(y - vh / 2)) for x, y in path], (vw, vh), 2))
    return m


def write_path(name, points):
    os.makedirs(PATHS, exist_ok=True)
    with open(os.path.join(PATHS, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"points": [[float(x), float(y)] for x, y in points], "closed": False}, f)
        f.write("\n")


def main():
    fine = {}
    for room in MENUS:
        build(room, fine).save(os.path.join(ROOMS, room + ".tmj"))
    write_fine_list(FINE_LIST, fine)


if __name__ == "__main__":
    main()
