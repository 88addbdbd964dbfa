#!/usr/bin/env python3
"""Compresses the web build's files once, at build time: compress.py FOLDER writes FILE.br
(brotli) and FILE.gz (gzip, for browsers without brotli) beside each file of FOLDER worth it,
which tools/web/serve.py (or any static host set up for it) hands out by the browser's
Accept-Encoding. The content packs over 4 MB take brotli's level 9: level 11 would take twenty
times as long for 1% less."""
import concurrent.futures
import gzip
import os
import sys

import brotli  # Debian's python3-brotli (scripts/deps.sh web)

# Already compressed: sent as they are.
STORED = {".png", ".br", ".gz"}
LARGE = 4_000_000


def compress(path):
    with open(path, "rb") as f:
        data = f.read()
    quality = 9 if len(data) > LARGE else 11
    for ext, packed in ((".br", lambda: brotli.compress(data, quality=quality, lgwin=24)),
                        (".gz", lambda: gzip.compress(data, 9, mtime=0))):
        temp = path + ext + ".tmp"
        with open(temp, "wb") as f:
            f.write(packed())
        os.replace(temp, path + ext)
    return os.path.getsize(path + ".br")


def main():
    folder = sys.argv[1]
    names = sorted(n for n in os.listdir(folder) if os.path.splitext(n)[1] not in STORED
                   and os.path.isfile(os.path.join(folder, n)))
    with concurrent.futures.ProcessPoolExecutor(max_workers=min(len(names), os.cpu_count() or 1)) as pool:
        sizes = dict(zip(names, pool.map(compress, [os.path.join(folder, n) for n in names])))
    stored = sum(os.path.getsize(os.path.join(folder, n)) for n in os.listdir(folder)
                 if os.path.splitext(n)[1] == ".png")
    print(f"compress.py: {(sum(sizes.values()) + stored) / 1e6:.2f} MB with brotli")


if __name__ == "__main__":
    main()
