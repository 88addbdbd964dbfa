#!/usr/bin/env python3
"""Packs a content folder into the one file the web page downloads: pack_content.py FOLDER OUT.

    "QMPK"  u32 total size  u32 index size  index (JSON)  the files' bytes, one after another

All numbers little-endian. The index is {"files": [[path, size], ...]}, paths relative to the
folder with "/" between names, in the order their bytes follow. The total size comes first so
that the page can show how far the download has come even when the server compresses it, and
can tell a file that was cut short from a whole one."""
import json
import os
import struct
import sys

MAGIC = b"QMPK"


def pack(folder, out):
    entries = []
    for base, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(base, name)
            entries.append((os.path.relpath(path, folder).replace(os.sep, "/"), path))
    sizes = [os.path.getsize(p) for _, p in entries]
    index = json.dumps({"files": [[rel, size] for (rel, _), size in zip(entries, sizes)]},
                       separators=(",", ":")).encode()
    total = 12 + len(index) + sum(sizes)
    if total >= 2 ** 32:
        raise SystemExit(f"pack_content: {folder} holds more than 4 GiB")
    temp = out + ".tmp"
    with open(temp, "wb") as f:
        f.write(MAGIC + struct.pack("<II", total, len(index)) + index)
        for _, path in entries:
            with open(path, "rb") as src:
                f.write(src.read())
    os.replace(temp, out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit("usage: pack_content.py FOLDER OUT")
    pack(sys.argv[1], sys.argv[2])
