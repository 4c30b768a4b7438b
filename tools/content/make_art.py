#!/usr/bin/env python3
"""Writes the figure art of the battle: the part pictures every dressing names, packed into the
sprite sheets the skeletons draw from, and the six battle backgrounds.

Usage:
    make_art.py [--data DIR]      write the files into the data folder (default: the repository's)
    make_art.py --check           exit 1 when a committed file differs from what this writes

What is drawn comes from the data itself:
- every equipment definition of config/PrepareData.plist ("gatherInfo": 0 id, 2 type, 3 genre,
  36 picture) gives the part frames of its piece: a creature's nine body parts, an armour's five,
  a weapon's "w", a shield's "s", a bow's "s" (it hangs on the shield bone), a horse's twelve and a
  boar's eleven leg, body and head parts;
- every display name of the skeletons misc/bones/*.xml gives a frame too (artillery pieces, the
  menu sketches), so no bone shows a name the sheets lack;
- the fixed names "0000.png" (the empty picture), "9999w" (the bow hand), "9999head.png" (the larva
  head) and "debugChunck.png".
Shapes are plain so that a figure reads at a glance: each creature has its own skin colour, armour is
metal with a coloured rim, weapons and shields have a colour per picture, horses are brown, boars
dark with tusks. Menu sketches go to misc/bones/SKETCH_ALL, everything else to misc/bones/ASSET_ALL
(the battle draws all its figures through one batch node, so they share one texture). The
backgrounds are misc/btlbg/b1.png to b6.png, 1136 x 640.

The battle screen's own pictures go to GUI/BattleUI (the pause, start, speed, make-war and give-up
buttons, the blinking frame, the clock plate, the data panel's value icons), its digits to
GUI/BattleUI_num.png (ten glyphs of 14 x 20, "0" first), and the ten attribute icons of the
attack and resistance panels to GUI/AttributeIcon. The same data always gives the same pixels;
--check compares decoded pixels and the sheet text, not compressed bytes. Python 3.11 standard
library only.
"""

from __future__ import annotations

import argparse
import colorsys
import math
import plistlib
import re
import struct
import sys
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
DEFAULT_DATA = REPO / "data"

TYPE_CREATURE, TYPE_WEAPON, TYPE_SHIELD, TYPE_ARMOR, TYPE_SPECIAL = 0, 1, 2, 3, 4
GENRE_BOW, GENRE_HORSE, GENRE_BOAR = 3, 501, 502
ARTILLERY_GENRES = (100, 101, 102)

CREATURE_PARTS = ("head", "body", "shoulder", "arm", "hand", "thigh", "shank", "foot", "back")
ARMOR_PARTS = ("head", "body", "shoulder", "arm", "shank")
HORSE_PARTS = ("sabot", "sabot01", "leg", "leg01", "leg02", "leg03", "leg04", "leg05", "tail", "body", "head",
               "neck")
BOAR_PARTS = tuple(p for p in HORSE_PARTS if p != "neck")

SHEET_WIDTH = 1024
BACKGROUND_SIZE = (1136, 640)

Pixel = tuple[int, int, int, int]
CLEAR: Pixel = (0, 0, 0, 0)


