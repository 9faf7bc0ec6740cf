#!/usr/bin/env python3
"""Serves the browser build on this machine only (127.0.0.1), printing its address.

The site folder is served as it is, compressed (gzip, done once as it starts) for a browser that
accepts it; with --scripts, /scripts/NAME serves the script files of that folder (the page plays
one named in its address, see shell/vexilla-page.js). Port 0 picks a free port.

Usage: serve.py SITE_FOLDER [--port N] [--scripts FOLDER]
"""
import argparse
import email.utils
import functools
import gzip
import io
import http.server
import os
import sys

COMPRESSED = (".wasm", ".js", ".data", ".json", ".html", ".webmanifest")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".script": "text/plain; charset=utf-8"}
    scripts = None
    packed = {}  # (path, modification time) -> gzip bytes

    def translate_path(self, path):
        clean = path.split("?", 1)[0].split("#", 1)[0]
        if self.scripts and clean.startswith("/scripts/"):
            name = os.path.basename(clean)
            if name and not name.startswith(".") and name.endswith(".script"):
                return os.path.join(self.scripts, name)
            return os.path.join(self.scripts, ".none")
        return super().translate_path(path)

    @classmethod
    def pack_all(cls, site):
        """Compresses the site's files once, before the first visit asks for them."""
        for folder, _, names in os.walk(site):
            for name in names:
                path = os.path.join(folder, name)
                if path.endswith(COMPRESSED):
                    cls.packed_bytes(path)

    @classmethod
    def packed_bytes(cls, path):
        key = (path, os.stat(path).st_mtime_ns)
        if key not in cls.packed:
            with open(path, "rb") as source:
                cls.packed[key] = gzip.compress(source.read(), 9, mtime=0)
        return cls.packed[key]

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (accepts and path.endswith(COMPRESSED) and os.path.isfile(path)):
            return super().send_head()
        modified = os.stat(path).st_mtime
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(modified) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.end_headers()
                    return None
            except (TypeError, ValueError):
                pass
        body = self.packed_bytes(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(int(modified)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build on 127.0.0.1.")
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--scripts")
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.site, "index.html")):
        sys.exit(f"serve: {options.site} holds no built site: run scripts/web/build.sh")
    Handler.scripts = os.path.abspath(options.scripts) if options.scripts else None
    site = os.path.abspath(options.site)
    Handler.pack_all(site)
    handler = functools.partial(Handler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    print(f"serve: the game is at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
