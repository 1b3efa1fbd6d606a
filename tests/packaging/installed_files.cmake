# SPDX-License-Identifier: GPL-3.0-or-later
# Every file an install puts under its prefix, relative to it: no more, no fewer. The Debian
# package holds these under /usr, with the manual page compressed, the changelog and the
# copyright beside them. With them, what the files say of the program.
set(app_id org.solvendo.Solvendo)
set(description "Drill for linear equations in one variable")
# Debian's synopsis and the manual page's NAME line start in lower case.
set(synopsis "drill for linear equations in one variable")
set(vendor "Solvendo developers")
set(installed_files
    bin/solvendo
    share/man/man1/solvendo.1
    share/applications/${app_id}.desktop
    share/metainfo/${app_id}.metainfo.xml
    share/icons/hicolor/scalable/apps/${app_id}.svg)
set(icon_sizes 16 32 48 64 128 256)
foreach(size ${icon_sizes})
    list(APPEND installed_files share/icons/hicolor/${size}x${size}/apps/${app_id}.png)
endforeach()
list(SORT installed_files)

set(package_files ${installed_files}
    share/doc/solvendo/changelog.gz
    share/doc/solvendo/copyright)
list(TRANSFORM package_files REPLACE "^share/man/(.*)$" "share/man/\\1.gz")
list(SORT package_files)
