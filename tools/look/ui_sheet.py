#!/usr/bin/python3
"""Screenshots of every screen of the interface, in English and Spanish, for a look-over.

    tools/look/ui_sheet.py [--out DIR] [--runner PATH] [--only WORD] [--no-sheet]

Plays the real game with the headless runner (build/quillmoor-run) from fresh save folders
and writes one PNG per screen into DIR (default out/ui_review/en and es): the language
question, the intro, the main menu (new and with save files; a button under the pointer and
held down; the cursor's key and pad hints), settings and its two delete questions, bonus
levels, credits, stats, the tutorial question, the HUD (near a checkpoint, under water, in
After Hours), the pause screen with keys and with two pads, tutorial signs, the touch keys
of a phone, and the menus and HUD at the common window sizes. Then, when python3-pil is
installed, it pastes them into DIR/sheet_en.png and DIR/sheet_es.png.
--only keeps the shots whose name contains WORD.
"""
import argparse
import base64
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def general(lang, extra=""):
    return f"[General]\nLang={lang}\nambience_volume=0.3\nfx_volume=1\n{extra}"


def with_progress(settings, **progress):
    """Save file 0 holding both the settings and the progress of the room played in it."""
    return settings + save_file(**progress).split("\n", 2)[2]


def save_file(x=None, y=None, leaves=0):
    text = "[General]\nTessbrook.Quillmoor=1\n[Savefile]\n"
    if x is not None:
        text += f"X={x}\nY={y}\n"
    if leaves:
        text += f"TotalLeaves={leaves}\n"
    return text


def centre_of(w, h, col, row):
    """Where a menu button of column col and row row sits on a window of w x h (no scaling)."""
    return int(w / 2 + (col - 0.5) * 272), int(h / 8 + 80 * row)


def tap(frame, x, y):
    return [f"{frame} mouse move {x} {y}", f"{frame + 1} mouse down", f"{frame + 3} mouse up"]


def key(frame, name, hold=1):
    return [f"{frame} key down {name}", f"{frame + hold} key up {name}"]


SKIP = key(5, "Space")  # leaves the intro for the main menu at once


def scenarios(lang):
    """(name, save files {n: ini}, runner options, script lines, last frame)."""
    s = []
    g = general(lang)
    gk = general(lang, "MouseMode=1\nInputMode=0\n")
    saves = {0: g, 1: save_file(leaves=12), 2: save_file(leaves=40)}
    w, h = 1366, 768

    s.append(("intro", {0: g}, [], ["100 shot {dir}/intro.png"], 101))
    s.append(("menu_new", {0: g}, [], SKIP + ["60 shot {dir}/menu_new.png"], 61))
    # the pointer over "Settings", then held down on it (not released)
    sx, sy = centre_of(w, h, 1, 2)
    s.append(("menu_mouse", saves, [], SKIP + [f"40 mouse move {sx} {sy}", "50 shot {dir}/menu_hover.png",
                                               "55 mouse down", "60 shot {dir}/menu_pressed.png"], 61))
    # cursor mode: the keys carry the cursor onto "Language" and the key hint shows
    s.append(("menu_hint", {**saves, 0: gk}, [], SKIP + key(40, "Right", 18) + key(60, "Up", 4) +
              ["80 shot {dir}/menu_hint.png"], 81))
    # a pad's stick carries the cursor onto "Settings": the pad's confirm hint shows
    s.append(("menu_pad", saves, [], SKIP + ['20 pad connect 0 "Xbox 360 Controller" 11 6',
                                         "22 pad button 0 button_b down", "24 pad button 0 button_b up",
                                         "30 pad axis 0 left_x 1", "47 pad axis 0 left_x 0",
                                         "48 pad axis 0 left_y -1", "54 pad axis 0 left_y 0",
                                         "70 shot {dir}/menu_pad_hint.png"], 71))
    x, y = centre_of(w, h, 0, 1)
    s.append(("settings", saves, [], SKIP + ["30 room settings", "70 shot {dir}/settings.png"] + tap(80, x, y) +
              ["100 shot {dir}/settings_erase.png"] + key(110, "Escape") + tap(130, *centre_of(w, h, 0, 5)) +
              ["150 shot {dir}/settings_erase_all.png"], 151))
    s.append(("bonus", saves, [], SKIP + ["30 room bonus_levels", "70 shot {dir}/bonus_levels.png"], 71))
    s.append(("credits", saves, [], SKIP + ["30 room credits", "70 shot {dir}/credits.png"], 71))
    s.append(("stats", saves, [], SKIP + ["30 room stats", "70 shot {dir}/stats.png"], 71))
    s.append(("tutorial_question", {0: g}, [], SKIP + tap(40, *centre_of(w, h, 0, 2)) +
              ["60 shot {dir}/tutorial_question.png"], 61))
    s.append(("hud", {0: with_progress(gk, leaves=12)}, ["--room", "game"],
              ["40 shot {dir}/hud.png"] + key(50, "P") + ["70 shot {dir}/pause_keys.png"], 71))
    s.append(("pause_pad", {0: with_progress(g, leaves=12)}, ["--room", "game"],
              ['10 pad connect 0 "Xbox 360 Controller" 11 6', "20 pad button 0 start down",
               "22 pad button 0 start up", "50 shot {dir}/pause_xbox.png"], 51))
    s.append(("pause_ps", {0: with_progress(g, leaves=12)}, ["--room", "game"],
              ['10 pad connect 0 "PS4 Controller" 11 6', "20 pad button 0 start down",
               "22 pad button 0 start up", "50 shot {dir}/pause_ps.png"], 51))
    s.append(("water", {0: with_progress(g, x=5600, y=2900, leaves=30)}, ["--room", "game"],
              ["150 shot {dir}/hud_water.png"], 151))
    # After Hours draws everything blended: the HUD, a friendly bug's bubble, the pause
    s.append(("after_hours", {0: gk}, ["--room", "after_hours"],
              ["40 shot {dir}/after_hours.png"] + key(50, "P") + ["70 shot {dir}/after_hours_pause.png"], 71))
    s.append(("tutorial", {0: gk}, ["--room", "tutorial"],
              ["30 shot {dir}/tutorial_controls_kb.png"] + key(40, "Right", 80) + ["140 shot {dir}/tutorial_sign.png"],
              141))
    s.append(("tutorial_pad", {0: g}, ["--room", "tutorial"],
              ['10 pad connect 0 "Xbox 360 Controller" 11 6', "12 pad button 0 button_a down",
               "14 pad button 0 button_a up", "40 shot {dir}/tutorial_controls_xbox.png"], 41))
    s.append(("touch", {0: with_progress(general(lang, "InputMode=2\n"), leaves=12)},
              ["--os", "android", "--touchscreen", "1", "--window", "2400x1080", "--dpi", "400",
               "--room", "game"], ["60 shot {dir}/touch_phone.png"], 61))
    s.append(("touch_menu", {0: with_progress(general(lang, "InputMode=2\n"), leaves=12)},
              ["--os", "android", "--touchscreen", "1", "--window", "2400x1080", "--dpi", "400"],
              SKIP + ["60 shot {dir}/touch_menu.png", "61 room settings", "100 shot {dir}/touch_settings.png"], 101))
    for size in ("1920x1080", "1280x720", "800x600"):
        sw, sh = (int(v) for v in size.split("x"))
        s.append((f"size_{size}", saves, ["--window", size],
                  SKIP + [f"60 shot {{dir}}/menu_{size}.png", "61 room settings", f"100 shot {{dir}}/settings_{size}.png",
                          "101 room stats", f"140 shot {{dir}}/stats_{size}.png",
                          "141 room credits", f"180 shot {{dir}}/credits_{size}.png"], 181))
        s.append((f"hud_{size}", {0: with_progress(gk, leaves=12)}, ["--window", size, "--room", "game"],
                  [f"40 shot {{dir}}/hud_{size}.png"] + key(50, "P") + [f"70 shot {{dir}}/pause_{size}.png"], 71))
    return s


