#!/usr/bin/env python3
"""The web build in a real browser: headless Chromium, driven over its DevTools protocol (on a
pipe, so no port is opened for it), plays the page that tools/web/serve.py serves.

    browser_test.py BUILD_WEB_DIR [SHOTS_DIR]   (the screenshots go to build-web-shots/ unless given)

The served folder holds the site and nothing else, with compression and validators. The
content's download fails three ways (the server's 404, a dropped connection, a file cut short):
each time the page says so with Retry, and Retry then loads the game. The page's start prompt
takes a click, which gives the page its sound; the intro appears in its colours and is heard;
"English" in the language question and a key press reach the main menu. A second tab opens the
game too and says it plays without saving; its menu waits for the rest of the content, which
comes after the intro's part; a suspend in its menu does not pause its level. The
first tab's "Save File 1" and "No" open the garden, the second tab changes a setting, and after
a reload the first tab's save file 1 is still there. When the browser refuses to store a save, a
line on the page says so and the game plays on; a phone held upright gets the hint to turn it.
Every wait is for a state the game shows (its room, its buttons, the page's storage), never a
fixed sleep. Prints the start-up time and the sizes.
"""
import base64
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
import urllib.error
import urllib.request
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
        self.on_request = None  # called on the reading thread with each paused request
        self.sessions = {}  # target id -> session id

    def use(self, target):
        """Brings a tab to the front and drives it."""
        self.send("Target.activateTarget", {"targetId": target}, session=False)
        self.session = self.sessions[target]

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
                elif msg.get("method") == "Fetch.requestPaused" and self.on_request:
                    self.on_request(msg["params"], msg.get("sessionId"))
                elif msg.get("method") == "Runtime.exceptionThrown":
                    self.console.append("EXCEPTION " + json.dumps(msg["params"]["exceptionDetails"])[:600])

    def post(self, method, params=None, session=True):
        """Sends a command without waiting for its answer (the reading thread's way)."""
        with self.lock:
            self.next_id += 1
            mid = self.next_id
        msg = {"id": mid, "method": method, "params": params or {}}
        if isinstance(session, str):
            msg["sessionId"] = session
        elif session and self.session:
            msg["sessionId"] = self.session
        os.write(self.to_chrome, json.dumps(msg).encode() + b"\0")
        return mid

    def send(self, method, params=None, session=True):
        mid = self.post(method, params, session)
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
        self.attach(page["targetId"])
        return page["targetId"]

    def new_tab(self):
        """Opens another tab and makes it the one driven; its target id."""
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.attach(target)
        return target

    def attach(self, target):
        self.session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        self.sessions[target] = self.session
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
            try:
                value = self.js(expression)
            except RuntimeError as e:
                # asked while the page was being replaced (a reload)
                if "navigated or closed" not in str(e) and "context" not in str(e):
                    raise
                value = None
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


def find_button(b, label, prefix=False):
    for btn in state(b).get("buttons", []):
        if btn["label"] == label or (prefix and btn["label"].startswith(label)):
            return btn
    raise AssertionError(f"no button {label!r} in room {state(b).get('room')}")


def button(b, label, prefix=False):
    """The button once it stands still: a menu's buttons move in when it opens."""
    deadline = time.monotonic() + TIMEOUT
    seen = find_button(b, label, prefix)
    while True:
        b.next_frame()
        now = find_button(b, label, prefix)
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


SITE = {"index.html", "quillmoor.js", "quillmoor.wasm", "quillmoor.data", "quillmoor-more.data", "Quicksand-Bold.ttf",
        "icon.png"}


