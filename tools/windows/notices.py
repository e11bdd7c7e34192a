#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The third-party notices of the Windows package, written from what Debian
installed on the build machine (its copyright files and common licences;
nothing is downloaded):

    notices.py ROOT QT_PREFIX OUT     writes OUT (UTF-8, Windows line ends)

ROOT is the folder of the files shipped; each component names the files of
ROOT it covers (glob patterns) and the shipped programs it is compiled into.
A shipped file no component covers is not named at all: tools/notices-check.py
finds it.
"""
import fnmatch
import pathlib
import re
import subprocess
import sys

DOC = pathlib.Path("/usr/share/doc")
COMMON = pathlib.Path("/usr/share/common-licenses")
QT_COPYRIGHT = DOC / "libqt6core6/copyright"
RULE = "-" * 78


def package_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], check=True,
                          capture_output=True, text=True).stdout


def paragraphs(path):
    """A machine-readable copyright file's paragraphs, as lists of lines."""
    found, current = [], []
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.strip():
            current.append(line)
        elif current:
            found.append(current)
            current = []
    if current:
        found.append(current)
    return found


def field(paragraph, name):
    """The first line's value of a field, "" when the paragraph has none."""
    for line in paragraph:
        if line.startswith(name + ":"):
            return line[len(name) + 1:].strip()
    return ""


def files_paragraphs(path, patterns):
    """The "Files:" paragraphs whose first pattern is one of `patterns`."""
    return [p for p in paragraphs(path) if field(p, "Files") in patterns]


def licence_paragraph(path, name):
    """The stand-alone "License: name" paragraph (with its text)."""
    for p in paragraphs(path):
        if p[0] == "License: " + name:
            return p
    raise SystemExit(f"{path}: no licence text for {name}")


def dep5(path, patterns):
    """The source files' copyright paragraphs and the texts of their licences."""
    chosen = files_paragraphs(path, patterns)
    missing = set(patterns) - {field(p, "Files") for p in chosen}
    if missing:
        raise SystemExit(f"{path}: no paragraph for {', '.join(sorted(missing))}")
    out = ["\n".join(p) for p in chosen]
    names = []
    for p in chosen:
        at = next(i for i, line in enumerate(p) if line.startswith("License:"))
        if at + 1 < len(p) and p[at + 1].startswith(" "):
            continue  # the licence's text stands in the paragraph itself
        for name in re.split(r"\s+(?:or|and)\s+", field(p, "License")):
            if name not in names:
                names.append(name)
    for name in names:
        out.append("\n".join(licence_paragraph(path, name)))
    return "\n\n".join(out)


def between(path, first, last):
    """The lines of a free-form file from the line `first` to the line `last`."""
    lines = path.read_text(encoding="utf-8").splitlines()
    start = lines.index(first)
    end = next(i for i in range(start, len(lines)) if lines[i].startswith(last))
    return "\n".join(lines[start:end + 1])


def common(name):
    return (COMMON / name).read_text(encoding="utf-8")


