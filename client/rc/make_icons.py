#!/usr/bin/env python3
"""Draws the small button pictures of the main window (run once; the PNGs are kept in the repository)."""
import math
import os
import struct
import zlib

SIZE = 20
HERE = os.path.dirname(os.path.abspath(__file__))


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def draw(coverage, colour, width=None, height=None):
    """coverage(x, y) -> 0..1 at pixel centres, sampled 4x4 for smooth edges."""
    rows = []
    for y in range(height or SIZE):
        row = []
        for x in range(width or SIZE):
            hits = sum(coverage(x + (i + 0.5) / 4, y + (j + 0.5) / 4) for i in range(4) for j in range(4))
            row.append((*colour, int(255 * hits / 16)))
        rows.append(row)
    return rows


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def lines(segments, width):
    return lambda x, y: any(seg_dist(x, y, *s) <= width / 2 for s in segments)


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def triangle(a, b, c):
    def inside(x, y):
        def side(p, q):
            return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
        s1, s2, s3 = side(a, b), side(b, c), side(c, a)
        return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
    return inside


def either(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


GREEN, RED, WHITE, BLUE, AMBER = (90, 200, 110), (225, 85, 80), (230, 232, 235), (110, 170, 245), (240, 190, 80)
ICONS = {
    "Connect": (triangle((6, 4), (16, 10), (6, 16)), GREEN),
    "Disconnect": (lambda x, y: 5 <= x <= 15 and 5 <= y <= 15, RED),
    "Search": (either(ring(8.5, 8.5, 5, 2), lines([(12, 12, 17, 17)], 2.6)), WHITE),
    "Add": (lines([(10, 4, 10, 16), (4, 10, 16, 10)], 2.6), GREEN),
    "Delete": (lines([(4, 10, 16, 10)], 2.6), RED),
    "Edit": (either(lines([(5, 15, 14, 6)], 3), triangle((3, 17), (4, 13), (7, 16))), AMBER),
    "Plus": (lines([(10, 5, 10, 15), (5, 10, 15, 10)], 2.2), WHITE),
    "Minus": (lines([(5, 10, 15, 10)], 2.2), WHITE),
    "Go": (either(lines([(4, 10, 12, 10)], 2.4), triangle((11, 5), (17, 10), (11, 15))), BLUE),
    "Set": (either(ring(10, 10, 6, 1.8), disc(10, 10, 2.5)), BLUE),
    "DockHide": (lines([(6, 6, 14, 14), (14, 6, 6, 14)], 2), WHITE),
    "DockMax": (lines([(5, 5, 15, 5), (15, 5, 15, 15), (15, 15, 5, 15), (5, 15, 5, 5), (5, 6.5, 15, 6.5)], 1.6), WHITE),
    "DockRestore": (lines([(7, 5, 15, 5), (15, 5, 15, 12), (5, 8, 12, 8), (12, 8, 12, 15), (12, 15, 5, 15),
                           (5, 15, 5, 8)], 1.6), WHITE),
    "DockFloat": (either(lines([(5, 9, 12, 9), (12, 9, 12, 15), (12, 15, 5, 15), (5, 15, 5, 9)], 1.6),
                         lines([(9, 5, 15, 5), (15, 5, 15, 11)], 1.6)), WHITE),
    "DockDocking": (either(lines([(5, 5, 5, 15), (5, 15, 15, 15)], 1.6), lines([(15, 5, 9, 11)], 1.8),
                           triangle((7, 13), (7, 8), (12, 13))), WHITE),
}



def grid(n):
    """An n x n grid of tiles in a 16-pixel square: the layout buttons of the live pages."""
    step = 16 / n
    segments = [(2 + i * step, 2, 2 + i * step, 18) for i in range(n + 1)]
    segments += [(2, 2 + i * step, 18, 2 + i * step) for i in range(n + 1)]
    return lines(segments, 1.2 if n < 5 else 0.9 if n < 8 else 0.55)


SLATE = (175, 200, 235)
for n in (1, 2, 3, 4, 5, 6, 8):
    ICONS["Layout%dX%d" % (n, n)] = (grid(n), SLATE)
ICONS["FullScreen"] = (lines([(3, 3, 8, 3), (3, 3, 3, 8), (17, 3, 12, 3), (17, 3, 17, 8), (3, 17, 8, 17),
                              (3, 17, 3, 12), (17, 17, 12, 17), (17, 17, 17, 12)], 2), SLATE)
ICONS["Sequence"] = (either(lambda x, y: abs(math.hypot(x - 10, y - 10) - 6) <= 1 and not (x > 10 and y < 10),
                            triangle((10, 1.5), (15, 4), (10, 7))), SLATE)

# The row check boxes of the upgrade dialog's device table.
BOX = lines([(3, 3, 17, 3), (17, 3, 17, 17), (17, 17, 3, 17), (3, 17, 3, 3)], 1.6)
CHECK_BOXES = {
    "UnChecked": (BOX, WHITE),
    "Checked": (either(BOX, lines([(6, 10, 9, 14), (9, 14, 15, 6)], 2.2)), GREEN),
    "Disabled": (either(BOX, lambda x, y: 5 <= x <= 15 and 5 <= y <= 15), (120, 120, 120)),
}

if __name__ == "__main__":
    for folder, icons in (("MainFrame", ICONS), (os.path.join("Control", "CheckBox"), CHECK_BOXES)):
        out = os.path.join(HERE, "images", folder)
        os.makedirs(out, exist_ok=True)
        for name, (shape, colour) in icons.items():
            png(os.path.join(out, name + ".png"), draw(shape, colour))
