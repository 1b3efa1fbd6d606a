# SPDX-License-Identifier: GPL-3.0-or-later
"""Solvendo's page beside the one-label page, in headless Chromium: the bytes that a static
server sends for a first visit, compressed with gzip and with brotli, and the time from
navigation to the first frame that shows the window drawn, on a first visit and on the next
one. Each visit has a fresh browser profile; the pages take turns, round by round, so that both
meet the same machine, and each time is given as the median over the rounds, with the median
of the rounds' ratios.

    bench_page.py SOLVENDO_SITE LABEL_SITE [ROUNDS]    (20 rounds by default)

The server sends every file but the PNGs and the source archive compressed, as files compressed
ahead with gzip -9 or brotli -q 11 (as nginx's gzip_static or brotli_static would send them),
and answers If-Modified-Since; the bytes are those of the bodies it sends, headers aside. The
first frame with the window drawn is the first frame of Chromium's screencast whose window, the
296 x 333 client area, matches the window at the end of the visit (but for the text cursor)."""

import base64
import gzip
import http.server
import io
import json
import os
import statistics
import subprocess
import sys
import threading
import time
import urllib.parse
from email.utils import formatdate, parsedate_to_datetime

import websocket
from PIL import Image, ImageChops

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
from browser import Browser  # noqa: E402

SIZE = (296, 333)
FORM = (239, 239, 239)
TYPES = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
         ".webmanifest": "application/manifest+json", ".png": "image/png",
         ".txt": "text/plain", ".gz": "application/gzip"}
STORED = (".png", ".gz")  # sent as they are


class Files:
    """A site's files, with their gzip and brotli forms, made once."""

    def __init__(self, folder):
        self.folder = folder
        self.forms = {}
        for root, _, names in os.walk(folder):
            for name in names:
                path = os.path.join(root, name)
                with open(path, "rb") as contents:
                    raw = contents.read()
                forms = {"identity": raw}
                if not name.endswith(STORED):
                    forms["gzip"] = gzip.compress(raw, 9, mtime=0)
                    forms["br"] = subprocess.run(["brotli", "-c", "-q", "11", path], check=True,
                                                 capture_output=True).stdout
                self.forms["/" + os.path.relpath(path, folder)] = (forms, os.stat(path).st_mtime)


