#!/usr/bin/python3
"""Measures how finished the game looks, as a player sees it at 1366 x 768:

  sky       the share of the view that shows the bare flat sky colour, with the hero
            restored at every piece of food of `game` and `after_hours` (at most 35 % at any
            piece, at most 15 % at the median one)
  contrast  white text against what lies behind it on every menu screen, in the ending and
            on the tutorial's signs (the hero restored in each sign area):
            the contrast ratio (WCAG) of white over the background under each text pixel,
            at the median text pixel (at least 4.5:1) and at the 20th percentile (3:1; 4.5:1
            on the stats and the credits, whose columns lie over busy scenery), in every
            measured frame
  signs     the smallest gap between two sign areas of the tutorial (at least 48 px), and the
            hero seen on every sign: at least half of its pixels (found against the same
            frame with the hero's sprites made invisible) left as they are by the sign's text
            and band (against the frame with no sign areas in the room)
  holes     sky showing as a hole inside the scenery: the sky-coloured regions that do not
            reach the top of the view, as a share of the frame (at most 0.5 % in every frame
            of every room: the played rooms at their food, the menus along their camera paths,
            the ending and the intro)
  intro     the bare sky of the intro (at most 35 % of any of its frames)
  clouds    every room with clouds shows them: each frame is shot again with the cloud images
            made invisible, and where clouds are in view at full opacity the two differ in at
            least 10 % of the clouds' boxes on the screen, over all frames (the played rooms
            with the hero at their left end, where the first clouds drift in; the intro under
            the first start's language question)

    tools/look/measure.py                 # everything; exit status 1 when a goal is missed
    tools/look/measure.py sky contrast    # some of it
    tools/look/measure.py --json out.json # the figures as JSON too
    tools/look/measure.py --window 1366x1024 contrast   # another window size (default 1366x768)
    tools/look/measure.py --lang es contrast # in Spanish (default: the first start's English)

Needs the built runner (build/quillmoor-run, or $QUILLMOOR_RUN), python3-pil and
python3-numpy; $QUILLMOOR_CONTENT measures another content folder (say, an older checkout's).
Text pixels are found by rendering each frame twice, with and without text (--shot-text 0): a text pixel is near white with text and different without it, and what
lies behind it is the frame without text.
"""
import json
import math
import os
import statistics
import sys
import tempfile

import numpy as np

import look

EXTRA = []   # more runner options (--window)

GOALS = {"sky_max": 35.0, "sky_median": 15.0, "contrast_median": 4.5, "contrast_p20": 3.0,
         "sign_gap": 48.0, "holes_max": 0.5, "intro_sky_max": 35.0, "cloud_shown": 10.0,
         "hero_shown": 50.0, "contrast_p20_busy": 4.5}
BUSY = ("stats", "credits")   # text over busy scenery: the stricter 20th percentile


def bare_share(img, color):
    a = np.asarray(img)
    return 100.0 * float(np.all(a == np.array(color, dtype=a.dtype), axis=2).mean())


def measure_sky(room):
    points = look.food_points(room)
    shares = look.parallel(
        lambda p: bare_share(look.run(room, [look.SETTLE], hero=p, extra=EXTRA)[look.SETTLE],
                             look.sky_of(room)),
        points)
    worst = max(range(len(points)), key=lambda i: shares[i])
    return {"room": room, "positions": len(points), "max": round(shares[worst], 1),
            "max_at": list(points[worst]), "median": round(statistics.median(shares), 1),
            "shares": [round(s, 1) for s in shares]}


def luminance(rgb):
    c = rgb.astype(np.float64) / 255.0
    lin = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return lin @ np.array([0.2126, 0.7152, 0.0722])


def text_contrast(with_text, without):
    a = np.asarray(with_text).astype(np.int16)
    b = np.asarray(without).astype(np.int16)
    differs = np.any(np.abs(a - b) > 24, axis=2)
    white = np.all(a >= 235, axis=2)
    mask = differs & white
    if not mask.any():
        return None
    ratios = 1.05 / (luminance(np.asarray(without)[mask]) + 0.05)
    return ratios


def tutorial_pairs():
    """The tutorial's messages: the hero restored in each sign area, with and without text."""
    spots = [(round(x + w / 2), round(y + h - 20)) for (x, y, w, h) in look.objects("tutorial", "tutorial_message")]
    f = look.SETTLE * 2
    pairs = look.parallel(lambda p: (look.run("tutorial", [f], hero=p, extra=EXTRA)[f],
                                     look.run("tutorial", [f], hero=p, text=False, extra=EXTRA)[f]), spots)
    return [(f"sign at {x}, {y}", a, b) for (x, y), (a, b) in zip(spots, pairs)]


