"""Writes room intro and the first versions of the other rooms.

    python3 tools/rooms/frame_rooms.py [--only intro]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tiled import ROOT, Map  # noqa: E402

ROOMS = os.path.join(ROOT, "content", "rooms")


def intro():
    m = Map(43, 24, properties={"speed": 60})
    objects = m.object_layer("objects")
    # The input-mode tracker comes first: it lives for the whole run and acts before
    # everything else in every frame.
    m.add(objects, "input_mode", 32, 32, point=True)
    m.add(objects, "intro_bug", 560, 432, point=True)
    m.add(objects, "intro", 700, 448, point=True)
    return m


def plain(view1=False, actions=""):
    props = {"speed": 60}
    if view1:
        props["view1"] = True
    if actions:
        props["actions"] = actions
    m = Map(43, 24, properties=props)
    m.object_layer("objects")
    return m


def main():
    only = sys.argv[2] if len(sys.argv) > 2 and sys.argv[1] == "--only" else None
    rooms = {
        "intro": intro(),
        "main_menu": plain(True, "reset_save_file_to_start"),
        "settings": plain(True),
        "bonus_levels": plain(True),
        "credits": plain(True),
        "stats": plain(True),
        "game": plain(False, "reset_save_file_to_start"),
        "tutorial": plain(False, "set_tutorial_played"),
        "after_hours": plain(False, "alpha_on"),
        "animation_1": plain(),
        "animation_2": plain(),
    }
    for name, m in rooms.items():
        if only and name != only:
            continue
        m.save(os.path.join(ROOMS, name + ".tmj"))


if __name__ == "__main__":
    main()
