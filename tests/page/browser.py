# SPDX-License-Identifier: GPL-3.0-or-later
"""The site served on 127.0.0.1, under a sub-path and with a strict Content-Security-Policy,
and a headless Chromium driven over the DevTools protocol, with the keys, clicks, taps,
screenshots and accessibility tree that the page tests use."""

import base64
import io
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket
from PIL import Image

import site_server  # the site's own server (tools/), which scripts/run-web.sh runs

POLICY = site_server.STRICT_POLICY
# The site lives below the server's root, as on a shared host.
PREFIX = "/school/solvendo/"


class Site(site_server.Server):
    """The site's server, already serving: at PREFIX, with POLICY, on a free port or on the port
    of an earlier server, for another version of a site at the same address."""

    def __init__(self, folder, port=0, handler=site_server.Handler):
        super().__init__(folder, port, prefix=PREFIX, headers={"Content-Security-Policy": POLICY},
                         quiet=True, handler=handler)
        self.start()


def chromium_path():
    """SOLVENDO_CHROMIUM, else chromium on PATH."""
    path = os.environ.get("SOLVENDO_CHROMIUM") or shutil.which("chromium")
    if not path:
        raise SystemExit("No chromium on PATH; SOLVENDO_CHROMIUM names another one")
    return path


# Key names as the DOM has them: (key, code, Windows virtual key code).
KEYS = {
    "Return": ("Enter", "Enter", 13), "Tab": ("Tab", "Tab", 9), "Space": (" ", "Space", 32),
    "Backspace": ("Backspace", "Backspace", 8), "Escape": ("Escape", "Escape", 27),
    "End": ("End", "End", 35),
}
MODIFIERS = {"Alt": 1, "Ctrl": 2, "Shift": 8}


def key_of(char):
    if char.isdigit():
        return char, "Digit" + char, ord(char)
    if char.isalpha():
        return char, "Key" + char.upper(), ord(char.upper())
    if char == "-":
        return "-", "Minus", 189
    if char == " ":
        return KEYS["Space"]
    raise ValueError("no key for %r" % char)


def written_port(process, path, read, browser, protocol):
    """The port that a browser started on port 0 writes into path, once read can take it from
    the open file; an error if the browser ends or writes none within 30 s."""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise RuntimeError("%s ended at once: see %s" % (browser, os.path.join(
                os.path.dirname(path), "stderr.txt")))
        try:
            with open(path) as written:
                return read(written)
        except (FileNotFoundError, ValueError, KeyError):
            time.sleep(0.1)
    raise RuntimeError("%s opened no %s port" % (browser, protocol))


class Waiting:
    """wait_for, over the evaluate and pump of the driver it is part of: the value of expression
    once it holds, or None after seconds."""

    def wait_for(self, expression, seconds=30):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                value = None  # a page on its way in has no document to evaluate in yet
            if value:
                return value
            self.pump(0.1)
        return None


class SocketEvents:
    """call and pump, for a driver that talks to its browser in JSON over self.socket, numbering
    its commands from self.next_id, taking each event the browser sends in self._note, and
    reading a command's failure from its answer with self._failure."""

    def call(self, method, **params):
        self.next_id += 1
        number = self.next_id
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == number:
                failure = self._failure(message)
                if failure:
                    raise RuntimeError("%s: %s" % (method, failure))
                return message.get("result", {})
            self._note(message)

    def pump(self, seconds):
        """Lets the page run, taking in the events that arrive meanwhile."""
        self.socket.settimeout(seconds)
        try:
            while True:
                self._note(json.loads(self.socket.recv()))
        except websocket.WebSocketTimeoutException:
            pass
        finally:
            self.socket.settimeout(30)