def run(runner, out, lang, scenario, quiet):
    name, files, options, lines, last = scenario
    with tempfile.TemporaryDirectory(prefix="qm_look_") as tmp:
        data = os.path.join(tmp, "data")
        os.makedirs(data)
        for n, text in files.items():
            with open(os.path.join(data, f"Quillmoor_Save_{n}"), "w") as f:
                f.write(base64.b64encode(text.encode()).decode())
        script = os.path.join(tmp, "script.txt")
        with open(script, "w") as f:
            f.write("\n".join(l.format(dir=out) for l in lines) + "\n")
        cmd = [runner, "--frames", str(last + 1), "--data", data, "--script", script,
               "--shot", f"{last}:{os.path.join(tmp, 'last.png')}"] + options
        r = subprocess.run(cmd, capture_output=True, text=True)
        if r.returncode != 0 or (r.stderr.strip() and not quiet):
            sys.stderr.write(f"{lang}/{name}: {' '.join(cmd)}\n{r.stderr}")
        return r.returncode == 0


def sheet(folder, out_png):
    try:
        from PIL import Image, ImageDraw, ImageFont
    except ImportError:
        print("python3-pil is not installed: no contact sheet")
        return
    names = sorted(n for n in os.listdir(folder) if n.endswith(".png"))
    if not names:
        return
    tw, th, cols, pad, label = 480, 270, 4, 10, 22
    rows = (len(names) + cols - 1) // cols
    img = Image.new("RGB", (cols * (tw + pad) + pad, rows * (th + label + pad) + pad), (34, 38, 46))
    d = ImageDraw.Draw(img)
    try:
        font = ImageFont.truetype(os.path.join(ROOT, "content", "fonts", "Quicksand-Bold.ttf"), 15)
    except OSError:
        font = ImageFont.load_default()
    for i, n in enumerate(names):
        pic = Image.open(os.path.join(folder, n)).convert("RGB")
        pic.thumbnail((tw, th))
        x = pad + (i % cols) * (tw + pad)
        y = pad + (i // cols) * (th + label + pad)
        d.text((x, y), n[:-4], fill=(235, 235, 220), font=font)
        img.paste(pic, (x, y + label))
    img.save(out_png)
    print(out_png)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "out", "ui_review"))
    ap.add_argument("--runner", default=os.path.join(ROOT, "build", "quillmoor-run"))
    ap.add_argument("--only", default="")
    ap.add_argument("--no-sheet", action="store_true")
    ap.add_argument("--quiet", action="store_true", help="report only failed runs")
    a = ap.parse_args()
    if not os.access(a.runner, os.X_OK):
        sys.exit(f"{a.runner} is missing: build the game first (scripts/build.sh)")
    ok = True
    # the first start's language question is the same in both languages
    os.makedirs(os.path.join(a.out, "en"), exist_ok=True)
    if not a.only or a.only in "language_question":
        ok &= run(a.runner, os.path.join(a.out, "en"), "en",
                  ("language_question", {}, [], ["30 shot {dir}/language_question.png"], 31), a.quiet)
    for code, lang in ((0, "en"), (1, "es")):
        folder = os.path.join(a.out, lang)
        os.makedirs(folder, exist_ok=True)
        for sc in scenarios(code):
            if a.only and a.only not in sc[0]:
                continue
            ok &= run(a.runner, folder, lang, sc, a.quiet)
        if not a.no_sheet:
            sheet(folder, os.path.join(a.out, f"sheet_{lang}.png"))
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
