# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's three browsers behind one small interface, for the tests that run in each:
Chromium over the DevTools protocol (browser.py), Firefox ESR over WebDriver BiDi, and
WebKitGTK, the engine of Safari on iPads, through its WebDriver under a virtual X server.

An engine opens a URL, evaluates an expression in the page, waits for one to hold, presses keys
("Return", "Tab", "Space", "Backspace", "Escape", "End" or a character, with modifiers "Alt",
"Ctrl", "Shift"), types text, clicks an element (by a CSS selector, "#id" for an id), takes a
screenshot, and keeps in `errors` every console error, uncaught exception and blocked resource
the page has met. Chromium's engine also gives its browser.Browser, for what only DevTools can
do. Site serves the site with a probe script first in each page, which keeps the page's errors
for WebKit and stops the page's clock at the run that learner.json pins.

    engine = ENGINES["firefox"]()    # or "webkit", "chromium"
"""

import base64
import functools
import glob
import io
import json
import os
import re
import shutil
import subprocess
import tempfile
import time

import websocket
from PIL import Image

import browser  # the page's own Chromium driver and server, beside this file
import learner


class Engine(browser.Waiting):
    """What every engine shares; each gives evaluate, open, keys, type, click, screenshot,
    pump and close."""

    name = ""
    errors = ()
    needs_probe = False  # whether the page must carry Site's probe for `errors`

    def hears_errors(self, site):
        """Whether `errors` hears the pages of site."""
        return site.probe or not self.needs_probe

    def key(self, name, modifiers=()):
        self.keys([(name, modifiers)])

    def point(self, selector, offset=None):
        """Where a click on the element lands, in the viewport: its centre, or offset from its
        top left corner. The element is scrolled into view first."""
        x, y, width, height = self.evaluate(
            "(() => { const e = document.querySelector(%s); e.scrollIntoView({block: 'nearest'});"
            " const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()"
            % json.dumps(selector))
        dx, dy = offset or (width / 2, height / 2)
        return int(x + dx), int(y + dy)

    def text(self, element_id):
        return self.evaluate("document.getElementById(%s).textContent" % json.dumps(element_id))

    def value(self, element_id):
        return self.evaluate("document.getElementById(%s).value" % json.dumps(element_id))

    def focused(self):
        """The focused element's id, "" for one without an id, None for the body."""
        return self.evaluate("document.activeElement && document.activeElement !== "
                             "document.body ? document.activeElement.id : null")

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


def stop(process):
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


PROBE_KEY = "solvendo-test-errors"
PROBE_NAME = "solvendo-test-probe.js"
# The probe keeps the page's errors in the tab's session storage, so that they outlast a
# navigation to the page again. It also stops the page's clock at the pinned run's, so that
# Start and Restart, which seed the run from it, give the run that learner.json names; and in a
# page opened with ?no-webassembly it takes WebAssembly away, as a browser that has it turned
# off.
PROBE = """'use strict';
(() => {
  const report = (text) => {
    const kept = JSON.parse(sessionStorage.getItem('%(key)s') || '[]');
    kept.push(String(text));
    sessionStorage.setItem('%(key)s', JSON.stringify(kept));
  };
  addEventListener('error', (e) => report(e.target === window ? 'exception: ' + e.message
    : 'not loaded: ' + (e.target.src || e.target.href || e.target.localName)), true);
  addEventListener('unhandledrejection', (e) => report('unhandled rejection: ' + e.reason));
  document.addEventListener('securitypolicyviolation',
    (e) => report('blocked by ' + e.effectiveDirective + ': ' + e.blockedURI));
  const error = console.error;
  console.error = (...args) => {
    report('console: ' + args.join(' '));
    error.apply(console, args);
  };
  Object.defineProperty(performance, 'timeOrigin', { value: %(clock)d });
  Object.defineProperty(performance, 'now', { value: () => 0.25 });
  if (new URLSearchParams(location.search).has('no-webassembly'))
    delete self.WebAssembly;
})();
""" % {"key": PROBE_KEY, "clock": learner.PINNED["clock"]}


