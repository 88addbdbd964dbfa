#!/usr/bin/env python3
"""Serves the web build: serve.py FOLDER HOST PORT. The address's root is the game's page
(index.html). Only the files of the folder itself are served: no listing, nothing from a
sub-folder or a hidden file. Text and code go compressed to a browser that takes it: as the
FILE.br (brotli) or FILE.gz that the build made beside them (tools/web/compress.py) when it is
there and not older than the file, else gzip-compressed here. Every answer carries its validators (ETag, Last-Modified) with "no-cache": a browser keeps what
it downloaded and asks again on each visit, and an unchanged file comes back as 304 Not Modified
without its bytes, while a rebuilt one is downloaded afresh."""
import email.utils
import functools
import gzip
import http.server
import os
import sys
import threading

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".wasm": "application/wasm", ".data": "application/octet-stream", ".ttf": "font/ttf",
         ".png": "image/png", ".json": "application/json"}
# Already compressed: sent as they are.
STORED = {".png"}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    cache = {}  # (path, mtime, size) -> gzip bytes
    cache_lock = threading.Lock()

    def __init__(self, *args, directory, **kwargs):
        self.folder = directory
        super().__init__(*args, **kwargs)

    def log_message(self, *args):
        pass

    def file(self):
        """The file of the folder that the request names, or None."""
        name = self.path.split("?", 1)[0].split("#", 1)[0]
        if name == "/":
            name = "/index.html"
        name = name[1:]
        if not name or "/" in name or "\\" in name or name.startswith(".") or "%" in name:
            return None
        path = os.path.join(self.folder, name)
        return path if os.path.isfile(path) and os.path.splitext(name)[1] in TYPES else None

    def do_HEAD(self):
        self.answer(False)

    def do_GET(self):
        self.answer(True)

    def answer(self, body):
        path = self.file()
        if path is None:
            self.send_error(404, "Not Found")
            return
        st = os.stat(path)
        ext = os.path.splitext(path)[1]
        accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        coding = ready = None  # the encoding, and the build's copy in it
        for c, suffix in () if ext in STORED else (("br", ".br"), ("gzip", ".gz")):
            copy = path + suffix
            if c in accepted and os.path.isfile(copy) and os.stat(copy).st_mtime_ns >= st.st_mtime_ns:
                coding, ready = c, copy
                break
        if coding is None and ext not in STORED and "gzip" in accepted:
            coding = "gzip"
        zipped = coding is not None
        tag = f'"{st.st_mtime_ns:x}-{st.st_size:x}{"-" + coding if coding else ""}"'
        modified = email.utils.formatdate(st.st_mtime, usegmt=True)
        asked = self.headers.get("If-None-Match")
        since = self.headers.get("If-Modified-Since")
        fresh = (asked is not None and tag in [t.strip() for t in asked.split(",")]) or (
            asked is None and since is not None and since == modified)
        if fresh:
            self.send_response(304)
            self.validators(tag, modified, ext not in STORED)
            self.end_headers()
            return
        if ready:
            with open(ready, "rb") as f:
                data = f.read()
        elif zipped:
            key = (path, st.st_mtime_ns, st.st_size)
            with self.cache_lock:
                data = self.cache.get(key)
            if data is None:
                with open(path, "rb") as f:
                    data = gzip.compress(f.read(), 6, mtime=0)
                with self.cache_lock:
                    self.cache = {k: v for k, v in self.cache.items() if k[0] != path}
                    self.cache[key] = data
        else:
            with open(path, "rb") as f:
                data = f.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES[ext])
        self.send_header("Content-Length", str(len(data)))
        if zipped:
            self.send_header("Content-Encoding", coding)
        self.validators(tag, modified, ext not in STORED)
        self.end_headers()
        if body:
            try:
                self.wfile.write(data)
            except (BrokenPipeError, ConnectionResetError):
                pass

    def validators(self, tag, modified, varies):
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        self.send_header("Cache-Control", "no-cache")
        if varies:
            self.send_header("Vary", "Accept-Encoding")


def main():
    folder, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    handler = functools.partial(Handler, directory=os.path.abspath(folder))
    with http.server.ThreadingHTTPServer((host, port), handler) as server:
        server.daemon_threads = True
        server.serve_forever()


if __name__ == "__main__":
    main()
