"""Shared helpers of the looking tools: running the headless runner for screenshots, with the
hero restored at a point of a level, and reading rooms.

The runner enters a room with --room at the end of frame 0; the room then plays save file 0,
so a hero restored at (x, y) is a save file 0 whose "Savefile" section holds X and Y (the
checkpoint it would restart from). The camera jumps onto the hero in its first frames.
"""
import base64
import concurrent.futures
import json
import os
import subprocess
import tempfile

from PIL import Image

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# $QUILLMOOR_CONTENT looks at another content folder (an older checkout, to compare)
CONTENT = os.environ.get("QUILLMOOR_CONTENT", os.path.join(ROOT, "content"))
ROOMS = os.path.join(CONTENT, "rooms")
RUNNER = os.environ.get("QUILLMOOR_RUN", os.path.join(ROOT, "build", "quillmoor-run"))
JOBS = int(os.environ.get("QUILLMOOR_JOBS", "8"))

PLAYED = ["game", "after_hours", "tutorial"]
MENUS = ["main_menu", "settings", "bonus_levels", "credits", "stats"]
ENDING = ["animation_1", "animation_2"]

# The flat sky colour of each room (the sky instance fills the room with it).
SKY = {"game": (0, 255, 255), "main_menu": (32, 208, 173), "settings": (41, 52, 80),
       "stats": (179, 109, 47), "after_hours": (41, 52, 80), "tutorial": (60, 104, 63)}
DEFAULT_SKY = (0, 255, 255)

SETTLE = 4   # frames after entering a room before a restored-hero shot (the camera has arrived)

# The language the rooms are looked at in: None (the first start's, English until chosen),
# 0 English or 1 Spanish ($QUILLMOOR_LANG en|es, or set_language()).
LANG = {"en": 0, "es": 1}.get(os.environ.get("QUILLMOOR_LANG", ""))


def set_language(code):
    global LANG
    LANG = {"en": 0, "es": 1}[code]


class LookError(Exception):
    pass


def room_map(room):
    with open(os.path.join(ROOMS, room + ".tmj"), encoding="utf-8") as f:
        return json.load(f)


def objects(room, kind):
    """(x, y, w, h) of every placed object of `kind`, its box in room pixels (tile objects
    stand on their y, as Tiled places them)."""
    out = []

    def walk(layers):
        for layer in layers:
            if layer.get("type") == "group":
                walk(layer.get("layers", []))
            for o in layer.get("objects", []):
                if o.get("type") != kind:
                    continue
                x, y, w, h = o["x"], o["y"], o.get("width", 0), o.get("height", 0)
                if "gid" in o:
                    y -= h
                out.append((x, y, w, h))
    walk(room_map(room)["layers"])
    return out


def food_points(room):
    """The middle of every piece of food of a room, in map order."""
    return [(round(x + w / 2), round(y + h / 2)) for (x, y, w, h) in objects(room, "food")]


def save_text(hero=None, lang=None):
    ini = "[General]\nTessbrook.Quillmoor=1\n"
    if lang is not None:
        ini += f"Lang={lang}\n"
    if hero is not None:
        ini += f"[Savefile]\nX={hero[0]}\nY={hero[1]}\n"
    return base64.b64encode(ini.encode()).decode()


def run(room, shots, frames=None, hero=None, text=True, extra=(), content=None, dumps=None):
    """Runs the game into `room` and returns {frame: PIL image} for the frames in `shots`.
    hero: (x, y) where the hero is restored; content: another content folder; dumps: frames
    whose state is returned too, as out["dumps"][frame]."""
    if not os.path.exists(RUNNER):
        raise LookError(f"{RUNNER} is missing: build the game first (scripts/build.sh)")
    frames = frames or max(shots) + 1
    with tempfile.TemporaryDirectory(prefix="quillmoor-look-") as tmp:
        data = os.path.join(tmp, "data")
        os.makedirs(data)
        if hero is not None or LANG is not None:
            with open(os.path.join(data, "Quillmoor_Save_0"), "w") as f:
                f.write(save_text(hero, LANG))
        cmd = [RUNNER, "--frames", str(frames), "--data", data, "--content", content or CONTENT,
               "--room", room, "--shot-text", "1" if text else "0", *extra]
        for s in shots:
            cmd += ["--shot", f"{s}:{os.path.join(tmp, f'{s}.png')}"]
        if dumps:
            cmd += ["--dump", ",".join(str(d) for d in dumps)]
        r = subprocess.run(cmd, capture_output=True, text=True)
        if r.returncode != 0:
            raise LookError(f"{' '.join(cmd)}: {r.stderr.strip()}")
        out = {}
        if dumps:
            out["dumps"] = {}
            for line in r.stdout.splitlines():
                if line.startswith("{"):
                    d = json.loads(line)
                    out["dumps"][d["frame"]] = d
        for s in shots:
            with Image.open(os.path.join(tmp, f"{s}.png")) as im:
                out[s] = im.convert("RGB")
        return out


def parallel(fn, items):
    with concurrent.futures.ThreadPoolExecutor(max_workers=JOBS) as pool:
        return list(pool.map(fn, items))


def sky_of(room):
    return SKY.get(room, DEFAULT_SKY)


def menu_frames(count=6, first=30, last=1500):
    """Frames spread over a menu camera's trip along its path."""
    step = (last - first) / max(1, count - 1)
    return [round(first + i * step) for i in range(count)]


# Frames at which each screen shows its white text: menus along their camera path, the
# cocoon's "The End" (only on its last image, from about frame 173 of the room) and the
# butterfly's flight.
TEXT_FRAMES = {
    **{m: menu_frames() for m in MENUS},
    "animation_1": [180, 190, 199],
    "animation_2": [10, 50, 90, 130, 170, 200],
}
