#!/usr/bin/python3
"""Measures how finished the game looks, as a player sees it at 1366 x 768:

  sky       the share of the view that shows the bare flat sky colour, with the hero
            restored at every piece of food of `game` and `after_hours` (at most 35 % at any
            piece, at most 15 % at the median one)
  contrast  white text against what lies behind it on every menu screen, in the ending and
            on the tutorial's signs (the hero restored in each sign area):
            the contrast ratio (WCAG) of white over the background under each text pixel,
            at the median text pixel (at least 4.5:1) and at the 20th percentile (3:1), in
            every measured frame
  signs     the smallest gap between two sign areas of the tutorial (at least 48 px)

    tools/look/measure.py                 # everything; exit status 1 when a goal is missed
    tools/look/measure.py sky contrast    # some of it
    tools/look/measure.py --json out.json # the figures as JSON too
    tools/look/measure.py --window 1366x1024 contrast   # another window size (default 1366x768)

Needs the built runner (build/quillmoor-run, or $QUILLMOOR_RUN), python3-pil and
python3-numpy; $QUILLMOOR_CONTENT measures another content folder (say, an older checkout's). Text pixels are found by rendering each frame twice, with and without text
(--shot-text 0): a text pixel is near white with text and different without it, and what
lies behind it is the frame without text.
"""
import json
import math
import statistics
import sys

import numpy as np

import look

EXTRA = []   # more runner options (--window)

GOALS = {"sky_max": 35.0, "sky_median": 15.0, "contrast_median": 4.5, "contrast_p20": 3.0,
         "sign_gap": 48.0}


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
    parts = argv or ["sky", "contrast", "signs"]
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
            if m["worst_median"] < GOALS["contrast_median"] or m["worst_p20"] < GOALS["contrast_p20"]:
                failed.append(f"contrast {room}")
    if "signs" in parts:
        m = measure_signs()
        result["signs"] = m
        print(f"sign {m['areas']} tutorial sign areas, smallest gap {m['min_gap']} px")
        if m["min_gap"] is not None and m["min_gap"] < GOALS["sign_gap"]:
            failed.append("sign gap")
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
