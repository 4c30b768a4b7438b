"""The pictures of the campaign screens and the battle result screens, written by make_art.py.

- GUI/CampaignUI.png/.plist: the line choice cards and buttons (MainBranchUI/), the stage list's
  title, arrows, item banner, frames and fight button (CheckPointUI/), the army chooser's five army
  shields and its confirm and cancel buttons (LineupUI/), the story panel's fight light (PlotUI/) and
  the result screens' ribbons, coins, arrows and close button (ResultUI/), with the frame pieces the
  panels are edged with (Frame/).
- GUI/CampaignMap.png/.plist: the campaign map in 37 tiles (CampaignMap/map_*.png): nine for the
  map itself and a border all around it, so that the map can be centred on any stage. It is drawn
  at a quarter of its size on screen and shown four times larger, texel for texel.
- GUI/CampaignDigits.png: the number glyphs "/0123456789" (18 x 28 each, "/" first) of every
  number label of these screens.
- misc/campaign/1.png to 12.png: the figures of the stories (the captain, a soldier, a bandit
  chief, a villager, an orc chief, a knight, a necromancer, a demon, an angel, a queen, a fishman, a
  rider), standing on their feet at the bottom edge.

No picture carries words: every text of these screens is a label in the player's language.
"""

from __future__ import annotations

import math
import random
from pathlib import Path

from make_art import GOLD, IVORY, Picture, darker, pack

Pixel = tuple[int, int, int, int]

WOOD: Pixel = (92, 58, 34, 255)
WOOD_DARK: Pixel = (54, 32, 18, 255)
PARCHMENT: Pixel = (236, 220, 180, 255)
PARCHMENT_DARK: Pixel = (200, 176, 128, 255)
RED: Pixel = (168, 40, 32, 255)
STEEL: Pixel = (120, 130, 145, 255)

# The map, in texels: a centre of 3 x 3 tiles of 96 x 54 and a border of 114 (left, right) and 50
# (top, bottom) texels, each side cut into 6 tiles.
MAP_SCALE = 4
CENTRE_W, CENTRE_H = 96, 54
SIDE_W, SIDE_H = 114, 50
MAP_W, MAP_H = 2 * SIDE_W + 3 * CENTRE_W, 2 * SIDE_H + 3 * CENTRE_H

DIGITS = "/0123456789"
GLYPH_W, GLYPH_H = 18, 28

