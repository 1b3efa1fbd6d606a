# SPDX-License-Identifier: GPL-3.0-or-later
"""Packs a folder into a ZIP that has the same bytes whenever the files are the same: the
entries in sorted order under one top folder (or at the root, for a TOP of ""), each dated with the given time (seconds since
1970, UTC; the time of day if empty), readable by all and writable by the owner, without the
owner's ids or any other extra field.

    zip_site.py FOLDER TOP ZIP [EPOCH]"""

import os
import sys
import time
import zipfile


def pack(folder, top, output, epoch):
    moment = time.gmtime(int(epoch) if epoch else time.time())
    # ZIP's dates start in 1980 and count seconds in twos.
    date = max((1980, 1, 1, 0, 0, 0), tuple(moment[:6]))

    entries = []
    for root, folders, files in os.walk(folder):
        relative = os.path.relpath(root, folder)
        for name in folders:
            entries.append((os.path.normpath(os.path.join(top, relative, name)) + "/", None))
        for name in files:
            entries.append((os.path.normpath(os.path.join(top, relative, name)),
                            os.path.join(root, name)))
    if top:
        entries.append((top + "/", None))
    entries.sort()

    temporary = output + ".part"
    with zipfile.ZipFile(temporary, "w") as archive:
        for name, path in entries:
            info = zipfile.ZipInfo(name, date)
            info.create_system = 3  # Unix, whose permissions the attributes hold
            if path is None:
                info.external_attr = (0o40755 << 16) | 0x10  # a folder, also for DOS
                archive.writestr(info, b"")
            else:
                info.external_attr = 0o100644 << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(path, "rb") as contents:
                    archive.writestr(info, contents.read(), compresslevel=9)
    os.replace(temporary, output)


def main():
    folder, top, output = sys.argv[1:4]
    pack(folder, top, output, sys.argv[4] if len(sys.argv) > 4 and sys.argv[4] else None)


if __name__ == "__main__":
    main()
