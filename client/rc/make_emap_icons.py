#!/usr/bin/env python3
"""Draws the E-map item icons (run once; the PNGs are kept in the repository).

Cameras face East: the map turns them by their direction. Every icon is a dark outline under a coloured
shape so that it stays visible on light and dark plans."""
import math
import os

import make_icons as mi

mi.SIZE = 32
ring, disc, lines, triangle, either = mi.ring, mi.disc, mi.lines, mi.triangle, mi.either
DARK = (30, 34, 40)


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def grown(shape, by):
    """The shape widened by `by` pixels in every direction (for the outline)."""
    steps = [(by * math.cos(a * math.pi / 8), by * math.sin(a * math.pi / 8)) for a in range(16)]
    return lambda x, y: shape(x, y) or any(shape(x + dx, y + dy) for dx, dy in steps)


def layered(shape, colour):
    """Dark outline first, the shape in its colour over it."""
    under = mi.draw(grown(shape, 1.5), DARK)
    over = mi.draw(shape, colour)
    rows = []
    for ru, ro in zip(under, over):
        row = []
        for (ur, ug, ub, ua), (orr, og, ob, oa) in zip(ru, ro):
            a = oa / 255
            out_a = oa + ua * (1 - a)
            mix = lambda o, u: int((o * oa + u * ua * (1 - a)) / out_a) if out_a else 0
            row.append((mix(orr, ur), mix(og, ug), mix(ob, ub), int(out_a)))
        rows.append(row)
    return rows


BLUE, GREEN, RED, AMBER, GREY = (110, 170, 245), (90, 200, 110), (225, 85, 80), (240, 190, 80), (200, 204, 210)
ICONS = {
    "Camera": {
        "Camera_default": (either(box(5, 11, 21, 21), triangle((21, 16), (28, 10), (28, 22))), BLUE),
        "Camera_bullet": (either(box(4, 12, 24, 20), disc(24, 16, 4), lines([(10, 20, 10, 26), (6, 26, 14, 26)], 2)),
                          GREY),
        "Camera_dome": (either(lambda x, y: math.hypot(x - 16, y - 14) <= 10 and y >= 14, box(5, 11, 27, 14),
                               disc(21, 19, 2.5)), GREEN),
        "Camera_ptz": (either(box(6, 10, 22, 19), triangle((22, 14.5), (28, 10), (28, 19)),
                              lines([(14, 19, 14, 25), (8, 26, 20, 26)], 2.5)), AMBER),
    },
    "Sensor": {
        "Sensor_default": (either(disc(16, 16, 5), ring(16, 16, 10, 2)), AMBER),
        "Sensor_door": (either(box(8, 5, 22, 27), disc(19, 16, 1.5)), GREEN),
        "Sensor_motion": (either(disc(8, 16, 3.5), lambda x, y: x >= 10 and (ring(8, 16, 9, 2)(x, y) or ring(8, 16, 15, 2)(x, y))),
                          BLUE),
    },
    "Alarm": {
        "Alarm_default": (either(disc(16, 11, 6), lambda x, y: 11 <= y <= 22 and abs(x - 16) <= 6 + (y - 11) * 0.4,
                                 box(6, 21, 26, 23), disc(16, 26, 2.5)), RED),
        "Alarm_siren": (either(lambda x, y: math.hypot(x - 16, y - 20) <= 9 and y <= 20, box(5, 20, 27, 25),
                               lines([(16, 3, 16, 7), (5, 7, 8, 10), (27, 7, 24, 10)], 2)), RED),
        "Alarm_light": (either(disc(16, 14, 8), box(10, 22, 22, 26)), AMBER),
    },
}

if __name__ == "__main__":
    for kind, icons in ICONS.items():
        out = os.path.join(mi.HERE, "images", "ScreenWindow", "Emap", kind)
        os.makedirs(out, exist_ok=True)
        for name, (shape, colour) in icons.items():
            mi.png(os.path.join(out, name + ".png"), layered(shape, colour))
