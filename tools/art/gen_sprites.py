#!/usr/bin/python3
"""Writes the SVG sources of every Quillmoor sprite (content/sprites/src/<name>/).

    tools/art/gen_sprites.py [name ...]     # all sprites, or only the named ones

Then run tools/art/build.py to render them.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import registry  # noqa: E402
import art_hero  # noqa: E402,F401

MODULES = ["art_items", "art_creatures", "art_world", "art_ui", "art_decor"]
for m in MODULES:
    if os.path.exists(os.path.join(os.path.dirname(os.path.abspath(__file__)), m + ".py")):
        __import__(m)


def main():
    only = set(sys.argv[1:]) or None
    registry.write_all(only)
    extra = []
    for m in ("art_terrain", "art_backgrounds"):
        if os.path.exists(os.path.join(os.path.dirname(os.path.abspath(__file__)), m + ".py")):
            mod = __import__(m)
            if not only:
                mod.write()
                extra.append(m)
    print(f"wrote {len(registry.SPRITES) if not only else len(only)} sprites" +
          (f" and {', '.join(extra)}" if extra else ""))


if __name__ == "__main__":
    main()
