"""Writes room intro (the other rooms have scripts of their own).

    python3 tools/rooms/frame_rooms.py
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tiled import OBJECTS_GID, ROOT, Map, Tiles, object_tiles  # noqa: E402

ROOMS = os.path.join(ROOT, "content", "rooms")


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
    m.use_game_tilesets()
    tiles = object_tiles()
    Tiles(m, "ground", 1000).ground(14)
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
