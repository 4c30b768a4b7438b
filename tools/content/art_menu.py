"""The pictures of the main menu, the settings screen and the help and notice window.

make_art.py calls outputs() and writes what it returns with its own files, so --check covers these
too. No picture carries words: every caption is a text of the language files, laid over the
picture by the layout. Sheets:
- GUI/MainMenuUI.plist ("MainMenuUI/..."): the feature cards and round buttons with their emblems,
  the help scroll, the currency icons and plates; GUI/MainMenuUI_bg.png and GUI/MainMenuUI_top.png
  are the full-width background and top bar.
- GUI/SettingUI.plist ("SettingUI/..."): the settings panel, slider bar, fill and ball, the two
  buttons, the speaker and note icons, the help window's panel, close button and the two title
  emblems "title_help.png" and "title_notice.png"; GUI/SettingUI_bg.png the screen's background.
"""

from __future__ import annotations

import math

import make_art as art
from make_art import CLEAR, GOLD, IVORY, Picture, darker, line, polygon, ring

Pixel = art.Pixel

WOOD: Pixel = (92, 58, 34, 255)
DARK: Pixel = (28, 20, 16, 255)
PARCHMENT: Pixel = (236, 214, 170, 255)
BAND: Pixel = (24, 18, 14, 215)


# Drawing helpers: each touches only the pixels of its own box.

def disc(p: Picture, cx: float, cy: float, r: float, c: Pixel, ry: float | None = None) -> None:
    ry = r if ry is None else ry
    for y in range(max(0, int(cy - ry)), min(p.h, int(math.ceil(cy + ry)) + 1)):
        dy = (y + 0.5 - cy) / ry
        if abs(dy) > 1:
            continue
        half = r * math.sqrt(1 - dy * dy)
        p.rect(round(cx - half), y, round(cx + half), y + 1, c)


def rounded(p: Picture, x0: float, y0: float, x1: float, y1: float, r: float, c: Pixel) -> None:
    """A filled rectangle with round corners of radius r."""
    for y in range(max(0, int(y0)), min(p.h, int(math.ceil(y1)))):
        cy = y + 0.5
        inset = 0.0
        if cy < y0 + r:
            d = y0 + r - cy
            inset = r - math.sqrt(max(0.0, r * r - d * d))
        elif cy > y1 - r:
            d = cy - (y1 - r)
            inset = r - math.sqrt(max(0.0, r * r - d * d))
        p.rect(round(x0 + inset), y, round(x1 - inset), y + 1, c)


def gradient(p: Picture, x0: int, y0: int, x1: int, y1: int, top: Pixel, bottom: Pixel) -> None:
    for y in range(max(0, y0), min(p.h, y1)):
        t = (y - y0) / max(1, y1 - y0 - 1)
        c = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
        p.rect(x0, y, x1, y + 1, c)


def framed_panel(w: int, h: int, fill: Pixel, rim: Pixel = GOLD, r: float = 18, shade: float = 0.8) -> Picture:
    """A plate with a dark edge, a gold rim and a lighter top half: every panel and card."""
    p = Picture(w, h)
    rounded(p, 0, 0, w, h, r, DARK)
    rounded(p, 3, 3, w - 3, h - 3, r - 3, rim)
    rounded(p, 7, 7, w - 7, h - 7, r - 6, darker(fill, shade))
    rounded(p, 9, 9, w - 9, h * 0.55, r - 8, fill)
    return p


def mix(a: Pixel, b: Pixel, t: float) -> Pixel:
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))  # type: ignore[return-value]


# Emblems, drawn into a square box of side s at (x, y).

