# SPDX-License-Identifier: GPL-3.0-or-later
"""The site's small web server on 127.0.0.1, for trying the site out (scripts/run-web.sh) and
for its tests and benchmark: a folder with the types of the site's files, below a path of its
own if asked, and with any headers given in every answer.

    site_server.py FOLDER PORT    serves FOLDER at http://127.0.0.1:PORT/ under STRICT_POLICY
"""

import http.server
import mimetypes
import os
import sys
import threading

# The types of the site's files as Debian's nginx sends them, the licences' with the charset
# of their UTF-8 text, and the manifest's, which nginx must be told.
TYPES = {
    ".html": "text/html", ".css": "text/css", ".js": "application/javascript",
    ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
    ".png": "image/png", ".woff2": "font/woff2", ".txt": "text/plain; charset=utf-8",
    ".gz": "application/gzip",
}

# The strictest policy the page works under, as schools' hosting often sends it: no inline
# script or style, no eval.
STRICT_POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
                 "img-src 'self'")


def type_of(path):
    """The Content-Type of a file by its name."""
    return (TYPES.get(os.path.splitext(path)[1].lower()) or mimetypes.guess_type(path)[0] or
            "application/octet-stream")


class Handler(http.server.SimpleHTTPRequestHandler):
    """A folder's files below prefix, with extra_headers in every answer."""

    def __init__(self, *args, prefix="/", extra_headers=(), quiet=False, **kwargs):
        # Set before the base class, which answers the request in its constructor.
        self.prefix = prefix
        self.extra_headers = dict(extra_headers)
        self.quiet = quiet
        super().__init__(*args, **kwargs)

    def guess_type(self, path):
        return type_of(path)

    def translate_path(self, path):
        if not path.startswith(self.prefix):
            return "/nonexistent"
        return super().translate_path("/" + path[len(self.prefix):])

    def end_headers(self):
        for name, value in self.extra_headers.items():
            self.send_header(name, value)
        super().end_headers()

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    """Serves folder on 127.0.0.1: on port, or a free one for 0, which may be the port of an
    earlier server, for another version of a site at the same address."""

    def __init__(self, folder, port=0, prefix="/", headers=(), quiet=False, handler=Handler):
        settings = {"directory": folder, "prefix": prefix, "extra_headers": headers,
                    "quiet": quiet}
        super().__init__(("127.0.0.1", port),
                         lambda *args: handler(*args, **settings))
        self.port = self.server_address[1]
        self.url = "http://127.0.0.1:%d%s" % (self.port, prefix)

    def start(self):
        """Serves from a thread of its own, and returns."""
        threading.Thread(target=self.serve_forever, daemon=True).start()
        return self

    def close(self):
        """Stops the server: the port then refuses connections."""
        self.shutdown()
        self.server_close()

    def handle_error(self, request, address):
        # A browser that closes while its worker still loads is no failure of the site.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, address)


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    server = Server(folder, port, headers={"Content-Security-Policy": STRICT_POLICY})
    print("Solvendo is served at %s" % server.url, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