def measure_contrast(room):
    if room == "tutorial":
        pairs = tutorial_pairs()
    else:
        frames = look.TEXT_FRAMES[room]
        shots = look.run(room, frames, extra=EXTRA)
        plain = look.run(room, frames, text=False, extra=EXTRA)
        pairs = [(f, shots[f], plain[f]) for f in frames]
    per_frame = []
    pooled = []
    for (f, with_text, without) in pairs:
        r = text_contrast(with_text, without)
        if r is None:
            continue
        pooled.append(r)
        per_frame.append({"frame": f, "pixels": int(r.size), "median": round(float(np.median(r)), 2),
                          "p20": round(float(np.percentile(r, 20)), 2)})
    if not per_frame:
        return {"room": room, "frames": []}
    allr = np.concatenate(pooled)
    return {"room": room, "frames": per_frame, "median": round(float(np.median(allr)), 2),
            "p20": round(float(np.percentile(allr, 20)), 2),
            "worst_median": min(p["median"] for p in per_frame),
            "worst_p20": min(p["p20"] for p in per_frame)}


def rect_gap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    dx = max(0.0, bx - (ax + aw), ax - (bx + bw))
    dy = max(0.0, by - (ay + ah), ay - (by + bh))
    return math.hypot(dx, dy)


def measure_signs():
    areas = look.objects("tutorial", "tutorial_message")
    best = None
    for i in range(len(areas)):
        for j in range(i + 1, len(areas)):
            g = rect_gap(areas[i], areas[j])
            if best is None or g < best[0]:
                best = (g, areas[i], areas[j])
    if best is None:
        return {"areas": len(areas), "min_gap": None}
    return {"areas": len(areas), "min_gap": round(best[0], 1), "between": [best[1], best[2]]}


def _spread_runs(reach, open_):
    """Grows `reach` to every whole run of open pixels along rows that it touches."""
    h, w = open_.shape
    flat = open_.ravel()
    starts = flat & ~np.concatenate(([False], flat[:-1]))
    starts[::w] |= flat[::w]          # every row starts its own runs
    label = np.cumsum(starts) * flat
    hit = np.zeros(int(label.max()) + 1, dtype=bool)
    hit[label[reach.ravel() & flat]] = True
    hit[0] = False
    return hit[label].reshape(h, w)


def sky_holes(img, color):
    """The share (%) of the frame in sky-coloured regions that do not reach its top row."""
    a = np.asarray(img)
    open_ = np.all(a == np.array(color, dtype=a.dtype), axis=2)
    reach = np.zeros_like(open_)
    reach[0] = open_[0]
    while True:
        grown = _spread_runs(reach, open_)
        grown = _spread_runs(grown.T.copy(), open_.T.copy()).T
        if (grown == reach).all():
            break
        reach = grown
    return 100.0 * float((open_ & ~reach).mean())


def room_frames(room, frames_for_menus=None):
    """(label, image) of the frames a room is judged by: the played rooms with the hero at
    every piece of food, the other rooms at frames of their camera paths or animations."""
    if room in look.PLAYED:
        points = look.food_points(room)
        shots = look.parallel(lambda p: look.run(room, [look.SETTLE], hero=p, extra=EXTRA)[look.SETTLE],
                              points)
        return [(f"hero at {p[0]}, {p[1]}", im) for p, im in zip(points, shots)]
    frames = frames_for_menus or look.TEXT_FRAMES.get(room, INTRO_FRAMES)
    shots = look.run(room, frames, extra=EXTRA)
    return [(f"frame {f}", shots[f]) for f in frames]


INTRO_FRAMES = [20, 60, 120, 180, 240]


def measure_holes(room):
    pics = room_frames(room)
    shares = look.parallel(lambda p: sky_holes(p[1], look.sky_of(room)), pics)
    worst = max(range(len(pics)), key=lambda i: shares[i])
    return {"room": room, "frames": len(pics), "max": round(shares[worst], 2),
            "max_at": pics[worst][0]}


def measure_intro():
    """The intro as it plays once the language is known (the first start's question dims it)."""
    lang = look.LANG
    if lang is None:
        look.set_language("en")
    try:
        pics = room_frames("intro")
    finally:
        look.LANG = lang
    shares = [bare_share(im, look.sky_of("intro")) for (_l, im) in pics]
    return {"frames": len(pics), "max": round(max(shares), 1), "shares": [round(x, 1) for x in shares]}