def emblem_castle(p: Picture, x: float, y: float, s: float) -> None:
    stone, shadow = (205, 200, 190, 255), (120, 115, 110, 255)
    p.rect(x + s * 0.2, y + s * 0.35, x + s * 0.8, y + s * 0.95, stone)
    for k in range(3):  # the crenellations
        p.rect(x + s * (0.2 + 0.24 * k), y + s * 0.27, x + s * (0.32 + 0.24 * k), y + s * 0.36, stone)
    p.rect(x + s * 0.05, y + s * 0.2, x + s * 0.27, y + s * 0.95, shadow)
    p.rect(x + s * 0.73, y + s * 0.2, x + s * 0.95, y + s * 0.95, shadow)
    polygon(p, [(x + s * 0.02, y + s * 0.2), (x + s * 0.16, y), (x + s * 0.3, y + s * 0.2)], (170, 40, 35, 255))
    polygon(p, [(x + s * 0.7, y + s * 0.2), (x + s * 0.84, y), (x + s * 0.98, y + s * 0.2)], (170, 40, 35, 255))
    rounded(p, x + s * 0.4, y + s * 0.6, x + s * 0.6, y + s * 0.95, s * 0.1, DARK)
    line(p, x + s * 0.5, y + s * 0.27, x + s * 0.5, y - s * 0.05, 3, DARK)
    polygon(p, [(x + s * 0.5, y - s * 0.05), (x + s * 0.72, y + s * 0.03), (x + s * 0.5, y + s * 0.11)], GOLD)


def emblem_swords(p: Picture, x: float, y: float, s: float) -> None:
    blade, hilt = (225, 230, 240, 255), (130, 85, 40, 255)
    for (ax, ay, bx, by) in ((0.12, 0.08, 0.78, 0.74), (0.88, 0.08, 0.22, 0.74)):
        dx, dy = bx - ax, by - ay
        n = math.hypot(dx, dy)
        px_, py_ = -dy / n, dx / n  # across the blade
        line(p, x + s * ax, y + s * ay, x + s * bx, y + s * by, s * 0.09, blade)
        line(p, x + s * (bx - px_ * 0.13), y + s * (by - py_ * 0.13), x + s * (bx + px_ * 0.13),
             y + s * (by + py_ * 0.13), s * 0.06, GOLD)
        line(p, x + s * bx, y + s * by, x + s * (bx + dx / n * 0.18), y + s * (by + dy / n * 0.18), s * 0.07,
             hilt)
    disc(p, x + s * 0.5, y + s * 0.42, s * 0.07, GOLD)


def emblem_shield(p: Picture, x: float, y: float, s: float) -> None:
    outline = [(x + s * 0.1, y + s * 0.05), (x + s * 0.9, y + s * 0.05), (x + s * 0.9, y + s * 0.45),
               (x + s * 0.5, y + s * 0.98), (x + s * 0.1, y + s * 0.45)]
    polygon(p, outline, GOLD)
    inner = [(x + s * 0.17, y + s * 0.11), (x + s * 0.83, y + s * 0.11), (x + s * 0.83, y + s * 0.43),
             (x + s * 0.5, y + s * 0.88), (x + s * 0.17, y + s * 0.43)]
    polygon(p, inner, (40, 90, 60, 255))
    p.rect(x + s * 0.46, y + s * 0.11, x + s * 0.54, y + s * 0.85, IVORY)
    p.rect(x + s * 0.17, y + s * 0.36, x + s * 0.83, y + s * 0.44, IVORY)


def emblem_armour(p: Picture, x: float, y: float, s: float) -> None:
    steel, shade = (190, 195, 205, 255), (120, 125, 140, 255)
    polygon(p, [(x + s * 0.2, y + s * 0.15), (x + s * 0.38, y + s * 0.08), (x + s * 0.5, y + s * 0.2),
                (x + s * 0.62, y + s * 0.08), (x + s * 0.8, y + s * 0.15), (x + s * 0.92, y + s * 0.45),
                (x + s * 0.76, y + s * 0.5), (x + s * 0.74, y + s * 0.92), (x + s * 0.26, y + s * 0.92),
                (x + s * 0.24, y + s * 0.5), (x + s * 0.08, y + s * 0.45)], steel)
    p.rect(x + s * 0.47, y + s * 0.2, x + s * 0.53, y + s * 0.92, shade)
    p.rect(x + s * 0.26, y + s * 0.62, x + s * 0.74, y + s * 0.68, GOLD)


def emblem_bag(p: Picture, x: float, y: float, s: float) -> None:
    cloth = (150, 100, 50, 255)
    disc(p, x + s * 0.5, y + s * 0.62, s * 0.38, cloth, s * 0.34)
    polygon(p, [(x + s * 0.35, y + s * 0.3), (x + s * 0.65, y + s * 0.3), (x + s * 0.75, y + s * 0.05),
                (x + s * 0.25, y + s * 0.05)], cloth)
    p.rect(x + s * 0.3, y + s * 0.26, x + s * 0.7, y + s * 0.33, GOLD)
    disc(p, x + s * 0.5, y + s * 0.64, s * 0.14, GOLD)
    disc(p, x + s * 0.5, y + s * 0.64, s * 0.08, darker(GOLD, 0.7))