def check_site(web_dir, url):
    """The folder holds the site and nothing else; the server gives nothing more, compresses what
    is worth it and answers an unchanged file with 304 and no bytes."""
    extra = set(os.listdir(web_dir)) - SITE
    assert not extra, f"the site's folder holds more than the site: {sorted(extra)}"
    for path in ("cmake/", "cmake/compile_commands.json", "CMakeCache.txt", "build.ninja", "../README.md",
                 ".git/HEAD", "web-content/rooms/game.tmj"):
        try:
            urllib.request.urlopen(url + path, timeout=10)
            raise AssertionError(f"the server gives /{path}")
        except urllib.error.HTTPError as e:
            assert e.code == 404, (path, e.code)
    with urllib.request.urlopen(urllib.request.Request(url + "quillmoor.wasm", headers={"Accept-Encoding": "gzip"}),
                                timeout=10) as r:
        assert r.headers["Content-Encoding"] == "gzip", "the code is sent compressed"
        assert "no-store" not in (r.headers["Cache-Control"] or ""), "a browser may keep what it downloaded"
        tag, zipped = r.headers["ETag"], len(r.read())
        assert r.headers["Last-Modified"], "a Last-Modified validator"
    assert zipped < os.path.getsize(os.path.join(web_dir, "quillmoor.wasm")) * 0.6, zipped
    try:
        urllib.request.urlopen(urllib.request.Request(url + "quillmoor.wasm", headers={
            "Accept-Encoding": "gzip", "If-None-Match": tag}), timeout=10)
        raise AssertionError("an unchanged file is sent again")
    except urllib.error.HTTPError as e:
        assert e.code == 304, e.code


