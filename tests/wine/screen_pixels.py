"""Reads an X screenshot made with `xwd -root` (24 or 32 bits a pixel, the only kinds an Xvfb
screen of depth 24 gives).

Usage:
  screen_pixels.py FILE pixel X Y ...        the colour of each point, RRGGBB, one a line
  screen_pixels.py FILE png OUT X Y W H      a part of the screen as a PNG file
"""
import struct
import sys
import zlib


def read(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    colours = fields[19]
    masks = fields[14:17]
    start = header_size + 12 * colours
    step = bits_per_pixel // 8
    endian = "<" if byte_order == 0 else ">"
    shifts = [(m & -m).bit_length() - 1 for m in masks]

    def pixel(x, y):
        offset = start + y * bytes_per_line + x * step
        raw = data[offset:offset + step] + b"\0" * (4 - step)
        value = struct.unpack(endian + "I", raw if endian == "<" else b"\0" * (4 - step) + data[offset:offset + step])[0]
        return tuple((value & m) >> s for m, s in zip(masks, shifts))

    return width, height, pixel


def main():
    width, height, pixel = read(sys.argv[1])
    if sys.argv[2] == "pixel":
        args = [int(a) for a in sys.argv[3:]]
        for x, y in zip(args[0::2], args[1::2]):
            print("%02x%02x%02x" % pixel(x, y))
        return 0
    out, x0, y0, w, h = sys.argv[3], *[int(a) for a in sys.argv[4:8]]
    rows = b"".join(b"\0" + bytes(c for x in range(x0, x0 + w) for c in pixel(x, y))
                    for y in range(y0, y0 + h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