def emblem_friends(p: Picture, x: float, y: float, s: float) -> None:
    for cx, c in ((0.35, (120, 170, 220, 255)), (0.65, (230, 170, 90, 255))):
        disc(p, x + s * cx, y + s * 0.3, s * 0.15, c)
        disc(p, x + s * cx, y + s * 0.8, s * 0.24, c, s * 0.3)


def emblem_mail(p: Picture, x: float, y: float, s: float) -> None:
    p.rect(x + s * 0.1, y + s * 0.22, x + s * 0.9, y + s * 0.8, PARCHMENT)
    line(p, x + s * 0.1, y + s * 0.24, x + s * 0.5, y + s * 0.55, s * 0.06, darker(PARCHMENT, 0.6))
    line(p, x + s * 0.9, y + s * 0.24, x + s * 0.5, y + s * 0.55, s * 0.06, darker(PARCHMENT, 0.6))
    disc(p, x + s * 0.5, y + s * 0.55, s * 0.09, (180, 30, 30, 255))


def emblem_flag(p: Picture, x: float, y: float, s: float) -> None:
    p.rect(x + s * 0.22, y + s * 0.05, x + s * 0.3, y + s * 0.95, (120, 80, 40, 255))
    polygon(p, [(x + s * 0.3, y + s * 0.08), (x + s * 0.88, y + s * 0.2), (x + s * 0.7, y + s * 0.34),
                (x + s * 0.88, y + s * 0.5), (x + s * 0.3, y + s * 0.5)], (210, 50, 45, 255))
    disc(p, x + s * 0.5, y + s * 0.29, s * 0.08, GOLD)


def emblem_gift(p: Picture, x: float, y: float, s: float) -> None:
    box = (70, 130, 200, 255)
    p.rect(x + s * 0.15, y + s * 0.38, x + s * 0.85, y + s * 0.92, box)
    p.rect(x + s * 0.1, y + s * 0.28, x + s * 0.9, y + s * 0.42, darker(box, 0.8))
    p.rect(x + s * 0.44, y + s * 0.28, x + s * 0.56, y + s * 0.92, GOLD)
    disc(p, x + s * 0.36, y + s * 0.2, s * 0.12, GOLD, s * 0.08)
    disc(p, x + s * 0.64, y + s * 0.2, s * 0.12, GOLD, s * 0.08)


def emblem_gear(p: Picture, x: float, y: float, s: float) -> None:
    steel = (200, 200, 210, 255)
    cx, cy = x + s * 0.5, y + s * 0.5
    for k in range(8):
        a = k * math.pi / 4
        line(p, cx, cy, cx + math.cos(a) * s * 0.45, cy + math.sin(a) * s * 0.45, s * 0.16, steel)
    disc(p, cx, cy, s * 0.33, steel)
    disc(p, cx, cy, s * 0.13, darker(steel, 0.4))


def emblem_book(p: Picture, x: float, y: float, s: float) -> None:
    """An open book with a question mark: the help."""
    polygon(p, [(x + s * 0.05, y + s * 0.2), (x + s * 0.5, y + s * 0.28), (x + s * 0.95, y + s * 0.2),
                (x + s * 0.95, y + s * 0.85), (x + s * 0.5, y + s * 0.93), (x + s * 0.05, y + s * 0.85)],
            (120, 60, 30, 255))
    polygon(p, [(x + s * 0.1, y + s * 0.22), (x + s * 0.48, y + s * 0.3), (x + s * 0.48, y + s * 0.86),
                (x + s * 0.1, y + s * 0.8)], PARCHMENT)
    polygon(p, [(x + s * 0.52, y + s * 0.3), (x + s * 0.9, y + s * 0.22), (x + s * 0.9, y + s * 0.8),
                (x + s * 0.52, y + s * 0.86)], PARCHMENT)
    ink = (90, 50, 30, 255)
    for k in range(4):
        yy = y + s * (0.4 + 0.1 * k)
        line(p, x + s * 0.16, yy, x + s * 0.42, yy + s * 0.03, 2, ink)
    ring(p, x + s * 0.71, y + s * 0.45, s * 0.12, s * 0.05, ink)
    p.rect(x + s * 0.56, y + s * 0.45, x + s * 0.7, y + s * 0.56, PARCHMENT)
    p.rect(x + s * 0.69, y + s * 0.55, x + s * 0.74, y + s * 0.66, ink)
    disc(p, x + s * 0.715, y + s * 0.74, s * 0.035, ink)


