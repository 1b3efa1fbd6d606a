# SPDX-License-Identifier: GPL-3.0-or-later
"""Solvendo's page beside its floor, the same form as static HTML with no script and no
WebAssembly, in headless Chromium: the bytes of a first visit with gzip -9 and with brotli, the
time from navigation to the first frame that shows the window drawn, and the time from a key
press to the first frame that shows its verdict.

    bench_page.py SITE [ROUNDS]    (20 rounds by default)

The floor is written beside the site, into floor-site: the site's index.html without its
scripts, and the files it then loads (with the manifest's icons), so that it stays the same
form. The bytes are those of
the files the page loads (the page, its style, scripts, module, fonts, manifest and the icon
it names, and the worker's script) and, apart, those that the worker then keeps for the
offline start; the server's log of the first visit is printed beside them. The times are the
medians of interleaved rounds, each visit with a fresh browser profile, on a server that sends
the files compressed ahead with gzip -9 (as nginx's gzip_static would), and the median of the
rounds' ratios. The first frame with the window drawn is the first frame of Chromium's
screencast whose #Window matches the one at the end of the visit, but for 1 % of its pixels
(the text cursor)."""

import base64
import gzip
import io
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import time
import urllib.parse

import websocket
from PIL import Image, ImageChops

sys.dont_write_bytecode = True
from browser import Browser  # the page tests' driver (tests/page/)
import site_server  # the site's own server (tools/)

STORED = (".png", ".woff2", ".gz")  # compressed already: sent as they are
REFERENCE = re.compile(r'\b(?:href|src|data-wasm|data-worker|data-manifest)="([^"#]+)"')
STYLE_REFERENCE = re.compile(r'url\("?([^")#]+)"?\)')


def loaded_by(html, site):
    """The files a page loads, by the names in its markup and in its style sheets (the
    fonts): not its footer's links, nor the module's copy in a script that only a page from
    file:// loads."""
    head_and_scripts = re.sub(r"<footer>.*?</footer>", "", html, flags=re.S)
    names = {urllib.parse.urlsplit(n).path for n in REFERENCE.findall(head_and_scripts)}
    for sheet in [n for n in names if n.endswith(".css")]:
        with open(os.path.join(site, sheet), encoding="utf-8") as style:
            names |= {urllib.parse.urlsplit(n).path
                      for n in STYLE_REFERENCE.findall(style.read())}
    return sorted(n for n in names if n and "://" not in n)


def kept_by_worker(site):
    with open(os.path.join(site, "service-worker.js")) as worker:
        text = worker.read()
    files = json.loads(re.search(r"const FILES = (\{.*?\});", text, re.S).group(1))
    return sorted({urllib.parse.urlsplit(n).path for n in files} - {"./"})


def write_floor(site, floor):
    """The site's page without its scripts, and the files that it still loads."""
    with open(os.path.join(site, "index.html"), encoding="utf-8") as page:
        html = page.read()
    html = re.sub(r"<script\b[^>]*>.*?</script>\s*", "", html, flags=re.S)
    html = re.sub(r"<noscript>.*?</noscript>\s*", "", html, flags=re.S)
    html = html.replace('data-state="loading"', 'data-state="running"')
    shutil.rmtree(floor, ignore_errors=True)
    os.makedirs(floor)
    with open(os.path.join(floor, "index.html"), "w", encoding="utf-8") as page:
        page.write(html)
    names = loaded_by(html, site)
    # The browser reads the manifest, and may load its icons, for the floor too.
    with open(os.path.join(site, "manifest.webmanifest")) as manifest:
        names += [icon["src"].split("?")[0] for icon in json.load(manifest)["icons"]]
    for name in names:
        os.makedirs(os.path.dirname(os.path.join(floor, name)), exist_ok=True)
        shutil.copyfile(os.path.join(site, name), os.path.join(floor, name))


class Files:
    """A site's files, with their gzip -9 and brotli forms, made once."""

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
                self.forms[os.path.relpath(path, folder)] = forms

    def size(self, name, encoding):
        forms = self.forms[name]
        return len(forms.get(encoding, forms["identity"]))