class ProbeHandler(browser.site_server.Handler):
    """The site's server, which also sends the probe script, first in each HTML page; it
    answers 404 for the files named in refused, and closes the connection unanswered for those
    in dropped (paths below the site, such as "run.wasm"). A test with a probe of its own
    names it in a subclass."""

    probe_name = PROBE_NAME
    probe = PROBE

    def __init__(self, *args, refused=(), dropped=(), **kwargs):
        self.refused = refused
        self.dropped = dropped
        super().__init__(*args, **kwargs)

    def send_head(self):
        path = self.path.split("?", 1)[0]
        if path == self.prefix + self.probe_name:
            return self.send_text(self.probe.encode(), "application/javascript")
        if path[len(self.prefix):] in self.refused:
            self.send_error(404)
            return None
        if path[len(self.prefix):] in self.dropped:
            self.close_connection = True
            return None
        local = self.translate_path(self.path)
        local = os.path.join(local, "index.html") if os.path.isdir(local) else local
        if not local.endswith(".html") or not os.path.isfile(local):
            return super().send_head()
        with open(local, encoding="utf-8") as page:
            html = page.read()
        tag = '<script src="%s%s"></script>' % (self.prefix, self.probe_name)
        html = re.sub(r"(<head[^>]*>(\s*<meta charset[^>]*>)?)", lambda m: m.group(1) + tag,
                      html, count=1)
        return self.send_text(html.encode(), "text/html; charset=utf-8")

    def send_text(self, data, kind):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        return io.BytesIO(data)


class Checks:
    """A test's checks on one engine: each prints ok or FAILED; a failed one also saves the
    engine's screenshot into the folder shots and adds what failed to the list failures."""

    def __init__(self, engine, shots, failures):
        self.engine = engine
        self.shots = shots
        self.failures = failures
        self.number = 0

    def __call__(self, condition, what):
        self.number += 1
        if condition:
            print("ok: " + what)
            return True
        path = os.path.join(self.shots, "%s-%02d.png" % (self.engine.name, self.number))
        try:
            self.engine.screenshot().save(path)
        except Exception as error:  # a check that fails must still be reported
            path = "none: %s" % error
        self.failures.append(what)
        print("FAILED: %s (screenshot: %s)" % (what, path))
        return False


class Site(browser.Site):
    """browser.py's site, under its sub-path and policy, with the probe; or without it, as the
    site is, for the service worker, which keeps only the pages it knows."""

    def __init__(self, folder, probe=True, refused=(), dropped=(), port=0):
        self.probe = probe
        handler = functools.partial(ProbeHandler, refused=refused, dropped=dropped) if probe \
            else browser.site_server.Handler
        super().__init__(folder, port, handler=handler)


# WebDriver's key codes, for Firefox and WebKit alike.
WEBDRIVER_KEYS = {"Return": "\ue006", "Tab": "\ue004", "Space": "\ue00d", "Backspace": "\ue003",
                  "Escape": "\ue00c", "End": "\ue010", "Alt": "\ue00a", "Ctrl": "\ue009",
                  "Shift": "\ue008"}


def webdriver_key_actions(presses):
    """W3C key actions: each press's modifiers down, its key down and up, its modifiers up."""
    actions = []
    for name, modifiers in presses:
        codes = [WEBDRIVER_KEYS[m] for m in modifiers] + [WEBDRIVER_KEYS.get(name, name)]
        actions += [{"type": "keyDown", "value": c} for c in codes]
        actions += [{"type": "keyUp", "value": c} for c in reversed(codes)]
    return actions


class Chromium(Engine):
    """browser.py's headless Chromium, with its errors."""

    name = "chromium"

    def __init__(self):
        self.browser = browser.Browser()  # 800 x 600

    @property
    def errors(self):
        return self.browser.errors

    def open(self, url):
        self.browser.open(url)

    def evaluate(self, expression):
        return self.browser.evaluate(expression, await_promise=True)

    def pump(self, seconds):
        self.browser.pump(seconds)

    def keys(self, presses):
        for name, modifiers in presses:
            self.browser.key(name, list(modifiers))

    def type(self, text):
        self.browser.type(text)

    def click(self, selector, offset=None):
        self.browser.click(*self.point(selector, offset))

    def screenshot(self):
        return self.browser.screenshot()

    def close(self):
        self.browser.close()


# Firefox's prefs for a test profile: no first-run pages, updates, telemetry or remote
# settings, which would reach for a network the tests do not have.
FIREFOX_PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "app.normandy.enabled": False,
    "extensions.update.enabled": False,
    "services.settings.server": "data:,#remote-settings-dummy/v1",
    "browser.safebrowsing.update.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
}