def emblem_scroll(p: Picture, x: float, y: float, s: float) -> None:
    """A rolled notice with a seal."""
    p.rect(x + s * 0.2, y + s * 0.15, x + s * 0.8, y + s * 0.85, PARCHMENT)
    for yy in (0.15, 0.85):
        disc(p, x + s * 0.5, y + s * yy, s * 0.36, darker(PARCHMENT, 0.75), s * 0.07)
    ink = (90, 50, 30, 255)
    for k in range(4):
        line(p, x + s * 0.3, y + s * (0.3 + 0.1 * k), x + s * 0.7, y + s * (0.3 + 0.1 * k), 2, ink)
    disc(p, x + s * 0.62, y + s * 0.72, s * 0.09, (180, 30, 30, 255))


def emblem_note(p: Picture, x: float, y: float, s: float) -> None:
    c = IVORY
    disc(p, x + s * 0.28, y + s * 0.78, s * 0.16, c, s * 0.12)
    disc(p, x + s * 0.72, y + s * 0.68, s * 0.16, c, s * 0.12)
    p.rect(x + s * 0.4, y + s * 0.15, x + s * 0.46, y + s * 0.78, c)
    p.rect(x + s * 0.84, y + s * 0.05, x + s * 0.9, y + s * 0.68, c)
    polygon(p, [(x + s * 0.4, y + s * 0.15), (x + s * 0.9, y + s * 0.05), (x + s * 0.9, y + s * 0.17),
                (x + s * 0.4, y + s * 0.27)], c)


def emblem_speaker(p: Picture, x: float, y: float, s: float) -> None:
    c = IVORY
    p.rect(x + s * 0.08, y + s * 0.36, x + s * 0.3, y + s * 0.64, c)
    polygon(p, [(x + s * 0.3, y + s * 0.36), (x + s * 0.55, y + s * 0.12), (x + s * 0.55, y + s * 0.88),
                (x + s * 0.3, y + s * 0.64)], c)
    for r in (0.2, 0.34):
        for k in range(-3, 4):
            a = k * 0.22
            disc(p, x + s * 0.58 + math.cos(a) * s * r, y + s * 0.5 + math.sin(a) * s * r, s * 0.035, c)


# The main menu.

CARD_SIZE = (230, 300)
CARDS = {  # name: (fill, emblem)
    "card_campaign": ((150, 45, 35, 255), emblem_castle),
    "card_arena": ((45, 80, 140, 255), emblem_swords),
    "card_army": ((45, 110, 70, 255), emblem_shield),
}
PLAQUE_SIZE = (180, 120)
PLAQUES = {
    "plaque_equipment": ((95, 90, 105, 255), emblem_armour),
    "plaque_shop": ((120, 85, 40, 255), emblem_bag),
}
ROUND_SIZE = 92
ROUNDS = {
    "round_friend": emblem_friends,
    "round_email": emblem_mail,
    "round_active": emblem_flag,
    "round_gift": emblem_gift,
    "round_setting": emblem_gear,
}


def card(fill: Pixel, emblem, selected: bool) -> Picture:
    w, h = CARD_SIZE
    if selected:
        fill = darker(fill, 0.75)
    p = framed_panel(w, h, fill, GOLD, r=20)
    # A halo behind the emblem, and the dark band the caption sits on.
    disc(p, w / 2, 118, 82, mix(fill, IVORY, 0.18))
    disc(p, w / 2, 118, 72, darker(fill, 0.9))
    emblem(p, w / 2 - 58, 60, 116)
    rounded(p, 14, h - 80, w - 14, h - 16, 10, BAND)
    p.rect(24, h - 82, w - 24, h - 80, GOLD)
    return p


def plaque(fill: Pixel, emblem, selected: bool) -> Picture:
    w, h = PLAQUE_SIZE
    if selected:
        fill = darker(fill, 0.75)
    p = framed_panel(w, h, fill, GOLD, r=14)
    emblem(p, w / 2 - 34, 10, 68)
    rounded(p, 12, h - 40, w - 12, h - 10, 8, BAND)
    return p


