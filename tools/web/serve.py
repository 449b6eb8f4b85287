#!/usr/bin/env python3
"""Serves the web build's site folder over plain HTTP (the page, the code, the assets).

    serve.py SITE [--host 127.0.0.1] [--port 8034]

127.0.0.1 is this machine only; --host 0.0.0.0 serves the home network too (a phone opens
http://<this machine's address>:PORT/). Browsers give a service worker (offline play) only
over HTTPS or on localhost; over plain HTTP on a network the game plays online.
"""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".svg": "image/svg+xml",
    }

    def end_headers(self):
        # Revalidate every time: a rebuilt site is seen at once (a 304 costs nothing).
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if "--quiet" not in sys.argv:
            super().log_message(fmt, *args)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("site")
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=8034)
    p.add_argument("--quiet", action="store_true")
    a = p.parse_args()
    server = http.server.ThreadingHTTPServer((a.host, a.port), functools.partial(Handler, directory=a.site))
    host, port = server.server_address[:2]
    shown = "localhost" if host in ("127.0.0.1", "::1") else host
    print(f"web: serving {a.site} at http://{shown}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
