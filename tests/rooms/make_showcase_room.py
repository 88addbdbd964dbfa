"""Writes showcase.tmj: a small garden with the hero, food, all six items, a friendly bug
with its bubble, a pond, a checkpoint and two clouds - for looking at the art in play.

    python3 tests/rooms/make_showcase_room.py
    build/quillmoor-run --frames 130 --room tests/rooms/showcase.tmj --shot 120:zoom1.png
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "rooms"))
from tiled import OBJECTS_GID, TERRAIN_GID, Map, Tiles, object_tiles  # noqa: E402
from frame_rooms import decorate  # noqa: E402

GROUND_ROW = 36
GROUND_Y = GROUND_ROW * 32
POOL = (28, 36)  # columns of the pond


def main():
    m = Map(48, 48, properties={"speed": 60})
    m.tilesets = [{"firstgid": TERRAIN_GID, "source": "../../content/sprites/terrain.tsj"},
                  {"firstgid": OBJECTS_GID, "source": "../../content/sprites/objects.tsj"}]
    tiles = object_tiles()
    ground = Tiles(m, "ground", 1000)
    ground.ground(GROUND_ROW)
    for r in range(GROUND_ROW, GROUND_ROW + 3):       # the pond: three rows cut out
        for c in range(POOL[0], POOL[1]):
            ground.data[r * m.w + c] = 0
    for c in range(POOL[0], POOL[1]):                   # its floor
        ground.put(c, GROUND_ROW + 3, "grass", "t")
    behind = m.object_layer("scenery behind")
    m.add(behind, "sky", 0, 0, point=True)
    m.add(behind, "cloud", 300, 820, point=True)
    m.add(behind, "cloud", 900, 880, point=True)
    decorate(m, behind, tiles, GROUND_Y, 40, 880,
                ["decor_daisy", "decor_tulip", "decor_bluebell", "decor_sunflower", "decor_fern",
                 "decor_clover", "decor_mushroom_red", "decor_dandelion"], 18, 3)
    solid = m.object_layer("ground")
    m.add(solid, "block", 0, GROUND_Y, width=POOL[0] * 32, height=12 * 32)
    m.add(solid, "block", POOL[1] * 32, GROUND_Y, width=(48 - POOL[1]) * 32, height=12 * 32)
    m.add(solid, "block", POOL[0] * 32, GROUND_Y + 96, width=(POOL[1] - POOL[0]) * 32, height=9 * 32)
    objects = m.object_layer("objects")
    m.add(objects, "checkpoint", 220, GROUND_Y, point=True)
    m.add(objects, "player", 300, GROUND_Y - 16, point=True)
    m.add(objects, "hud", 0, 0, point=True)
    m.add(objects, "character", 400, GROUND_Y - 40, point=True, image_index=1)
    x = 520
    for kind, w, h in [("banana", 16, 16), ("apple", 16, 16), ("dung", 16, 16), ("rock", 16, 16),
                       ("meteorite", 32, 24), ("dry_leaf", 32, 16)]:
        m.add(objects, kind, x, GROUND_Y - h, point=True)
        x += w + 22
    for fx, fy in [(790, GROUND_Y - 16), (830, GROUND_Y - 40), (870, GROUND_Y - 64)]:
        m.add(objects, "food", fx, fy, point=True)
    m.add(objects, "water", POOL[0] * 32, GROUND_Y + 8, width=(POOL[1] - POOL[0]) * 32, height=88)
    front = m.object_layer("scenery in front")
    decorate(m, front, tiles, GROUND_Y, 40, 880, ["decor_grass_a", "decor_grass_b", "decor_grass_c",
                                                  "decor_pebbles"], 10, 5, depth=-50)
    m.save(os.path.join(HERE, "showcase.tmj"))


if __name__ == "__main__":
    main()