def round_button(emblem, selected: bool) -> Picture:
    s = ROUND_SIZE
    p = Picture(s, s)
    base = (110, 70, 40, 255) if not selected else (150, 105, 40, 255)
    disc(p, s / 2, s / 2, s / 2, DARK)
    disc(p, s / 2, s / 2, s / 2 - 3, GOLD)
    disc(p, s / 2, s / 2, s / 2 - 7, darker(base, 0.8))
    disc(p, s / 2, s / 2 - 4, s / 2 - 12, base)
    emblem(p, s * 0.22, s * 0.2, s * 0.56)
    return p


def help_button(selected: bool) -> Picture:
    s = 124
    p = Picture(s, s)
    base = (60, 110, 150, 255) if not selected else (90, 140, 180, 255)
    disc(p, s / 2, s / 2, s / 2, DARK)
    disc(p, s / 2, s / 2, s / 2 - 3, GOLD)
    disc(p, s / 2, s / 2, s / 2 - 8, base)
    emblem_book(p, s * 0.2, s * 0.08, s * 0.6)
    rounded(p, 14, s - 44, s - 14, s - 14, 10, BAND)
    return p


def currency_icon(kind: str) -> Picture:
    p = Picture(44, 44)
    if kind == "gold":
        disc(p, 22, 22, 19, darker(GOLD, 0.6))
        disc(p, 22, 21, 17, GOLD)
        disc(p, 22, 21, 10, darker(GOLD, 0.8))
    elif kind == "diamond":
        blue = (110, 200, 250, 255)
        polygon(p, [(6, 16), (14, 6), (30, 6), (38, 16), (22, 40)], darker(blue, 0.7))
        polygon(p, [(9, 16), (15, 9), (29, 9), (35, 16), (22, 36)], blue)
        polygon(p, [(9, 16), (35, 16), (22, 36)], mix(blue, IVORY, 0.4))
    else:  # stamina: a lightning bolt
        bolt = (250, 220, 60, 255)
        polygon(p, [(26, 2), (8, 24), (20, 24), (14, 42), (36, 16), (24, 16), (32, 2)], darker(bolt, 0.6))
        polygon(p, [(25, 5), (11, 22), (22, 22), (17, 37), (33, 18), (21, 18), (29, 5)], bolt)
    return p


def add_button() -> Picture:
    p = Picture(36, 36)
    disc(p, 18, 18, 17, DARK)
    disc(p, 18, 18, 14, (70, 150, 60, 255))
    p.rect(9, 16, 27, 20, IVORY)
    p.rect(16, 9, 20, 27, IVORY)
    return p


def value_plate() -> Picture:
    p = Picture(190, 46)
    rounded(p, 0, 0, 190, 46, 23, (10, 8, 6, 200))
    rounded(p, 2, 2, 188, 44, 21, (40, 30, 22, 220))
    return p


def head_frame() -> Picture:
    p = Picture(70, 70)
    disc(p, 35, 35, 35, DARK)
    disc(p, 35, 35, 32, GOLD)
    disc(p, 35, 35, 28, (70, 50, 40, 255))
    # A helmeted head.
    skin = (225, 180, 140, 255)
    disc(p, 35, 40, 15, skin)
    disc(p, 35, 30, 17, (170, 175, 185, 255), 12)
    p.rect(18, 30, 52, 34, (170, 175, 185, 255))
    p.rect(33, 30, 37, 46, (150, 155, 165, 255))
    return p


def bottom_bar() -> Picture:
    w, h = 820, 104
    p = Picture(w, h)
    rounded(p, 0, 0, w, h, 26, DARK)
    rounded(p, 3, 3, w - 3, h - 3, 23, darker(GOLD, 0.8))
    rounded(p, 7, 7, w - 7, h - 7, 20, (60, 40, 26, 235))
    return p