def variant_content(tmp, name, blank=(), signless=False):
    """A copy of the content folder (links) with the sprites in `blank` made see-through and,
    when `signless`, the tutorial's sign areas moved out of the room (no sign ever shows)."""
    from PIL import Image
    out = os.path.join(tmp, name)
    os.makedirs(out)
    for entry in os.listdir(look.CONTENT):
        if entry not in ("sprites", "rooms"):
            os.symlink(os.path.join(look.CONTENT, entry), os.path.join(out, entry))
    for sub in ("sprites", "rooms"):
        src = os.path.join(look.CONTENT, sub)
        os.makedirs(os.path.join(out, sub))
        for entry in os.listdir(src):
            target = os.path.join(out, sub, entry)
            if sub == "sprites" and entry.endswith(".png") and entry[:-4] in blank:
                with Image.open(os.path.join(src, entry)) as im:
                    Image.new("RGBA", im.size, (0, 0, 0, 0)).save(target)
            elif sub == "rooms" and entry == "tutorial.tmj" and signless:
                m = look.room_map("tutorial")
                for layer in m["layers"]:
                    for o in layer.get("objects", []):
                        if o.get("type") == "tutorial_message":
                            o["y"] = -100000
                with open(target, "w", encoding="utf-8") as f:
                    json.dump(m, f)
            else:
                os.symlink(os.path.join(src, entry), target)
    return out


CLOUD_FRAMES = list(range(450, 3600, 150))
CLOUD_SIZE = {0: (256, 128), 1: (160, 80)}   # the big and the small cloud image


def screen_box(view, shot_w, box):
    s = shot_w / view["port_w"] * view["port_w"] / view["w"]
    l, t, r, b = box
    return (round((l - view["x"]) * s), round((t - view["y"]) * s),
            round((r - view["x"]) * s), round((b - view["y"]) * s))


def measure_clouds(room, bare):
    hero = None
    if room in look.PLAYED:
        hero = min(look.food_points(room))
    shots = look.run(room, CLOUD_FRAMES, hero=hero, extra=EXTRA, dumps=CLOUD_FRAMES)
    plain = look.run(room, CLOUD_FRAMES, hero=hero, extra=EXTRA, content=bare)
    frames = []
    for f in CLOUD_FRAMES:
        d = shots["dumps"][f]
        view = [v for v in d["views"] if v["visible"]][-1]   # the world view (the menus have the screen first)
        a = np.asarray(shots[f]).astype(np.int16)
        b = np.asarray(plain[f]).astype(np.int16)
        differs = np.any(np.abs(a - b) > 8, axis=2)
        hh, ww = differs.shape
        where = np.zeros_like(differs)
        count = 0
        for c in d["instances"]:
            if c["kind"] != "cloud" or c.get("alpha", 0) < 0.99:
                continue
            cw, ch = CLOUD_SIZE[int(c.get("image", 0))]
            l, t, r, bt = screen_box(view, ww, (c["x"], c["y"], c["x"] + cw, c["y"] + ch))
            l, t, r, bt = max(l, 0), max(t, 0), min(r, ww), min(bt, hh)
            if r - l < 16 or bt - t < 16:
                continue
            where[t:bt, l:r] = True
            count += 1
        if count:
            frames.append({"frame": f, "clouds": count, "pixels": int(where.sum()),
                           "shown": round(100.0 * float(differs[where].mean()), 1)})
    pixels = sum(x["pixels"] for x in frames)
    shown = sum(x["pixels"] * x["shown"] for x in frames) / pixels if pixels else None
    return {"room": room, "frames": frames, "in_view": sum(x["clouds"] for x in frames),
            "shown": None if shown is None else round(shown, 1)}


HERO_SPRITES = ("player", "player_left", "player_crawl_l", "player_crawl_r", "player_climb")


def measure_hero_on_signs():
    """How much of the hero each sign leaves as it is, with the hero restored in its area: the
    hero's pixels are where the frame without any sign differs from the same frame with the
    hero's sprites made see-through; a pixel is covered where the sign (text or band) changes it."""
    spots = [(round(x + w / 2), round(y + h - 20)) for (x, y, w, h) in look.objects("tutorial", "tutorial_message")]
    f = look.SETTLE * 2
    with tempfile.TemporaryDirectory(prefix="quillmoor-look-") as tmp:
        signless = variant_content(tmp, "signless", signless=True)
        heroless = variant_content(tmp, "heroless", blank=HERO_SPRITES, signless=True)
        shots = look.parallel(lambda p: (look.run("tutorial", [f], hero=p, extra=EXTRA)[f],
                                         look.run("tutorial", [f], hero=p, extra=EXTRA, content=signless)[f],
                                         look.run("tutorial", [f], hero=p, extra=EXTRA, content=heroless)[f]),
                              spots)
    out = []
    for p, (signed, plain, bare) in zip(spots, shots):
        signed, plain, bare = (np.asarray(i).astype(np.int16) for i in (signed, plain, bare))
        hero = np.any(np.abs(plain - bare) > 8, axis=2)
        covered = np.any(np.abs(signed - plain) > 8, axis=2)
        n = int(hero.sum())
        out.append({"at": list(p), "hero_pixels": n,
                    "shown": round(100.0 * float((hero & ~covered).sum()) / n, 1) if n else None})
    return out


