"""The list of sprites the generator writes, with their gameplay geometry."""
import json
import os
import shutil

from svgkit import Svg

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SRC = os.path.join(ROOT, "content", "sprites", "src")

SPRITES = {}


def sprite(name, w, h, frames, origin, bbox=None, kind="", translucent=False):
    """Registers a drawing function f(svg, frame) for a sprite."""
    def deco(fn):
        SPRITES[name] = dict(name=name, w=w, h=h, frames=frames, origin=list(origin),
                             bbox=list(bbox) if bbox else [0, 0, w, h], kind=kind,
                             translucent=translucent, fn=fn)
        return fn
    return deco


def mirrored(name, of, kind=None):
    """A sprite that is the horizontal mirror of another (same geometry, bbox mirrored)."""
    src = SPRITES[of]
    w = src["w"]
    l, t, r, b = src["bbox"]

    def fn(s, f):
        s.begin(transform=f"translate({w},0) scale(-1,1)")
        src["fn"](s, f)
        s.end()
    SPRITES[name] = dict(src, name=name, fn=fn, bbox=[w - r, t, w - l, b],
                         origin=[w - src["origin"][0], src["origin"][1]],
                         kind=src["kind"] if kind is None else kind)


def copy_of(name, of, kind=None, **over):
    src = SPRITES[of]
    SPRITES[name] = dict(src, name=name, kind=src["kind"] if kind is None else kind, **over)


def write_all(only=None):
    os.makedirs(SRC, exist_ok=True)
    for d in os.listdir(SRC):
        if d not in SPRITES and os.path.isdir(os.path.join(SRC, d)):
            shutil.rmtree(os.path.join(SRC, d))
    for name, sp in sorted(SPRITES.items()):
        if only and name not in only:
            continue
        folder = os.path.join(SRC, name)
        if os.path.isdir(folder):
            shutil.rmtree(folder)
        os.makedirs(folder)
        for f in range(sp["frames"]):
            s = Svg(sp["w"], sp["h"])
            sp["fn"](s, f)
            with open(os.path.join(folder, f"{f:02d}.svg"), "w", encoding="utf-8") as out:
                out.write(s.svg())
        meta = {"origin": sp["origin"], "bbox": sp["bbox"], "translucent": sp["translucent"],
                "kind": sp["kind"]}
        with open(os.path.join(folder, "sprite.json"), "w", encoding="utf-8") as out:
            json.dump(meta, out)
            out.write("\n")