def check_failed_downloads(b, url, web_dir):
    """The content fails to arrive three ways; each time the page says so within seconds, with
    Retry and the details folded away, and the last Retry loads the game."""
    data = open(os.path.join(web_dir, "quillmoor.data"), "rb").read()
    failures = [
        ("Fetch.fulfillRequest", {"responseCode": 404, "body": ""}, "404"),
        ("Fetch.failRequest", {"errorReason": "ConnectionReset"}, "quillmoor.data"),
        ("Fetch.fulfillRequest", {"responseCode": 200, "responseHeaders": [
            {"name": "Content-Type", "value": "application/octet-stream"}],
            "body": base64.b64encode(data[:len(data) // 3]).decode()}, "cut short"),
    ]
    plan = list(failures)

    def on_request(params, session):
        method, args, _ = plan.pop(0) if plan else ("Fetch.continueRequest", {}, "")
        b.post(method, {"requestId": params["requestId"], **args}, session)

    b.on_request = on_request
    b.send("Fetch.enable", {"patterns": [{"urlPattern": "*quillmoor.data*"}]})
    b.send("Page.navigate", {"url": url})
    panel = ("(() => { const a = document.getElementById('action'), d = document.getElementById('details');"
             " return !a.hidden && !d.hidden && !d.open ? [a.textContent, document.getElementById('status').textContent,"
             " d.querySelector('summary').textContent, d.querySelector('pre').textContent] : null; })()")
    for n, (_, _, detail) in enumerate(failures):
        b.wait(f"failure {n + 1}", f"typeof Module !== 'undefined' && Module.quillmoor && Module.quillmoor.failures === {n + 1}", timeout=5)
        retry, text, summary, more = b.wait(f"the message for failure {n + 1}", panel, timeout=5)
        assert (retry, summary) == ("Retry", "Details"), (retry, summary)
        assert "could not be downloaded" in text, text
        assert detail in more, f"{detail!r} not in the details {more!r}"
        b.js("document.getElementById('action').click()")
    b.wait("the game to load after Retry", "Module.quillmoor && Module.quillmoor.readyAt > 0")
    b.send("Fetch.disable")
    b.on_request = None
    if not b.js("Module.quillmoor.playing()"):
        b.click(683, 384)
        b.wait("the start prompt to go", "Module.quillmoor.playing()")


def new_save_file(b, label):
    """Starts the new save file of the main menu's button `label`, without the tutorial."""
    first = button(b, label)
    b.click(first["x"], first["y"])
    b.wait("the tutorial question", f"{STATE}.buttons.some(b => b.label === 'No')")
    no = button(b, "No")
    b.click(no["x"], no["y"])
    wait_room(b, "game")


def notice(b):
    return b.js("document.getElementById('notice').hidden ? '' : document.getElementById('notice').textContent")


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
        url = f"http://127.0.0.1:{port}/"
        check_site(web_dir, url)
        tab_a = b.open_page()
        check_failed_downloads(b, url, web_dir)

        wait_room(b, "intro")
        # The first start asks the language over the intro.
        b.wait("the language question", f"{STATE}.buttons.length === 2")
        raw = b.screenshot(os.path.join(shots, "intro.png"))
        w, h, rows = png_pixels(raw)
        sky, board = share(rows, (0x00, 0x7f, 0x7f)), share(rows, (0x33, 0x66, 0x4a))
        print(f"intro screenshot {w}x{h}: sky {sky:.0%}, message board {board:.0%}")
        # (the woods, hills and soil of the intro cover most of the sky)
        assert sky > 0.08 and board > 0.15, "the intro's teal sky and green message board"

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
        menu_cpu = png_pixels(b.screenshot(os.path.join(shots, "main_menu.png")))[2]
        assert notice(b) == "", f"the first tab keeps its saves: {notice(b)!r}"
        # Chromium's WebGL here is a software rasteriser: the game draws on the CPU.
        assert state(b)["renderer"] == "cpu", state(b)["renderer"]

        # A second tab, opened while the first is in its menu, says it keeps no saves. It
        # draws with WebGL, as on a machine with a GPU, and its menu looks the same.
        # The rest of its content (all but the intro's part) is held back until its intro is
        # left: the game waits for it with the loading bar, then goes on to the menu.
        tab_b = b.new_tab()
        held = []
        b.on_request = lambda params, session: held.append((params["requestId"], session))
        b.send("Fetch.enable", {"patterns": [{"urlPattern": "*quillmoor-more.data*"}]})
        start_page(b, url + "?renderer=gl")
        assert b.js("Module.quillmoor.savesKept") is False, "the second tab keeps no saves"
        assert "already open in another tab" in notice(b), notice(b)
        wait_room(b, "intro")
        for kind in ("keyDown", "keyUp"):  # the frame that leaves the intro waits: no frame to wait for
            b.send("Input.dispatchKeyEvent", {"type": kind, "key": " ", "code": "Space",
                                              "windowsVirtualKeyCode": 32, "nativeVirtualKeyCode": 32})
        b.wait("the wait for the rest", "!document.getElementById('panel').hidden && !document.getElementById('bar').hidden")
        assert state(b)["room"] == "intro" and held, "the menu waits for its content"
        b.on_request = None
        for request, session in held:
            b.post("Fetch.continueRequest", {"requestId": request}, session)
        b.send("Fetch.disable")
        wait_room(b, "main_menu")
        b.wait("the loading bar gone", "document.getElementById('panel').hidden")
        b.wait("the menu's buttons", f"{STATE}.buttons.length > 0")
        assert state(b)["renderer"] == "gpu", state(b)["renderer"]
        button(b, "Save File 1")  # the buttons in place
        menu_gpu = png_pixels(b.screenshot(os.path.join(shots, "main_menu_webgl.png")))[2]
        # The title banner, which nothing crosses.
        banner = [(y, x) for y in range(50, 106, 3) for x in range(420, 950, 5)]
        diff = sum(sum(abs(p - q) for p, q in zip(menu_cpu[y][x], menu_gpu[y][x])) for y, x in banner) / len(banner)
        print(f"the menu's title banner, CPU against WebGL: {diff:.1f} apart (of 765) on average")
        assert diff < 12, "the CPU and WebGL draw the menu differently"

        # The first tab's garden; a focus lost in its menu (the tab switches made some too) does
        # not pause it.
        b.use(tab_a)
        b.js("window.dispatchEvent(new FocusEvent('blur'))")
        b.next_frame()
        new_save_file(b, "Save File 1")
        garden = b.frames()
        b.wait("the garden's first second", f"{STATE}.frames > {garden + 60}")
        assert state(b)["paused"] == 0, "a suspend in the menu paused the level"
        b.screenshot(os.path.join(shots, "garden.png"))
        b.wait("the saves stored", "!Module.quillmoor.storing()")

        # The second tab changes a setting, which it writes only for itself.
        b.use(tab_b)
        settings = button(b, "Settings")
        b.click(settings["x"], settings["y"])
        wait_room(b, "settings")
        b.wait("the settings' buttons", f"{STATE}.buttons.length > 0")
        sound = button(b, "Sound", prefix=True)
        b.click(sound["x"], sound["y"])
        b.wait("the sound volume changed", f"!{STATE}.buttons.some(b => b.label === {json.dumps(sound['label'])})")
        b.wait("the saves stored", "!Module.quillmoor.storing()")
        b.send("Target.closeTarget", {"targetId": tab_b}, session=False)

        b.use(tab_a)
        b.send("Page.reload", {"ignoreCache": False})
        b.wait("the old page gone", "typeof Module === 'undefined' || !Module.quillmoor || !(Module.quillmoor.readyAt > 0)")
        startup_ms = start_page(b, url)
        wait_room(b, "intro")
        b.key(" ", "Space", 32)
        wait_room(b, "main_menu")
        b.wait("the menu's buttons", f"{STATE}.buttons.length > 0")
        first = button(b, "Save File 1")
        assert first["text"] == "Save File 1", f"save file 1 is gone after the reload: {first}"
        b.screenshot(os.path.join(shots, "main_menu_again.png"))

        # The browser refuses to store anything more (its storage full): a line says so, and
        # the game plays on.
        b.js("IDBObjectStore.prototype.put = function () { throw new DOMException('full', 'QuotaExceededError'); }")
        new_save_file(b, "Save File 2")
        b.wait("the line that progress is not kept", "!document.getElementById('notice').hidden")
        assert "not keeping your progress" in notice(b), notice(b)
        garden = b.frames()
        b.wait("the game playing on", f"{STATE}.frames > {garden + 30} && {STATE}.room === 'game'")
        b.screenshot(os.path.join(shots, "saves_refused.png"))

        # A phone held upright gets the hint to turn it; sideways, the game is seen again.
        turn_hidden = "document.getElementById('turn').hidden"
        assert b.js(turn_hidden), "no hint on a desktop"
        b.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        b.send("Emulation.setDeviceMetricsOverride", {"width": 390, "height": 844, "deviceScaleFactor": 3,
                                                      "mobile": True})
        b.wait("the hint to turn the phone", f"!{turn_hidden}")
        b.screenshot(os.path.join(shots, "upright.png"))
        b.send("Emulation.setDeviceMetricsOverride", {"width": 844, "height": 390, "deviceScaleFactor": 3,
                                                      "mobile": True})
        b.wait("the hint gone sideways", turn_hidden)

        # Every image and sound the game used was in the part of the content it came with.
        missing = [line for line in b.console if "cannot load" in line or "cannot read" in line]
        assert not missing, f"files the game could not read: {missing}"

        sizes = {n: os.path.getsize(os.path.join(web_dir, n))
                 for n in ("quillmoor.wasm", "quillmoor.js", "quillmoor.data", "quillmoor-more.data")}
        print("web build: " + ", ".join(f"{n} {s / 1e6:.2f} MB" for n, s in sizes.items()))
        print(f"start-up in headless Chromium, from the browser's cache: {startup_ms[1]:.0f} ms from the navigation "
              f"to the game ready ({startup_ms[0]:.0f} ms to the game's code running, then "
              f"{startup_ms[1] - startup_ms[0]:.0f} ms to check the content and read the saves)")
        print("browser test: the site, failed downloads and Retry, intro, language, main menu, two tabs, garden, "
              "save file 1 after a reload, saves refused, a phone upright")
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
    sys.exit(run(web, os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build-web-shots"))))