class Server(site_server.Server):
    """The site's server, sending Files from memory, with gzip where the browser takes it; notes
    each body."""

    def __init__(self, files):
        self.files = files
        self.sent = []
        server = self

        class Handler(site_server.Handler):
            def do_GET(self):
                name = urllib.parse.urlsplit(self.path).path.lstrip("/") or "index.html"
                if name not in server.files.forms:
                    self.send_error(404)
                    server.sent.append((name, 404, 0))
                    return
                forms = server.files.forms[name]
                encoding = "gzip" if "gzip" in forms and \
                    "gzip" in self.headers.get("Accept-Encoding", "") else "identity"
                body = forms[encoding]
                self.send_response(200)
                self.send_header("Content-Type", site_server.type_of(name))
                self.send_header("Content-Length", str(len(body)))
                if encoding != "identity":
                    self.send_header("Content-Encoding", encoding)
                self.end_headers()
                self.wfile.write(body)
                server.sent.append((name, 200, len(body)))

        super().__init__(files.folder, quiet=True, handler=Handler)
        self.start()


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

    def box(self, selector):
        x, y, width, height = self.browser.evaluate(
            "(() => { const r = document.querySelector('%s').getBoundingClientRect(); "
            "return [r.x, r.y, r.width, r.height]; })()" % selector)
        return round(x), round(y), round(x + width), round(y + height)

    def visit(self, url, worker):
        """Navigates, waits for the page to run (and for its worker to control it), and
        returns the milliseconds to the first frame with the window drawn."""
        # From a blank page, so that no frame of an earlier visit shows a window.
        self.browser.call("Page.navigate", url="about:blank")
        self.run_for(0.3)
        self.frames = []
        self.browser.call("Page.navigate", url=url)
        deadline = time.monotonic() + 60
        while self.state() != "running":
            if time.monotonic() > deadline:
                raise RuntimeError("the page did not start: %s" % self.browser.errors)
            self.run_for(0.05)
        origin = self.browser.evaluate("performance.timeOrigin") / 1000
        if worker:
            while not self.browser.evaluate("!!navigator.serviceWorker.controller"):
                if time.monotonic() > deadline:
                    raise RuntimeError("no service worker took the page")
                self.run_for(0.1)
        self.run_for(1.0)
        frames = [f for f in self.frames if f[0] >= origin]
        return (first_frame_like(frames, self.box("#Window")) - origin) * 1000

    def responses(self, count):
        """A run of count equations, each answered with nothing chosen and Solve pressed by
        Return: for each, the milliseconds from the key press to the first frame whose
        verdict differs from the one before it."""
        b = self.browser
        b.key("a", ["Ctrl"])
        b.type(str(count))
        b.key("Return")
        self.run_for(0.5)
        verdict = self.box("#SolCheck")
        times = []
        for _ in range(count):
            self.run_for(0.3)
            before = decode(self.frames[-1][1]).crop(verdict)
            pressed = time.time()
            b.key("Return")  # Solve
            self.run_for(0.5)
            later = [f for f in self.frames if f[0] >= pressed]
            shown = next((t for t, data in later if differing(decode(data).crop(verdict),
                                                               before) > 20), None)
            if shown is None:
                raise RuntimeError("no frame shows the verdict")
            times.append((shown - pressed) * 1000)
            b.key("Return")  # Next
        return times

    def close(self):
        self.browser.close()


def decode(frame):
    return Image.open(io.BytesIO(base64.b64decode(frame))).convert("RGB")


def differing(a, b):
    difference = ImageChops.difference(a, b).convert("L")
    return sum(difference.point(lambda value: 255 if value else 0).histogram()[255:])


def first_frame_like(frames, box):
    """The time of the first frame whose box matches that of the last frame."""
    final = decode(frames[-1][1])
    window = final.crop(box)
    area = (box[2] - box[0]) * (box[3] - box[1])
    for timestamp, data in frames:
        image = decode(data)
        if image.size == final.size and differing(image.crop(box), window) <= area // 100:
            return timestamp
    raise RuntimeError("no frame shows the window")


