#!/usr/bin/env python3
"""Packs a content folder into the files the web page downloads:

    pack_content.py FOLDER OUT [LATER_OUT --later GLOB... [--first GLOB...] [--first-room MAP...]]
                    [--drop-fine]

With LATER_OUT, the files matching a --later glob (relative paths, "/" between names), unless
they also match a --first glob or are a --first-room map or a file that such a map draws (its
image layers' images, its tilesets and their images), go into LATER_OUT, which the page downloads after OUT while the
game already runs on what OUT holds; everything else goes into OUT. Each pack is:

    "QMPK"  u32 total size  u32 index size  index (JSON)  the files' bytes, one after another

All numbers little-endian. The index is {"files": [[path, size], ...]}, paths relative to the
folder with "/" between names, in the order their bytes follow. The total size comes first so
that the page can show how far the download has come even when the server compresses it, and
can tell a file that was cut short from a whole one."""
import argparse
import fnmatch
import json
import os
import struct

MAGIC = b"QMPK"


def files_of(folder):
    found = []
    for base, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(base, name)
            found.append((os.path.relpath(path, folder).replace(os.sep, "/"), path))
    return found


def room_files(folder, room):
    """The map `room` (relative to folder) and every file it draws from, relative to folder."""
    def rel(base, name):
        return os.path.normpath(os.path.join(os.path.dirname(base), name)).replace(os.sep, "/")

    def load(name):
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            return json.load(f)

    found = {room}

    def layers(items):
        for layer in items:
            if layer.get("type") == "imagelayer" and layer.get("image"):
                found.add(rel(room, layer["image"]))
                for p in layer.get("properties", []):
                    if p.get("name") == "fine_image" and p.get("value"):  # its sharper copy
                        found.add(rel(room, p["value"]))
            layers(layer.get("layers", []))

    data = load(room)
    layers(data.get("layers", []))
    for ts in data.get("tilesets", []):
        source = ts.get("source")
        sheet = ts if not source else None
        if source:
            source = rel(room, source)
            found.add(source)
            sheet = load(source)
        base = source or room
        if sheet.get("image"):
            found.add(rel(base, sheet["image"]))
        for tile in sheet.get("tiles", []):
            if tile.get("image"):
                found.add(rel(base, tile["image"]))
    return found


def drop_fine_copies(folder):
    """Leaves the menus' sharper backdrop copies out of a staged content folder: the page's
    download is what the web pays for, and a room without them draws its backdrops' own images
    (as any window larger than the copies were made for does)."""
    fine = os.path.join(folder, "backgrounds", "fine")
    if os.path.isdir(fine):
        for name in os.listdir(fine):
            os.remove(os.path.join(fine, name))
        os.rmdir(fine)

    def strip(layers):
        changed = False
        for layer in layers:
            props = layer.get("properties")
            if layer.get("type") == "imagelayer" and props:
                kept = [p for p in props if not p.get("name", "").startswith("fine_")]
                if len(kept) != len(props):
                    layer["properties"] = kept
                    changed = True
            changed = strip(layer.get("layers", [])) or changed
        return changed

    rooms = os.path.join(folder, "rooms")
    for name in sorted(os.listdir(rooms)) if os.path.isdir(rooms) else []:
        if not name.endswith(".tmj"):
            continue
        path = os.path.join(rooms, name)
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        if strip(data.get("layers", [])):
            with open(path, "w", encoding="utf-8") as f:
                json.dump(data, f, separators=(",", ":"))


def write_pack(entries, out):
    sizes = [os.path.getsize(p) for _, p in entries]
    index = json.dumps({"files": [[rel, size] for (rel, _), size in zip(entries, sizes)]},
                       separators=(",", ":")).encode()
    total = 12 + len(index) + sum(sizes)
    if total >= 2 ** 32:
        raise SystemExit(f"pack_content: {out} would hold more than 4 GiB")
    temp = out + ".tmp"
    with open(temp, "wb") as f:
        f.write(MAGIC + struct.pack("<II", total, len(index)) + index)
        for _, path in entries:
            with open(path, "rb") as src:
                f.write(src.read())
    os.replace(temp, out)


def main():
    ap = argparse.ArgumentParser(description="Packs a content folder for the web page.")
    ap.add_argument("folder")
    ap.add_argument("out")
    ap.add_argument("later_out", nargs="?")
    ap.add_argument("--later", nargs="*", default=[])
    ap.add_argument("--first", nargs="*", default=[])
    ap.add_argument("--first-room", nargs="*", default=[])
    ap.add_argument("--drop-fine", action="store_true",
                    help="leave out the backdrops' sharper copies (changes the staged folder)")
    a = ap.parse_args()
    if bool(a.later_out) != bool(a.later):
        raise SystemExit("pack_content: a second pack needs --later globs, and --later a second pack")

    if a.drop_fine:
        drop_fine_copies(a.folder)
    first = set()
    for room in a.first_room:
        first |= room_files(a.folder, room)

    def later(rel):
        hit = lambda globs: any(fnmatch.fnmatchcase(rel, g) for g in globs)
        return hit(a.later) and not hit(a.first) and rel not in first

    entries = files_of(a.folder)
    write_pack([e for e in entries if not later(e[0])], a.out)
    if a.later_out:
        write_pack([e for e in entries if later(e[0])], a.later_out)


if __name__ == "__main__":
    main()
