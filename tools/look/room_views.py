#!/usr/bin/python3
"""Every room as a player sees it, at a few camera positions each.

    tools/look/room_views.py [room ...] [--out DIR] [--places N] [--lang en|es]

Writes DIR/<room>.png (default out/look/): the played rooms with the hero restored at N
places spread over the level (pieces of food, left to right), the menus at frames along
their camera paths, the ending and the intro at frames of their animation. Each picture
is a 1366 x 768 screenshot shown at half size, labelled with where it was taken.
Needs the built runner and python3-pil.
"""
import os
import sys

from PIL import Image, ImageDraw

import look

SCALE = 0.5
COLUMNS = 3
LABEL = 18


def spread(points, n):
    points = sorted(points)
    if len(points) <= n:
        return points
    return [points[round(i * (len(points) - 1) / (n - 1))] for i in range(n)]


def pictures(room, places):
    """[(label, image)] for one room."""
    if room in look.PLAYED:
        spots = spread(look.food_points(room), places)
        shots = look.parallel(lambda p: look.run(room, [look.SETTLE], hero=p)[look.SETTLE], spots)
        return [(f"hero at {x}, {y}", im) for (x, y), im in zip(spots, shots)]
    frames = look.TEXT_FRAMES.get(room, [20, 120, 240, 400])
    shots = look.run(room, frames)
    return [(f"frame {f}", shots[f]) for f in frames]


def sheet(room, pics):
    w = round(1366 * SCALE)
    h = round(768 * SCALE)
    rows = (len(pics) + COLUMNS - 1) // COLUMNS
    out = Image.new("RGB", (COLUMNS * (w + 8) + 8, rows * (h + LABEL + 8) + 8 + LABEL), (34, 38, 46))
    d = ImageDraw.Draw(out)
    d.text((8, 4), room, fill=(235, 235, 220))
    for i, (label, im) in enumerate(pics):
        x = 8 + (i % COLUMNS) * (w + 8)
        y = 8 + LABEL + (i // COLUMNS) * (h + LABEL + 8)
        out.paste(im.resize((w, h), Image.LANCZOS), (x, y + LABEL))
        d.text((x, y + 3), label, fill=(200, 205, 215))
    return out


def main(argv):
    out_dir = os.path.join(look.ROOT, "out", "look")
    places = 9
    rooms = []
    it = iter(argv)
    for a in it:
        if a == "--out":
            out_dir = next(it)
        elif a == "--places":
            places = int(next(it))
        elif a == "--lang":
            look.set_language(next(it))
        else:
            rooms.append(a)
    rooms = rooms or look.PLAYED + look.MENUS + look.ENDING + ["intro"]
    os.makedirs(out_dir, exist_ok=True)
    for room in rooms:
        path = os.path.join(out_dir, room + ".png")
        sheet(room, pictures(room, places)).save(path)
        print(path)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except look.LookError as e:
        print(f"room_views.py: {e}", file=sys.stderr)
        sys.exit(2)
