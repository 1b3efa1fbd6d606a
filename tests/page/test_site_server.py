# SPDX-License-Identifier: GPL-3.0-or-later
"""The Content-Type of each of the site's files as the site's server sends it, which is what
docs/web.md tells a host's nginx to send: its own types, and the manifest's added.

    test_site_server.py SITE"""

import fnmatch
import os
import sys
import urllib.request

import site_server  # tools/, on PYTHONPATH

# Each file of the site, by its path in the site, and its type; a file of the site that none
# names fails.
TYPES = [
    ("index.html", "text/html"),
    ("page.css", "text/css"),
    ("*.js", "application/javascript"),  # the page's scripts and the worker's
    ("run.wasm", "application/wasm"),
    ("manifest.webmanifest", "application/manifest+json"),
    ("icons/*.png", "image/png"),
    ("fonts/*.woff2", "font/woff2"),
    ("LICENSE.txt", "text/plain; charset=utf-8"),
    ("LICENSE-fonts.txt", "text/plain; charset=utf-8"),
    ("solvendo-*-source.tar.gz", "application/gzip"),
]


def main():
    site = sys.argv[1]
    files = sorted(os.path.relpath(os.path.join(root, name), site)
                   for root, _, names in os.walk(site) for name in names)
    server = site_server.Server(site, prefix="/school/solvendo/", quiet=True).start()
    failures = []
    try:
        for path in files:
            expected = [kind for pattern, kind in TYPES if fnmatch.fnmatchcase(path, pattern)]
            with urllib.request.urlopen(server.url + path) as answer:
                got = answer.headers["Content-Type"]
            if expected == [got]:
                print("ok: %s is sent as %s" % (path, got))
            else:
                failures.append(path)
                print("FAILED: %s is sent as %s, not %s" % (path, got, expected or
                                                           "a type of the table"))
    finally:
        server.close()
    patterns = [pattern for pattern, _ in TYPES
                if not any(fnmatch.fnmatchcase(path, pattern) for path in files)]
    if patterns:
        failures += patterns
        print("FAILED: the site has no %s" % ", ".join(patterns))
    if failures:
        sys.exit(1)


if __name__ == "__main__":
    main()