def menu_background() -> tuple[list[bytes], int, int]:
    """Dusk over a valley: a sky, two mountain ranges, a castle on a hill and the valley floor."""
    w, h = art.BACKGROUND_SIZE
    p = Picture(w, h)
    gradient(p, 0, 0, w, 330, (40, 52, 96, 255), (214, 140, 96, 255))
    far, near = (70, 70, 110, 255), (48, 58, 70, 255)
    for x in range(w):
        top = 250 + 40 * math.sin(x / 97.0) + 22 * math.sin(x / 41.0 + 1.3)
        p.rect(x, top, x + 1, 420, far)
    for x in range(w):
        top = 330 + 30 * math.sin(x / 150.0 + 2) + 12 * math.sin(x / 33.0)
        p.rect(x, top, x + 1, h, near)
    gradient(p, 0, 430, w, h, (52, 74, 46, 255), (30, 42, 28, 255))
    # The castle on the hill behind the cards.
    hill = (40, 56, 40, 255)
    disc(p, 568, 470, 330, hill, 90)
    castle = (36, 34, 44, 255)
    p.rect(430, 300, 706, 420, castle)
    for k in range(12):
        p.rect(430 + 24 * k, 288, 442 + 24 * k, 300, castle)
    for tx in (400, 520, 616, 736):
        p.rect(tx - 24 + 24, 230, tx + 24, 420, castle)
        polygon(p, [(tx - 4, 232), (tx + 12, 190), (tx + 28, 232)], (70, 30, 34, 255))
    for wx in (470, 560, 650):
        p.rect(wx, 340, wx + 10, 360, (250, 200, 110, 255))
    # A few stars in the dark part of the sky.
    for sx, sy in art.scatter(91, 60):
        x, y = int(sx * w), int(sy * 140)
        p.put(x, y, (255, 250, 230, 255))
    return p.rows(), w, h


def top_bar() -> tuple[list[bytes], int, int]:
    w, h = 1136, 84
    p = Picture(w, h)
    gradient(p, 0, 0, w, h - 6, (70, 46, 30, 240), (36, 24, 16, 240))
    p.rect(0, h - 6, w, h - 3, GOLD)
    p.rect(0, h - 3, w, h, DARK)
    return p.rows(), w, h


def menu_frames() -> dict[str, Picture]:
    frames: dict[str, Picture] = {}
    for name, (fill, emblem) in CARDS.items():
        frames[f"MainMenuUI/{name}.png"] = card(fill, emblem, False)
        frames[f"MainMenuUI/{name}_selected.png"] = card(fill, emblem, True)
    for name, (fill, emblem) in PLAQUES.items():
        frames[f"MainMenuUI/{name}.png"] = plaque(fill, emblem, False)
        frames[f"MainMenuUI/{name}_selected.png"] = plaque(fill, emblem, True)
    for name, emblem in ROUNDS.items():
        frames[f"MainMenuUI/{name}.png"] = round_button(emblem, False)
        frames[f"MainMenuUI/{name}_selected.png"] = round_button(emblem, True)
    frames["MainMenuUI/btn_help.png"] = help_button(False)
    frames["MainMenuUI/btn_help_selected.png"] = help_button(True)
    for kind in ("gold", "diamond", "physical"):
        frames[f"MainMenuUI/icon_{kind}.png"] = currency_icon(kind)
    frames["MainMenuUI/btn_add.png"] = add_button()
    frames["MainMenuUI/value_plate.png"] = value_plate()
    frames["MainMenuUI/head_frame.png"] = head_frame()
    frames["MainMenuUI/bottom_bar.png"] = bottom_bar()
    return frames


# The settings screen and the help window.

def slider_bar(fill: bool) -> Picture:
    w, h = 360, 28
    p = Picture(w, h)
    if fill:
        rounded(p, 0, 2, w, h - 2, 12, (230, 170, 60, 255))
        rounded(p, 2, 4, w - 2, h / 2, 8, (250, 215, 120, 255))
    else:
        rounded(p, 0, 0, w, h, 14, DARK)
        rounded(p, 3, 3, w - 3, h - 3, 11, (60, 45, 35, 255))
    return p


def slider_ball(selected: bool) -> Picture:
    p = Picture(44, 44)
    disc(p, 22, 22, 21, DARK)
    disc(p, 22, 22, 18, GOLD if not selected else IVORY)
    disc(p, 22, 20, 10, mix(GOLD, IVORY, 0.5))
    return p


def wide_button(fill: Pixel, emblem, selected: bool) -> Picture:
    w, h = 300, 84
    if selected:
        fill = darker(fill, 0.75)
    p = framed_panel(w, h, fill, GOLD, r=16)
    emblem(p, 18, 14, 56)
    return p


