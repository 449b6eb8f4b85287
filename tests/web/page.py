"""The web build in a real browser: Debian's chromium, headless, driven through selenium and the
DevTools protocol. Touches are real touch events (Input.dispatchTouchEvent), in the game's
virtual-screen units (960 x 640, origin top left; the page is 960 x 640 CSS pixels, so they
are the same); the game's state dump is read from the page (window.creaseState()).
"""
import base64
import functools
import http.server
import json
import os
import shutil
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WIDTH, HEIGHT = 960, 640


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
    }

    def log_message(self, *args):
        pass


class Site:
    """The site folder served on a free port of 127.0.0.1 for as long as the test runs."""

    def __init__(self, folder):
        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def get(state, path):
    """A state-dump field by dotted path, as the scripts' `until` reads it."""
    node = state
    for part in path.split("."):
        if isinstance(node, dict) and part in node:
            node = node[part]
        elif isinstance(node, list) and part.isdigit() and int(part) < len(node):
            node = node[int(part)]
        else:
            return None
    return node


class Browser:
    """One chromium with a profile of its own (its IndexedDB is the player's saved game)."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="crease-chromium-")
        opts = webdriver.ChromeOptions()
        opts.binary_location = CHROMIUM
        for a in ["--headless=new", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--disable-quic",
                  "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                  # A test's tab is never in the background: keep its frames coming.
                  "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                  "--disable-backgrounding-occluded-windows",
                  "--autoplay-policy=user-gesture-required",
                  "--user-data-dir=" + self.profile, "--window-size=%d,%d" % (WIDTH, HEIGHT)]:
            opts.add_argument(a)
        if os.geteuid() == 0:
            opts.add_argument("--no-sandbox")  # chromium's sandbox refuses to run as root
        opts.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=opts)
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": True,
                  "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.log = []

    def cdp(self, cmd, args=None):
        return self.driver.execute_cdp_cmd(cmd, args or {})

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def console(self):
        """The page's console since the last call (the game's log lines among them)."""
        self.log += [e["message"] for e in self.driver.get_log("browser")]
        return self.log


class Game:
    """The page of one run: load it, read its state, touch it."""

    def __init__(self, browser, url):
        self.b = browser
        self.url = url
        self.frame_wait = 0

    def open(self, params, timeout=90):
        query = "&".join("%s=%s" % kv for kv in params.items())
        self.b.driver.get(self.url + ("?" + query if query else ""))
        self.wait_for(lambda s: get(s, "frontend.state") is not None, timeout, "the game to start")
        return self

    def state(self):
        return self.b.driver.execute_script("return window.creaseState ? window.creaseState() : null;")

    def js(self, script, *args):
        return self.b.driver.execute_script(script, *args)

    def wait_for(self, test, seconds, what):
        """Polls the state until test(state) holds. `seconds` is game time at the run's 60 frames a
        second (SwiftShader may draw a match far slower than the clock on the wall), with a
        wall-clock limit far beyond it for a page that stopped."""
        start_frame = None
        begin = time.time()
        wall_end = begin + max(120, seconds * 20)
        last = None
        while time.time() < wall_end:
            last = self.state()
            if last and test(last):
                return last
            frame = get(last, "frame") if last else None
            if frame is None and time.time() > begin + seconds:
                break  # the game never started
            if frame is not None:
                start_frame = frame if start_frame is None else start_frame
                if frame - start_frame > seconds * 60:
                    break
            time.sleep(0.02)
        raise AssertionError("timed out after %ss waiting for %s; last state: %s; console: %s" % (
            seconds, what, json.dumps(last)[:1500] if last else None, self.b.console()[-15:]))

    def until(self, path, value, seconds=30):
        return self.wait_for(lambda s: get(s, path) == value, seconds, "%s == %r" % (path, value))

    def frames(self, n):
        start = get(self.state(), "frame")
        return self.wait_for(lambda s: get(s, "frame") >= start + n, n / 60 + 30, "%d frames" % n)

    # Touches: real touch events on the page.
    def touch(self, kind, points):
        self.b.cdp("Input.dispatchTouchEvent", {
            "type": kind,
            "touchPoints": [{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1}
                            for i, (x, y) in points]})

    def tap(self, x, y):
        self.touch("touchStart", [(0, (x, y))])
        self.frames(2)
        self.touch("touchEnd", [])
        self.frames(2)

    def press(self, x, y):
        self.touch("touchStart", [(0, (x, y))])
        self.frames(2)

    def move(self, x, y, steps=10, start=None):
        x0, y0 = start if start else (x, y)
        for i in range(1, steps + 1):
            self.touch("touchMove", [(0, (x0 + (x - x0) * i / steps, y0 + (y - y0) * i / steps))])
            self.frames(1)

    def release(self):
        self.touch("touchEnd", [])
        self.frames(2)

    def swipe(self, x1, y1, x2, y2, steps=3, lift=None):
        """One finger down, moved in a few steps and lifted: the batting swipe. The game reads
        the stroke as the finger lifts; lift=(path, value) keeps it down until the state shows
        that (a player's finger waiting for the ball), however slowly the browser draws."""
        self.touch("touchStart", [(0, (x1, y1))])
        for i in range(1, steps + 1):
            self.touch("touchMove", [(0, (x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps))])
        if lift:
            self.until(*lift, seconds=30)
        self.touch("touchEnd", [])

    # Sound.
    def audio_peak(self, buffers=8):
        """The loudest sample (0 to 1) of the next few buffers the game's mixer hands the
        browser's speakers: what a player hears, after the Ogg decoding and the mixing."""
        return self.b.driver.execute_async_script("""
            const [n, done] = arguments;
            const node = Module.SDL2.audio.scriptProcessorNode, play = node.onaudioprocess;
            let left = n, peak = 0;
            node.onaudioprocess = function (e) {
              play(e);
              for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c)
                for (const v of e.outputBuffer.getChannelData(c)) peak = Math.max(peak, Math.abs(v));
              if (--left === 0) { node.onaudioprocess = play; done(peak); }
            };
        """, buffers)

    # Pictures.
    def screenshot_png(self):
        shot = self.b.cdp("Page.captureScreenshot", {"format": "png"})
        return base64.b64decode(shot["data"])

    def compare(self, png_a, png_b):
        """How far two pictures of the same size are apart, decoded and measured by the browser:
        {"width", "height", "mean"} (mean of |difference| per channel, 0-255) and "over" (the
        share of pixels with a channel more than 48 apart)."""
        return self.b.driver.execute_async_script("""
            const [a, b, done] = arguments;
            const load = (data) => fetch('data:image/png;base64,' + data).then(r => r.blob()).then(createImageBitmap);
            Promise.all([load(a), load(b)]).then(([ia, ib]) => {
              if (ia.width !== ib.width || ia.height !== ib.height)
                return done({width: ia.width, height: ia.height, other: [ib.width, ib.height]});
              const px = (img) => { const c = new OffscreenCanvas(img.width, img.height);
                                    const g = c.getContext('2d'); g.drawImage(img, 0, 0);
                                    return g.getImageData(0, 0, img.width, img.height).data; };
              const da = px(ia), db = px(ib);
              let sum = 0, over = 0;
              for (let i = 0; i < da.length; i += 4) {
                let worst = 0;
                for (let k = 0; k < 3; ++k) { const d = Math.abs(da[i + k] - db[i + k]); sum += d; if (d > worst) worst = d; }
                if (worst > 48) over++;
              }
              const n = da.length / 4;
              done({width: ia.width, height: ia.height, mean: sum / (n * 3), over: over / n});
            }, (e) => done({error: String(e)}));
        """, base64.b64encode(png_a).decode(), base64.b64encode(png_b).decode())