class Browser(Waiting, SocketEvents):
    """A headless Chromium with one page, its own empty profile, and a DevTools connection."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="solvendo-chromium-")
        flags = [
            "--headless", "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
            "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic",
            "--disable-extensions", "--mute-audio", "--hide-scrollbars",
            "--window-size=800,600", "--force-device-scale-factor=1",
        ]
        # Chromium's sandbox cannot start as root.
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.process = subprocess.Popen([chromium_path(), *flags, "about:blank"],
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=open(os.path.join(self.profile, "stderr.txt"), "w"))
        port = self._debugging_port()
        pages = []
        deadline = time.monotonic() + 20
        while not pages and time.monotonic() < deadline:
            with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port) as answer:
                pages = [t for t in json.load(answer) if t["type"] == "page"]
            time.sleep(0.1)
        if not pages:
            raise RuntimeError("Chromium opened no page")
        # Chromium refuses DevTools connections that name an origin.
        self.socket = websocket.create_connection(pages[0]["webSocketDebuggerUrl"],
                                                  timeout=30, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.console = []
        # Console errors, uncaught exceptions and the browser's own errors, such as a policy's
        # refusals.
        self.errors = []
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Log.enable")

    def _debugging_port(self):
        return written_port(self.process, os.path.join(self.profile, "DevToolsActivePort"),
                            lambda lines: int(lines.readline()), "Chromium", "DevTools")

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    def _note(self, message):
        self.events.append(message)
        method = message.get("method")
        if method == "Runtime.consoleAPICalled":
            args = message["params"]["args"]
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in args)
            self.console.append(text)
            if message["params"]["type"] in ("error", "assert"):
                self.errors.append("console: " + text)
        elif method == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            text = "exception: " + details.get("exception", {}).get(
                "description", details.get("text", ""))
            self.console.append(text)
            self.errors.append(text)
        elif method == "Log.entryAdded" and message["params"]["entry"]["level"] == "error":
            entry = message["params"]["entry"]
            # A favicon that a test's page has not is no fault of the page.
            if "favicon.ico" not in entry.get("url", ""):
                self.errors.append("%s: %s" % (entry["source"], entry["text"]))

    @staticmethod
    def _failure(answer):
        return answer.get("error")

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def open(self, url):
        self.call("Page.navigate", url=url)

    # Input, as the DOM delivers it to the page.

    def key(self, name, modifiers=()):
        key, code, vk = KEYS[name] if name in KEYS else key_of(name)
        mask = sum(MODIFIERS[m] for m in modifiers)
        text = key if len(key) == 1 and not (mask & 3) else ""
        if name == "Return":
            text = "\r"
        self.call("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown", key=key,
                  code=code, windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk, text=text,
                  unmodifiedText=text, modifiers=mask)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk, modifiers=mask)
        self.pump(0.03)

    def type(self, text):
        for char in text:
            self.key(char)

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      buttons=0 if kind == "mouseReleased" else 1, clickCount=1)
        self.pump(0.03)

    def tap(self, x, y):
        """A finger's tap, as a touch screen sends it."""
        point = {"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.pump(0.15)

    def insert_text(self, text):
        """Text as an on-screen keyboard sends it, without key events."""
        self.call("Input.insertText", text=text)
        self.pump(0.05)

    def screenshot(self):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def accessibility(self):
        """The accessibility tree, as screen readers get it: for each element with an id, its
        node's role, name, description, value, properties and the texts inside it."""
        self.call("DOM.enable")
        self.call("Accessibility.enable")
        document = self.call("DOM.getDocument", depth=-1, pierce=True)["root"]
        ids = {}

        def walk(node):
            attributes = node.get("attributes", [])
            for key, value in zip(attributes[::2], attributes[1::2]):
                if key == "id":
                    ids[node["backendNodeId"]] = value
            for child in node.get("children", []):
                walk(child)
        walk(document)
        nodes = self.call("Accessibility.getFullAXTree")["nodes"]
        by_node = {node["nodeId"]: node for node in nodes}

        def texts(node):
            found = []
            for child in node.get("childIds", []):
                part = by_node.get(child)
                if not part:
                    continue
                if part.get("role", {}).get("value") in ("StaticText", "text"):
                    found.append(part.get("name", {}).get("value", ""))
                else:
                    found += texts(part)
            return found

        tree = {}
        focused = None
        for node in nodes:
            if node.get("ignored"):
                continue
            properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            entry = {
                "role": node.get("role", {}).get("value"),
                "name": node.get("name", {}).get("value", ""),
                "description": node.get("description", {}).get("value", ""),
                "value": node.get("value", {}).get("value", ""),
                "properties": properties,
                "text": "".join(texts(node)),
            }
            ident = ids.get(node.get("backendDOMNodeId"))
            if ident:
                tree[ident] = entry
            if properties.get("focused"):
                focused = ident or entry["name"] or entry["role"]
        tree[None] = focused
        return tree
