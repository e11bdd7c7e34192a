#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every component a package carries has its notice and its licence's text.

    notices-check.py --windows FOLDER   the Windows files (the package's folder,
                                        the unpacked zip or the installed folder)
    notices-check.py --deb FILE.deb     the Debian package

Windows: LICENSE.txt is the program's licence; every shipped file is named
under a component of THIRD-PARTY-NOTICES.txt (the uninstaller, which the
installer writes, under "Installed as"), and every component there has
a licence with its text. Both: a program file that has the Liberation faces or
Qt's translations compiled in names them (Windows: "Compiled into"; Debian: a
paragraph of the copyright file). Prints one line per failure and ends with
"N checked, M failed"; the exit status is 1 when any failed.
"""
import pathlib
import re
import subprocess
import sys
import tempfile

REPO = pathlib.Path(__file__).resolve().parent.parent
# What a program file holds when a component is compiled into it: the fonts'
# family in their name tables (UTF-16, big-endian), and the name under which
# Qt's own catalogues are stored among the program's resources.
MARKS = {
    "Liberation": "Liberation Sans".encode("utf-16-be"),
    "translations": "qtbase".encode("utf-16-be"),
}
OWN_FILES = {"LICENSE.txt", "THIRD-PARTY-NOTICES.txt"}

checked = 0
failures = []


def check(ok, what):
    global checked
    checked += 1
    if not ok:
        failures.append(what)
        print("FAILED: " + what)


def text_of(path):
    """A text file's text with a byte-order mark and Windows line ends taken off."""
    return path.read_bytes().decode("utf-8").lstrip("\ufeff").replace("\r\n", "\n")


def sections(notices):
    """Component name -> {"shipped": [...], "inside": [...], "licence": str, "text": str}."""
    found = {}
    current = None
    for line in notices.split("\n"):
        if line.startswith("Component: "):
            current = found.setdefault(line[len("Component: "):],
                                       {"shipped": [], "installed": [], "inside": [], "licence": "",
                                        "text": "", "head": True})
        elif current is None:
            continue
        elif current["head"] and line.startswith("Shipped files: "):
            current["shipped"] = [f.replace("\\", "/") for f in line[len("Shipped files: "):].split(", ")]
        elif current["head"] and line.startswith("Installed as: "):
            current["installed"] = line[len("Installed as: "):].split(", ")
        elif current["head"] and line.startswith("Compiled into: "):
            current["inside"] = line[len("Compiled into: "):].split(", ")
        elif current["head"] and line.startswith("Licence: "):
            current["licence"] = line[len("Licence: "):]
        elif not line.startswith("-" * 20):
            current["head"] = False
            current["text"] += line + "\n"
    return found


def marked(path):
    data = path.read_bytes()
    return [name for name, mark in MARKS.items() if mark in data]


def windows(folder):
    license_file, notices_file = folder / "LICENSE.txt", folder / "THIRD-PARTY-NOTICES.txt"
    check(license_file.is_file() and text_of(license_file) == (REPO / "LICENSE").read_text(encoding="utf-8"),
          "LICENSE.txt is the program's licence")
    check(notices_file.is_file(), "THIRD-PARTY-NOTICES.txt is there")
    if not notices_file.is_file():
        return
    components = sections(text_of(notices_file))
    for name, c in components.items():
        check(c["licence"] != "", f"{name}: names its licence")
        # The program's own section points at LICENSE.txt; every other one holds the texts.
        check(len(c["text"]) >= 500 or "LICENSE.txt" in c["licence"], f"{name}: carries its licence's text")
    shipped = sorted(p.relative_to(folder).as_posix() for p in folder.rglob("*") if p.is_file())
    named = {f for c in components.values() for f in c["shipped"]}
    installed = {f for c in components.values() for f in c["installed"]}
    for f in shipped:
        if f in OWN_FILES:
            continue
        check(f in named | installed, f"{f}: named under a component of THIRD-PARTY-NOTICES.txt")
        if f.lower().endswith((".exe", ".dll")):
            for mark in marked(folder / f):
                check(any(mark in name and pathlib.PurePath(f).name in c["inside"] for name, c in components.items()),
                      f"{f}: its compiled-in {mark} named with \"Compiled into\"")
    for f in named - set(shipped):
        check(False, f"{f}: named in THIRD-PARTY-NOTICES.txt but not shipped")


def deb(package):
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        subprocess.run(["dpkg-deb", "-x", str(package), tmp], check=True)
        copyright_file = next(root.glob("usr/share/doc/*/copyright"), None)
        check(copyright_file is not None, "the package has its copyright file")
        if copyright_file is None:
            return
        paragraphs = [p for p in copyright_file.read_text(encoding="utf-8").split("\n\n") if p.strip()]
        files = [p for p in paragraphs if p.startswith("Files:")]
        standalone = {p.split("\n")[0][len("License: "):] for p in paragraphs if p.startswith("License:")}
        # Every licence named by a paragraph has its text: in the paragraph or on its own.
        for p in files:
            name = re.search(r"^License: (.*)$", p, re.M).group(1)
            inline = re.search(r"^License: .*\n ", p, re.M) is not None
            check(inline or name in standalone, f"copyright: the text of {name}")
        wanted = {"Liberation": "LiberationSans", "translations": "qtbase_"}
        for path in sorted(root.rglob("*")):
            if not path.is_file() or path.read_bytes()[:4] != b"\x7fELF":
                continue
            for mark in marked(path):
                check(any(wanted[mark] in p.split("\n")[0] for p in files),
                      f"{path.relative_to(root)}: its compiled-in {mark} have a paragraph in the copyright file")


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("--windows", "--deb"):
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        sys.exit(2)
    (windows if sys.argv[1] == "--windows" else deb)(pathlib.Path(sys.argv[2]))
    print(f"{checked} checked, {len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
