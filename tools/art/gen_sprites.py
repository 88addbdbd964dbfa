#!/usr/bin/python3
"""Writes the SVG sources of every Quillmoor sprite (content/sprites/src/<name>/).

    tools/art/gen_sprites.py [name ...]     # all sprites, or only the named ones

Then run tools/art/build.py to render them.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import registry  # noqa: E402
# Each of these registers its sprites with the registry as it is imported.
import art_hero  # noqa: E402,F401
import art_items  # noqa: E402,F401
import art_creatures  # noqa: E402,F401
import art_world  # noqa: E402,F401
import art_ui  # noqa: E402,F401
import art_decor  # noqa: E402,F401
import art_terrain  # noqa: E402
import art_backgrounds  # noqa: E402


def main():
    only = set(sys.argv[1:]) or None
    registry.write_all(only)
    if only:
        print(f"wrote {len(only)} sprites")
        return
    art_terrain.write()
    art_backgrounds.write()
    print(f"wrote {len(registry.SPRITES)} sprites and art_terrain, art_backgrounds")


if __name__ == "__main__":
    main()
