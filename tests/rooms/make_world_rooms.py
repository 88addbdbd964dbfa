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
from tiled import Map  # noqa: E402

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


def showcase():
    """Something of everything, for looking at: creatures, a crumbling platform, a vine."""
    m = Map(43, 24, properties={"speed": 60})
    o = m.object_layer("objects")
    m.add(o, "sky", 0, 0, point=True)
    block(m, o, 0, 704, 1376, 64)
    block(m, o, 0, 448, 520, 32)
    m.add(o, "beatle", 300, 436, point=True)
    m.add(o, "thorn", 60, 416, width=32, height=32)
    m.add(o, "bee", 300, 300, point=True)
    m.add(o, "grasshopper", 560, 688, point=True)
    m.add(o, "ladybug", 900, 702, point=True)
    m.add(o, "dandelion_seed", 1250, 650, point=True)
    m.add(o, "leaf", 40, 660, point=True)
    m.add(o, "water_beetle", 200, 690, point=True)
    m.add(o, "old_platform", 620, 400, width=16, height=16)
    m.add(o, "big_old_platform", 700, 380, width=32, height=32)
    m.add(o, "vine_spawn", 1050, 672, width=32, height=32, length=40)
    m.add(o, "water_spawn", 1066, 560, point=True, has_phy=0, my_floor=680)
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
    "world_bad_content": bad_content,
}


def main():
    for name, build in ROOMS.items():
        build().save(os.path.join(HERE, name + ".tmj"))


if __name__ == "__main__":
    main()
