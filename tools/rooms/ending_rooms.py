"""Writes the two rooms of the ending and the butterfly's flight.

    python3 tools/rooms/ending_rooms.py

  content/rooms/animation_1.tmj  the cocoon hanging from a leafy stem over a flower meadow
  content/rooms/animation_2.tmj  the same meadow, the butterfly taking off from a flower
  content/paths/butterfly.json   its flight: up and away to the right in bobbing arcs, with
                                 dips in which it glides

The cameras of both rooms are set by the cocoon and the butterfly (a view of half the screen:
683 x 384 room px on a 1366 x 768 screen): the cocoon's view hangs from the top of its twig,
the butterfly's sits at the bottom centre of the room. Everything worth seeing is placed
inside those views.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tiled import (CANOPY_DEPTH, HILLS_DEPTH, OBJECTS_GID, ROOT, SOIL_DEPTH, WOODS_DEPTH,  # noqa: E402
                   Map, Tiles, object_tiles)

ROOMS = os.path.join(ROOT, "content", "rooms")
PATHS = os.path.join(ROOT, "content", "paths")
TILE = 32
COLS, ROWS = 43, 24  # both rooms: 1376 x 768 px

FLOWERS = ["decor_daisy", "decor_tulip", "decor_bluebell", "decor_clover", "decor_dandelion",
           "decor_mushroom_red", "decor_fern"]
FRONT = ["decor_grass_a", "decor_grass_b", "decor_grass_c", "decor_pebbles", "decor_moss"]

TILES = object_tiles()


def new_room():
    m = Map(COLS, ROWS, tile=TILE, properties={"speed": 60})
    m.use_game_tilesets()
    return m


# The ending plays in a shady nook under a great bush (the "shade" backdrops of
# tools/art/art_backdrops.py): its dark leaves lie behind "The End", the sky shows through them.
BACKDROP_TOP = 300      # px above the room's top edge where the woods and canopy images begin


def image_layer(m, name, file, x, y, depth):
    m.layers.append({"id": m.next_layer, "name": name, "type": "imagelayer", "visible": True,
                     "opacity": 1, "x": 0, "y": 0, "offsetx": x, "offsety": y,
                     "image": "../backgrounds/" + file, "repeatx": False, "repeaty": False,
                     "properties": [{"name": "depth", "type": "float", "value": float(depth)}]})
    m.next_layer += 1


def backdrop(m, ground_y, shift=0):
    """The woods and the canopy of the nook, the distant hills with their foot hidden behind
    the ground, and the earth under it; `shift` slides the woods and canopy sideways."""
    top = -BACKDROP_TOP          # the crowns come down to just under the room's top edge
    image_layer(m, "woods", "woods_shade.png", -336 + shift, top, WOODS_DEPTH)
    image_layer(m, "canopy", "canopy_shade.png", -336 - shift, top, CANOPY_DEPTH)
    image_layer(m, "hills", "hills_shade.png", -336, ground_y - 512 + 40, HILLS_DEPTH)
    image_layer(m, "soil", "soil_shade.png", -336, ground_y, SOIL_DEPTH)


def decor(m, layer, name, x, ground_y, flip=False, **settings):
    """One piece of decoration standing on the ground, centred on x."""
    tid, w, h = TILES[name]
    gid = OBJECTS_GID + tid
    if flip:
        gid |= 0x80000000
    return m.add(layer, "decor", x - w // 2, ground_y + 2, width=w, height=h, gid=gid,
                 **settings)


def meadow(m, layer, ground_y, x0, x1, names, count, seed, **settings):
    """Decoration scattered between x0 and x1 with a fixed seed."""
    rng = random.Random(seed)
    for _ in range(count):
        decor(m, layer, rng.choice(names), rng.randint(x0, x1), ground_y,
              flip=rng.random() < 0.5, **settings)


def animation_1():
    """The cocoon hangs from a twig that grows out of a stem; the view is 683 x 384 px with
    its top edge at the twig and centred on the cocoon."""
    m = new_room()
    cocoon_x, cocoon_y = 664, 352          # view: x 322..1006, y 288..672
    ground_row = 19
    ground_y = ground_row * TILE           # 608
    backdrop(m, ground_y)
    t = Tiles(m, "garden", 1000)
    t.ground(ground_row, style="grass_shade")
    # The stem the twig grows from (the twig starts at its middle), and two more further off.
    t.stem(19, 0, ground_row - 1, leaves={12: "l", 16: "r"})
    t.stem(12, 11, ground_row - 1, leaves={14: "r"})
    t.put(12, 10, "stem", "t")
    t.stem(28, 13, ground_row - 1, leaves={16: "l"})
    t.put(28, 12, "stem", "t")
    t.leaf(29, 15, 3)
    behind = m.object_layer("scenery behind")
    m.add(behind, "sky", 0, 0, point=True)
    meadow(m, behind, ground_y, 330, 1000, FLOWERS, 26, 3)
    for x, name in [(360, "decor_sunflower"), (470, "decor_reeds"), (860, "decor_sunflower"),
                    (955, "decor_reeds"), (780, "decor_dandelion")]:
        decor(m, behind, name, x, ground_y)
    decor(m, behind, "decor_mushroom_brown", 690, ground_y)
    decor(m, behind, "decor_acorn", 735, ground_y)
    actors = m.object_layer("cocoon")
    m.add(actors, "cocoon", cocoon_x, cocoon_y, point=True)
    front = m.object_layer("scenery in front")
    meadow(m, front, ground_y, 330, 1000, FRONT, 18, 5, depth=-50)
    return m


def animation_2():
    """The butterfly leaves the sunflower it rested on at the left of the view and flies off to
    the upper right; the view (683 x 384 px) sits at the bottom centre of the room."""
    m = new_room()
    ground_row = 22
    ground_y = ground_row * TILE           # 704; view: x 346..1030, y 384..768
    backdrop(m, ground_y)
    t = Tiles(m, "garden", 1000)
    t.ground(ground_row, style="grass_shade")
    # The cocoon's stem, now empty, with a leaf, and a stem at the far side.
    t.stem(13, 8, ground_row - 1, leaves={15: "l", 20: "r"})
    t.leaf(14, 18, 3)
    t.stem(31, 15, ground_row - 1, leaves={17: "l"})
    t.put(31, 14, "stem", "t")
    t.leaf(28, 17, 3)
    behind = m.object_layer("scenery behind")
    m.add(behind, "sky", 0, 0, point=True)
    meadow(m, behind, ground_y, 360, 1020, FLOWERS, 28, 8)
    for x, name in [(395, "decor_reeds"), (620, "decor_sunflower"), (700, "decor_dandelion"),
                    (905, "decor_sunflower"), (1000, "decor_reeds")]:
        decor(m, behind, name, x, ground_y)
    decor(m, behind, "decor_twig", 800, ground_y)
    decor(m, behind, "decor_mushroom_red", 840, ground_y)
    actors = m.object_layer("butterfly")
    # Resting on a sunflower (its head at y 640).
    decor(m, behind, "decor_sunflower", 500, ground_y)
    m.add(actors, "butterfly", 500, 618, point=True)
    front = m.object_layer("scenery in front")
    meadow(m, front, ground_y, 360, 1020, FRONT, 20, 9, depth=-50)
    return m


def butterfly_path(steps=300):
    """Relative to where the butterfly rests: 560 px to the right and 290 px up, out of the
    view's top right corner, in five bobbing arcs whose downward halves are its glides, with
    a slow sideways sway. About 1300 px long: some 210 frames at 6 px per frame."""
    pts = []
    for s in range(steps + 1):
        u = s / steps
        x = 560 * u + 50 * math.sin(2 * math.pi * 2 * u)
        y = -290 * (u ** 1.5) - 60 * math.sin(2 * math.pi * 5 * u) * (1 - 0.4 * u)
        pts.append([round(x, 2) + 0.0, round(y, 2) + 0.0])
    return pts


def main():
    animation_1().save(os.path.join(ROOMS, "animation_1.tmj"))
    animation_2().save(os.path.join(ROOMS, "animation_2.tmj"))
    with open(os.path.join(PATHS, "butterfly.json"), "w", encoding="utf-8") as f:
        json.dump({"points": butterfly_path()}, f)
        f.write("\n")


if __name__ == "__main__":
    main()
