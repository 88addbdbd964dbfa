"""Writes small maps for the lead's scenario tests.

    python3 tests/rooms/make_lead_rooms.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "rooms"))
from tiled import Map  # noqa: E402


def far_raft():
    """The hero on a floor at the left; far to the right a leaf raft between two turning
    blocks and a meteorite resting on a landing block."""
    m = Map(160, 40)
    o = m.object_layer("objects")
    m.add(o, "block", 0, 1024, width=5120, height=256)
    m.add(o, "block", 3000, 400, width=32, height=128, bug_collides=1)
    m.add(o, "block", 3400, 400, width=32, height=128, bug_collides=1)
    m.add(o, "leaf", 3100, 500, width=96, height=16)
    m.add(o, "block", 4200, 600, width=128, height=32, collides=1)
    m.add(o, "meteorite", 4240, 576, point=True)
    m.add(o, "checkpoint", 260, 1008, point=True)
    m.add(o, "player", 200, 1008, point=True)
    m.add(o, "hud", 0, 0, point=True)
    return m


def main():
    far_raft().save(os.path.join(HERE, "lead_far_raft.tmj"))


if __name__ == "__main__":
    main()
