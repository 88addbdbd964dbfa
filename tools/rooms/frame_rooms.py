"""Writes room intro (the other rooms have scripts of their own).

    python3 tools/rooms/frame_rooms.py
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tiled import (FINE_WINDOW, HILLS_DEPTH, OBJECTS_GID, ROOT, SOIL_DEPTH, WOODS_DEPTH, Map, Tiles,  # noqa: E402
                   fine_copies, object_tiles, write_fine_list)
from ending_rooms import image_layer  # noqa: E402

ROOMS = os.path.join(ROOT, "content", "rooms")

# The intro's camera looks at the middle of the room (a quarter of the screen, four times
# enlarged), where the bug crawls along the ground. The room is tall so that the clouds,
# which start anywhere above its lowest 700 px, drift through that view.
ROWS = 48
GROUND_ROW = 26
GROUND_Y = GROUND_ROW * 32
WOODS_CROWNS = 139      # px from the top of the woods image down to its highest crowns in view
HILLS_CREST = 220       # px from the top of the hills image down to its crest


def decorate(m, layer, tiles, ground_y, x0, x1, names, count, seed, **settings):
    """Scatters decoration sprites standing on the ground between x0 and x1."""
    rng = random.Random(seed)
    for _ in range(count):
        name = rng.choice(names)
        tid, w, h = tiles[name]
        x = rng.randint(x0, x1 - w)
        m.add(layer, "decor", x, ground_y + 2, width=w, height=h, gid=OBJECTS_GID + tid, **settings)


def intro():
    m = Map(43, ROWS, properties={"speed": 60})
    m.use_game_tilesets()
    tiles = object_tiles()
    # the garden behind the bug: the far woods with a strip of sky over their crowns, the
    # distant hills, the earth under the ground
    view_top = ROWS * 32 / 2 - 768 / 8
    image_layer(m, "woods", "woods_day.png", -336, view_top + 8 - WOODS_CROWNS, WOODS_DEPTH)
    image_layer(m, "hills", "hills_day.png", -336, GROUND_Y - 96 - HILLS_CREST, HILLS_DEPTH)
    image_layer(m, "soil", "soil_day.png", -336, GROUND_Y, SOIL_DEPTH)
    Tiles(m, "ground", 1000).ground(GROUND_ROW)
    behind = m.object_layer("scenery behind")
    m.add(behind, "sky", 0, 0, point=True)
    decorate(m, behind, tiles, GROUND_Y, 440, 940,
             ["decor_daisy", "decor_tulip", "decor_bluebell", "decor_sunflower", "decor_dandelion",
              "decor_fern", "decor_clover", "decor_mushroom_red"], 22, 7)
    objects = m.object_layer("objects")
    # The input-mode tracker comes first: it lives for the whole run and acts before
    # everything else in every frame.
    m.add(objects, "input_mode", 32, 32, point=True)
    m.add(objects, "intro_bug", 560, GROUND_Y - 16, point=True)
    m.add(objects, "intro", 700, GROUND_Y, point=True)
    front = m.object_layer("scenery in front")
    decorate(m, front, tiles, GROUND_Y, 440, 940, ["decor_grass_a", "decor_grass_b", "decor_grass_c",
                                              "decor_pebbles", "decor_moss"], 14, 11, depth=-50)
    # the backdrops at the camera's 4x, as sharp as the levels'
    vw, vh = FINE_WINDOW[0] / 4, FINE_WINDOW[1] / 4
    fine = fine_copies(m, "intro", [(m.w * 32 / 2 - vw / 2, ROWS * 32 / 2 - vh / 2)], (vw, vh), 4)
    write_fine_list(os.path.join(ROOT, "content", "backgrounds", "src", "fine_intro.json"), fine)
    return m


def main():
    intro().save(os.path.join(ROOMS, "intro.tmj"))


if __name__ == "__main__":
    main()
