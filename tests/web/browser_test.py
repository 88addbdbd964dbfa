#!/usr/bin/env python3
"""The web build in a real browser: headless Chromium, driven over its DevTools protocol (on a
pipe, so no port is opened for it), plays the page that tools/web/serve.py serves.

    browser_test.py BUILD_WEB_DIR [SHOTS_DIR]

The page's start prompt takes a click, which gives the page its sound; the intro appears in
its colours and is heard; "English" in the language question and a key press reach the main
menu; "Save File 1" and "No" open the garden;
after a reload save file 1 is still there. Every wait is for a state the game shows (its room,
its buttons, the page's storage), never a fixed sleep. Prints the start-up time and the sizes.
"""
import json
import os
import queue
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TIMEOUT = 60  # seconds for any one state to come


class Browser:
    """Chromium with --remote-debugging-pipe: JSON messages ending in NUL, on fds 3 and 4."""

    def __init__(self, profile):
        to_chrome_r, self.to_chrome = os.pipe()
        self.from_chrome, from_chrome_w = os.pipe()

        def plumb():
            a, b = os.dup(to_chrome_r), os.dup(from_chrome_w)
            os.dup2(a, 3)
            os.dup2(b, 4)

        exe = shutil.which("chromium") or shutil.which("chromium-browser")
        if not exe:
            raise SystemExit("browser_test: chromium is not installed (scripts/deps.sh web)")
        args = [exe, "--headless=new", "--remote-debugging-pipe", f"--user-data-dir={profile}",
                "--window-size=1366,768", "--lang=en-GB",
                # WebGL without a graphics card: Chromium's software renderer
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-default-apps", "--no-first-run", "--disable-quic", "--mute-audio",
                "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.proc = subprocess.Popen(args, preexec_fn=plumb, pass_fds=(3, 4),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self.next_id = 0
        self.replies = {}
        self.events = queue.Queue()
        self.lock = threading.Condition()
        self.console = []
        threading.Thread(target=self._read, daemon=True).start()
        self.session = None

    def _read(self):
        buf = b""
        while True:
            chunk = os.read(self.from_chrome, 65536)
            if not chunk:
                with self.lock:
                    self.replies["closed"] = True
                    self.lock.notify_all()
                return
            buf += chunk
            while b"\0" in buf:
                raw, buf = buf.split(b"\0", 1)
                msg = json.loads(raw)
                if "id" in msg:
                    with self.lock:
                        self.replies[msg["id"]] = msg
                        self.lock.notify_all()
                elif msg.get("method") == "Runtime.consoleAPICalled":
                    texts = [str(a.get("value", a.get("description", ""))) for a in msg["params"]["args"]]
                    self.console.append(" ".join(texts))
                elif msg.get("method") == "Runtime.exceptionThrown":
                    self.console.append("EXCEPTION " + json.dumps(msg["params"]["exceptionDetails"])[:600])

    def send(self, method, params=None, session=True):
        self.next_id += 1
        mid = self.next_id
        msg = {"id": mid, "method": method, "params": params or {}}
        if session and self.session:
            msg["sessionId"] = self.session
        os.write(self.to_chrome, json.dumps(msg).encode() + b"\0")
        deadline = time.monotonic() + TIMEOUT
        with self.lock:
            while mid not in self.replies:
                if "closed" in self.replies:
                    raise RuntimeError("chromium closed its pipe")
                left = deadline - time.monotonic()
                if left <= 0:
                    raise RuntimeError(f"no answer to {method}")
                self.lock.wait(left)
            reply = self.replies.pop(mid)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error']}")
        return reply.get("result", {})

    def open_page(self):
        targets = self.send("Target.getTargets", session=False)["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.send("Target.attachToTarget", {"targetId": page["targetId"], "flatten": True},
                                 session=False)["sessionId"]
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.send("Emulation.setDeviceMetricsOverride", {"width": 1366, "height": 768,
                                                         "deviceScaleFactor": 1, "mobile": False})

    def js(self, expression):
        r = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails'].get('text')}")
        return r["result"].get("value")

    def wait(self, what, expression, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            value = self.js(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what}")
            time.sleep(0.05)

    def frames(self):
        return self.js(f"typeof Module !== 'undefined' && Module.calledRun ? {STATE}.frames : -1")

    def next_frame(self):
        """Waits until the game has run a frame since now."""
        seen = self.frames()
        self.wait("a frame", f"{STATE}.frames > {seen}")

    def click(self, x, y):
        # A press and its release in different frames, as a hand makes them.
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                   "buttons": 0 if kind == "mouseReleased" else 1,
                                                   "clickCount": 1})
            if self.js("Module.quillmoor && Module.quillmoor.playing()"):
                self.next_frame()

    def key(self, key, code, vk):
        for kind in ("keyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                                 "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk})
            self.next_frame()

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        import base64
        raw = base64.b64decode(data)
        with open(path, "wb") as f:
            f.write(raw)
        return raw

    def close(self):
        try:
            self.send("Browser.close", session=False)
        except Exception:
            pass
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def png_pixels(raw):
    """(width, height, rows of RGB tuples) of an 8-bit RGB or RGBA PNG."""
    pos, chunks = 8, []
    width = height = 0
    channels = 3
    while pos < len(raw):
        length, kind = struct.unpack(">I4s", raw[pos:pos + 8])
        body = raw[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "an 8-bit RGB(A) screenshot"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    data = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = data[y * (stride + 1)]
        line = bytearray(data[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def share(rows, colour, tolerance=12):
    """The share of pixels (every 4th in each direction) within tolerance of colour."""
    seen = near = 0
    for row in rows[::4]:
        for px in row[::4]:
            seen += 1
            near += all(abs(p - q) <= tolerance for p, q in zip(px, colour))
    return near / max(1, seen)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


STATE = "JSON.parse(Module.ccall('quillmoor_state', 'string', [], []))"


def state(b):
    return b.js(f"typeof Module !== 'undefined' && Module.calledRun ? {STATE} : null") or {}


def wait_room(b, room):
    b.wait(f"room {room}", f"typeof Module !== 'undefined' && Module.calledRun && {STATE}.room === {json.dumps(room)}")


def find_button(b, label):
    for btn in state(b).get("buttons", []):
        if btn["label"] == label:
            return btn
    raise AssertionError(f"no button {label!r} in room {state(b).get('room')}")


def button(b, label):
    """The button once it stands still: a menu's buttons move in when it opens."""
    deadline = time.monotonic() + TIMEOUT
    seen = find_button(b, label)
    while True:
        b.next_frame()
        now = find_button(b, label)
        if (now["x"], now["y"]) == (seen["x"], seen["y"]):
            return now
        if time.monotonic() > deadline:
            raise AssertionError(f"button {label!r} never stands still")
        seen = now


def start_page(b, url):
    """Opens the page and passes its start prompt; the milliseconds from the navigation to the
    game's code running (the page, its code and the content loaded) and to the game ready."""
    b.send("Page.navigate", {"url": url})
    b.wait("the page", "document.readyState === 'complete' && typeof Module !== 'undefined'")
    b.wait("the game to load", "Module.quillmoor && Module.quillmoor.readyAt > 0")
    started = (b.js("Module.quillmoor.mainAt"), b.js("Module.quillmoor.readyAt"))
    if not b.js("Module.quillmoor.playing()"):
        b.click(683, 384)
        b.wait("the start prompt to go", "Module.quillmoor.playing()")
    return started


def run(web_dir, shots):
    os.makedirs(shots, exist_ok=True)
    port = free_port()
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools/web/serve.py"), web_dir,
                               "127.0.0.1", str(port)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    profile = tempfile.mkdtemp(prefix="quillmoor-browser-")
    b = None
    try:
        deadline = time.monotonic() + 10
        while True:
            try:
                socket.create_connection(("127.0.0.1", port), 0.2).close()
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.05)
        b = Browser(profile)
        b.open_page()
        url = f"http://127.0.0.1:{port}/"

        startup_ms = start_page(b, url)
        wait_room(b, "intro")
        # The first start asks the language over the intro.
        b.wait("the language question", f"{STATE}.buttons.length === 2")
        raw = b.screenshot(os.path.join(shots, "intro.png"))
        w, h, rows = png_pixels(raw)
        sky, board = share(rows, (0x00, 0x7f, 0x7f)), share(rows, (0x33, 0x66, 0x4a))
        print(f"intro screenshot {w}x{h}: sky {sky:.0%}, message board {board:.0%}")
        assert sky > 0.15 and board > 0.15, "the intro's teal sky and green message board"

        english = button(b, "English")
        b.click(english["x"], english["y"])
        b.wait("the language chosen", f"{STATE}.buttons.length === 0")
        # The start prompt's click gave the page its sound: the walking caterpillar is heard.
        b.wait("the caterpillar's steps", f"{STATE}.sounds.includes('intro_bug')")
        assert b.js("AL.currentCtx.audioCtx.state") == "running", "the browser's sound runs"
        b.key(" ", "Space", 32)
        wait_room(b, "main_menu")
        b.wait("the menu's buttons", f"{STATE}.buttons.length > 0")
        first = button(b, "Save File 1")
        assert first["text"] == "Start New#Save File", first
        b.screenshot(os.path.join(shots, "main_menu.png"))
        b.click(first["x"], first["y"])
        b.wait("the tutorial question", f"{STATE}.buttons.some(b => b.label === 'No')")
        no = button(b, "No")
        b.click(no["x"], no["y"])
        wait_room(b, "game")
        garden = b.frames()
        b.wait("the garden's first second", f"{STATE}.frames > {garden + 60}")
        b.screenshot(os.path.join(shots, "garden.png"))
        b.wait("the saves stored", "!Module.quillmoor.storing()")

        b.send("Page.reload", {"ignoreCache": True})
        b.wait("the old page gone", "typeof Module === 'undefined' || !Module.quillmoor || !(Module.quillmoor.readyAt > 0)")
        start_page(b, url)
        wait_room(b, "intro")
        b.key(" ", "Space", 32)
        wait_room(b, "main_menu")
        b.wait("the menu's buttons", f"{STATE}.buttons.length > 0")
        first = button(b, "Save File 1")
        assert first["text"] == "Save File 1", f"save file 1 is gone after the reload: {first}"
        b.screenshot(os.path.join(shots, "main_menu_again.png"))

        sizes = {n: os.path.getsize(os.path.join(web_dir, n))
                 for n in ("quillmoor.wasm", "quillmoor.js", "quillmoor.data")}
        print("web build: " + ", ".join(f"{n} {s / 1e6:.2f} MB" for n, s in sizes.items()))
        print(f"start-up in headless Chromium: {startup_ms[1]:.0f} ms from the navigation to the game ready "
              f"({startup_ms[0]:.0f} ms to the game's code running, then {startup_ms[1] - startup_ms[0]:.0f} ms "
              "to check the content and read the saves)")
        print("browser test: intro, language, main menu, garden and save file 1 after a reload")
        print("1 passed, 0 failed")
        return 0
    except Exception as e:
        print(f"browser test FAILED: {e}")
        if b:
            print("page console:\n  " + "\n  ".join(b.console[-40:]))
            try:
                b.screenshot(os.path.join(shots, "failure.png"))
                print(f"(the page at the failure: {shots}/failure.png)")
            except Exception:
                pass
        print("0 passed, 1 failed")
        return 1
    finally:
        if b:
            b.close()
        server.terminate()
        server.wait()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    web = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-web"))
    sys.exit(run(web, os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(web, "test-shots"))))
