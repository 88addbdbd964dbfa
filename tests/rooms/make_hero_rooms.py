"""Writes the hero's test rooms (tests/rooms/hero_*.tmj).

    python3 tests/rooms/make_hero_rooms.py

Ground is a `block` with the terrain tiles painted over the same rectangle, so the rooms
also look like a level in screenshots. The ground comes first in the instance order, so that
the hero's creation sees it (a restored start inside the ground falls back to the placed one);
the HUD follows the hero. Positions in the tests refer to the numbers here.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "rooms"))
from tiled import ROOT, Map, terrain_styles  # noqa: E402

TERRAIN_SOURCE = os.path.relpath(os.path.join(ROOT, "content", "sprites", "terrain.tsj"), HERE)
T = 32


class Room:
    def __init__(self, w_tiles, h_tiles, **props):
        self.map = Map(w_tiles, h_tiles, properties={"speed": 60, **props})
        self.tiles = [0] * (w_tiles * h_tiles)
        self.cells = {}   # (column, row) -> terrain style, painted in order
        self.map.tilesets.append({"firstgid": 1, "source": TERRAIN_SOURCE})
        self.terrain = {"id": 0, "name": "terrain", "type": "tilelayer", "visible": True,
                        "opacity": 1, "x": 0, "y": 0, "width": w_tiles, "height": h_tiles,
                        "properties": [{"name": "depth", "type": "int", "value": 1000}]}
        self.map.layers.append(self.terrain)
        self.terrain["id"] = self.map.next_layer
        self.map.next_layer += 1
        self.objects = self.map.object_layer("objects")
        self.add("sky", 0, 0)

    def add(self, kind, x, y, w=0, h=0, **settings):
        return self.map.add(self.objects, kind, x, y, width=w, height=h, point=(w == 0),
                            **settings)

    def paint(self, x, y, w, h, style="grass"):
        for r in range(y // T, (y + h) // T):
            for c in range(x // T, (x + w) // T):
                self.cells[(c, r)] = style

    def _autotile(self):
        """Each painted cell's tile from its neighbours: a side is open where no terrain is
        (the room's edges count as terrain running on), so that rectangles which meet, such
        as a wall standing on the ground, join without an edge between them and with the
        inner corner where they turn."""
        for (c, r), style in self.cells.items():
            def open_at(dc, dr):
                nc, nr = c + dc, r + dr
                inside = 0 <= nc < self.map.w and 0 <= nr < self.map.h
                return inside and (nc, nr) not in self.cells
            up, down, left, right = open_at(0, -1), open_at(0, 1), open_at(-1, 0), open_at(1, 0)
            v = "row" if up and down else "t" if up else "b" if down else ""
            hpos = "single" if left and right else "l" if left else "r" if right else ""
            role = {("t", "l"): "tl", ("t", "r"): "tr", ("t", ""): "t", ("t", "single"): "single_t",
                    ("", "l"): "l", ("", "r"): "r", ("", ""): "c", ("", "single"): "single_m",
                    ("b", "l"): "bl", ("b", "r"): "br", ("b", ""): "b", ("b", "single"): "single_b",
                    ("row", "l"): "single_l", ("row", "r"): "single_r", ("row", ""): "single_h",
                    ("row", "single"): "single"}[(v, hpos)]
            # where the ground meets a wall rising from it, the tile at the wall's foot has
            # its inner corner
            corners = [name for name, dc, dr in (("tl", -1, -1), ("tr", 1, -1), ("bl", -1, 1), ("br", 1, 1))
                       if not open_at(dc, 0) and not open_at(0, dr) and open_at(dc, dr)]
            roles = terrain_styles()[style]
            role = role + "_in_" + "_".join(corners) if corners and role + "_in_" + "_".join(corners) in roles else role
            self.tiles[r * self.map.w + c] = 1 + roles[role]

    def ground(self, x, y, w, h, style="grass", **settings):
        self.paint(x, y, w, h, style)
        return self.add("block", x, y, w, h, **settings)

    def save(self, name):
        self._autotile()
        self.terrain["data"] = self.tiles
        self.map.save(os.path.join(HERE, name + ".tmj"))


def field():
    """A flat meadow 2048 x 1280 with walls, a high beam with a crumbling platform and a vine
    under it, a low ceiling and a checkpoint far to the right. The ground's top is at y 1024;
    the hero stands at (200, 1008) with nothing above it."""
    r = Room(64, 40)
    r.ground(0, 1024, 2048, 256)
    r.ground(0, 0, 32, 1024, "stone")
    r.ground(2016, 0, 32, 1024, "stone")
    r.ground(384, 288, 512, 32, "wood")          # a beam: x 384..896, y 288..320
    r.add("old_platform", 592, 700, 16, 16)       # x 592..608, y 700..716
    r.add("vine", 800, 704, 32, 320)              # x 800..832, y 704..1024
    r.ground(1536, 960, 128, 44, "stone")         # a low ceiling: x 1536..1664, y 960..1004
    r.add("player", 200, 1008)
    r.add("hud", 0, 0)
    r.add("checkpoint", 1900, 1008)
    r.save("hero_field")


def drop():
    """The hero high in the air over the ground (top at y 1024), a block far above it."""
    r = Room(32, 40)
    r.ground(0, 1024, 1024, 256)
    r.ground(384, 32, 256, 32, "wood")
    r.add("player", 500, 208)
    r.add("hud", 0, 0)
    r.save("hero_drop")


def pool(name="hero_pool", checkpoint=True):
    """Deep water: a pool x 192..832, y 384..1024 over the ground; the hero starts in the
    middle of it (500, 700), a checkpoint stands at the bottom (520, 1008)."""
    r = Room(32, 40)
    r.ground(0, 1024, 1024, 256)
    r.ground(0, 0, 32, 1024, "stone")
    r.ground(992, 0, 32, 1024, "stone")
    r.ground(384, 96, 256, 32, "wood")           # a block above the pool
    r.add("player", 500, 700)
    r.add("hud", 0, 0)
    r.add("water", 192, 384, 640, 640)
    if checkpoint:
        r.add("checkpoint", 520, 1008)
    r.save(name)


def garden(name="hero_garden", near_checkpoint=True):
    """A long floor (top at y 1024) with a thorn at the left wall, a banana, two pieces of
    food, a far checkpoint, far items and a friendly bug at the right end, and a leaf raft
    carrying a meteorite between two turning blocks. The hero stands at (200, 1008);
    checkpoint A at (260, 1008) is near enough to be marked at once."""
    r = Room(64, 40)
    r.ground(0, 1024, 2048, 256)
    r.ground(0, 0, 32, 1024, "stone")
    r.ground(2016, 0, 32, 1024, "stone")
    r.add("player", 200, 1008)
    r.add("hud", 0, 0)
    if near_checkpoint:
        r.add("checkpoint", 260, 1008)           # A
    r.add("thorn", 64, 992, 32, 32)               # box x 66..94
    r.add("banana", 300, 1008, 16, 16)
    r.add("food", 600, 1008, 16, 16)
    r.add("food", 640, 1008, 16, 16)
    r.add("checkpoint", 1400, 1008)               # B
    r.add("apple", 1700, 1008, 16, 16)
    r.add("rock", 1760, 1008, 16, 16)
    r.add("character", 1850, 984, 48, 40)         # wants bananas (frame 0)
    r.add("block", 880, 660, 32, 64, bug_collides=1)
    r.add("block", 1312, 660, 32, 64, bug_collides=1)
    r.add("leaf", 1000, 700, 96, 16)              # a raft at y 700..716, between the posts
    r.add("meteorite", 1020, 680, 32, 24, leave=1)
    r.save(name)


def bugs():
    """Two friendly bugs that both want bananas, five bananas falling onto the first, an
    apple falling onto it too, and one piece of food."""
    r = Room(64, 40)
    r.ground(0, 1024, 2048, 256)
    r.add("player", 200, 1008)
    r.add("hud", 0, 0)
    r.add("checkpoint", 260, 1008)
    r.add("character", 600, 984, 48, 40)          # A: box x 604..644, y 992..1024
    for i, (bx, by) in enumerate([(610, 800), (626, 760), (614, 720), (630, 680), (618, 640)]):
        r.add("banana", bx, by, 16, 16)
    r.add("apple", 620, 900, 16, 16)
    r.add("character", 1200, 984, 48, 40)         # B
    r.add("food", 1500, 1008, 16, 16)
    r.save("hero_bugs")


def thorns():
    """A rock above a thorn: it falls onto it and goes back up where it was placed."""
    r = Room(32, 40)
    r.ground(0, 1024, 1024, 256)
    r.add("thorn", 600, 992, 32, 32)              # box x 602..630, y 1000..1024
    r.add("rock", 608, 900, 16, 16)
    r.add("player", 200, 1008)
    r.add("hud", 0, 0)
    r.save("hero_thorns")


def ceiling():
    """A ceiling 32 px above the hero's head (its underside at y 960)."""
    r = Room(32, 40)
    r.ground(0, 1024, 1024, 256)
    r.ground(96, 896, 256, 64, "stone")
    r.add("player", 200, 1008)
    r.add("hud", 0, 0)
    r.save("hero_ceiling")


def feast():
    """Two pieces of food right of the hero: 30 frames of walking eat both."""
    r = Room(32, 40)
    r.ground(0, 1024, 1024, 256)
    r.ground(0, 0, 32, 1024, "stone")
    r.add("player", 200, 1008)
    r.add("hud", 0, 0)
    r.add("checkpoint", 260, 1008)
    r.add("food", 300, 1008, 16, 16)
    r.add("food", 340, 1008, 16, 16)
    r.save("hero_feast")


def marks(name, first_x):
    """Two checkpoints 100 px apart on a floor; the hero at (200, 1008) walks towards them."""
    r = Room(32, 40)
    r.ground(0, 1024, 1024, 256)
    r.add("player", 200, 1008)
    r.add("hud", 0, 0)
    r.add("checkpoint", first_x, 1008)
    r.add("checkpoint", first_x + 100, 1008)
    r.save(name)


def seed():
    """The hero hangs on a dandelion seed in the air, above a floor at y 1024."""
    r = Room(32, 40)
    r.ground(0, 1024, 1024, 256)
    r.add("dandelion_seed", 300, 700)
    r.add("player", 300, 700)
    r.add("hud", 0, 0)
    r.save("hero_seed")


def ladybug():
    """The hero drops onto a ladybug walking the floor (top at y 1024)."""
    r = Room(32, 40)
    r.ground(0, 1024, 1024, 256)
    r.add("ladybug", 300, 1022)                   # box y 1006..1024
    r.add("player", 300, 975)
    r.add("hud", 0, 0)
    r.save("hero_ladybug")


def bee():
    """A bee patrolling 400 px right of the hero."""
    r = Room(48, 40)
    r.ground(0, 1024, 1536, 256)
    r.add("bee", 600, 950)
    r.add("player", 200, 1008)
    r.add("hud", 0, 0)
    r.save("hero_bee")


def main():
    field()
    drop()
    pool()
    pool("hero_pool_bare", checkpoint=False)
    garden()
    garden("hero_garden_bare", near_checkpoint=False)
    bugs()
    feast()
    ceiling()
    thorns()
    seed()
    ladybug()
    bee()
    marks("hero_marks", 324)   # 119 px after the first step
    marks("hero_marks_far", 325)  # 120 px after the first step


if __name__ == "__main__":
    main()