def components(qt_prefix):
    qt_version = package_version("libqt6core6")
    recipe = (qt_prefix / "nity-recipe").read_text().strip()
    gcc = DOC / "gcc-mingw-w64-x86-64-posix-runtime/copyright"
    mingw = DOC / "mingw-w64-common/copyright"
    qt_third_party = [
        "src/3rdparty/double-conversion/*", "src/3rdparty/easing/*", "src/3rdparty/harfbuzz-ng/*",
        "src/3rdparty/harfbuzz-ng/src/hb-ucd.cc", "src/3rdparty/freetype/*", "src/3rdparty/freetype/src/pcf/*",
        "src/3rdparty/freetype/src/pcf/pcfutil.c", "src/3rdparty/freetype/src/bdf/*",
        "src/3rdparty/freetype/src/gzip/*", "src/3rdparty/icc/sRGB2014.icc", "src/3rdparty/libpng/*.c",
        "src/3rdparty/md4/*", "src/3rdparty/md4c/*", "src/3rdparty/pcre2/src/*", "src/3rdparty/pcre2/src/sljit/*",
        "src/3rdparty/rfc6234/*", "src/3rdparty/sha1/sha1.cpp", "src/3rdparty/sha3/*",
        "src/3rdparty/sha3/brg_endian.h", "src/3rdparty/tinycbor/*",
    ]
    return [
        {
            "name": "Połączenia nitowe",
            "files": ["nity.exe", "nity-calc.exe", "nity-print.dll", "qt.conf"],
            "licence": "MIT (LICENSE.txt)",
            "text": "The program itself; its licence is in LICENSE.txt beside this file.",
        },
        {
            "name": f"Qt {qt_version.split('+')[0]} (qtbase)",
            "files": ["Qt6*.dll", "platforms/*.dll", "styles/*.dll", "tls/*.dll", "imageformats/*.dll"],
            "licence": "GNU Lesser General Public License version 3 (LGPL-3), which adds to the GNU GPL version 3",
            "text": "\n".join([
                "The program links to these Qt libraries dynamically: they may be replaced",
                "by another build of the same Qt version made from the source below.",
                "",
                f"Source: Debian's source package qt6-base, version {qt_version}",
                "  (https://deb.debian.org/debian/pool/main/q/qt6-base/ and",
                f"  https://snapshot.debian.org/package/qt6-base/{qt_version}/),",
                "  unpacked with Debian's own patches, with no further change.",
                "Built by: tools/qt-windows.sh in the source of Połączenia nitowe (the configure",
                f"  switches are listed there; recipe {recipe}), cross-compiled with",
                "  Debian's mingw-w64 (g++-mingw-w64-x86-64-posix"
                f" {package_version('g++-mingw-w64-x86-64-posix')}).",
                "",
                "Qt's copyright and licences (from Debian's copyright file of qt6-base):",
                "",
                "\n".join(files_paragraphs(QT_COPYRIGHT, ["*"])[0]),
                "",
                "Code of other projects compiled into these Qt libraries, as Qt's",
                "source carries it:",
                "",
                "Files: src/3rdparty/zlib/*",
                "Copyright: 1995-2022 Jean-loup Gailly and Mark Adler",
                "License: Zlib",
                "",
                dep5(QT_COPYRIGHT, qt_third_party),
                "",
                RULE,
                "GNU Lesser General Public License version 3 (/usr/share/common-licenses/LGPL-3):",
                "",
                common("LGPL-3"),
                RULE,
                "GNU General Public License version 3 (/usr/share/common-licenses/GPL-3):",
                "",
                common("GPL-3"),
            ]),
        },
        {
            "name": "Qt's translations (qtbase_*.qm, compiled into nity.exe)",
            "files": [],
            "inside": ["nity.exe"],
            "licence": "GNU General Public License version 3 with the Qt GPL Exception 1.0",
            "text": "Debian's qt6-translations-l10n, version " + package_version("qt6-translations-l10n") + ".\n\n"
                    + (DOC / "qt6-translations-l10n/copyright").read_text(encoding="utf-8"),
        },
        {
            "name": "Liberation Sans Regular and Bold (compiled into nity.exe)",
            "files": [],
            "inside": ["nity.exe"],
            "licence": "GNU General Public License version 2 with the font exception",
            "text": "Debian's fonts-liberation, version " + package_version("fonts-liberation") + ".\n\n"
                    + (DOC / "fonts-liberation/copyright").read_text(encoding="utf-8")
                    + "\n" + RULE + "\nGNU General Public License version 2 (/usr/share/common-licenses/GPL-2):\n\n"
                    + common("GPL-2"),
        },
        {
            "name": "GCC run-time libraries (libstdc++, libgcc)",
            "files": ["libstdc++-6.dll", "libgcc_s_seh-1.dll"],
            "licence": "GNU General Public License version 3 with the GCC Runtime Library Exception 3.1",
            "text": "Debian's gcc-mingw-w64-x86-64-posix-runtime, version "
                    + package_version("gcc-mingw-w64-x86-64-posix-runtime") + ".\n\n"
                    + "Copyright (C) Free Software Foundation, Inc.\n\n"
                    + "These libraries are licensed under the GNU General Public License (version 3\n"
                    + "or later) with version 3.1 of the GCC Runtime Library Exception:\n\n"
                    + between(gcc, "GCC RUNTIME LIBRARY EXCEPTION", "presumption that third-party software")
                    + "\n" + RULE + "\nGNU General Public License version 3: see the Qt section above.",
        },
        {
            "name": "winpthreads (mingw-w64's POSIX threads)",
            "files": ["libwinpthread-1.dll"],
            "licence": "MIT and BSD-3-clause",
            "text": "Debian's mingw-w64-x86-64-dev, version " + package_version("mingw-w64-x86-64-dev") + ".\n\n"
                    + dep5(mingw, ["mingw-w64-libraries/winpthreads/*",
                                   "mingw-w64-libraries/winpthreads/include/pthread.h",
                                   "mingw-w64-libraries/winpthreads/src/clock.c"]),
        },
        {
            "name": "NSIS (the installer's own code, and the uninstaller it writes)",
            "files": [],
            "installed": ["uninstall.exe"],
            "licence": "zlib/libpng licence; its LZMA decoder under the CPL with an exception",
            "text": "Debian's nsis, version " + package_version("nsis") + ".\n\n"
                    + dep5(DOC / "nsis/copyright", ["*", "Source/7zip/*"]),
        },
        {
            "name": "mingw-w64 run time (start-up code compiled into every program and library)",
            "files": [],
            "inside": ["nity.exe", "nity-calc.exe", "nity-print.dll"],
            "licence": "Zope Public License 2.1 and public domain",
            "text": "Debian's mingw-w64-x86-64-dev, version " + package_version("mingw-w64-x86-64-dev") + ".\n\n"
                    + dep5(mingw, ["*", "mingw-w64-crt/crt/*"]),
        },
    ]


def main():
    root, qt_prefix, out = (pathlib.Path(a) for a in sys.argv[1:4])
    shipped = sorted(p.relative_to(root).as_posix() for p in root.rglob("*") if p.is_file())
    parts = ["Połączenia nitowe: third-party notices",
             "",
             "Each section names a component that comes with the program, the shipped",
             "files it is in, its licence and the licence's text.",
             ""]
    for c in components(qt_prefix):
        files = [f for f in shipped if any(fnmatch.fnmatchcase(f, p) for p in c["files"])]
        parts += [RULE, "Component: " + c["name"]]
        if files:
            parts.append("Shipped files: " + ", ".join(f.replace("/", "\\") for f in files))
        if c.get("installed"):
            parts.append("Installed as: " + ", ".join(c["installed"]))
        if c.get("inside"):
            parts.append("Compiled into: " + ", ".join(c["inside"]))
        parts += ["Licence: " + c["licence"], "", c["text"].rstrip(), ""]
    text = "\n".join(parts) + "\n"
    out.write_bytes(("\ufeff" + text).replace("\n", "\r\n").encode("utf-8"))


if __name__ == "__main__":
    main()
