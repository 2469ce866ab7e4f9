#!/usr/bin/env python3
"""Draws the marker of a fixed E-map popup, a small push pin (run once; the PNG is kept in the repository)."""
import os

import make_icons as mi
from make_emap_icons import layered

mi.SIZE = 14
PIN = mi.either(mi.disc(8, 5, 3.5), mi.lines([(8, 6, 8, 10), (4.5, 9, 11.5, 9)], 1.6), mi.lines([(8, 10, 5, 13)], 1.2))

if __name__ == "__main__":
    out = os.path.join(mi.HERE, "images", "ScreenWindow", "Emap")
    os.makedirs(out, exist_ok=True)
    mi.png(os.path.join(out, "Popup_Fix.png"), layered(PIN, (225, 85, 80)))