def kilobytes(count):
    return "%.1f kB" % (count / 1000)


def main():
    site = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    floor = os.path.join(os.path.dirname(os.path.abspath(site)), "floor-site")
    write_floor(site, floor)
    with open(os.path.join(site, "index.html"), encoding="utf-8") as page:
        page_files = ["index.html"] + loaded_by(page.read(), site)
    with open(os.path.join(floor, "index.html"), encoding="utf-8") as page:
        floor_files = ["index.html"] + loaded_by(page.read(), floor)
    worker_files = [n for n in kept_by_worker(site) if n not in page_files]
    files = {"Solvendo": Files(site), "floor": Files(floor)}

    print("A first visit's bytes, as files compressed ahead (raw, gzip -9, brotli -q 11):")
    totals = {}
    for label, name, names in (("page", "Solvendo", page_files), ("floor", "floor", floor_files),
                               ("kept by the worker", "Solvendo", worker_files)):
        for file in names:
            print("  %-20s %-44s %8d %8d %8d" % (label, file, files[name].size(file, "identity"),
                                                files[name].size(file, "gzip"),
                                                files[name].size(file, "br")))
        totals[label] = [sum(files[name].size(f, e) for f in names)
                         for e in ("identity", "gzip", "br")]
    print()
    print("%-40s %10s %10s %10s" % ("", "raw", "gzip -9", "brotli"))
    for label in totals:
        print("%-40s %10s %10s %10s" % ((label,) + tuple(kilobytes(t) for t in totals[label])))
    print("%-40s %10s %10s %10s" % (("page and worker",) + tuple(
        kilobytes(a + b) for a, b in zip(totals["page"], totals["kept by the worker"]))))

    servers = {name: Server(files[name]) for name in files}
    first = {name: [] for name in files}
    again = {name: [] for name in files}
    responses = []
    served = {}
    try:
        # Round 0 warms the machine's caches and logs what the server sends.
        for number in range(rounds + 1):
            for name, server in servers.items():
                server.sent = []
                visits = Visits()
                try:
                    milliseconds = visits.visit(server.url, name == "Solvendo")
                    served.setdefault(name, list(server.sent))
                    milliseconds_again = visits.visit(server.url, name == "Solvendo")
                    if name == "Solvendo" and number > 0 and len(responses) < 3 * rounds:
                        responses += visits.responses(3)
                finally:
                    visits.close()
                if number > 0:
                    first[name].append(milliseconds)
                    again[name].append(milliseconds_again)
            print("round %d of %d" % (number, rounds), file=sys.stderr)
    finally:
        for server in servers.values():
            server.close()

    print()
    print("What the server sent in the first visit, gzip where taken (body bytes):")
    for name in servers:
        print("  %-9s %s" % (name, ", ".join("%s %d %d" % s for s in sorted(served[name]))))
        print("  %-9s %s in all" % ("", kilobytes(sum(s[2] for s in served[name]))))
    print()
    print("%-38s %12s %12s %7s" % ("", "Solvendo", "floor", "ratio"))
    for times, label in ((first, "first frame, first visit"), (again, "first frame, next visit")):
        medians = [statistics.median(times[name]) for name in servers]
        ratio = statistics.median(a / b for a, b in zip(times["Solvendo"], times["floor"]))
        print("%-38s %9.0f ms %9.0f ms %7.2f" % ("%s, median" % label, medians[0], medians[1],
                                                 ratio))
    print("%-38s %9.1f ms   (max %.1f ms, %d presses)" % (
        "key press to its verdict painted, median", statistics.median(responses),
        max(responses), len(responses)))
    print()
    print("Each visit's time, in ms:")
    for times, label in ((first, "first visit"), (again, "next visit")):
        for name in servers:
            print("  %-11s %-9s %s" % (label, name, " ".join("%.0f" % t for t in times[name])))
    print("  %-21s %s" % ("responses", " ".join("%.1f" % t for t in responses)))


if __name__ == "__main__":
    main()
