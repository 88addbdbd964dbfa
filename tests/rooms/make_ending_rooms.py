"""Writes the test rooms of the tutorial signs and the ending (tests/rooms/ending_*.tmj).

    python3 tests/rooms/make_ending_rooms.py

Positions in the tests refer to the numbers here. The ground's top is at y 1024; the hero
stands at (200, 1008).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "rooms"))
from tiled import Map  # noqa: E402


def room(w_tiles=48, h_tiles=40):
    m = Map(w_tiles, h_tiles, properties={"speed": 60})
    return m, m.object_layer("objects")


def signs():
    """Three sign areas on a meadow: an ordinary sign over the hero's start (x 100..300), the
    controls sign (x 600..800) and a sign whose text no table knows (x 1000..1200)."""
    m, objs = room()
    m.add(objs, "player", 200, 1008, point=True)
    m.add(objs, "hud", 0, 0, point=True)
    m.add(objs, "block", 0, 1024, width=1536, height=256)
    m.add(objs, "tutorial_message", 100, 896, width=200, height=128,
          tutorial_message="Watch Out For Thorns!")
    m.add(objs, "tutorial_message", 600, 896, width=200, height=128, controls_hint=1)
    m.add(objs, "tutorial_message", 1000, 896, width=200, height=128,
          tutorial_message="A Sign Of My Own")
    m.save(os.path.join(HERE, "ending_signs.tmj"))


def finale():
    """The smallest whole level: one piece of food 100 px right of the hero."""
    m, objs = room(32, 40)
    m.add(objs, "player", 200, 1008, point=True)
    m.add(objs, "hud", 0, 0, point=True)
    m.add(objs, "block", 0, 1024, width=1024, height=256)
    m.add(objs, "block", 0, 0, width=32, height=1024)
    m.add(objs, "food", 300, 1008, width=16, height=16)
    m.save(os.path.join(HERE, "ending_finale.tmj"))


if __name__ == "__main__":
    signs()
    finale()
