"""Writes the small maps the engine tests use.

    python3 tests/rooms/make_engine_rooms.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "rooms"))
from tiled import Map  # noqa: E402


def order_room():
    m = Map(10, 10, properties={"actions": "first_action, second_action"})
    a = m.object_layer("first")
    m.add(a, "logger", 32, 32, point=True, tag="a", level=1)
    m.add(a, "logger", 64, 32, point=True, tag="b")
    b = m.object_layer("second")
    m.add(b, "logger", 96, 32, point=True, tag="c", level=3)
    return m


def second_room():
    m = Map(20, 10)
    a = m.object_layer("objects")
    m.add(a, "logger", 32, 32, point=True, tag="d")
    m.add(a, "box", 64, 64, width=64, height=32)
    return m


def main():
    order_room().save(os.path.join(HERE, "engine_order.tmj"))
    second_room().save(os.path.join(HERE, "engine_second.tmj"))


if __name__ == "__main__":
    main()
