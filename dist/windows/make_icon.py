#!/usr/bin/env python3
"""Builds quillmoor.ico, the Windows program's icon, from the desktop icons in dist/icons/
(48, 128 and 256 pixels), each stored as a PNG inside the icon file; Windows scales the 48
pixel one down for the small sizes.  Run it again after the icons change: python3 make_icon.py"""
import struct
from pathlib import Path

here = Path(__file__).resolve().parent
sizes = [48, 128, 256]


def main():
    images = [(here.parent / "icons" / str(s) / "org.example.quillmoor.png").read_bytes() for s in sizes]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for size, data in zip(sizes, images):
        side = size % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    (here / "quillmoor.ico").write_bytes(header + entries + b"".join(images))


if __name__ == "__main__":
    main()
