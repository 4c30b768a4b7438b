"""Equipment icons: a hand weapon is shown lying across its icon's diagonal, as large as the icon
allows, since standing upright and shrunk to the icon's height it is a stick a few pixels wide."""

from __future__ import annotations

import math

import make_art as m

# The weapon's length along the diagonal of the 40-pixel icon, inside the plate's rim.
DIAGONAL_LENGTH = 50.0
SAMPLES = 3  # per axis and pixel, so that the turned edges stay smooth


def diagonal_weapon(icon: m.Picture, piece: m.Picture) -> None:
    """Draws the upright weapon picture turned 45 degrees clockwise (tip to the upper right) and
    scaled so that its length fills the icon's diagonal, centred."""
    length = max(piece.w, piece.h)
    scale = min(2.0, DIAGONAL_LENGTH / max(1, length))
    turn = math.sqrt(0.5)  # cos 45 = sin 45
    cx, cy = icon.w / 2, icon.h / 2
    px, py = piece.w / 2, piece.h / 2
    for y in range(icon.h):
        for x in range(icon.w):
            r = g = b = a = 0.0
            for j in range(SAMPLES):
                for i in range(SAMPLES):
                    tx = x + (i + 0.5) / SAMPLES - cx
                    ty = y + (j + 0.5) / SAMPLES - cy
                    sx = int(math.floor((turn * tx + turn * ty) / scale + px))
                    sy = int(math.floor((-turn * tx + turn * ty) / scale + py))
                    if 0 <= sx < piece.w and 0 <= sy < piece.h:
                        c = piece.px[sy][4 * sx:4 * sx + 4]
                        alpha = c[3] / 255.0
                        r, g, b, a = r + c[0] * alpha, g + c[1] * alpha, b + c[2] * alpha, a + alpha
            if a <= 0:
                continue
            coverage = a / (SAMPLES * SAMPLES)
            under = icon.px[y][4 * x:4 * x + 4]
            colour = tuple(int(round(c / a * coverage + u * (1 - coverage)))
                           for c, u in zip((r, g, b), under[:3]))
            icon.put(x, y, colour + (max(under[3], int(round(255 * coverage))),))