def close_button(selected: bool) -> Picture:
    p = Picture(64, 64)
    base = (170, 40, 30, 255) if not selected else (120, 30, 20, 255)
    disc(p, 32, 32, 32, DARK)
    disc(p, 32, 32, 29, GOLD)
    disc(p, 32, 32, 25, base)
    line(p, 20, 20, 44, 44, 7, IVORY)
    line(p, 44, 20, 20, 44, 7, IVORY)
    return p


def title_emblem(emblem) -> Picture:
    p = Picture(360, 72)
    rounded(p, 0, 0, 360, 72, 20, DARK)
    rounded(p, 3, 3, 357, 69, 17, GOLD)
    rounded(p, 7, 7, 353, 65, 14, (110, 40, 30, 255))
    emblem(p, 16, 10, 52)
    return p


def settings_frames() -> dict[str, Picture]:
    frames: dict[str, Picture] = {}
    frames["SettingUI/panel.png"] = framed_panel(760, 430, (86, 60, 40, 255), GOLD, r=26, shade=0.85)
    frames["SettingUI/slider_bar.png"] = slider_bar(False)
    frames["SettingUI/slider_progress.png"] = slider_bar(True)
    frames["SettingUI/slider_ball.png"] = slider_ball(False)
    frames["SettingUI/slider_ball_selected.png"] = slider_ball(True)
    frames["SettingUI/icon_music.png"] = _icon(emblem_note)
    frames["SettingUI/icon_sound.png"] = _icon(emblem_speaker)
    for name, fill, emblem in (("btn_exchange", (45, 110, 70, 255), emblem_gift),
                               ("btn_help", (45, 80, 140, 255), emblem_book)):
        frames[f"SettingUI/{name}.png"] = wide_button(fill, emblem, False)
        frames[f"SettingUI/{name}_selected.png"] = wide_button(fill, emblem, True)
    frames["SettingUI/help_panel.png"] = framed_panel(880, 520, (60, 42, 30, 255), GOLD, r=28, shade=0.9)
    frames["SettingUI/help_text_bg.png"] = _text_well(800, 400)
    frames["SettingUI/btn_close.png"] = close_button(False)
    frames["SettingUI/btn_close_selected.png"] = close_button(True)
    frames["SettingUI/title_help.png"] = title_emblem(emblem_book)
    frames["SettingUI/title_notice.png"] = title_emblem(emblem_scroll)
    frames["SettingUI/title_plate.png"] = title_emblem(emblem_gear)
    return frames


def _icon(emblem) -> Picture:
    p = Picture(56, 56)
    disc(p, 28, 28, 28, DARK)
    disc(p, 28, 28, 25, (110, 70, 40, 255))
    emblem(p, 12, 12, 32)
    return p


def _text_well(w: int, h: int) -> Picture:
    p = Picture(w, h)
    rounded(p, 0, 0, w, h, 14, (14, 10, 8, 230))
    rounded(p, 2, 2, w - 2, h - 2, 12, (34, 24, 18, 235))
    return p


def settings_background() -> tuple[list[bytes], int, int]:
    w, h = art.BACKGROUND_SIZE
    p = Picture(w, h)
    gradient(p, 0, 0, w, h, (54, 38, 28, 255), (24, 16, 12, 255))
    # Wood planks.
    for k in range(0, h, 64):
        p.rect(0, k, w, k + 2, (20, 12, 8, 255))
    return p.rows(), w, h


def outputs(data) -> dict[str, tuple[str, object]]:
    files: dict[str, tuple[str, object]] = {}
    for sheet_name, frames in (("MainMenuUI", menu_frames()), ("SettingUI", settings_frames())):
        sheet, text = art.pack(frames, f"{sheet_name}.png")
        files[f"GUI/{sheet_name}.png"] = ("png", (sheet.rows(), sheet.w, sheet.h))
        files[f"GUI/{sheet_name}.plist"] = ("text", text.replace(b"make_art.py", b"art_menu.py"))
    files["GUI/MainMenuUI_bg.png"] = ("png", menu_background())
    files["GUI/MainMenuUI_top.png"] = ("png", top_bar())
    files["GUI/SettingUI_bg.png"] = ("png", settings_background())
    return files