def main(argv):
    out_json = None
    if "--json" in argv:
        i = argv.index("--json")
        out_json = argv[i + 1]
        argv = argv[:i] + argv[i + 2:]
    if "--window" in argv:
        i = argv.index("--window")
        EXTRA[:] = ["--window", argv[i + 1]]
        argv = argv[:i] + argv[i + 2:]
    if "--lang" in argv:
        i = argv.index("--lang")
        look.set_language(argv[i + 1])
        argv = argv[:i] + argv[i + 2:]
    parts = argv or ["sky", "holes", "intro", "clouds", "contrast", "signs"]
    result = {}
    failed = []
    if "sky" in parts:
        result["sky"] = []
        for room in ("game", "after_hours"):
            m = measure_sky(room)
            result["sky"].append(m)
            print(f"sky  {room:12s} {m['positions']:3d} places  max {m['max']:5.1f} % at "
                  f"{tuple(m['max_at'])}  median {m['median']:5.1f} %")
            if m["max"] > GOALS["sky_max"] or m["median"] > GOALS["sky_median"]:
                failed.append(f"sky {room}")
    if "contrast" in parts:
        result["contrast"] = []
        for room in look.MENUS + look.ENDING + ["tutorial"]:
            m = measure_contrast(room)
            result["contrast"].append(m)
            if not m["frames"]:
                print(f"text {room:12s} no white text found")
                failed.append(f"contrast {room}")
                continue
            print(f"text {room:12s} median {m['median']:5.2f}  p20 {m['p20']:5.2f}   "
                  f"worst frame: median {m['worst_median']:5.2f}  p20 {m['worst_p20']:5.2f}")
            p20 = GOALS["contrast_p20_busy"] if room in BUSY else GOALS["contrast_p20"]
            if m["worst_median"] < GOALS["contrast_median"] or m["worst_p20"] < p20:
                failed.append(f"contrast {room}")
    if "signs" in parts:
        m = measure_signs()
        result["signs"] = m
        print(f"sign {m['areas']} tutorial sign areas, smallest gap {m['min_gap']} px")
        if m["min_gap"] is not None and m["min_gap"] < GOALS["sign_gap"]:
            failed.append("sign gap")
        hero = measure_hero_on_signs()
        result["hero_on_signs"] = hero
        least = min((h for h in hero if h["shown"] is not None), key=lambda h: h["shown"])
        print(f"sign hero seen on every sign: least {least['shown']:5.1f} % of it at {tuple(least['at'])}")
        if least["shown"] < GOALS["hero_shown"]:
            failed.append("hero hidden by a sign")
    if "holes" in parts:
        result["holes"] = []
        for room in look.PLAYED + look.MENUS + look.ENDING + ["intro"]:
            m = measure_holes(room)
            result["holes"].append(m)
            print(f"hole {room:12s} {m['frames']:3d} frames  max {m['max']:5.2f} % ({m['max_at']})")
            if m["max"] > GOALS["holes_max"]:
                failed.append(f"sky holes {room}")
    if "intro" in parts:
        m = measure_intro()
        result["intro"] = m
        print(f"intro bare sky: max {m['max']:5.1f} % of a frame {m['shares']}")
        if m["max"] > GOALS["intro_sky_max"]:
            failed.append("intro sky")
    if "clouds" in parts:
        result["clouds"] = []
        with tempfile.TemporaryDirectory(prefix="quillmoor-look-") as tmp:
            bare = variant_content(tmp, "cloudless", blank=("cloud_big", "cloud_small"))
            rooms = [r for r in look.PLAYED + look.MENUS + ["intro"] if r != "tutorial"]
            for m in look.parallel(lambda r: measure_clouds(r, bare), rooms):
                result["clouds"].append(m)
                shown = "-" if m["shown"] is None else f"{m['shown']:5.1f} %"
                print(f"cloud {m['room']:12s} {m['in_view']:2d} clouds in view in {len(m['frames'])} frames, "
                      f"showing in {shown} of their boxes")
                if m["in_view"] == 0 or m["shown"] < GOALS["cloud_shown"]:
                    failed.append(f"clouds {m['room']}")
    if out_json:
        with open(out_json, "w", encoding="utf-8") as f:
            json.dump(result, f, indent=1)
            f.write("\n")
    if failed:
        print("goals missed: " + ", ".join(failed))
        return 1
    print("every goal met")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except look.LookError as e:
        print(f"measure.py: {e}", file=sys.stderr)
        sys.exit(2)
