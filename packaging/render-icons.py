#!/usr/bin/env python3
"""Renders the PNG icons from icons/tavimor.xpm, scaled nearest-neighbour.

Run after editing the XPM: python3 packaging/render-icons.py
Uses only the Python standard library; the build itself does not run it.
"""
import pathlib
import re
import struct
import zlib

ICONS = pathlib.Path(__file__).resolve().parent / "icons"
SIZES = (32, 64, 128)


def read_xpm(path):
    rows = re.findall(r'"([^"]*)"', path.read_text())
    width, height, ncolors, cpp = map(int, rows[0].split()[:4])
    palette = {}
    for row in rows[1:1 + ncolors]:
        key, colour = row[:cpp], row[cpp:].split()[-1]
        palette[key] = bytes(int(colour[i:i + 2], 16) for i in (1, 3, 5))
    pixels = [[palette[r[i * cpp:(i + 1) * cpp]] for i in range(width)]
              for r in rows[1 + ncolors:1 + ncolors + height]]
    return width, height, pixels


def chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def write_png(path, pixels, scale):
    height, width = len(pixels) * scale, len(pixels[0]) * scale
    raw = b"".join(b"\0" + b"".join(pixels[y // scale][x // scale] for x in range(width))
                   for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB, opaque
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    width, height, pixels = read_xpm(ICONS / "tavimor.xpm")
    assert width == height, "the icon is square"
    for size in SIZES:
        out = ICONS / f"tavimor-{size}.png"
        write_png(out, pixels, size // width)
        print(out)


if __name__ == "__main__":
    main()