class Picture:
    """An RGBA picture drawn with a few filled shapes; (0, 0) is the top left pixel."""

    def __init__(self, w: int, h: int, fill: Pixel = CLEAR):
        self.w, self.h = w, h
        self.px = [list(fill) * w for _ in range(h)]

    def put(self, x: int, y: int, c: Pixel) -> None:
        if 0 <= x < self.w and 0 <= y < self.h:
            row = self.px[y]
            row[4 * x:4 * x + 4] = c

    def rect(self, x0: float, y0: float, x1: float, y1: float, c: Pixel) -> None:
        for y in range(max(0, int(y0)), min(self.h, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.w, int(math.ceil(x1)))):
                self.put(x, y, c)

    def ellipse(self, cx: float, cy: float, rx: float, ry: float, c: Pixel) -> None:
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                if dx * dx + dy * dy <= 1.0:
                    self.put(x, y, c)

    def outline(self, c: Pixel) -> None:
        """Darkens the edge of whatever is drawn, so parts stand apart from each other."""
        solid = [[self.px[y][4 * x + 3] > 0 for x in range(self.w)] for y in range(self.h)]
        for y in range(self.h):
            for x in range(self.w):
                if not solid[y][x]:
                    continue
                edge = any(not (0 <= x + dx < self.w and 0 <= y + dy < self.h and solid[y + dy][x + dx])
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                if edge:
                    self.put(x, y, c)

    def rows(self) -> list[bytes]:
        return [bytes(r) for r in self.px]


def png_bytes(rows: list[bytes], w: int, h: int) -> bytes:
    # Each row filtered "up" when it repeats the row above (backgrounds), else unfiltered.
    raw = bytearray()
    previous = None
    for r in rows:
        if r == previous:
            raw += b"\x02" + bytes(len(r))
        else:
            raw += b"\x00" + r
        previous = r

    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def png_pixels(data: bytes) -> tuple[int, int, bytes] | None:
    """The unfiltered RGBA rows of a PNG this script wrote (filters 0 and 2 only)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, idat, w, h = 8, b"", 0, 0
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = 4 * w
    out, previous = bytearray(), bytes(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)]
        if f == 2:
            line = bytes((a + b) & 0xFF for a, b in zip(line, previous))
        elif f != 0:
            return None
        out += line
        previous = line
    return w, h, bytes(out)


# Colours.

def hue_colour(key: int, saturation: float, value: float, salt: int = 0) -> Pixel:
    # The golden ratio spreads neighbouring picture numbers far apart on the colour wheel.
    hue = ((key * 0.618033988749895) + salt * 0.137) % 1.0
    r, g, b = colorsys.hsv_to_rgb(hue, saturation, value)
    return (round(r * 255), round(g * 255), round(b * 255), 255)


def darker(c: Pixel, f: float = 0.55) -> Pixel:
    return (int(c[0] * f), int(c[1] * f), int(c[2] * f), c[3])


# Part pictures. Sizes are in figure units, centred on their bone (see misc/bones/HERO.xml).

def creature_part(part: str, number: int) -> Picture:
    skin = hue_colour(number, 0.55, 0.9)
    dark = darker(skin)
    sizes = {"head": (18, 18), "body": (20, 26), "shoulder": (10, 10), "arm": (8, 14), "hand": (8, 8),
             "thigh": (10, 15), "shank": (8, 13), "foot": (13, 7), "back": (26, 22)}
    w, h = sizes[part]
    p = Picture(w, h)
    if part == "head":
        p.ellipse(w / 2, h / 2, w / 2, h / 2, skin)
        p.rect(w * 0.6, h * 0.35, w * 0.75, h * 0.5, (20, 20, 20, 255))  # an eye: the figure faces right
    elif part == "back":
        p.ellipse(w / 2, h / 2, w / 2, h / 2, (skin[0], skin[1], skin[2], 170))
    elif part in ("hand", "shoulder"):
        p.ellipse(w / 2, h / 2, w / 2, h / 2, skin)
    elif part == "foot":
        p.rect(0, 1, w, h, dark)
    else:
        p.rect(0, 0, w, h, skin)
    p.outline(dark)
    return p


def armor_part(part: str, number: int) -> Picture:
    metal = (150, 155, 165, 255)
    rim = hue_colour(number, 0.8, 0.8, salt=3)
    sizes = {"head": (20, 12), "body": (22, 22), "shoulder": (12, 10), "arm": (9, 10), "shank": (9, 9)}
    w, h = sizes[part]
    p = Picture(w, h)
    if part == "head":
        p.ellipse(w / 2, h, w / 2, h, metal)  # a dome over the top of the head
    else:
        p.rect(0, 0, w, h, metal)
        p.rect(0, h * 0.4, w, h * 0.6, rim)  # a coloured band: the armour reads apart from the skin
    p.outline(darker(rim))
    return p


def weapon_picture(number: int, genre: int) -> Picture:
    blade = hue_colour(number, 0.35, 1.0, salt=5)
    wood = (120, 80, 40, 255)
    shape = genre % 4
    if shape == 0:  # a sword: blade, guard, grip
        p = Picture(8, 34)
        p.rect(3, 0, 5, 24, blade)
        p.rect(0, 24, 8, 26, (90, 90, 90, 255))
        p.rect(3, 26, 5, 34, wood)
    elif shape == 1:  # a spear: long shaft, head
        p = Picture(8, 52)
        p.rect(3, 8, 5, 52, wood)
        p.ellipse(4, 5, 4, 6, blade)
    elif shape == 2:  # an axe: handle, head on one side
        p = Picture(16, 32)
        p.rect(7, 0, 9, 32, wood)
        p.ellipse(12, 6, 5, 7, blade)
    else:  # a mace: handle, round head
        p = Picture(12, 30)
        p.rect(5, 8, 7, 30, wood)
        p.ellipse(6, 6, 6, 6, blade)
    p.outline(darker(blade, 0.4))
    return p


def shield_picture(number: int) -> Picture:
    face = hue_colour(number, 0.75, 0.85, salt=7)
    p = Picture(18, 24)
    p.ellipse(9, 12, 9, 12, face)
    p.rect(8, 3, 10, 21, darker(face, 0.7))
    p.outline(darker(face, 0.4))
    return p


def bow_picture(number: int) -> Picture:
    wood = hue_colour(number, 0.6, 0.6, salt=11)
    p = Picture(14, 40)
    for y in range(40):
        x = int(10 * math.sin(math.pi * (y + 0.5) / 40))
        p.rect(x, y, x + 3, y + 1, wood)
        p.put(0, y, (230, 230, 230, 255))  # the string
    return p


def mount_part(part: str, number: int, boar: bool) -> Picture:
    coat = (70, 55, 50, 255) if boar else hue_colour(number, 0.45, 0.55, salt=13)
    dark = darker(coat)
    if part == "body":
        p = Picture(50 if not boar else 44, 22)
        p.ellipse(p.w / 2, p.h / 2, p.w / 2, p.h / 2, coat)
        if boar:
            p.rect(4, 0, 40, 4, dark)  # bristles
    elif part == "head":
        p = Picture(16, 12)
        p.ellipse(8, 6, 8, 6, coat)
        p.rect(11, 4, 13, 6, (20, 20, 20, 255))
        if boar:
            p.rect(13, 8, 16, 10, (240, 240, 220, 255))  # a tusk
    elif part == "neck":
        p = Picture(10, 16)
        p.rect(0, 0, 10, 16, coat)
    elif part == "tail":
        p = Picture(6, 16)
        p.rect(1, 0, 5, 16, dark)
    elif part.startswith("sabot"):
        p = Picture(7, 5)
        p.rect(0, 0, 7, 5, (40, 30, 25, 255))
    else:  # legs
        p = Picture(6, 15)
        p.rect(0, 0, 6, 15, coat)
    p.outline(dark)
    return p


def display_picture(name: str) -> Picture:
    """A picture for a display a skeleton names itself: artillery pieces and menu sketches."""
    stem, _, part = name.removesuffix(".png").rpartition("_")
    key = sum(ord(ch) * (i + 1) for i, ch in enumerate(stem))
    paint = hue_colour(key, 0.6, 0.75, salt=17)
    wood = (125, 85, 45, 255)
    if part == "wheel":
        p = Picture(18, 18)
        p.ellipse(9, 9, 9, 9, (60, 45, 30, 255))
        p.ellipse(9, 9, 4, 4, paint)
    elif part == "frame":
        p = Picture(56, 14)
        p.rect(0, 0, 56, 14, wood)
        p.rect(0, 0, 56, 4, paint)
    elif part == "arm":
        p = Picture(8, 42) if not stem.startswith("sketch") else Picture(5, 14)
        p.rect(0, 0, p.w, p.h, paint if stem.startswith("sketch") else wood)
    elif part == "crew":
        p = Picture(14, 26)
        p.rect(2, 8, 12, 26, paint)
        p.ellipse(7, 5, 5, 5, (230, 190, 150, 255))
    elif part == "shadow":
        p = Picture(64, 10)
        p.ellipse(32, 5, 32, 5, (0, 0, 0, 90))
        return p
    elif part == "head":
        p = Picture(14, 14)
        p.ellipse(7, 7, 7, 7, paint)
    elif part == "body":
        p = Picture(14, 20)
        p.rect(0, 0, 14, 20, paint)
    elif part == "leg":
        p = Picture(6, 16)
        p.rect(0, 0, 6, 16, darker(paint, 0.8))
    else:
        p = Picture(12, 12)
        p.rect(0, 0, 12, 12, paint)
    p.outline(darker(paint, 0.45))
    return p


def fixed_pictures() -> dict[str, Picture]:
    larva = Picture(18, 14)
    larva.ellipse(9, 7, 9, 7, (150, 200, 80, 255))
    larva.rect(12, 4, 14, 6, (20, 20, 20, 255))
    larva.outline((80, 110, 40, 255))
    debug = Picture(60, 60)
    debug.rect(0, 0, 60, 60, (255, 0, 255, 255))
    debug.rect(2, 2, 58, 58, CLEAR)
    return {"0000.png": Picture(2, 2), "9999head.png": larva, "debugChunck.png": debug,
            "9999w": Picture(2, 2)}


# What the data names.

def equipment_frames(data: Path) -> dict[str, Picture]:
    with open(data / "config" / "PrepareData.plist", "rb") as f:
        definitions = plistlib.load(f)
    frames: dict[str, Picture] = {}
    for record in definitions["ModelEquipementEnum"]["equipments"]:
        fields = record.get("gatherInfo", "").split("#")
        if len(fields) < 37:
            continue
        kind, genre, picture = int(fields[2] or 0), int(fields[3] or 0), int(fields[36] or 0)
        if picture < 1:
            continue
        if kind == TYPE_CREATURE and genre not in ARTILLERY_GENRES:
            for part in CREATURE_PARTS:
                frames[f"{picture}{part}.png"] = creature_part(part, picture)
        elif kind == TYPE_ARMOR:
            for part in ARMOR_PARTS:
                frames[f"{picture}{part}.png"] = armor_part(part, picture)
        elif kind == TYPE_WEAPON:
            # A bow hangs on the shield bone; its hand holds the empty "9999w".
            if genre == GENRE_BOW:
                frames[f"{picture}s"] = bow_picture(picture)
            else:
                frames[f"{picture}w"] = weapon_picture(picture, genre)
        elif kind == TYPE_SHIELD:
            frames[f"{picture}s"] = shield_picture(picture)
        elif kind == TYPE_SPECIAL and genre in (GENRE_HORSE, GENRE_BOAR):
            boar = genre == GENRE_BOAR
            for part in BOAR_PARTS if boar else HORSE_PARTS:
                frames[f"{picture}{part}.png"] = mount_part(part, picture, boar)
    return frames


def skeleton_displays(data: Path) -> set[str]:
    names: set[str] = set()
    for xml in sorted((data / "misc" / "bones").glob("*.xml")):
        names.update(re.findall(r'display="([^"]+)"', xml.read_text(encoding="utf-8")))
    return names


# Sheets.

def pack(frames: dict[str, Picture], texture_name: str) -> tuple[Picture, bytes]:
    """Shelf packing, tallest first, one pixel apart; returns the sheet and its property list."""
    order = sorted(frames, key=lambda n: (-frames[n].h, -frames[n].w, n))
    x = y = shelf = 0
    places: dict[str, tuple[int, int]] = {}
    for name in order:
        p = frames[name]
        if x + p.w > SHEET_WIDTH:
            x, y, shelf = 0, y + shelf + 1, 0
        places[name] = (x, y)
        x += p.w + 1
        shelf = max(shelf, p.h)
    height = 1
    while height < y + shelf:
        height *= 2
    sheet = Picture(SHEET_WIDTH, height)
    for name, (px, py) in places.items():
        p = frames[name]
        for row in range(p.h):
            sheet.px[py + row][4 * px:4 * (px + p.w)] = p.px[row]
    entries = []
    for name in sorted(places):
        px, py = places[name]
        p = frames[name]
        entries.append(
            f"        <key>{name}</key>\n        <dict>\n"
            f"            <key>frame</key><string>{{{{{px},{py}}},{{{p.w},{p.h}}}}}</string>\n"
            f"            <key>offset</key><string>{{0,0}}</string>\n"
            f"            <key>rotated</key><false/>\n"
            f"            <key>sourceSize</key><string>{{{p.w},{p.h}}}</string>\n        </dict>\n")
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            "<!-- Generated by tools/content/make_art.py. Do not edit. -->\n"
            '<plist version="1.0">\n<dict>\n    <key>frames</key>\n    <dict>\n' + "".join(entries) +
            "    </dict>\n    <key>metadata</key>\n    <dict>\n"
            "        <key>format</key><integer>2</integer>\n"
            f"        <key>textureFileName</key><string>{texture_name}</string>\n"
            "    </dict>\n</dict>\n</plist>\n")
    return sheet, text.encode("utf-8")


def background(n: int) -> tuple[list[bytes], int, int]:
    """Sky above, ground below, a far hill line: six palettes."""
    w, h = BACKGROUND_SIZE
    skies = [(110, 160, 220), (200, 150, 110), (70, 80, 120), (150, 190, 210), (180, 120, 160), (90, 130, 110)]
    grounds = [(80, 130, 60), (170, 140, 80), (70, 70, 80), (220, 225, 230), (120, 90, 60), (60, 90, 50)]
    sky, ground = skies[n - 1], grounds[n - 1]
    horizon = int(h * 0.42)
    rows: list[bytes] = []
    for y in range(h):
        if y < horizon:
            t = y / horizon
            c = tuple(int(s * (0.75 + 0.25 * t)) for s in sky)
            rows.append(bytes(c + (255,)) * w)
        elif y < horizon + 24:
            # The hill line: a gentle wave between sky and ground.
            line = bytearray()
            for x in range(w):
                top = horizon + 12 + 10 * math.sin(x / (60 + 17 * n) + n)
                c = darker(ground + (255,), 0.7) if y >= top else sky
                line += bytes(tuple(c[:3]) + (255,))
            rows.append(bytes(line))
        else:
            t = (y - horizon) / (h - horizon)
            band = 1.0 - 0.2 * t + (0.04 if (y // 40) % 2 else 0.0)
            c = tuple(min(255, int(g * band)) for g in ground)
            rows.append(bytes(c + (255,)) * w)
    return rows, w, h


# The battle screen.

GOLD: Pixel = (235, 190, 70, 255)
IVORY: Pixel = (250, 240, 215, 255)


def line(p: Picture, x0: float, y0: float, x1: float, y1: float, width: float, c: Pixel) -> None:
    """A straight stroke of the given width between two points."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1.0
    for y in range(p.h):
        for x in range(p.w):
            t = max(0.0, min(1.0, ((x + 0.5 - x0) * dx + (y + 0.5 - y0) * dy) / length2))
            ex, ey = x + 0.5 - (x0 + t * dx), y + 0.5 - (y0 + t * dy)
            if ex * ex + ey * ey <= width * width / 4:
                p.put(x, y, c)


def triangle_right(p: Picture, x0: float, y0: float, x1: float, y1: float, c: Pixel) -> None:
    """A triangle pointing right inside the box: the play and speed marks."""
    mid = (y0 + y1) / 2
    for y in range(int(y0), int(math.ceil(y1))):
        half = (y1 - y0) / 2
        reach = x0 + (x1 - x0) * (1 - abs(y + 0.5 - mid) / half)
        p.rect(x0, y, reach, y + 1, c)


def plate(w: int, h: int, fill: Pixel, rim: Pixel) -> Picture:
    """A rounded plate: the body of every small button."""
    p = Picture(w, h)
    r = h * 0.3
    p.rect(r, 0, w - r, h, fill)
    p.rect(0, r, w, h - r, fill)
    for cx, cy in ((r, r), (w - r, r), (r, h - r), (w - r, h - r)):
        p.ellipse(cx, cy, r, r, fill)
    p.outline(rim)
    return p


def small_button(mark: str, selected: bool) -> Picture:
    fill = (70, 60, 50, 230) if not selected else (150, 110, 40, 240)
    p = plate(64, 48, fill, GOLD if selected else (30, 25, 20, 255))
    c = IVORY
    if mark == "pause":
        p.rect(22, 12, 29, 36, c)
        p.rect(35, 12, 42, 36, c)
    elif mark == "start":
        triangle_right(p, 24, 11, 44, 37, c)
    else:  # speed: one or two chevrons
        count = 1 if mark == "speed1" else 2
        left = 32 - 9 * count
        for k in range(count):
            triangle_right(p, left + 18 * k, 12, left + 18 * k + 16, 36, c)
    return p


def round_button(kind: str, selected: bool) -> Picture:
    size = 150
    p = Picture(size, size)
    base = (170, 40, 30, 255) if kind == "makewar" else (90, 90, 100, 255)
    if selected:
        base = darker(base, 0.7)
    p.ellipse(75, 75, 75, 75, darker(base, 0.5))
    p.ellipse(75, 75, 68, 68, base)
    if kind == "makewar":  # two crossed swords
        for x0, x1 in ((40, 110), (110, 40)):
            line(p, x0, 40, x1, 110, 9, IVORY)
            line(p, x0 + (12 if x0 < x1 else -12), 92, x0 + (32 if x0 < x1 else -32), 112, 7, GOLD)
    else:  # a white flag on a pole
        p.rect(52, 32, 58, 120, (120, 80, 40, 255))
        p.rect(58, 34, 104, 70, IVORY)
    p.outline(darker(base, 0.35))
    return p


def makewar_frame() -> Picture:
    p = Picture(170, 170)
    p.ellipse(85, 85, 85, 85, GOLD)
    p.ellipse(85, 85, 77, 77, CLEAR)
    return p


def value_icon(kind: str) -> Picture:
    p = Picture(22, 22)
    if kind == "cooling":  # an hourglass
        for y in range(3, 19):
            half = abs(y + 0.5 - 11) * 0.8 + 1
            p.rect(11 - half, y, 11 + half, y + 1, (200, 170, 110, 255))
        p.rect(4, 1, 18, 3, (120, 80, 40, 255))
        p.rect(4, 19, 18, 21, (120, 80, 40, 255))
    elif kind == "range":  # an arrow
        line(p, 3, 19, 17, 5, 3, (210, 210, 210, 255))
        triangle_right(p, 13, 1, 21, 9, (210, 210, 210, 255))
    elif kind == "blood":  # a drop
        p.ellipse(11, 14, 7, 7, (200, 30, 30, 255))
        for y in range(2, 10):
            half = (y - 2) * 0.8
            p.rect(11 - half, y, 11 + half + 1, y + 1, (200, 30, 30, 255))
    else:  # points: a coin
        p.ellipse(11, 11, 10, 10, GOLD)
        p.rect(9, 5, 13, 17, darker(GOLD, 0.7))
    p.outline((20, 20, 20, 255))
    return p


# The ten attack kinds, slash to holy, by colour.
ATTRIBUTE_COLOURS = [(200, 200, 210), (150, 100, 60), (120, 130, 140), (240, 130, 30), (220, 40, 30),
                     (120, 210, 240), (80, 180, 60), (250, 230, 60), (130, 50, 170), (255, 245, 200)]


def attribute_icon(index: int) -> Picture:
    colour = ATTRIBUTE_COLOURS[index] + (255,)
    p = Picture(22, 22)
    p.ellipse(11, 11, 10, 10, darker(colour, 0.5))
    p.ellipse(11, 11, 8, 8, colour)
    # A notch per kind, so that neighbours differ by shape as well.
    angle = index * math.pi / 5
    line(p, 11, 11, 11 + 7 * math.cos(angle), 11 - 7 * math.sin(angle), 2, darker(colour, 0.4))
    return p


# Seven-segment digits: a, b, c, d, e, f, g.
SEGMENTS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"]


def digit_atlas() -> Picture:
    w, h = 14, 20
    p = Picture(w * 10, h)
    places = {"a": (3, 1, 11, 3), "b": (10, 2, 12, 10), "c": (10, 10, 12, 18), "d": (3, 17, 11, 19),
              "e": (2, 10, 4, 18), "f": (2, 2, 4, 10), "g": (3, 9, 11, 11)}
    for n, segments in enumerate(SEGMENTS):
        for s in segments:
            x0, y0, x1, y1 = places[s]
            p.rect(n * w + x0, y0, n * w + x1, y1, IVORY)
    return p


def battle_ui_frames() -> dict[str, Picture]:
    frames: dict[str, Picture] = {}
    for mark in ("pause", "start", "speed1", "speed2"):
        frames[f"BattleUI/btn_{mark}.png"] = small_button(mark, False)
        frames[f"BattleUI/btn_{mark}_selected.png"] = small_button(mark, True)
    for kind in ("makewar", "giveup"):
        frames[f"BattleUI/btn_{kind}.png"] = round_button(kind, False)
        frames[f"BattleUI/btn_{kind}_selected.png"] = round_button(kind, True)
    frames["BattleUI/makewar_frame.png"] = makewar_frame()
    frames["BattleUI/clock_bg.png"] = plate(150, 44, (30, 25, 20, 200), GOLD)
    for kind in ("cooling", "range", "blood", "points"):
        frames[f"BattleUI/icon_{kind}.png"] = value_icon(kind)
    return frames


def outputs(data: Path) -> dict[str, tuple[str, object]]:
    """Every file this writes, by data-relative name: ("png", (rows, w, h)) or ("text", bytes)."""
    figure = equipment_frames(data)
    figure.update(fixed_pictures())
    sketches: dict[str, Picture] = {}
    for name in sorted(skeleton_displays(data)):
        if name in figure:
            continue
        (sketches if name.startswith("sketch") else figure)[name] = display_picture(name)
    files: dict[str, tuple[str, object]] = {}
    for sheet_name, frames in (("ASSET_ALL", figure), ("SKETCH_ALL", sketches)):
        sheet, text = pack(frames, f"{sheet_name}.png")
        files[f"misc/bones/{sheet_name}.png"] = ("png", (sheet.rows(), sheet.w, sheet.h))
        files[f"misc/bones/{sheet_name}.plist"] = ("text", text)
    for n in range(1, 7):
        files[f"misc/btlbg/b{n}.png"] = ("png", background(n))
    icons = {f"CreateSoldierUI/AttributeIcon/attr_icon_{i + 1}.png": attribute_icon(i) for i in range(10)}
    for sheet_name, frames in (("BattleUI", battle_ui_frames()), ("AttributeIcon", icons)):
        sheet, text = pack(frames, f"{sheet_name}.png")
        files[f"GUI/{sheet_name}.png"] = ("png", (sheet.rows(), sheet.w, sheet.h))
        files[f"GUI/{sheet_name}.plist"] = ("text", text)
    digits = digit_atlas()
    files["GUI/BattleUI_num.png"] = ("png", (digits.rows(), digits.w, digits.h))
    return files


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", type=Path, default=DEFAULT_DATA, help="the data folder")
    parser.add_argument("--check", action="store_true", help="compare with the committed files")
    args = parser.parse_args()
    files = outputs(args.data)
    stale = []
    for name, (kind, content) in sorted(files.items()):
        path = args.data / name
        if args.check:
            if not path.exists():
                stale.append(name)
            elif kind == "text":
                if path.read_bytes() != content:
                    stale.append(name)
            else:
                rows, w, h = content
                found = png_pixels(path.read_bytes())
                if found != (w, h, b"".join(rows)):
                    stale.append(name)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        if kind == "text":
            path.write_bytes(content)
        else:
            rows, w, h = content
            path.write_bytes(png_bytes(rows, w, h))
    if stale:
        print("make_art.py: out of date (run tools/content/make_art.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
