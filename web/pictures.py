#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The program's pictures as PNG files for the web page, pixel for pixel.

    pictures.py --out DIR [--icon-size 192 --icon-size 512] picture.bmp ... icon.xpm

A 1-bit Windows bitmap becomes a 1-bit PNG with the bitmap's two palette
colours; an XPM icon becomes an RGBA PNG with its transparent pixels kept, and
once more at each icon size (NAME-SIZE.png, each pixel a square block, so the
installed page shows the window's icon as it is).
Only the standard library: zlib and struct make the PNG.
"""
import argparse
import os
import re
import struct
import zlib


def png(width, height, colour_type, bit_depth, rows, palette=None):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + row for row in rows)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0))
    if palette:
        out += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    return out + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def bmp_to_png(data):
    if data[:2] != b"BM":
        raise ValueError("not a Windows bitmap")
    offset, = struct.unpack_from("<I", data, 10)
    header_size, width, height, planes, bits = struct.unpack_from("<IiiHH", data, 14)
    compression, = struct.unpack_from("<I", data, 30)
    if bits != 1 or compression != 0:
        raise ValueError("only uncompressed 1-bit bitmaps are converted")
    palette_at = 14 + header_size
    # Palette entries are blue, green, red, reserved.
    palette = [(data[palette_at + 4 * i + 2], data[palette_at + 4 * i + 1], data[palette_at + 4 * i]) for i in range(2)]
    stride = (width + 31) // 32 * 4
    used = (width + 7) // 8
    rows = [data[offset + stride * r: offset + stride * r + used] for r in range(abs(height))]
    if height > 0:
        rows.reverse()  # bottom-up
    # Bits past the width are padding; clear them so the PNG holds no stray pixels.
    spare = used * 8 - width
    if spare:
        mask = (0xFF << spare) & 0xFF
        rows = [row[:-1] + bytes([row[-1] & mask]) for row in rows]
    return png(width, abs(height), 3, 1, rows, palette)


def xpm_to_png(text, size=None):
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', text)
    width, height, count, per_pixel = (int(v) for v in strings[0].split()[:4])
    colours = {}
    for line in strings[1:1 + count]:
        key, rest = line[:per_pixel], line[per_pixel:].split()
        value = rest[rest.index("c") + 1]
        colours[key] = (0, 0, 0, 0) if value.lower() == "none" else \
            tuple(int(value[i:i + 2], 16) for i in (1, 3, 5)) + (255,)
    rows = []
    for line in strings[1 + count:1 + count + height]:
        rows.append([bytes(colours[line[i:i + per_pixel]]) for i in range(0, width * per_pixel, per_pixel)])
    if size is None:
        size = width
    if size % width or width != height:
        raise ValueError(f"a square icon scales to multiples of its size, not to {size}")
    block = size // width
    scaled = [b"".join(pixel * block for pixel in row) for row in rows for _ in range(block)]
    return png(size, size, 6, 8, scaled)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--icon-size", type=int, action="append", default=[], dest="icon_sizes")
    parser.add_argument("pictures", nargs="+")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for path in args.pictures:
        name = os.path.splitext(os.path.basename(path))[0] + ".png"
        if path.endswith(".bmp"):
            with open(path, "rb") as f:
                result = bmp_to_png(f.read())
        else:
            with open(path, encoding="ascii") as f:
                text = f.read()
            result = xpm_to_png(text)
            for size in args.icon_sizes:
                with open(os.path.join(args.out, f"{name[:-4]}-{size}.png"), "wb") as f:
                    f.write(xpm_to_png(text, size))
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(result)


if __name__ == "__main__":
    main()