def firefox_path():
    """SOLVENDO_FIREFOX, else firefox-esr or firefox on PATH."""
    path = os.environ.get("SOLVENDO_FIREFOX") or shutil.which("firefox-esr") or \
        shutil.which("firefox")
    if not path:
        raise SystemExit("No firefox-esr on PATH; SOLVENDO_FIREFOX names another one")
    return path


class Firefox(Engine, browser.SocketEvents):
    """A headless Firefox with a fresh profile, over WebDriver BiDi on its own socket: no
    geckodriver in between. Its log entries give the console's errors and the uncaught
    exceptions, and the policy's violations as errors of the page's script. With on_x, it runs
    on a virtual X server of its own instead, where it speaks to the accessibility bus."""

    name = "firefox"

    def __init__(self, width=800, height=600, on_x=False):
        self.profile = tempfile.mkdtemp(prefix="solvendo-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            for key, value in FIREFOX_PREFS.items():
                prefs.write("user_pref(%s, %s);\n" % (json.dumps(key), json.dumps(value)))
        self.xvfb = Xvfb(width + 200, height + 200) if on_x else None
        environment = dict(os.environ, DISPLAY=self.xvfb.display) if on_x else None
        self.process = subprocess.Popen(
            [firefox_path(), *([] if on_x else ["--headless"]), "--no-remote", "--profile",
             self.profile, "--remote-debugging-port=0", "--width=%d" % width,
             "--height=%d" % height, "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, env=environment,
            stderr=open(os.path.join(self.profile, "stderr.txt"), "w"))
        self.next_id = 0
        self.errors = []
        try:
            self._start(width, height)
        except Exception:
            stop(self.process)  # its profile stays, with its stderr.txt
            if self.xvfb:
                self.xvfb.close()
            raise

    def _start(self, width, height):
        self.socket = websocket.create_connection(
            "ws://127.0.0.1:%d/session" % self._bidi_port(), timeout=30, suppress_origin=True)
        self.call("session.new", capabilities={})
        # The tab that Firefox opens at start never has the focus (document.hasFocus() is
        # false, and its focused buttons take no Space or Return); a tab opened over BiDi has.
        first = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.context = self.call("browsingContext.create", type="tab")["context"]
        self.call("browsingContext.close", context=first)
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height})
        self.call("session.subscribe", events=["log.entryAdded"])

    def _bidi_port(self):
        # Firefox writes the port it took for port 0 into the profile.
        return browser.written_port(
            self.process, os.path.join(self.profile, "WebDriverBiDiServer.json"),
            lambda server: json.load(server)["ws_port"], "Firefox", "WebDriver BiDi")

    def _note(self, message):
        method, params = message.get("method"), message.get("params", {})
        if method == "log.entryAdded" and params.get("level") == "error":
            self.errors.append("%s: %s" % (params["type"], params.get("text")))

    @staticmethod
    def _failure(answer):
        if answer.get("type") == "error":
            return "%s %s" % (answer.get("error"), answer.get("message"))
        return None

    def open(self, url):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="none")

    def evaluate(self, expression):
        # The value crosses as JSON, which keeps BiDi's typed remote values out of the tests.
        result = self.call("script.evaluate", target={"context": self.context},
                           expression="(async () => JSON.stringify(await (%s)))()" % expression,
                           awaitPromise=True, resultOwnership="none")
        if result.get("type") == "exception":
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]["text"]))
        value = result["result"].get("value")
        return None if value is None else json.loads(value)

    def _perform(self, actions):
        self.call("input.performActions", context=self.context, actions=actions)

    def keys(self, presses):
        self._perform([{"type": "key", "id": "keyboard",
                        "actions": webdriver_key_actions(presses)}])
        self.pump(0.05)

    def type(self, text):
        self.keys([(char, ()) for char in text])

    def click(self, selector, offset=None):
        x, y = self.point(selector, offset)
        self._perform([{"type": "pointer", "id": "mouse", "actions": [
            {"type": "pointerMove", "x": x, "y": y, "origin": "viewport"},
            {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])
        self.pump(0.05)

    def screenshot(self):
        data = self.call("browsingContext.captureScreenshot", context=self.context)["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def close(self):
        try:
            self.call("session.end")
            self.socket.close()
        except (OSError, RuntimeError, websocket.WebSocketException):
            pass  # the browser is stopped below anyway
        finally:
            stop(self.process)
            if self.xvfb:
                self.xvfb.close()
            shutil.rmtree(self.profile, ignore_errors=True)


class Xvfb:
    """A virtual X server on the first free display, which it names itself."""

    def __init__(self, width, height):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp"], pass_fds=(write,), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as names:
            number = names.readline().strip()
        if not number:
            stop(self.process)
            raise RuntimeError("Xvfb started no display")
        self.display = ":" + number

    def close(self):
        stop(self.process)


def minibrowser_path():
    """SOLVENDO_MINIBROWSER, else WebKitGTK's MiniBrowser where Debian puts it."""
    path = os.environ.get("SOLVENDO_MINIBROWSER")
    if path:
        return path
    found = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.*/MiniBrowser"), reverse=True)
    if found:
        return found[0]
    raise SystemExit("No WebKitGTK MiniBrowser; SOLVENDO_MINIBROWSER names one")


class WebKit(Engine):
    """WebKitGTK's MiniBrowser under its WebDriver (WebKitWebDriver), driven with Selenium,
    on a virtual X server of its own. Its WebDriver has no log, and MiniBrowser writes no
    console messages for the private sessions that automation runs in: the errors are those
    that the probe script, which Site puts first into the page, keeps."""

    name = "webkit"
    needs_probe = True

    def __init__(self, width=800, height=600):
        # Selenium is imported here alone, so that the other engines run without it.
        from selenium.webdriver.remote.webdriver import WebDriver
        from selenium.webdriver.webkitgtk.options import Options
        from selenium.webdriver.webkitgtk.service import Service
        self.folder = tempfile.mkdtemp(prefix="solvendo-webkit-")
        self.log = os.path.join(self.folder, "driver.txt")
        self.xvfb = Xvfb(width + 200, height + 200)
        environment = {**os.environ, "DISPLAY": self.xvfb.display}
        environment.pop("WAYLAND_DISPLAY", None)
        options = Options()
        options.binary_location = minibrowser_path()
        # Selenium always sends a list of arguments, which replaces the driver's own.
        options.add_argument("--automation")
        # Selenium 4.8 turns its default platform "ANY" into a platformName that no browser has.
        options.set_capability("platform", None)
        # Navigation returns at once, as in the other engines; a page load timeout instead
        # would stop the load of a page that a busy machine is slow to give.
        options.page_load_strategy = "none"
        # Selenium's own WebKitGTK class would start the driver without this environment.
        self.service = Service(log_path=self.log, env=environment)  # on a free port
        try:
            self.service.start()
            self.driver = WebDriver(command_executor=self.service.service_url, options=options)
        except Exception:
            self.service.stop()
            self.xvfb.close()
            shutil.rmtree(self.folder, ignore_errors=True)
            raise
        self.driver.set_window_rect(0, 0, width, height)

    @property
    def errors(self):
        try:
            return self.evaluate("JSON.parse(sessionStorage.getItem(%s) || '[]')"
                                 % json.dumps(PROBE_KEY))
        except RuntimeError:
            return ["the page's errors cannot be read"]

    def open(self, url):
        self.driver.get(url)  # returns at once: the page load strategy is "none"

    def evaluate(self, expression):
        from selenium.common.exceptions import WebDriverException
        try:
            value = self.driver.execute_script(
                "return (async () => JSON.stringify(await (%s)))()" % expression)
        except WebDriverException as error:
            raise RuntimeError("%s: %s" % (expression, error.msg)) from None
        return None if value is None else json.loads(value)

    def pump(self, seconds):
        time.sleep(seconds)

    def keys(self, presses):
        from selenium.webdriver.common.action_chains import ActionChains
        chain = ActionChains(self.driver)
        for action in webdriver_key_actions(presses):
            (chain.key_down if action["type"] == "keyDown" else chain.key_up)(action["value"])
        chain.perform()
        self.pump(0.05)

    def type(self, text):
        self.keys([(char, ()) for char in text])

    def click(self, selector, offset=None):
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        x, y = self.point(selector, offset)
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(x, y).click()
        actions.perform()
        self.pump(0.05)

    def screenshot(self):
        data = self.driver.get_screenshot_as_png()
        return Image.open(io.BytesIO(data)).convert("RGB")

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.service.stop()
            self.xvfb.close()
            shutil.rmtree(self.folder, ignore_errors=True)


ENGINES = {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}
