# SPDX-License-Identifier: GPL-3.0-or-later
"""The site's ZIP: it holds the site as the build wrote it, and a second build of the same
sources, in another folder, with another umask, time zone and locale, writes the same bytes,
as it does for each OTHER ZIP of the build (the SCORM packages).

    test_package.py SOURCE ZIP SITE WORK [OTHER...]

The second build is of a clone of SOURCE's commit with the work tree's tracked files copied
over it, so that uncommitted changes are in both builds."""

import os
import subprocess
import sys
import zipfile

TOP = "solvendo/"  # the folder that the ZIP unpacks to


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def entries(path):
    with zipfile.ZipFile(path) as archive:
        return {info.filename: (info, archive.read(info)) for info in archive.infolist()}


def site_files(site):
    files = {}
    for root, _, names in os.walk(site):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as contents:
                files[TOP + os.path.relpath(path, site)] = contents.read()
    return files


def second_build(source, work):
    copy = os.path.join(work, "source")
    subprocess.run(["rm", "-rf", work], check=True)
    subprocess.run(["git", "clone", "--quiet", "--shared", "--no-checkout", source, copy],
                   check=True)
    tracked = subprocess.run(["git", "-C", source, "ls-files", "-z"], check=True,
                             capture_output=True).stdout
    packed = subprocess.run(["tar", "cf", "-", "--null", "--no-recursion", "-T", "-"],
                            cwd=source, input=tracked, check=True, capture_output=True).stdout
    # Files as new as a fresh checkout's.
    subprocess.run(["tar", "xf", "-", "--touch"], cwd=copy, input=packed, check=True)
    environment = dict(os.environ, TZ="Pacific/Kiritimati", LC_ALL="C.UTF-8")
    log = os.path.join(work, "build.log")
    with open(log, "w") as output:
        for step in (["cmake", "--preset", "wasm", "-DSOLVENDO_BUILD_TESTS=OFF"],
                     ["cmake", "--build", "--preset", "wasm"]):
            # Files that the second build writes are only the owner's.
            if subprocess.run(["sh", "-c", 'umask 077 && exec "$@"', "-", *step], cwd=copy,
                              env=environment, stdout=output, stderr=subprocess.STDOUT).returncode:
                with open(log) as text:
                    print(text.read()[-4000:])
                fail("the second build failed: " + " ".join(step))
    return copy


def main():
    source, first, site, work = sys.argv[1:5]
    others = sys.argv[5:]
    if subprocess.run(["git", "-C", source, "status", "--porcelain", "--untracked-files=no"],
                      capture_output=True, text=True).stdout:
        print("The work tree has uncommitted changes; both builds have them.")

    # The ZIP holds the site, in one folder, with fixed times and permissions.
    packed = entries(first)
    files = {name: data for name, (info, data) in packed.items() if not name.endswith("/")}
    if files != site_files(site):
        fail("%s does not hold the site %s: %s" % (first, site,
             sorted(set(files) ^ set(site_files(site)))))
    times = {info.date_time for info, _ in packed.values()}
    modes = {oct(info.external_attr >> 16) for info, _ in packed.values()}
    if len(times) != 1 or modes != {"0o100644", "0o40755"} or \
            any(info.extra for info, _ in packed.values()):
        fail("the entries' times %s, permissions %s or extra fields vary" % (times, modes))
    print("ok: %s holds the site, %d files, dated %s" % (os.path.basename(first), len(files),
                                                         times.pop()))

    copy = second_build(source, work)
    for zip_path in [first, *others]:
        compare(zip_path, os.path.join(copy, "build", "wasm", os.path.basename(zip_path)))


def compare(first, second):
    with open(first, "rb") as one, open(second, "rb") as other:
        if one.read() == other.read():
            print("ok: the second build, in %s, writes the same bytes" % second)
            return
    packed, other = entries(first), entries(second)
    differing = sorted(name for name in set(packed) | set(other)
                       if name not in packed or name not in other or
                       packed[name][1] != other[name][1])
    fail("the second build's ZIP %s differs from %s; its files that differ: %s"
         % (second, first, differing or "none, only the entries' metadata"))


if __name__ == "__main__":
    main()
