#!/usr/bin/env python3
"""Measures the web build as a player opening it from a link would meet it, in headless Chromium
with software WebGL (the browser test's driver, tests/web/browser_test.py):

    measure.py BUILD_WEB_DIR [cold|transfer|memory|cpu|4g ...]   (all of them unless named)

cold      ready to play from the navigation, the browser's cache emptied each time (median of 6)
transfer  bytes over the wire on a first visit (the intro and the rest of the content) and a second
memory    the wasm memory in the main menu and in the garden, drawing on the CPU
cpu       the browser's CPU (every process of it) idling in the main menu for 5 s, in cores
4g        ready to play with DevTools' "Fast 4G" throttling, cache emptied (median of 3)
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time
import shutil

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/web"))
import browser_test as bt  # noqa: E402

# DevTools' Fast 4G: 9 Mbit/s down, 1.5 Mbit/s up, 60 ms latency (times its 2.75 factor).
FAST_4G = {"offline": False, "latency": 165, "downloadThroughput": 9e6 / 8 * 0.9,
           "uploadThroughput": 1.5e6 / 8 * 0.9}
MORE_IN = "typeof Module !== 'undefined' && Module.quillmoor && Module.quillmoor.moreIn"


def fresh_start(b, url):
    b.send("Network.enable")
    b.send("Network.clearBrowserCache")
    b.send("Page.navigate", {"url": "about:blank"})
    b.send("Page.navigate", {"url": url})
    b.wait("the game ready", "typeof Module !== 'undefined' && Module.quillmoor && Module.quillmoor.readyAt > 0")
    return b.js("Module.quillmoor.readyAt")


def to_menu(b, url):
    bt.start_page(b, url)
    bt.wait_room(b, "intro")
    if b.js(f"{bt.STATE}.buttons.length === 2"):
        english = bt.button(b, "English")
        b.click(english["x"], english["y"])
        b.wait("the language chosen", f"{bt.STATE}.buttons.length === 0")
    b.key(" ", "Space", 32)
    bt.wait_room(b, "main_menu")
    b.wait("the menu's buttons", f"{bt.STATE}.buttons.length > 0")
    bt.button(b, "Save File 1")


def tree_cpu(pid):
    """CPU seconds of a process and all its descendants."""
    kids, ticks = {}, {}
    for p in os.listdir("/proc"):
        if not p.isdigit():
            continue
        try:
            fields = open(f"/proc/{p}/stat").read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        kids.setdefault(int(fields[1]), []).append(int(p))
        ticks[int(p)] = int(fields[11]) + int(fields[12])
    todo, total = [pid], 0
    while todo:
        p = todo.pop()
        total += ticks.get(p, 0)
        todo += kids.get(p, [])
    return total / os.sysconf("SC_CLK_TCK")


def transferred(b):
    return b.js("performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
                ".reduce((s, e) => s + e.transferSize, 0)")


def main():
    web_dir = os.path.abspath(sys.argv[1])
    wanted = sys.argv[2:] or ["cold", "transfer", "memory", "cpu", "4g"]
    port = bt.free_port()
    server = subprocess.Popen([sys.executable, os.path.join(bt.ROOT, "tools/web/serve.py"), web_dir,
                               "127.0.0.1", str(port)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    profile = tempfile.mkdtemp(prefix="quillmoor-measure-")
    url = f"http://127.0.0.1:{port}/"
    time.sleep(0.5)
    b = bt.Browser(profile)
    try:
        b.open_page()
        if "cold" in wanted:
            runs = [fresh_start(b, url) for _ in range(7)][1:]  # the first warms the browser itself
            print(f"cold start: median {statistics.median(runs):.0f} ms ({', '.join(f'{r:.0f}' for r in runs)})")
        if "transfer" in wanted or "memory" in wanted or "cpu" in wanted:
            b.send("Network.enable")
            b.send("Network.clearBrowserCache")
            b.send("Page.navigate", {"url": "about:blank"})
            to_menu(b, url)
            b.wait("the rest of the content", MORE_IN)
            first = transferred(b)
            menu_mib = b.js("HEAPU8.length") / 2 ** 20
            if "cpu" in wanted:
                time.sleep(1)
                before, t0 = tree_cpu(b.proc.pid), time.monotonic()
                time.sleep(5)
                cores = (tree_cpu(b.proc.pid) - before) / (time.monotonic() - t0)
                print(f"cpu idling in the main menu: {cores:.2f} cores")
            if "memory" in wanted:
                bt.new_save_file(b, "Save File 1")
                garden = b.frames()
                b.wait("the garden's first second", f"{bt.STATE}.frames > {garden + 60}")
                print(f"wasm memory ({bt.state(b)['renderer']}): main menu {menu_mib:.0f} MiB, "
                      f"garden {b.js('HEAPU8.length') / 2 ** 20:.0f} MiB")
            if "transfer" in wanted:
                b.send("Page.reload", {"ignoreCache": False})
                b.wait("the page again", "document.readyState === 'complete' && typeof Module !== 'undefined'")
                b.wait("the game ready", f"{MORE_IN} && Module.quillmoor.readyAt > 0")
                print(f"transfer: first visit {first / 1e6:.2f} MB, second {transferred(b) / 1e6:.3f} MB")
        if "4g" in wanted:
            b.send("Network.enable")
            b.send("Network.emulateNetworkConditions", FAST_4G)
            runs = [fresh_start(b, url) for _ in range(3)]
            b.send("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": -1,
                                                        "uploadThroughput": -1})
            print(f"fast 4G: ready in {statistics.median(runs) / 1000:.2f} s "
                  f"({', '.join(f'{r / 1000:.2f}' for r in runs)})")
    finally:
        b.close()
        server.terminate()
        server.wait()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
