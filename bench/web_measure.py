#!/usr/bin/python3
"""Figures of the browser build in headless chromium (WebGL 2 on SwiftShader):

    bench/web_measure.py [SITE]        (default build-web/site; ./setup.sh web makes it)

- download: the site's files as served, and gzip -9 of each (what a compressing host sends);
- load: from the address opened to the first front-end frame (a new player: the daily bonus),
  and, reloaded as a returning player, to the interactive main menu;
- frame time: wall time per game frame over a few seconds on the main menu and in a match the
  computer plays (the browser paces frames to 60 a second at best: 16.7 ms is the floor);
- memory: the page's WebAssembly memory and its JavaScript heap, in the match.
"""
import gzip
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from page import Browser, Game, Site, get  # noqa: E402

RUN = {"seed": 7, "clock": 1767225600, "ads": "off"}


def sizes(site):
    raw = packed = 0
    rows = []
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if not os.path.isfile(path):
            continue
        data = open(path, "rb").read()
        z = len(gzip.compress(data, 9))
        raw += len(data)
        packed += z
        rows.append((name, len(data), z))
    for name, r, z in rows:
        print("  %-22s %9.2f MB  gzip %7.2f MB" % (name, r / 1e6, z / 1e6))
    print("download: %.2f MB, %.2f MB compressed (gzip -9)" % (raw / 1e6, packed / 1e6))


def ms_per_frame(g, seconds=5):
    """Wall time per frame, and the share of it spent in the game's own frame (its code and
    issuing its GL calls; the rest is the browser drawing them and waiting for the display)."""
    g.js("""window.creaseInFrame = 0; window.creaseFrames = 0;
            Module.preMainLoop = () => { window.creaseT0 = performance.now(); };
            Module.postMainLoop = () => { window.creaseInFrame += performance.now() - window.creaseT0;
                                          window.creaseFrames++; };""")
    s0, t0 = g.state()["frame"], time.time()
    time.sleep(seconds)
    s1, t1 = g.state()["frame"], time.time()
    inside = g.js("return window.creaseInFrame / Math.max(1, window.creaseFrames)")
    return "%.1f ms a frame (%.1f ms of it in the game's frame)" % ((t1 - t0) * 1000 / max(1, s1 - s0), inside)


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "build-web/site"
    sizes(site)
    server = Site(site)
    b = Browser()
    try:
        g = Game(b, server.url)
        t0 = time.time()
        g.open(RUN)
        g.until("frontend.state", "DAILY_BONUS")
        print("load to the first front-end frame (new player, daily bonus): %.2f s" % (time.time() - t0))
        g.tap(698, 411)
        g.until("frontend.state", "MAIN_MENU")
        g.wait_for(lambda _: g.js("return Module.creaseStoreSynced() && Module.creaseSyncs > 0"), 10, "the store")
        b.driver.get("about:blank")
        t0 = time.time()
        g.open(RUN)
        g.until("frontend.state", "MAIN_MENU")
        print("load to the interactive main menu (returning player): %.2f s" % (time.time() - t0))
        g.frames(30)
        print("main menu: " + ms_per_frame(g))

        g = Game(b, server.url)
        b.driver.get("about:blank")
        g.open({**RUN, "autoplay": "1"})
        g.wait_for(lambda s: get(s, "ingame.state") in ("READY_TO_PLAY", "START_BOWLING", "BALL_IN_PLAY"), 600,
                   "a delivery")
        print("match (the computer on both sides): " + ms_per_frame(g))
        heap = g.js("return Module.HEAP8.length")
        js = b.cdp("Performance.enable") or {m["name"]: m["value"] for m in b.cdp("Performance.getMetrics")["metrics"]}
        print("memory in the match: WebAssembly %.0f MB, JavaScript heap %.0f MB" % (
            heap / 1e6, js.get("JSHeapUsedSize", 0) / 1e6))
    finally:
        b.close()
        server.close()


if __name__ == "__main__":
    main()
