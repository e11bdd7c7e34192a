#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What Windows reads from a shipped program file is there: the version
information naming the file, the product and its version, the UTF-8 manifest
and the hammer icon (PNG images in the icon resource).

    resources-check.py FILE.exe VERSION     exit status 1 and the missing ones named
"""
import pathlib
import sys


def utf16(text):
    return text.encode("utf-16-le")


def main():
    path, version = pathlib.Path(sys.argv[1]), sys.argv[2]
    data = path.read_bytes()
    wanted = {
        "version information": utf16("VS_VERSION_INFO"),
        "the file's own name": utf16("OriginalFilename") + b"\0\0" + utf16(path.name),
        "the product": utf16("Połączenia nitowe"),
        "the version": utf16(version),
        "the manifest's UTF-8 code page": b"<activeCodePage",
        "the hammer icon": b"\x89PNG\r\n\x1a\n",
    }
    missing = [what for what, mark in wanted.items() if mark not in data]
    for what in missing:
        print(f"{path.name}: missing {what}")
    sys.exit(1 if missing else 0)


if __name__ == "__main__":
    main()
