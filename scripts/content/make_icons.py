#!/usr/bin/env python3
"""Writes the more-games icons of the development content (data/remote/icons/):
300 x 300 PNGs, each a coloured tile with a scope ring and a cross, drawn here
so no picture comes from anywhere else.  python3 scripts/content/make_icons.py
"""
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "data", "remote", "icons")
SIZE = 300


def png(path, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(SIZE)) for y in range(SIZE))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def icon(name, background, mark):
    def pixel(x, y):
        dx, dy = x - SIZE / 2, y - SIZE / 2
        r2 = dx * dx + dy * dy
        if 95 ** 2 <= r2 <= 108 ** 2 or (abs(dx) < 4 and r2 < 120 ** 2) or (abs(dy) < 4 and r2 < 120 ** 2):
            return mark
        return background
    png(os.path.join(OUT, name + ".png"), pixel)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    icon("featured", (224, 122, 74), (16, 26, 46))
    icon("game1", (46, 158, 91), (255, 255, 255))
    icon("game2", (47, 74, 107), (242, 193, 78))
    icon("game3", (192, 57, 43), (255, 255, 255))