# A 5 x 7 pixel font for the numbers.
FONT = {
    "/": ["....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": [".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."],
}


# Drawing, row by row (the pictures here are large; a pixel at a time would be slow).

def fill(p: Picture, x0: float, y0: float, x1: float, y1: float, c: Pixel) -> None:
    xa, xb = max(0, int(x0)), min(p.w, int(math.ceil(x1)))
    if xb <= xa:
        return
    run = list(c) * (xb - xa)
    for y in range(max(0, int(y0)), min(p.h, int(math.ceil(y1)))):
        p.px[y][4 * xa:4 * xb] = run


def disc(p: Picture, cx: float, cy: float, rx: float, ry: float, c: Pixel) -> None:
    for y in range(max(0, int(cy - ry)), min(p.h, int(math.ceil(cy + ry)))):
        t = (y + 0.5 - cy) / ry
        if abs(t) > 1:
            continue
        half = rx * math.sqrt(1 - t * t)
        fill(p, cx - half + 0.5, y, cx + half + 0.5, y + 1, c)


def polygon(p: Picture, points: list[tuple[float, float]], c: Pixel) -> None:
    ys = [y for _, y in points]
    for y in range(max(0, int(min(ys))), min(p.h, int(math.ceil(max(ys))))):
        yc = y + 0.5
        cuts = []
        for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
            if (ya <= yc < yb) or (yb <= yc < ya):
                cuts.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
        cuts.sort()
        for a, b in zip(cuts[::2], cuts[1::2]):
            fill(p, a + 0.5, y, b + 0.5, y + 1, c)


def stroke(p: Picture, x0: float, y0: float, x1: float, y1: float, width: float, c: Pixel) -> None:
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    polygon(p, [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], c)


def rounded(p: Picture, x0: float, y0: float, x1: float, y1: float, r: float, c: Pixel) -> None:
    fill(p, x0 + r, y0, x1 - r, y1, c)
    fill(p, x0, y0 + r, x1, y1 - r, c)
    for cx, cy in ((x0 + r, y0 + r), (x1 - r, y0 + r), (x0 + r, y1 - r), (x1 - r, y1 - r)):
        disc(p, cx, cy, r, r, c)


def plate(w: int, h: int, face: Pixel, rim: Pixel, r: float | None = None) -> Picture:
    """A rounded plate with a dark rim and a lighter upper half."""
    p = Picture(w, h)
    r = h * 0.28 if r is None else r
    rounded(p, 0, 0, w, h, r, rim)
    rounded(p, 3, 3, w - 3, h - 3, max(1.0, r - 3), face)
    light = tuple(min(255, int(v * 1.15)) for v in face[:3]) + (face[3],)
    rounded(p, 5, 5, w - 5, h * 0.5, max(1.0, r - 5), light)
    return p


def glyph(p: Picture, ch: str, x0: float, y0: float, cell: float, c: Pixel) -> None:
    for row, bits in enumerate(FONT[ch]):
        for col, bit in enumerate(bits):
            if bit == "#":
                fill(p, x0 + col * cell, y0 + row * cell, x0 + (col + 1) * cell, y0 + (row + 1) * cell, c)


def glow(size: int, colour: tuple[int, int, int], inner: float = 0.0) -> Picture:
    """A soft round light, brightest at `inner` of its radius."""
    p = Picture(size, size)
    half = size / 2
    for y in range(size):
        row = p.px[y]
        for x in range(size):
            d = math.hypot(x + 0.5 - half, y + 0.5 - half) / half
            if d >= 1:
                continue
            a = 1 - abs(d - inner) / (1 - inner if d > inner else max(inner, 1e-6))
            if a > 0:
                row[4 * x:4 * x + 4] = [*colour, int(200 * a * a)]
    return p


def arrow(w: int, h: int, right: bool, selected: bool) -> Picture:
    p = plate(w, h, darker(WOOD, 0.8) if selected else WOOD, WOOD_DARK)
    m = [(w * 0.35, h * 0.22), (w * 0.72, h * 0.5), (w * 0.35, h * 0.78)]
    if not right:
        m = [(w - x, y) for x, y in m]
    polygon(p, m, GOLD if selected else IVORY)
    return p


def crossed_swords(p: Picture, cx: float, cy: float, s: float) -> None:
    for sign in (1, -1):
        stroke(p, cx - sign * s * 0.55, cy + s * 0.55, cx + sign * s * 0.5, cy - s * 0.5, s * 0.16, IVORY)
        stroke(p, cx - sign * s * 0.62, cy + s * 0.28, cx - sign * s * 0.28, cy + s * 0.62, s * 0.12, GOLD)
        disc(p, cx - sign * s * 0.62, cy + s * 0.62, s * 0.09, s * 0.09, GOLD)


def fight_button(state: str) -> Picture:
    size = 130
    p = Picture(size, size)
    base = {"normal": RED, "selected": darker(RED, 0.75), "disabled": (110, 100, 95, 255)}[state]
    disc(p, 65, 65, 65, 65, WOOD_DARK)
    disc(p, 65, 65, 59, 59, GOLD if state != "disabled" else (150, 140, 120, 255))
    disc(p, 65, 65, 53, 53, base)
    crossed_swords(p, 65, 65, 70)
    return p


def check_mark(p: Picture, cx: float, cy: float, s: float, c: Pixel) -> None:
    stroke(p, cx - s * 0.45, cy, cx - s * 0.1, cy + s * 0.35, s * 0.2, c)
    stroke(p, cx - s * 0.1, cy + s * 0.35, cx + s * 0.5, cy - s * 0.35, s * 0.2, c)


def cross_mark(p: Picture, cx: float, cy: float, s: float, c: Pixel) -> None:
    stroke(p, cx - s * 0.35, cy - s * 0.35, cx + s * 0.35, cy + s * 0.35, s * 0.2, c)
    stroke(p, cx + s * 0.35, cy - s * 0.35, cx - s * 0.35, cy + s * 0.35, s * 0.2, c)


def icon_button(kind: str, selected: bool) -> Picture:
    face = {"sure": (60, 120, 50, 255), "cancel": (140, 50, 40, 255), "close": (60, 90, 140, 255)}[kind]
    if selected:
        face = darker(face, 0.75)
    p = plate(170, 64, face, WOOD_DARK)
    if kind == "sure":
        check_mark(p, 85, 32, 40, IVORY)
    elif kind == "cancel":
        cross_mark(p, 85, 32, 40, IVORY)
    else:  # close: onward, two chevrons
        for dx in (-14, 10):
            polygon(p, [(72 + dx, 14), (92 + dx, 32), (72 + dx, 50), (64 + dx, 50), (84 + dx, 32), (64 + dx, 14)], IVORY)
    return p


def enter_button(selected: bool) -> Picture:
    p = plate(220, 72, darker(GOLD, 0.8) if selected else (190, 140, 50, 255), WOOD_DARK)
    for dx in (-22, 6, 34):
        polygon(p, [(78 + dx, 16), (100 + dx, 36), (78 + dx, 56), (70 + dx, 56), (90 + dx, 36), (70 + dx, 16)], WOOD_DARK)
    return p


def army_shield(n: int, selected: bool) -> Picture:
    w, h = 120, 130
    p = Picture(w, h)
    rim = GOLD if selected else WOOD_DARK
    face = (150, 40, 35, 255) if selected else (70, 80, 110, 255)
    outline = [(6, 6), (114, 6), (114, 60), (60, 126), (6, 60)]
    polygon(p, outline, rim)
    polygon(p, [(13, 13), (107, 13), (107, 58), (60, 116), (13, 58)], face)
    glyph(p, str(n), 60 - 2.5 * 9, 22, 9, IVORY if selected else (215, 215, 225, 255))
    return p


def frame_pieces() -> dict[str, Picture]:
    """Edges and corners of the carved frames around the panels (stretched along their length)."""
    h = Picture(16, 12)
    fill(h, 0, 0, 16, 12, WOOD_DARK)
    fill(h, 0, 3, 16, 9, WOOD)
    fill(h, 0, 5, 16, 7, darker(GOLD, 0.85))
    v = Picture(12, 16)
    fill(v, 0, 0, 12, 16, WOOD_DARK)
    fill(v, 3, 0, 9, 16, WOOD)
    fill(v, 5, 0, 7, 16, darker(GOLD, 0.85))
    corner = Picture(28, 28)
    disc(corner, 14, 14, 14, 14, WOOD_DARK)
    disc(corner, 14, 14, 10, 10, GOLD)
    disc(corner, 14, 14, 5, 5, RED)
    return {"Frame/edge_h.png": h, "Frame/edge_v.png": v, "Frame/corner.png": corner}


def card(main: bool) -> Picture:
    w, h = 440, 420
    p = Picture(w, h)
    rounded(p, 0, 0, w, h, 22, WOOD_DARK)
    rounded(p, 8, 8, w - 8, h - 8, 16, PARCHMENT_DARK)
    rounded(p, 16, 16, w - 16, h - 16, 12, PARCHMENT)
    # A band for the line's name at the top, a plate for the count at the bottom.
    fill(p, 16, 30, w - 16, 86, (150, 40, 35, 255) if main else (50, 80, 120, 255))
    fill(p, 16, 34, w - 16, 82, (180, 55, 45, 255) if main else (70, 105, 150, 255))
    # The emblem stays between the name band and the description below it (from y = 183).
    cx, cy = w / 2, 136
    if main:  # a crown over two crossed swords
        crossed_swords(p, cx, cy + 8, 52)
        polygon(p, [(cx - 36, cy - 6), (cx - 36, cy - 42), (cx - 18, cy - 24), (cx, cy - 50), (cx + 18, cy - 24),
                    (cx + 36, cy - 42), (cx + 36, cy - 6)], GOLD)
        fill(p, cx - 38, cy - 9, cx + 38, cy + 2, darker(GOLD, 0.8))
        for dx in (-24, 0, 24):
            disc(p, cx + dx, cy - 4, 3, 3, RED)
    else:  # a banner on a pole
        fill(p, cx - 38, cy - 45, cx - 32, cy + 42, WOOD)
        polygon(p, [(cx - 32, cy - 42), (cx + 44, cy - 33), (cx + 26, cy - 15), (cx + 44, cy + 3), (cx - 32, cy - 5)],
                (60, 95, 140, 255))
        disc(p, cx + 3, cy - 20, 9, 9, GOLD)
        disc(p, cx - 35, cy - 48, 5, 5, GOLD)
    # The count plate.
    rounded(p, 110, 272, w - 110, 322, 12, WOOD_DARK)
    rounded(p, 114, 276, w - 114, 318, 10, (70, 45, 28, 255))
    return p


def item_banner() -> Picture:
    w, h = 940, 150
    p = Picture(w, h)
    rounded(p, 0, 0, w, h, 18, (54, 32, 18, 230))
    rounded(p, 6, 6, w - 6, h - 6, 14, (225, 205, 160, 235))
    fill(p, 240, 18, 244, h - 18, PARCHMENT_DARK)
    return p


def picture_frame() -> Picture:
    w, h = 216, 136
    p = Picture(w, h)
    fill(p, 0, 0, w, h, WOOD_DARK)
    fill(p, 4, 4, w - 4, h - 4, GOLD)
    fill(p, 8, 8, w - 8, h - 8, (0, 0, 0, 0))
    return p


def coin(size: int) -> Picture:
    p = Picture(size, size)
    disc(p, size / 2, size / 2, size / 2, size / 2, (150, 100, 20, 255))
    disc(p, size / 2, size / 2, size / 2 - 3, size / 2 - 3, GOLD)
    disc(p, size / 2 - size * 0.08, size / 2 - size * 0.08, size * 0.18, size * 0.18, (255, 230, 140, 255))
    return p


def ribbon(colour: Pixel) -> Picture:
    w, h = 460, 96
    p = Picture(w, h)
    polygon(p, [(0, 24), (60, 24), (60, 84), (0, 84), (24, 54)], darker(colour, 0.6))
    polygon(p, [(w, 24), (w - 60, 24), (w - 60, 84), (w, 84), (w - 24, 54)], darker(colour, 0.6))
    rounded(p, 36, 6, w - 36, 78, 10, darker(colour, 0.5))
    rounded(p, 40, 10, w - 40, 74, 8, colour)
    fill(p, 40, 16, w - 40, 20, tuple(min(255, int(v * 1.2)) for v in colour[:3]) + (255,))
    return p


def chest() -> Picture:
    p = Picture(64, 56)
    rounded(p, 2, 10, 62, 54, 6, WOOD_DARK)
    rounded(p, 6, 14, 58, 50, 4, WOOD)
    fill(p, 2, 26, 62, 32, darker(GOLD, 0.8))
    fill(p, 28, 22, 36, 38, GOLD)
    return p


def ui_frames() -> dict[str, Picture]:
    f: dict[str, Picture] = {}
    f["MainBranchUI/card_main.png"] = card(True)
    f["MainBranchUI/card_branch.png"] = card(False)
    f["MainBranchUI/btn_in.png"] = enter_button(False)
    f["MainBranchUI/btn_in_selected.png"] = enter_button(True)
    f["MainBranchUI/light.png"] = glow(240, (255, 220, 140), 0.55)
    f["CheckPointUI/title_bg.png"] = plate(640, 64, (70, 45, 28, 235), WOOD_DARK, 16)
    for side in ("left", "right"):
        f[f"CheckPointUI/btn_{side}.png"] = arrow(64, 64, side == "right", False)
        f[f"CheckPointUI/btn_{side}_selected.png"] = arrow(64, 64, side == "right", True)
    f["CheckPointUI/item_bg.png"] = item_banner()
    f["CheckPointUI/pic_frame.png"] = picture_frame()
    f["CheckPointUI/name_frame.png"] = plate(360, 44, (70, 45, 28, 255), WOOD_DARK, 12)
    f["CheckPointUI/gold_frame.png"] = plate(200, 52, (70, 45, 28, 255), WOOD_DARK, 14)
    f["CheckPointUI/good_frame.png"] = plate(64, 64, (90, 70, 50, 255), GOLD, 8)
    for state in ("normal", "selected", "disabled"):
        name = "btn_fight" if state == "normal" else f"btn_fight_{state}"
        f[f"CheckPointUI/{name}.png"] = fight_button(state)
    f["CheckPointUI/fight_light.png"] = glow(170, (255, 200, 90), 0.75)
    f["CheckPointUI/coin.png"] = coin(40)
    for n in range(1, 6):
        f[f"LineupUI/btn_{n}.png"] = army_shield(n, False)
        f[f"LineupUI/btn_{n}_selected.png"] = army_shield(n, True)
    for kind in ("sure", "cancel", "close"):
        folder = "ResultUI" if kind == "close" else "LineupUI"
        f[f"{folder}/btn_{kind}.png"] = icon_button(kind, False)
        f[f"{folder}/btn_{kind}_selected.png"] = icon_button(kind, True)
    f["PlotUI/light.png"] = glow(170, (255, 200, 90), 0.75)
    f["ResultUI/ribbon_win.png"] = ribbon((200, 150, 40, 255))
    f["ResultUI/ribbon_lose.png"] = ribbon((110, 60, 60, 255))
    f["ResultUI/ribbon_draw.png"] = ribbon((90, 100, 120, 255))
    f["ResultUI/coin.png"] = coin(48)
    f["ResultUI/coin_bk.png"] = plate(220, 60, (70, 45, 28, 255), WOOD_DARK, 16)
    f["ResultUI/award.png"] = chest()
    for side in ("prev", "next"):
        f[f"ResultUI/btn_{side}.png"] = arrow(56, 56, side == "next", False)
        f[f"ResultUI/btn_{side}_selected.png"] = arrow(56, 56, side == "next", True)
    f.update(frame_pieces())
    return f


def digit_atlas() -> Picture:
    p = Picture(GLYPH_W * len(DIGITS), GLYPH_H)
    for i, ch in enumerate(DIGITS):
        # A dark shadow two texels down and right, the glyph in ivory over it, both inside the cell.
        glyph(p, ch, i * GLYPH_W + 1 + 2, 3 + 2, 3, WOOD_DARK)
        glyph(p, ch, i * GLYPH_W + 1, 3, 3, (255, 244, 214, 255))
    return p


# The campaign map.

def value_noise(seed: int, cell: int) -> list[list[float]]:
    rng = random.Random(seed)
    gw, gh = MAP_W // cell + 2, MAP_H // cell + 2
    grid = [[rng.random() for _ in range(gw)] for _ in range(gh)]
    out = []
    for y in range(MAP_H):
        gy, fy = divmod(y / cell, 1)
        gy = int(gy)
        row = []
        for x in range(MAP_W):
            gx, fx = divmod(x / cell, 1)
            gx = int(gx)
            a = grid[gy][gx] * (1 - fx) + grid[gy][gx + 1] * fx
            b = grid[gy + 1][gx] * (1 - fx) + grid[gy + 1][gx + 1] * fx
            row.append(a * (1 - fy) + b * fy)
        out.append(row)
    return out


def campaign_map() -> Picture:
    p = Picture(MAP_W, MAP_H)
    coarse, fine = value_noise(11, 24), value_noise(12, 6)
    for y in range(MAP_H):
        row = p.px[y]
        for x in range(MAP_W):
            n = 0.7 * coarse[y][x] + 0.3 * fine[y][x]
            if n < 0.28:  # lakes
                c = (60, 100, 150)
            elif n < 0.32:
                c = (200, 190, 140)  # shore
            elif n > 0.74:
                c = (120, 110, 100)  # mountains
            elif n > 0.66:
                c = (130, 120, 70)  # hills
            elif fine[y][x] > 0.62:
                c = (50, 100, 50)  # woods
            else:
                c = (96, 140, 70)
            shade = 0.92 + 0.16 * fine[y][x]
            row[4 * x:4 * x + 4] = [min(255, int(c[0] * shade)), min(255, int(c[1] * shade)),
                                    min(255, int(c[2] * shade)), 255]
    rng = random.Random(5)
    # A river across the land and a road along it.
    river = [(0, MAP_H * 0.3)]
    x = 0.0
    while x < MAP_W:
        x += 20
        river.append((x, river[-1][1] + rng.uniform(-8, 8)))
    for (xa, ya), (xb, yb) in zip(river, river[1:]):
        stroke(p, xa, ya, xb, yb, 4, (60, 100, 160, 255))
    for (xa, ya), (xb, yb) in zip(river, river[1:]):
        stroke(p, xa, ya + 22, xb, yb + 22, 2, (170, 140, 90, 255))
    # Villages and keeps.
    for _ in range(26):
        vx, vy = rng.uniform(6, MAP_W - 6), rng.uniform(6, MAP_H - 6)
        fill(p, vx - 3, vy - 2, vx + 3, vy + 3, (150, 80, 60, 255))
        fill(p, vx - 2, vy - 4, vx + 2, vy - 2, (100, 50, 40, 255))
    # Forest clumps.
    for _ in range(60):
        fx, fy = rng.uniform(0, MAP_W), rng.uniform(0, MAP_H)
        disc(p, fx, fy, 3, 3, (40, 80, 40, 255))
        disc(p, fx + 2, fy - 1, 2, 2, (60, 110, 55, 255))
    return p


def map_tiles() -> dict[str, Picture]:
    """The 37 tiles in CampaignMap/: 1-9 the centre (row by row from the top), Up/Down 1-6 from
    the left, Left/Right 1-6 from the top, LU RU LD RD the corners."""
    m = campaign_map()

    def cut(x: int, y: int, w: int, h: int) -> Picture:
        t = Picture(w, h)
        for row in range(h):
            t.px[row] = m.px[y + row][4 * x:4 * (x + w)]
        return t

    tiles: dict[str, Picture] = {}
    for k in range(9):
        r, c = divmod(k, 3)
        tiles[f"CampaignMap/map_{k + 1}.png"] = cut(SIDE_W + c * CENTRE_W, SIDE_H + r * CENTRE_H, CENTRE_W, CENTRE_H)
    strip_w, strip_h = 3 * CENTRE_W // 6, 3 * CENTRE_H // 6
    for k in range(6):
        tiles[f"CampaignMap/map_Up_{k + 1}.png"] = cut(SIDE_W + k * strip_w, 0, strip_w, SIDE_H)
        tiles[f"CampaignMap/map_Down_{k + 1}.png"] = cut(SIDE_W + k * strip_w, MAP_H - SIDE_H, strip_w, SIDE_H)
        tiles[f"CampaignMap/map_Left_{k + 1}.png"] = cut(0, SIDE_H + k * strip_h, SIDE_W, strip_h)
        tiles[f"CampaignMap/map_Right_{k + 1}.png"] = cut(MAP_W - SIDE_W, SIDE_H + k * strip_h, SIDE_W, strip_h)
    tiles["CampaignMap/map_LU.png"] = cut(0, 0, SIDE_W, SIDE_H)
    tiles["CampaignMap/map_RU.png"] = cut(MAP_W - SIDE_W, 0, SIDE_W, SIDE_H)
    tiles["CampaignMap/map_LD.png"] = cut(0, MAP_H - SIDE_H, SIDE_W, SIDE_H)
    tiles["CampaignMap/map_RD.png"] = cut(MAP_W - SIDE_W, MAP_H - SIDE_H, SIDE_W, SIDE_H)
    return tiles


# The story figures: 1 the captain, 2 a soldier, 3 a bandit chief, 4 a villager, 5 an orc chief,
# 6 a knight, 7 a necromancer, 8 a demon, 9 an angel, 10 a queen, 11 a fishman, 12 a rider.

FIGURES = {
    1: dict(skin=(230, 190, 150), coat=(40, 70, 140), trim=GOLD, hat="plume", held="sword"),
    2: dict(skin=(225, 185, 145), coat=(120, 120, 130), trim=(90, 60, 40, 255), hat="helm", held="spear"),
    3: dict(skin=(200, 160, 120), coat=(90, 60, 40), trim=RED, hat="hood", held="axe"),
    4: dict(skin=(230, 190, 150), coat=(150, 120, 80), trim=(110, 80, 50, 255), hat="none", held="fork"),
    5: dict(skin=(90, 140, 70), coat=(80, 50, 30), trim=(150, 150, 150, 255), hat="horns", held="axe"),
    6: dict(skin=(225, 185, 145), coat=(170, 175, 190), trim=GOLD, hat="helm", held="sword"),
    7: dict(skin=(200, 200, 190), coat=(50, 30, 70), trim=(120, 220, 120, 255), hat="hood", held="staff"),
    8: dict(skin=(170, 40, 40), coat=(60, 20, 20), trim=(250, 140, 40, 255), hat="horns", held="staff"),
    9: dict(skin=(240, 215, 190), coat=(240, 240, 250), trim=GOLD, hat="halo", held="sword"),
    10: dict(skin=(240, 205, 175), coat=(130, 30, 90), trim=GOLD, hat="crown", held="none"),
    11: dict(skin=(80, 150, 150), coat=(40, 90, 110), trim=(200, 220, 230, 255), hat="fin", held="spear"),
    12: dict(skin=(225, 185, 145), coat=(140, 40, 35), trim=GOLD, hat="helm", held="spear"),
}


def story_figure(n: int) -> Picture:
    w, h = 180, 260
    p = Picture(w, h)
    f = FIGURES[n]
    skin, coat, trim = f["skin"] + (255,), f["coat"] + (255,), f["trim"]
    outline = darker(coat, 0.5)
    cx = 90
    if n == 12:  # the rider's horse under him
        disc(p, cx, 200, 70, 30, (120, 80, 50, 255))
        for lx in (40, 65, 115, 140):
            fill(p, lx - 5, 210, lx + 5, 258, (100, 65, 40, 255))
        disc(p, cx + 70, 170, 18, 26, (120, 80, 50, 255))
        top = 40
    else:
        top = 70
        fill(p, cx - 22, 200, cx - 6, 258, darker(coat, 0.7))  # legs
        fill(p, cx + 6, 200, cx + 22, 258, darker(coat, 0.7))
        fill(p, cx - 26, 250, cx - 4, 260, (50, 35, 25, 255))  # boots
        fill(p, cx + 4, 250, cx + 26, 260, (50, 35, 25, 255))
    body_top = top + 50
    polygon(p, [(cx - 36, body_top), (cx + 36, body_top), (cx + 46, body_top + 100), (cx - 46, body_top + 100)], outline)
    polygon(p, [(cx - 32, body_top + 3), (cx + 32, body_top + 3), (cx + 42, body_top + 97), (cx - 42, body_top + 97)], coat)
    fill(p, cx - 42, body_top + 60, cx + 42, body_top + 68, trim)  # belt
    fill(p, cx - 4, body_top + 3, cx + 4, body_top + 60, trim)
    fill(p, cx - 52, body_top + 6, cx - 36, body_top + 70, coat)  # arms
    fill(p, cx + 36, body_top + 6, cx + 52, body_top + 70, coat)
    disc(p, cx - 44, body_top + 74, 8, 8, skin)
    disc(p, cx + 44, body_top + 74, 8, 8, skin)
    disc(p, cx, top + 24, 26, 28, outline)  # head
    disc(p, cx, top + 24, 23, 25, skin)
    disc(p, cx - 8, top + 22, 3, 3, (30, 20, 20, 255))
    disc(p, cx + 8, top + 22, 3, 3, (30, 20, 20, 255))
    hat = f["hat"]
    if hat == "helm":
        disc(p, cx, top + 14, 26, 18, STEEL)
        fill(p, cx - 26, top + 14, cx + 26, top + 20, darker(STEEL, 0.7))
    elif hat == "plume":
        fill(p, cx - 26, top + 2, cx + 26, top + 10, (40, 30, 30, 255))
        disc(p, cx + 14, top - 6, 8, 16, RED)
    elif hat == "hood":
        polygon(p, [(cx - 30, top + 34), (cx, top - 12), (cx + 30, top + 34), (cx + 22, top + 10), (cx - 22, top + 10)],
                darker(coat, 0.8))
    elif hat == "horns":
        polygon(p, [(cx - 20, top + 6), (cx - 40, top - 20), (cx - 26, top + 12)], IVORY)
        polygon(p, [(cx + 20, top + 6), (cx + 40, top - 20), (cx + 26, top + 12)], IVORY)
    elif hat == "crown":
        polygon(p, [(cx - 20, top + 4), (cx - 20, top - 14), (cx - 8, top - 4), (cx, top - 18), (cx + 8, top - 4),
                    (cx + 20, top - 14), (cx + 20, top + 4)], GOLD)
    elif hat == "halo":
        disc(p, cx, top - 8, 22, 6, GOLD)
        disc(p, cx, top - 8, 15, 3, (0, 0, 0, 0))
        polygon(p, [(cx - 40, body_top + 10), (cx - 84, body_top - 30), (cx - 70, body_top + 60)], (250, 250, 255, 230))
        polygon(p, [(cx + 40, body_top + 10), (cx + 84, body_top - 30), (cx + 70, body_top + 60)], (250, 250, 255, 230))
    elif hat == "fin":
        polygon(p, [(cx - 6, top), (cx, top - 24), (cx + 14, top + 4)], trim)
    held = f["held"]
    hx, hy = cx + 44, body_top + 74
    if held == "sword":
        stroke(p, hx, hy, hx + 10, hy - 90, 7, (220, 225, 235, 255))
        fill(p, hx - 10, hy - 6, hx + 12, hy, GOLD)
    elif held == "spear":
        stroke(p, hx, hy + 60, hx + 6, hy - 120, 5, (120, 80, 50, 255))
        polygon(p, [(hx + 1, hy - 118), (hx + 7, hy - 140), (hx + 12, hy - 118)], (220, 225, 235, 255))
    elif held == "axe":
        stroke(p, hx, hy + 20, hx + 4, hy - 70, 6, (120, 80, 50, 255))
        disc(p, hx + 14, hy - 60, 14, 18, (180, 185, 195, 255))
    elif held == "staff":
        stroke(p, hx, hy + 60, hx + 4, hy - 100, 6, (90, 60, 40, 255))
        disc(p, hx + 4, hy - 104, 10, 10, trim)
    elif held == "fork":
        stroke(p, hx, hy + 50, hx + 4, hy - 80, 5, (120, 80, 50, 255))
        for dx in (-6, 4, 14):
            fill(p, hx + dx - 1, hy - 100, hx + dx + 2, hy - 78, (150, 150, 160, 255))
        fill(p, hx - 6, hy - 80, hx + 16, hy - 76, (150, 150, 160, 255))
    return p


def outputs(data: Path) -> dict[str, tuple[str, object]]:
    files: dict[str, tuple[str, object]] = {}

    def add_sheet(sheet_name: str, frames: dict[str, Picture]) -> None:
        sheet, text = pack(frames, f"{sheet_name}.png")
        files[f"GUI/{sheet_name}.png"] = ("png", (sheet.rows(), sheet.w, sheet.h))
        files[f"GUI/{sheet_name}.plist"] = ("text", text)

    add_sheet("CampaignUI", ui_frames())
    add_sheet("CampaignMap", map_tiles())
    digits = digit_atlas()
    files["GUI/CampaignDigits.png"] = ("png", (digits.rows(), digits.w, digits.h))
    for n in FIGURES:
        figure = story_figure(n)
        files[f"misc/campaign/{n}.png"] = ("png", (figure.rows(), figure.w, figure.h))
    return files
