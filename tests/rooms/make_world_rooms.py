"""Writes the small rooms the world tests play (creatures, platforms, vines, drops, sky).

    python3 tests/rooms/make_world_rooms.py

Blocks are rectangles (their size gives the scale); creatures are points (the point is the
creature's origin). Every creature stands where a test expects it; the numbers in the
comments are what the tests rely on.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "rooms"))
from tiled import OBJECTS_GID, TERRAIN_GID, Map, object_tiles, terrain_styles  # noqa: E402

# A beetle's origin is 12 px above the bottom of its box.
BEETLE_FEET = 12


def block(m, layer, x, y, w, h, **settings):
    return m.add(layer, "block", x, y, width=w, height=h, **settings)


def beetles():
    """Five lanes, 160 px apart, every beetle walking left (its default sprite)."""
    m = Map(40, 32)
    o = m.object_layer("objects")
    floor = lambda y: block(m, o, 0, y, 1280, 32)  # noqa: E731
    # Lane 1 (floor 160): a stopping queue. Objects 2 (behind, right) and 3 (in front).
    floor(160)
    m.add(o, "beatle", 620, 160 - BEETLE_FEET, point=True, stopping=1)
    m.add(o, "beatle", 600, 160 - BEETLE_FEET, point=True, stopping=1)
    # Lane 2 (floor 320): the same pair without stopping. Objects 5 and 6.
    floor(320)
    m.add(o, "beatle", 620, 320 - BEETLE_FEET, point=True)
    m.add(o, "beatle", 600, 320 - BEETLE_FEET, point=True)
    # Lanes 3 and 4: a ledge ending at x 400 over a landing block 96 px lower.
    for y, fall in ((480, 0), (640, 1)):
        block(m, o, 400, y, 880, 32)
        block(m, o, 0, y + 96, 400, 32, collides=1)
        m.add(o, "beatle", 440, y - BEETLE_FEET, point=True, can_fall=fall)
    # Lane 5 (floor 800): a wall at x 100 to 132; the beetle starts at 300 (object 15).
    floor(800)
    block(m, o, 100, 736, 32, 64)
    m.add(o, "beatle", 300, 800 - BEETLE_FEET, point=True)
    return m


def movers():
    m = Map(48, 30)
    o = m.object_layer("objects")
    # Bee 1 flies right with nothing near: it turns 101 px from its start.
    m.add(o, "bee", 300, 100, point=True)
    # Bee 2 flies right towards a turning block whose left edge is 50 px ahead of it.
    m.add(o, "bee", 600, 200, point=True)
    block(m, o, 650, 160, 32, 96, bug_collides=1)
    # A water beetle between two turning blocks 200 px apart.
    block(m, o, 200, 280, 32, 64, bug_collides=1)
    m.add(o, "water_beetle", 300, 310, point=True)
    block(m, o, 400, 280, 32, 64, bug_collides=1)
    # A grasshopper on its path; a ladybug that turns at a turning block, one that does not.
    m.add(o, "grasshopper", 100, 500, point=True)
    m.add(o, "ladybug", 700, 500, point=True, collides=1)
    block(m, o, 840, 440, 32, 64, bug_collides=1)
    m.add(o, "ladybug", 700, 650, point=True)
    block(m, o, 840, 590, 32, 64, bug_collides=1)
    # A dandelion seed, and a leaf raft on open water.
    m.add(o, "dandelion_seed", 1100, 900, point=True)
    m.add(o, "leaf", 100, 780, point=True)
    return m


def hero_and_raft():
    """The hero standing on the ground 100 px right of a raft that drifts towards it."""
    m = Map(40, 20)
    o = m.object_layer("objects")
    block(m, o, 0, 448, 1280, 32)
    # The raft (object 2) spans x 200 to 296 and y 436 to 448; the hero (object 3) x 400 to 424.
    m.add(o, "leaf", 200, 432, point=True)
    m.add(o, "player", 412, 448 - 16, point=True)
    return m


def hero_and_ladybug():
    """The hero dropping onto a ladybug that walks right along the ground, just ahead of it."""
    m = Map(40, 20)
    o = m.object_layer("objects")
    block(m, o, 0, 448, 1280, 32)
    m.add(o, "ladybug", 300, 448 - 2, point=True)
    m.add(o, "player", 340, 448 - 2 - 30 - 10, point=True)
    return m


def platforms():
    """Crumbling platforms: one with nobody near, one the hero stands on, one under a thread."""
    m = Map(40, 20)
    o = m.object_layer("objects")
    block(m, o, 0, 448, 1280, 32)
    # Object 2: a lone platform (set off by the test).
    m.add(o, "old_platform", 100, 200, width=16, height=16)
    # Object 3: the hero's platform, a big one, with the hero on it (object 4).
    m.add(o, "big_old_platform", 600, 416, width=32, height=32)
    m.add(o, "player", 616, 416 - 16, point=True)
    # Object 5: a platform high above open ground, for a thread.
    m.add(o, "old_platform", 1000, 100, width=16, height=16)
    # A block above, so that the hero could spin a thread here.
    block(m, o, 960, 0, 96, 32)
    return m


def vines():
    """A vine spawn of length 70 under a spout; drops without physics stop on it."""
    m = Map(40, 40)
    o = m.object_layer("objects")
    block(m, o, 0, 1216, 1280, 32)
    m.add(o, "vine_spawn", 300, 1184, width=32, height=32, length=70)
    m.add(o, "water_spawn", 316, 1000, point=True, has_phy=0, my_floor=1190)
    # A vine spawn with no drops ever reaching it.
    m.add(o, "vine_spawn", 700, 1184, width=32, height=32, length=40)
    return m


def drops():
    """Two spouts: object 2 with physics over a landing block, object 3 without physics."""
    m = Map(40, 20)
    o = m.object_layer("objects")
    block(m, o, 0, 400, 600, 32, collides=1)
    m.add(o, "water_spawn", 100, 200, point=True)
    m.add(o, "water_spawn", 700, 200, point=True, has_phy=0, my_floor=300)
    return m


def drop_crowd():
    """Sixty spouts: far more drops than the 200 allowed."""
    m = Map(60, 30)
    o = m.object_layer("objects")
    for i in range(60):
        m.add(o, "water_spawn", 20 + i * 30, 600, point=True, has_phy=0, my_floor=900)
    return m


def blocks():
    m = Map(20, 10)
    o = m.object_layer("objects")
    block(m, o, 0, 0, 64, 32, collides=1)
    block(m, o, 0, 64, 32, 96, bug_collides=1)
    block(m, o, 0, 192, 32, 32, collides=1, bug_collides=1)
    block(m, o, 0, 256, 32, 32)
    return m


def sky_room():
    """A sky and nothing else (the tests enter it under the names of the real rooms)."""
    m = Map(60, 30)
    o = m.object_layer("objects")
    m.add(o, "sky", 0, 0, point=True)
    return m


def rain_room():
    """A screen-sized room with a sky (entered as after_hours by the rain tests)."""
    m = Map(43, 24)
    o = m.object_layer("objects")
    m.add(o, "sky", 0, 0, point=True)
    return m


# The rooms for looking at (screenshots) draw their ground with the terrain tileset and
# dress it with decoration from the object tileset.
def dressed_map(w, h, night=False):
    m = Map(w, h, properties={"speed": 60})
    m.tilesets = [{"firstgid": TERRAIN_GID, "source": "../../content/sprites/terrain.tsj"},
                  {"firstgid": OBJECTS_GID, "source": "../../content/sprites/objects.tsj"}]
    m.ground = [0] * (w * h)
    m.style = terrain_styles()["grass_night" if night else "grass"]
    m.decor_tiles = object_tiles()
    hills = "hills_night.png" if night else "hills_day.png"
    m.layers.append({"id": m.next_layer, "name": "hills", "type": "imagelayer", "visible": True,
                     "opacity": 1, "x": 0, "y": 0, "offsetx": 0, "offsety": h * 32 - 512,
                     "image": "../../content/backgrounds/" + hills, "repeatx": True,
                     "parallaxx": 0.5, "parallaxy": 1,
                     "properties": [{"name": "depth", "type": "float", "value": 5000000.0}]})
    m.next_layer += 1
    return m


def ground(m, o, c0, r0, c1, r1, **settings):
    """Terrain tiles over columns c0..c1-1 and rows r0..r1-1, with a block under them."""
    st = m.style
    for r in range(r0, r1):
        for c in range(c0, c1):
            v = "t" if r == r0 else ("b" if r == r1 - 1 and r1 < m.h else "c")
            hpos = "l" if c == c0 and c0 > 0 else ("r" if c == c1 - 1 and c1 < m.w else "")
            if r1 - r0 == 1:
                role = {"l": "single_l", "r": "single_r", "": "single_h"}[hpos]
            else:
                role = {"t": "t", "c": "c", "b": "b"}[v]
                if hpos:
                    role = {"t": "t" + hpos, "c": hpos, "b": "b" + hpos}[v]
            m.ground[r * m.w + c] = TERRAIN_GID + st[role]
    block(m, o, c0 * 32, r0 * 32, (c1 - c0) * 32, (r1 - r0) * 32, **settings)


def finish(m):
    m.layers.insert(0, {"id": m.next_layer, "name": "ground", "type": "tilelayer", "visible": True,
                        "opacity": 1, "x": 0, "y": 0, "width": m.w, "height": m.h,
                        "data": m.ground,
                        "properties": [{"name": "depth", "type": "float", "value": 1000.0}]})
    m.next_layer += 1
    return m


def decor(m, o, name, x, ground_y, **settings):
    tid, w, h = m.decor_tiles[name]
    m.add(o, "decor", x, ground_y + 2, width=w, height=h, gid=OBJECTS_GID + tid, **settings)


def showcase():
    """Something of everything, for looking at: every creature, crumbling platforms set off by
    a thread, a vine growing from a drop, a raft and a water beetle in a pond."""
    m = dressed_map(43, 24)
    o = m.object_layer("objects")
    m.add(o, "sky", 0, 0, point=True)
    # The ground, with a pond from x 64 to 416 (water 688 to 736 over a floor at 736).
    ground(m, o, 0, 21, 2, 24, collides=1)
    ground(m, o, 2, 23, 13, 24, collides=1)
    ground(m, o, 13, 21, 43, 24, collides=1)
    m.add(o, "water", 64, 688, width=352, height=48)
    block(m, o, 32, 640, 32, 48, bug_collides=1)
    block(m, o, 416, 640, 32, 48, bug_collides=1)
    m.add(o, "leaf", 100, 680, point=True)
    m.add(o, "water_beetle", 240, 718, point=True)
    # A ledge with a beetle, a thorn bush and a bee above.
    ground(m, o, 0, 14, 15, 15, collides=1)
    m.add(o, "beatle", 300, 448 - 12, point=True)
    m.add(o, "thorn", 40, 416, width=32, height=32)
    block(m, o, 0, 384, 32, 64)  # the beetle turns at the mushroom at the ledge's end
    decor(m, o, "decor_mushroom_brown", 0, 448)
    m.add(o, "bee", 300, 330, point=True)
    # On the ground: a grasshopper, a ladybug, a dandelion seed.
    m.add(o, "grasshopper", 500, 672 - 16, point=True)
    m.add(o, "ladybug", 880, 672 - 2, point=True)
    m.add(o, "dandelion_seed", 1250, 620, point=True)
    # Crumbling platforms, a thread spun under the big one.
    m.add(o, "old_platform", 560, 360, width=16, height=16)
    m.add(o, "big_old_platform", 640, 340, width=32, height=32)
    m.add(o, "thread", 656, 660, point=True)
    # A vine spawn under a dripping leaf.
    m.add(o, "vine_spawn", 1060, 640, width=32, height=32, length=40)
    m.add(o, "water_spawn", 1076, 470, point=True, has_phy=0, my_floor=668)
    for name, x, ground_y in (("decor_grass_a", 470, 672), ("decor_daisy", 760, 672),
                              ("decor_tulip", 980, 672), ("decor_grass_c", 1160, 672),
                              ("decor_fern", 1300, 672), ("decor_mushroom_red", 40, 672),
                              ("decor_clover", 600, 672), ("decor_grass_b", 120, 448),
                              ("decor_bluebell", 200, 448)):
        decor(m, o, name, x, ground_y)
    decor(m, o, "decor_grass_b", 380, 448, depth=-50)  # in front of the beetle
    return finish(m)


def showcase_rain():
    """after_hours at night: the rain over a meadow."""
    m = dressed_map(43, 24, night=True)
    o = m.object_layer("objects")
    m.add(o, "sky", 0, 0, point=True)
    ground(m, o, 0, 20, 43, 24, collides=1)
    ground(m, o, 8, 13, 20, 14, collides=1)
    m.add(o, "beatle", 500, 416 - 12, point=True)
    m.add(o, "bee", 900, 400, point=True)
    m.add(o, "ladybug", 1000, 640 - 2, point=True)
    for name, x in (("decor_moonflower", 120), ("decor_mushroom_glow", 330), ("decor_reeds", 700),
                    ("decor_grass_c", 1200), ("decor_firefly", 860)):
        decor(m, o, name, x, 640)
    return finish(m)


def bench():
    """A big room full of creatures on ground, with spouts enough for 200 drops at all times
    (the benchmark enters it as after_hours, so that it rains)."""
    m = Map(200, 40)
    o = m.object_layer("objects")
    m.add(o, "sky", 0, 0, point=True)
    for lane in range(8):
        floor = 160 + lane * 160
        block(m, o, 0, floor, 6400, 32, collides=1)
        for k in range(12):
            x = 200 + k * 500 + lane * 37
            m.add(o, "beatle", x, floor - BEETLE_FEET, point=True, stopping=lane % 2,
                  collides_water_drop=1)
            m.add(o, "bee", x + 120, floor - 80, point=True)
            m.add(o, "grasshopper", x + 200, floor - 16, point=True)
            m.add(o, "ladybug", x + 300, floor - 2, point=True, collides=1)
            m.add(o, "dandelion_seed", x + 60, floor - 100, point=True)
            m.add(o, "water_beetle", x + 400, floor - 20, point=True)
            m.add(o, "old_platform", x + 240, floor - 64, width=16, height=16)
            m.add(o, "thorn", x + 460, floor - 32, width=32, height=32)
            block(m, o, x + 480, floor - 64, 32, 64, bug_collides=1)
        m.add(o, "leaf", 3000, floor - 16, point=True)
        m.add(o, "vine", 100 + lane * 700, floor - 128, width=32, height=128)
    for k in range(30):
        m.add(o, "water_spawn", 150 + k * 200, 40, point=True)
    return m


def bad_content():
    """Three faults for the content checker: objects 1, 2 and 4."""
    m = Map(10, 10)
    o = m.object_layer("objects")
    m.add(o, "no_such_thing", 32, 32, point=True)
    m.add(o, "beatle", 64, 64, point=True, can_fly=1)
    m.add(o, "beatle", 96, 64, point=True, can_fall=1, stopping=1, visible=False)
    m.add(o, "vine_spawn", 128, 128, point=True)
    m.add(o, "vine_spawn", 160, 128, point=True, length=12)
    return m


ROOMS = {
    "world_beetles": beetles,
    "world_movers": movers,
    "world_hero_raft": hero_and_raft,
    "world_hero_ladybug": hero_and_ladybug,
    "world_platforms": platforms,
    "world_vines": vines,
    "world_drops": drops,
    "world_drop_crowd": drop_crowd,
    "world_blocks": blocks,
    "world_sky": sky_room,
    "world_rain": rain_room,
    "world_showcase": showcase,
    "world_showcase_rain": showcase_rain,
    "world_bad_content": bad_content,
    "world_bench": bench,
}


def main():
    for name, build in ROOMS.items():
        build().save(os.path.join(HERE, name + ".tmj"))


if __name__ == "__main__":
    main()
