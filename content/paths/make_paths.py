"""Writes the creatures' paths (content/paths/<name>.json).

    python3 content/paths/make_paths.py

Every path is relative: its first point is put where the creature was placed.
  grasshopper     two hops from left to right (parabolic arcs), 320 px wide, 72 px high
  ladybug         a level walk of 384 px to the right
  dandelion_seed  a slow drift 360 px upwards, swaying sideways and 160 px to the right
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def hops(count, width, height, steps=10):
    pts = [[0, 0]]
    for h in range(count):
        for s in range(1, steps + 1):
            t = s / steps
            x = h * width + t * width
            y = -4 * height * t * (1 - t)
            pts.append([round(x, 2) + 0.0, round(y, 2) + 0.0])
    return pts


def drift(rise, drift_x, sway, steps=24):
    pts = []
    for s in range(steps + 1):
        t = s / steps
        x = drift_x * t + sway * math.sin(t * 2 * math.pi * 1.5)
        y = -rise * t
        pts.append([round(x, 2) + 0.0, round(y, 2) + 0.0])
    return pts


PATHS = {
    "grasshopper": hops(2, 160, 72),
    "ladybug": [[0, 0], [384, 0]],
    "dandelion_seed": drift(360, 160, 36),
}


def main():
    for name, pts in PATHS.items():
        with open(os.path.join(HERE, name + ".json"), "w", encoding="utf-8") as f:
            json.dump({"points": pts}, f)
            f.write("\n")


if __name__ == "__main__":
    main()
