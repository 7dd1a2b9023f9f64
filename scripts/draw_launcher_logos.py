#!/usr/bin/env python3
"""Draws the launcher's four application logos (resources/res/O*.png).

Plain geometric placeholders: a rounded tile in the application's colour with a white sign.
Standard library only, so that the art can be redrawn anywhere:
    python3 scripts/draw_launcher_logos.py
scripts/make-art.py draws them too (and its --check compares them with the committed files).
"""
import math
import os
import struct
import zlib

SIZE = 64          # pixels; the window shows them at 32 x 32, sharp on high-density screens too
SAMPLES = 4        # per axis, for smooth edges


def rounded_square(x, y, r=14):
    cx = min(max(x, r), SIZE - r)
    cy = min(max(y, r), SIZE - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def wedge(cx, cy, r, a0, a1):
    def inside(x, y):
        if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
            return False
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return a0 <= a <= a1
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


SIGNS = {
    # PMS, the establishment's main application: a paw.
    "OPMS": ((0xfd, 0x5e, 0x0f), union(
        ellipse(32, 40, 11, 9),
        ellipse(19, 27, 4.5, 6), ellipse(27, 19, 4.5, 6), ellipse(37, 19, 4.5, 6), ellipse(45, 27, 4.5, 6))),
    # The mobile application: a phone.
    "OAPP": ((0x08, 0x99, 0xb1), union(
        minus(rect(21, 10, 43, 54), rect(25, 16, 39, 46)),
        circle(32, 50, 2))),
    # The back office: three bars of a chart.
    "OBO": ((0x2c, 0x3e, 0x8f), union(
        rect(15, 34, 23, 50), rect(28, 22, 36, 50), rect(41, 14, 49, 50), rect(12, 51, 52, 53))),
    # The manager: a pie with a slice taken out.
    "OMAN": ((0x3f, 0x8f, 0x4a), union(
        minus(circle(30, 34, 17), wedge(30, 34, 17.5, 0, 90)),
        wedge(36, 28, 15, 5, 85))),
}


def render(colour, sign):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter type: none
        for px in range(SIZE):
            tile = mark = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    if rounded_square(x, y):
                        tile += 1
                        if sign(x, y):
                            mark += 1
            n = SAMPLES * SAMPLES
            alpha = tile / n
            if tile:
                w = mark / tile
                rgb = [round(c * (1 - w) + 255 * w) for c in colour]
            else:
                rgb = [0, 0, 0]
            row += bytes(rgb + [round(alpha * 255)])
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def logos():
    """The four files, by their path under resources/ ("res/OPMS.png" ...)."""
    return {f"res/{name}.png": png(render(colour, sign)) for name, (colour, sign) in SIGNS.items()}


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    for rel, data in logos().items():
        path = os.path.join(out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
