#!/usr/bin/env python3
"""Renders the PNG icons and the Windows icon from icons/tavimor.xpm, nearest-neighbour.

Run after editing the XPM: python3 packaging/render-icons.py
Uses only the Python standard library; the build itself does not run it. The PNGs and
tavimor.ico it writes are kept in the repository.
"""
import pathlib
import re
import struct
import zlib

ICONS = pathlib.Path(__file__).resolve().parent / "icons"
SIZES = (32, 64, 128)
# The Windows icon: sizes up to 64 as bitmaps (every Windows reads those), larger as PNG.
ICO_SIZES = (16, 24, 32, 48, 64, 128, 256)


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


def scaled(pixels, size):
    """The picture at size x size, each target pixel taking the source pixel it falls on."""
    source = len(pixels)
    return [[pixels[y * source // size][x * source // size] for x in range(size)]
            for y in range(size)]


def png_bytes(pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + b"".join(row) for row in pixels)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB, opaque
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_png(path, pixels, scale):
    path.write_bytes(png_bytes(scaled(pixels, len(pixels) * scale)))


def dib_bytes(pixels):
    """An icon image as a DIB: 32-bit BGRA rows bottom-up, then the all-clear AND mask."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((p[2], p[1], p[0], 255)) for row in reversed(pixels) for p in row)
    mask_row = ((size + 31) // 32) * 4
    return header + colour + bytes(mask_row * size)


def write_ico(path, pixels):
    images = [(size, png_bytes(scaled(pixels, size)) if size >= 128
               else dib_bytes(scaled(pixels, size))) for size in ICO_SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    path.write_bytes(out + b"".join(data for _, data in images))


def main():
    width, height, pixels = read_xpm(ICONS / "tavimor.xpm")
    assert width == height, "the icon is square"
    for size in SIZES:
        out = ICONS / f"tavimor-{size}.png"
        write_png(out, pixels, size // width)
        print(out)
    write_ico(ICONS / "tavimor.ico", pixels)
    print(ICONS / "tavimor.ico")


if __name__ == "__main__":
    main()
