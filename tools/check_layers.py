#!/usr/bin/env python3
"""Fails when an include under src/ points up a layer.

The layers, bottom up:
  engine/         the runtime, plain C++: includes only itself
  platform/       the machine (SDL, OpenAL, the disk, the headless backend): the engine and itself
  frame/ persistence/ input/ menus/ gameplay/ audio/
                  the game: the engine and each other, never the machine; audio, input and
                  persistence know the frame only, gameplay knows those, menus and the
                  start-up in frame know everything of the game
  record/ content_check/ main*.cpp register_kinds.cpp
                  the registration table of every kind, and what plays the game (the window's main, the headless game, recordings) and
                  checks its rooms: anything above

Only platform/ and the mains include headers of the machine (SDL, OpenAL, POSIX, the browser):
everything else includes the C++ standard library and nlohmann/json only.

  tools/check_layers.py [ROOT]     prints each include that points the wrong way; exit 1 if any
"""
import os
import re
import sys

GAME = {"frame", "persistence", "input", "menus", "gameplay", "audio"}
MAY_INCLUDE = {
    "engine": {"engine"},
    "platform": {"engine", "platform"},
    "audio": {"engine", "frame", "audio"},
    "input": {"engine", "frame", "input"},
    "persistence": {"engine", "frame", "persistence"},
    "gameplay": {"engine", "frame", "audio", "input", "persistence", "gameplay"},
    "menus": {"engine"} | GAME,
    "frame": {"engine"} | GAME,
    "content_check": {"engine", "content_check"} | GAME,
    "record": {"engine", "platform", "record"} | GAME,
}
# Layers whose files may include the machine's own headers.
MACHINE = {"platform", "main"}
# Folders of generated headers (the build's), which any layer may include.
GENERATED = {"build_credits.hpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(rel):
    parts = rel.split("/")
    if len(parts) == 2:  # src/main.cpp, src/main_web.cpp
        return "main"
    return parts[1]


def standard(header):
    # The C++ standard library names its headers without an extension.
    return "." not in header or header.startswith("nlohmann/")


def check(root):
    src = os.path.join(root, "src")
    faults = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".cpp", ".hpp", ".h", ".c")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            layer = layer_of(rel)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, header = m.groups()
                    where = f"{rel}:{number}: {line.strip()}"
                    if kind == "<":
                        if layer not in MACHINE and not standard(header):
                            faults.append(f"{where}  (only platform/ and the mains include the machine's headers)")
                        continue
                    if header in GENERATED:
                        continue
                    if "/" not in header:
                        if not os.path.exists(os.path.join(folder, header)):
                            faults.append(f"{where}  (a bare name must be a file beside it)")
                        continue
                    target = header.split("/")[0]
                    if not os.path.isdir(os.path.join(src, target)):
                        faults.append(f"{where}  (not a folder of src/)")
                    elif layer != "main" and target not in MAY_INCLUDE.get(layer, set()):
                        faults.append(f"{where}  ({layer}/ may not include {target}/)")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) point up a layer: see tools/check_layers.py for the layers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