class Server:
    """Serves Files on 127.0.0.1 in one encoding, and notes each body's bytes."""

    def __init__(self, files):
        self.files = files
        self.encoding = "gzip"
        self.sent = []
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                path = urllib.parse.urlsplit(self.path).path
                if path.endswith("/"):
                    path += "index.html"
                if path not in server.files.forms:
                    self.send_error(404)
                    server.sent.append((path, 404, 0))
                    return
                forms, mtime = server.files.forms[path]
                since = self.headers.get("If-Modified-Since")
                if since and parsedate_to_datetime(since).timestamp() >= int(mtime):
                    self.send_response(304)
                    self.end_headers()
                    server.sent.append((path, 304, 0))
                    return
                accepted = self.headers.get("Accept-Encoding", "")
                encoding = server.encoding if server.encoding in forms and \
                    server.encoding in accepted else "identity"
                body = forms[encoding]
                self.send_response(200)
                self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1],
                                                           "application/octet-stream"))
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Last-Modified", formatdate(mtime, usegmt=True))
                if encoding != "identity":
                    self.send_header("Content-Encoding", encoding)
                    self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                self.wfile.write(body)
                server.sent.append((path, 200, len(body)))

            def log_message(self, format, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Visits:
    """A browser with a fresh profile, whose screencast frames are kept with their times."""

    def __init__(self):
        self.browser = Browser()
        self.frames = []
        note = self.browser._note

        def keep_frames(message):
            if message.get("method") == "Page.screencastFrame":
                params = message["params"]
                # Acknowledged at once, or Chromium sends no further frame.
                self.browser.socket.send(json.dumps({
                    "id": 0, "method": "Page.screencastFrameAck",
                    "params": {"sessionId": params["sessionId"]}}))
                self.frames.append((params["metadata"]["timestamp"], params["data"]))
            else:
                note(message)

        self.browser._note = keep_frames
        self.browser.call("Page.startScreencast", format="png", everyNthFrame=1)

    def run_for(self, seconds):
        deadline = time.monotonic() + seconds
        socket = self.browser.socket
        try:
            while time.monotonic() < deadline:
                socket.settimeout(max(0.01, deadline - time.monotonic()))
                try:
                    self.browser._note(json.loads(socket.recv()))
                except websocket.WebSocketTimeoutException:
                    pass
        finally:
            socket.settimeout(30)

    def state(self):
        try:
            return self.browser.evaluate("document.body ? document.body.dataset.state : ''")
        except RuntimeError:
            return ""  # between documents

    def visit(self, url, worker):
        """Navigates, waits for the program to run (and for its service worker to control
        the page), and returns the milliseconds to the first frame with the window drawn."""
        # From a blank page, so that no frame of an earlier visit shows a window.
        self.browser.call("Page.navigate", url="about:blank")
        self.run_for(0.3)
        self.frames = []
        self.browser.call("Page.navigate", url=url)
        deadline = time.monotonic() + 60
        while self.state() != "running":
            if time.monotonic() > deadline:
                raise RuntimeError("the page did not start: %s" % self.browser.console[-5:])
            self.run_for(0.05)
        origin = self.browser.evaluate("performance.timeOrigin") / 1000
        if worker:
            while not self.browser.evaluate("!!navigator.serviceWorker.controller"):
                if time.monotonic() > deadline:
                    raise RuntimeError("no service worker took the page")
                self.run_for(0.1)
        self.run_for(1.0)
        return (first_window_frame([f for f in self.frames if f[0] >= origin]) - origin) * 1000

    def close(self):
        self.browser.close()


def decode(frame):
    return Image.open(io.BytesIO(base64.b64decode(frame))).convert("RGB")


def find_window(image):
    """The client area's top-left corner: a rectangle of the window's colour at its corners."""
    width, height = image.size
    pixels = image.load()
    for y in range(height - SIZE[1]):
        for x in range(width - SIZE[0]):
            if pixels[x, y] == FORM and pixels[x + SIZE[0] - 1, y] == FORM and \
                    pixels[x, y + SIZE[1] - 1] == FORM and \
                    pixels[x + SIZE[0] - 1, y + SIZE[1] - 1] == FORM and \
                    (x == 0 or pixels[x - 1, y] != FORM) and (y == 0 or pixels[x, y - 1] != FORM):
                return x, y
    return None


def first_window_frame(frames):
    final = decode(frames[-1][1])
    corner = find_window(final)
    if corner is None:
        raise RuntimeError("the last frame shows no window")
    box = (corner[0], corner[1], corner[0] + SIZE[0], corner[1] + SIZE[1])
    window = final.crop(box)
    for timestamp, data in frames:
        image = decode(data)
        if image.size != final.size:
            continue
        difference = ImageChops.difference(image.crop(box), window).convert("L")
        differing = sum(difference.point(lambda value: 255 if value else 0).histogram()[255:])
        if differing <= SIZE[0] * SIZE[1] // 100:
            return timestamp
    raise RuntimeError("no frame shows the window")


def megabytes(count):
    return "%.2f MB" % (count / 1e6)


def main():
    solvendo_site, label_site = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    pages = [("Solvendo", Server(Files(solvendo_site)), True),
             ("one label", Server(Files(label_site)), False)]
    first = {name: [] for name, _, _ in pages}
    again = {name: [] for name, _, _ in pages}
    sent = {}
    try:
        # Round 0 counts the bytes with either compression and warms the machine's caches; the
        # timed rounds have the server send gzip.
        for number in range(rounds + 1):
            for encoding in ("gzip", "br") if number == 0 else ("gzip",):
                for name, server, worker in pages:
                    server.encoding = encoding
                    server.sent = []
                    visits = Visits()
                    try:
                        milliseconds = visits.visit(server.url, worker)
                        bytes_sent = list(server.sent)
                        milliseconds_again = visits.visit(server.url, worker)
                    finally:
                        visits.close()
                    sent.setdefault((name, encoding), bytes_sent)
                    if number > 0:
                        first[name].append(milliseconds)
                        again[name].append(milliseconds_again)
            print("round %d of %d" % (number, rounds), file=sys.stderr)
    finally:
        for _, server, _ in pages:
            server.close()

    print("Sent for a first visit (bodies; the page's files and the service worker's):")
    for name, _, _ in pages:
        for encoding in ("gzip", "br"):
            print("  %-9s %-6s %s" % (name, encoding, ", ".join(
                "%s %s %d" % (path, status, count) for path, status, count in
                sorted(sent[(name, encoding)]))))
    print()
    print("%-38s %12s %12s %7s" % ("", "Solvendo", "one label", "ratio"))
    for encoding, label in (("gzip", "sent with gzip"), ("br", "sent with brotli")):
        totals = [sum(count for _, _, count in sent[(name, encoding)]) for name, _, _ in pages]
        print("%-38s %12s %12s %7.2f" % (label, megabytes(totals[0]), megabytes(totals[1]),
                                         totals[0] / totals[1]))
    for times, label in ((first, "first frame, first visit"), (again, "first frame, next visit")):
        medians = [statistics.median(times[name]) for name, _, _ in pages]
        ratio = statistics.median(a / b for a, b in zip(times["Solvendo"], times["one label"]))
        print("%-38s %9.0f ms %9.0f ms %7.2f" % ("%s, median" % label, medians[0], medians[1],
                                                 ratio))
    print()
    print("The ratios are the medians of the rounds' ratios. Each visit's time, in ms:")
    for times, label in ((first, "first visit"), (again, "next visit")):
        for name, _, _ in pages:
            print("  %-11s %-9s %s" % (label, name, " ".join("%.0f" % t for t in times[name])))


if __name__ == "__main__":
    main()
