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
attack and resistance panels to GUI/AttributeIcon.

The effects: every animation of misc/anims/ALLFX_ANI.plist gets its six frames "<NAME>_01.png" to
"_06.png", drawn by the style FX_STYLES gives it (flights point up, bursts swell and fade), packed
into the sheets misc/anims/BOOSTER1 to BOOSTER4 as FX_SHEETS splits them. The icons: "<n>.png" for
every equipment piece by definition id and by picture number, and "NULL.png", in
misc/icons/ALL_ICONS. The same data always gives the same pixels;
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

def equipment_records(data: Path) -> list[tuple[int, int, int, int]]:
    """(ident, kind, genre, picture) of every equipment whose record is complete."""
    with open(data / "config" / "PrepareData.plist", "rb") as f:
        definitions = plistlib.load(f)
    records = []
    for record in definitions["ModelEquipementEnum"]["equipments"]:
        fields = record.get("gatherInfo", "").split("#")
        if len(fields) >= 37:
            records.append(tuple(int(fields[i] or 0) for i in (0, 2, 3, 36)))
    return records


def equipment_frames(records: list[tuple[int, int, int, int]]) -> dict[str, Picture]:
    frames: dict[str, Picture] = {}
    for _, kind, genre, picture in records:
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


# Effect animations: six frames per effect of misc/anims/ALLFX_ANI.plist, by style. A flying
# picture points up: the projectile turns it from up-forward to down-forward along its arc.

FX_FRAMES = 6


def fx_names(data: Path) -> list[str]:
    with open(data / "misc" / "anims" / "ALLFX_ANI.plist", "rb") as f:
        return sorted(plistlib.load(f).get("animations", {}))


def faded(c: tuple[int, int, int], alpha: float) -> Pixel:
    return (c[0], c[1], c[2], max(0, min(255, round(255 * alpha))))


def scatter(seed: int, count: int) -> list[tuple[float, float]]:
    """Fixed pseudo-random points in the unit square (the same on every machine)."""
    state, out = seed * 2654435761 % 4294967296 or 1, []
    for _ in range(2 * count):
        state = (1103515245 * state + 12345) % 2147483648
        out.append(state / 2147483648)
    return list(zip(out[0::2], out[1::2]))


def polygon(p: Picture, points: list[tuple[float, float]], c: Pixel) -> None:
    for y in range(p.h):
        cy = y + 0.5
        xs = []
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 <= cy < y1) or (y1 <= cy < y0):
                xs.append(x0 + (cy - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for a, b in zip(xs[0::2], xs[1::2]):
            p.rect(round(a), y, round(b), y + 1, c)


def ring(p: Picture, cx: float, cy: float, r: float, width: float, c: Pixel, squash: float = 1.0) -> None:
    for y in range(p.h):
        for x in range(p.w):
            dx, dy = x + 0.5 - cx, (y + 0.5 - cy) / squash
            if r - width <= math.hypot(dx, dy) <= r:
                p.put(x, y, c)


def fx_arrow(k: int, shaft: tuple, head: tuple, fletch: tuple, w: int, h: int) -> Picture:
    p = Picture(w, h)
    mid = w / 2
    polygon(p, [(mid, 0), (w, h * 0.25), (0, h * 0.25)], head + (255,))
    p.rect(mid - 0.5 - (w > 5) * 0.5, h * 0.25, mid + 0.5 + (w > 5) * 0.5, h - 1, shaft + (255,))
    sway = (k % 2)  # the fletching flutters in flight
    p.rect(0, h - 4 - sway, mid - 0.5, h - sway, fletch + (255,))
    p.rect(mid + 0.5, h - 4 - (1 - sway), w, h - (1 - sway), fletch + (255,))
    return p


def fx_ball(k: int, core: tuple, glow: tuple, trail: tuple, w: int, h: int) -> Picture:
    p = Picture(w, h)
    r = w / 2
    length = h - w + (k % 3) - 1  # the trail flickers behind the ball
    for i in range(max(1, length)):
        t = i / max(1, length)
        half = r * (0.8 - 0.6 * t)
        p.rect(r - half, w - 1 + i, r + half, w + i, faded(trail, 0.85 - 0.7 * t))
    p.ellipse(r, r, r, r, glow + (255,))
    p.ellipse(r, r, r * 0.65, r * 0.65, core + (255,))
    return p


def fx_burst(k: int, colours: tuple, w: int, h: int, seed: int, debris: int = 6) -> Picture:
    """A blast: a flash that swells into a ring of fire and flying bits, then fades."""
    p = Picture(w, h)
    t = k / (FX_FRAMES - 1)
    cx, cy, big = w / 2, h / 2, min(w, h) / 2
    outer, inner, hot = colours
    r = big * (0.3 + 0.7 * t)
    alpha = 1.0 - 0.6 * t
    p.ellipse(cx, cy, r, r, faded(outer, alpha))
    if k < 4:
        p.ellipse(cx, cy, r * 0.7, r * 0.7, faded(inner, alpha))
    if k < 2:
        p.ellipse(cx, cy, r * 0.4, r * 0.4, hot + (255,))
    if k >= 3:
        p.ellipse(cx, cy, r * (0.25 * (k - 2)), r * (0.25 * (k - 2)), CLEAR)  # the middle burns out
    for i, (a, d) in enumerate(scatter(seed, debris)):
        angle = 2 * math.pi * (i + a) / debris
        reach = big * (0.4 + 0.6 * t) * (0.8 + 0.2 * d)
        x, y = cx + reach * math.cos(angle), cy + reach * math.sin(angle)
        p.rect(x - 1, y - 1, x + 1, y + 1, faded(hot if k < 3 else outer, 1.0 - 0.5 * t))
    return p


def fx_star(k: int, colour: tuple, w: int, h: int) -> Picture:
    """A flash of pointed rays, wide open in the middle frames."""
    p = Picture(w, h)
    cx, cy = w / 2, h / 2
    size = (min(w, h) / 2) * (0.4 + 0.6 * math.sin(math.pi * (k + 1) / (FX_FRAMES + 1)))
    for i in range(4):
        angle = i * math.pi / 4 + k * 0.2
        dx, dy = math.cos(angle) * size, math.sin(angle) * size
        line(p, cx - dx, cy - dy, cx + dx, cy + dy, 2 if i % 2 else 3, colour + (255,))
    p.ellipse(cx, cy, size * 0.35, size * 0.35, (255, 255, 255, 255))
    return p


def fx_flames(k: int, colours: tuple, w: int, h: int, tongues: int) -> Picture:
    """Tongues of fire rising from the ground; they lick higher and lower frame by frame."""
    p = Picture(w, h)
    outer, inner = colours
    for i in range(tongues):
        x = (i + 0.5) * w / tongues
        half = w / tongues * 0.7
        top = h * (0.15 + 0.25 * ((i * 3 + k * 2) % 5) / 4)
        polygon(p, [(x, top), (x + half, h), (x - half, h)], outer + (255,))
        polygon(p, [(x, top + (h - top) * 0.4), (x + half * 0.5, h), (x - half * 0.5, h)], inner + (255,))
    return p


def fx_shards(k: int, colours: tuple, w: int, h: int, seed: int) -> Picture:
    """Ice points bursting out of the ground, more of them every frame, then melting."""
    p = Picture(w, h)
    body, edge = colours
    grown = min(k + 2, FX_FRAMES)
    alpha = 1.0 if k < 4 else 0.5
    for i, (a, b) in enumerate(scatter(seed, FX_FRAMES * 2)):
        if i // 2 >= grown:
            break
        x, tall = a * w, h * (0.4 + 0.6 * b)
        half = 2 + 2 * b
        polygon(p, [(x, h - tall), (x + half, h), (x - half, h)], faded(body, alpha))
        line(p, x, h - tall + 1, x, h - 1, 1, faded(edge, alpha))
    return p


def fx_quake(k: int, w: int, h: int, seed: int) -> Picture:
    """Cracks in the ground and rocks thrown up and falling back."""
    p = Picture(w, h)
    ground = (110, 80, 50)
    p.rect(0, h - 3, w, h, ground + (255,))
    x = 0.0
    for i, (a, b) in enumerate(scatter(seed, 6)):
        nx = x + w / 6
        line(p, x, h - 2, nx, h - 2 - 2 * (i % 2), 1, (40, 25, 15, 255))
        lift = (h - 6) * math.sin(math.pi * ((k + i) % FX_FRAMES) / FX_FRAMES) * (0.5 + 0.5 * b)
        size = 2 + 2 * a
        p.rect(x + w / 12 - size / 2, h - 4 - lift - size, x + w / 12 + size / 2, h - 4 - lift,
               (150, 115, 75, 255))
        x = nx
    return p


def fx_lightning(k: int, w: int, h: int, seed: int) -> Picture:
    p = Picture(w, h)
    steps = 8
    points = [(w * i / steps, h / 2 + (b - 0.5) * (h - 2) * (0 < i < steps))
              for i, (_, b) in enumerate(scatter(seed + k * 7, steps + 1))]
    glow, core = (120, 170, 255), (255, 255, 210)
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        line(p, x0, y0, x1, y1, 4, faded(glow, 0.7 if k % 2 else 1.0))
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        line(p, x0, y0, x1, y1, 1.6, core + (255,))
    return p


def fx_meteor(k: int, w: int, h: int) -> Picture:
    """A burning rock falling down the picture; it lands in the last frame."""
    p = Picture(w, h)
    r = w * 0.3
    y = r + (h - 2 * r) * k / (FX_FRAMES - 1)
    for i in range(int(y)):
        t = i / max(1.0, y)
        p.rect(w / 2 - r * t, i, w / 2 + r * t, i + 1, faded((255, 140, 30), 0.3 + 0.6 * t))
    p.ellipse(w / 2, y, r, r, (90, 60, 50, 255))
    p.ellipse(w / 2 - r * 0.2, y - r * 0.2, r * 0.5, r * 0.5, (255, 200, 80, 255))
    return p


def fx_circle(k: int, colours: tuple, w: int, h: int, marks: int) -> Picture:
    """A flat ring on the ground that opens out, marks turning on it."""
    p = Picture(w, h)
    ringc, markc = colours
    t = k / (FX_FRAMES - 1)
    cx, cy = w / 2, h / 2
    r = (w / 2) * (0.5 + 0.5 * t)
    ring(p, cx, cy, r, 2, faded(ringc, 1.0 - 0.4 * t), squash=h / w)
    for i in range(marks):
        angle = 2 * math.pi * i / marks + k * 0.4
        x, y = cx + r * 0.8 * math.cos(angle), cy + r * 0.8 * math.sin(angle) * h / w
        p.rect(x - 1, y - 2, x + 1, y + 2, markc + (255,))
    return p


def fx_rays(k: int, colour: tuple, w: int, h: int) -> Picture:
    """Beams of light coming down from above, brightest in the middle frames."""
    p = Picture(w, h)
    bright = math.sin(math.pi * (k + 1) / (FX_FRAMES + 1))
    for i, x in enumerate((w * 0.2, w * 0.5, w * 0.8)):
        half = (1.0 + 0.5 * (i == 1)) * (0.6 + 0.4 * bright)
        reach = h * min(1.0, 0.3 + 0.25 * k)
        for y in range(int(reach)):
            p.rect(x - half, y, x + half, y + 1, faded(colour, (0.4 + 0.6 * bright) * (0.5 + 0.5 * y / h)))
    p.ellipse(w / 2, h - 2, w / 2 * bright, 2, (255, 255, 240, 255))
    return p


def fx_sparkles(k: int, colours: tuple, w: int, h: int, seed: int, mark: str) -> Picture:
    """Marks floating up around a figure: crosses for a blessing, sparks for a curse, arrows for a boost."""
    p = Picture(w, h)
    main, glow = colours
    for i, (a, b) in enumerate(scatter(seed, 5)):
        x = 2 + a * (w - 4)
        y = h - 2 - ((b * h + k * h / FX_FRAMES) % (h - 3))
        alpha = 1.0 - 0.12 * k
        if mark == "cross":
            p.rect(x - 2, y - 0.5, x + 2, y + 1, faded(main, alpha))
            p.rect(x - 0.5, y - 2, x + 1, y + 3, faded(main, alpha))
        elif mark == "arrow":
            polygon(p, [(x, y - 3), (x + 3, y), (x - 3, y)], faded(main, alpha))
            p.rect(x - 1, y, x + 1, y + 3, faded(main, alpha))
        else:
            p.rect(x - 1, y - 1, x + 1, y + 1, faded(main, alpha))
            p.put(int(x), int(y) + 2, faded(glow, alpha))
    p.ellipse(w / 2, h - 2, w / 2 * (0.5 + 0.1 * k), 2, faded(glow, 0.8 - 0.1 * k))
    return p


def fx_slash(k: int, colour: tuple, w: int, h: int, sweep: float) -> Picture:
    """A bright arc swept across the picture, its trail fading."""
    p = Picture(w, h)
    cx, cy, r = w * 0.4, h * 0.5, min(w, h) * 0.42
    head = -math.pi / 2 + sweep * (k + 1) / FX_FRAMES
    for i in range(10):
        angle = head - i * 0.12
        if angle < -math.pi / 2:
            break
        x, y = cx + r * math.cos(angle), cy + r * math.sin(angle)
        p.ellipse(x, y, 2 - i * 0.12, 2 - i * 0.12, faded(colour, 1.0 - i * 0.09))
    return p


def fx_smoke(k: int, colours: tuple, w: int, h: int, seed: int) -> Picture:
    """A whirl of smoke that wraps a figure and thins out."""
    p = Picture(w, h)
    dark, light = colours
    t = k / (FX_FRAMES - 1)
    for i, (a, b) in enumerate(scatter(seed, 8)):
        angle = 2 * math.pi * (i / 8 + a * 0.1) + k * 0.7
        rise = h * (0.85 - 0.6 * ((b + t) % 1.0))
        x = w / 2 + (w / 2 - 4) * math.cos(angle)
        r = 2.5 + 2 * b
        p.ellipse(x, rise, r, r, faded(dark if i % 2 else light, 0.9 - 0.5 * t))
    return p


def fx_goo(k: int, w: int, h: int, seed: int) -> Picture:
    """A shell of green slime splitting open."""
    p = Picture(w, h)
    cx, cy = w / 2, h * 0.6
    open_ = k / (FX_FRAMES - 1)
    slime, spot = (130, 190, 70), (70, 120, 40)
    p.ellipse(cx, cy, w * 0.35, h * 0.35, faded(slime, 1.0 - 0.5 * open_))
    if k >= 2:
        p.rect(cx - 1, cy - h * 0.35, cx + 1, cy + h * 0.35 * open_, CLEAR)
    for i, (a, b) in enumerate(scatter(seed, 5)):
        angle = 2 * math.pi * a
        reach = w * 0.2 + w * 0.3 * open_ * b
        p.ellipse(cx + reach * math.cos(angle), cy + reach * math.sin(angle), 1.5, 1.5, spot + (255,))
    return p


# How each effect looks; an effect the table does not know gets a plain white burst.
FX_STYLES = {
    "ID_FX_ARROW": lambda k: fx_arrow(k, (150, 105, 60), (200, 200, 210), (235, 235, 235), 5, 16),
    "ID_FX_BOLT": lambda k: fx_arrow(k, (90, 60, 35), (120, 200, 255), (60, 60, 70), 7, 20),
    "ID_FX_BULLET": lambda k: fx_ball(k, (255, 250, 200), (200, 170, 90), (230, 230, 230), 5, 10),
    "ID_FX_CANNONBALL": lambda k: fx_ball(k, (30, 30, 35), (80, 80, 90), (170, 170, 170), 10, 18),
    "ID_FX_FIREBALL": lambda k: fx_ball(k, (255, 240, 150), (255, 120, 20), (230, 50, 20), 12, 22),
    "ID_FX_DARKBALL": lambda k: fx_ball(k, (40, 0, 60), (150, 60, 220), (90, 30, 140), 12, 22),
    "ID_FX_BULLET_HIT": lambda k: fx_burst(k, ((200, 200, 200), (255, 230, 140), (255, 255, 255)), 12, 12, 1, 4),
    "ID_FX_CANNON_EXPLODE": lambda k: fx_burst(k, ((110, 100, 95), (240, 130, 30), (255, 240, 160)), 30, 30, 2),
    "ID_FX_FIREBALL_EXPLODE": lambda k: fx_burst(k, ((220, 50, 20), (255, 150, 30), (255, 250, 190)), 26, 26, 3),
    "ID_FX_DARKBALL_EXPLODE": lambda k: fx_burst(k, ((70, 20, 100), (160, 70, 230), (235, 200, 255)), 26, 26, 4),
    "ID_FX_BOMB_EXPLODE": lambda k: fx_burst(k, ((90, 90, 90), (255, 200, 40), (255, 255, 220)), 26, 26, 5, 8),
    "ID_FX_NOVA": lambda k: fx_burst(k, ((50, 0, 80), (110, 30, 160), (200, 120, 255)), 40, 40, 6, 10),
    "ID_FX_STRIKE": lambda k: fx_star(k, (255, 230, 90), 16, 16),
    "ID_FX_FLAME_COLUMN": lambda k: fx_flames(k, ((235, 70, 20), (255, 210, 60)), 14, 32, 3),
    "ID_FX_BURN": lambda k: fx_flames(k, ((200, 40, 20), (255, 150, 40)), 14, 14, 2),
    "ID_FX_ICE_WAVE": lambda k: fx_shards(k, ((150, 220, 255), (240, 255, 255)), 32, 20, 7),
    "ID_FX_QUAKE": lambda k: fx_quake(k, 40, 16, 8),
    "ID_FX_LIGHTNING_LINE": lambda k: fx_lightning(k, 48, 12, 9),
    "ID_FX_METEOR": lambda k: fx_meteor(k, 14, 30),
    "ID_FX_METEOR_CAST": lambda k: fx_circle(k, ((230, 40, 30), (255, 170, 60)), 26, 10, 6),
    "ID_FX_HOLY_AURA": lambda k: fx_circle(k, ((250, 220, 90), (255, 255, 230)), 30, 14, 8),
    "ID_FX_HOLY_LIGHT": lambda k: fx_rays(k, (255, 245, 200), 18, 32),
    "ID_FX_ANGELIC_BUFF": lambda k: fx_sparkles(k, ((120, 255, 140), (230, 255, 230)), 16, 24, 10, "cross"),
    "ID_FX_DEMONIC_BUFF": lambda k: fx_sparkles(k, ((230, 30, 60), (120, 20, 120)), 16, 24, 11, "spark"),
    "ID_FX_BOOST": lambda k: fx_sparkles(k, ((255, 210, 40), (255, 245, 180)), 16, 24, 12, "arrow"),
    "ID_FX_SLASH": lambda k: fx_slash(k, (240, 245, 255), 22, 22, math.pi * 0.9),
    "ID_FX_SLASH_START": lambda k: fx_slash(k, (170, 180, 200), 14, 14, math.pi * 0.5),
    "ID_FX_DEMON_MORPH": lambda k: fx_smoke(k, ((60, 0, 10), (200, 30, 30)), 20, 28, 13),
    "ID_FX_DEMON_MORPH_SQUAD": lambda k: fx_smoke(k, ((30, 0, 30), (160, 20, 90)), 30, 32, 14),
    "ID_FX_LARVA": lambda k: fx_goo(k, 18, 18, 15),
}

# Which sheet holds which effects: flights and their impacts, the elements, light and dark, the
# rest (blows, morphs, larvae and what the table adds later).
FX_SHEETS = (
    ("BOOSTER1", ("ID_FX_ARROW", "ID_FX_BOLT", "ID_FX_BULLET", "ID_FX_BULLET_HIT", "ID_FX_CANNONBALL",
                  "ID_FX_CANNON_EXPLODE", "ID_FX_FIREBALL", "ID_FX_FIREBALL_EXPLODE", "ID_FX_BOMB_EXPLODE")),
    ("BOOSTER2", ("ID_FX_FLAME_COLUMN", "ID_FX_BURN", "ID_FX_ICE_WAVE", "ID_FX_QUAKE", "ID_FX_LIGHTNING_LINE",
                  "ID_FX_METEOR", "ID_FX_METEOR_CAST")),
    ("BOOSTER3", ("ID_FX_DARKBALL", "ID_FX_DARKBALL_EXPLODE", "ID_FX_NOVA", "ID_FX_HOLY_AURA", "ID_FX_HOLY_LIGHT",
                  "ID_FX_ANGELIC_BUFF", "ID_FX_DEMONIC_BUFF", "ID_FX_BOOST")),
    ("BOOSTER4", ()),
)


def fx_sheets(data: Path) -> dict[str, dict[str, Picture]]:
    placed = {name: sheet for sheet, names in FX_SHEETS for name in names}
    sheets: dict[str, dict[str, Picture]] = {sheet: {} for sheet, _ in FX_SHEETS}
    for name in fx_names(data):
        style = FX_STYLES.get(name, lambda k: fx_burst(k, ((220, 220, 220), (250, 250, 250), (255, 255, 255)),
                                                        20, 20, 0))
        frames = sheets[placed.get(name, "BOOSTER4")]
        for k in range(FX_FRAMES):
            frames[f"{name}_{k + 1:02d}.png"] = style(k)
    return sheets


# Icons: one per equipment piece, "<number>.png" by definition id and by picture number (the
# screens ask by either), on a plate coloured by kind, plus "NULL.png" for the empty slot.

ICON_SIZE = 40
ICON_PLATES = {TYPE_CREATURE: (110, 80, 60), TYPE_WEAPON: (120, 50, 45), TYPE_SHIELD: (50, 80, 130),
               TYPE_ARMOR: (80, 85, 95), TYPE_SPECIAL: (70, 110, 60)}


def centred(icon: Picture, piece: Picture) -> None:
    """Copies a piece picture into the middle of an icon, scaled down to fit if it is too big."""
    room = ICON_SIZE - 6
    step = max(1, math.ceil(max(piece.w, piece.h) / room))
    w, h = piece.w // step, piece.h // step
    x0, y0 = (ICON_SIZE - w) // 2, (ICON_SIZE - h) // 2
    for y in range(h):
        for x in range(w):
            c = tuple(piece.px[y * step][4 * x * step:4 * x * step + 4])
            if c[3] > 0:
                icon.put(x0 + x, y0 + y, c)


def equipment_icon(kind: int, genre: int, picture: int) -> Picture:
    icon = plate(ICON_SIZE, ICON_SIZE, ICON_PLATES.get(kind, (90, 90, 90)) + (255,), (25, 20, 15, 255))
    if kind == TYPE_CREATURE:
        piece = display_picture(f"icon{picture}_wheel.png") if genre in ARTILLERY_GENRES else \
            creature_part("head", picture)
    elif kind == TYPE_WEAPON:
        piece = bow_picture(picture) if genre == GENRE_BOW else weapon_picture(picture, genre)
    elif kind == TYPE_SHIELD:
        piece = shield_picture(picture)
    elif kind == TYPE_ARMOR:
        piece = armor_part("body", picture)
    elif kind == TYPE_SPECIAL and genre in (GENRE_HORSE, GENRE_BOAR):
        piece = mount_part("head", picture, genre == GENRE_BOAR)
    else:  # a banner or charm: a gem of its own colour
        piece = Picture(16, 16)
        polygon(piece, [(8, 0), (16, 8), (8, 16), (0, 8)], hue_colour(picture, 0.7, 0.95, salt=19))
        piece.outline((30, 30, 30, 255))
    centred(icon, piece)
    return icon


def icon_frames(records: list[tuple[int, int, int, int]]) -> dict[str, Picture]:
    frames: dict[str, Picture] = {}
    for ident, kind, genre, picture in records:
        for number in (ident, picture):
            if number > 0:
                frames.setdefault(f"{number}.png", equipment_icon(kind, genre, max(picture, 1)))
    empty = plate(ICON_SIZE, ICON_SIZE, (60, 60, 60, 255), (25, 20, 15, 255))
    line(empty, 10, 10, 30, 30, 4, (140, 140, 140, 255))
    frames["NULL.png"] = empty
    return frames


def outputs(data: Path) -> dict[str, tuple[str, object]]:
    """Every file this writes, by data-relative name: ("png", (rows, w, h)) or ("text", bytes)."""
    equipments = equipment_records(data)
    figure = equipment_frames(equipments)
    figure.update(fixed_pictures())
    sketches: dict[str, Picture] = {}
    for name in sorted(skeleton_displays(data)):
        if name in figure:
            continue
        (sketches if name.startswith("sketch") else figure)[name] = display_picture(name)
    files: dict[str, tuple[str, object]] = {}

    def add_sheet(folder: str, sheet_name: str, frames: dict[str, Picture]) -> None:
        sheet, text = pack(frames, f"{sheet_name}.png")
        files[f"{folder}/{sheet_name}.png"] = ("png", (sheet.rows(), sheet.w, sheet.h))
        files[f"{folder}/{sheet_name}.plist"] = ("text", text)

    add_sheet("misc/bones", "ASSET_ALL", figure)
    add_sheet("misc/bones", "SKETCH_ALL", sketches)
    for n in range(1, 7):
        files[f"misc/btlbg/b{n}.png"] = ("png", background(n))
    icons = {f"CreateSoldierUI/AttributeIcon/attr_icon_{i + 1}.png": attribute_icon(i) for i in range(10)}
    add_sheet("GUI", "BattleUI", battle_ui_frames())
    add_sheet("GUI", "AttributeIcon", icons)
    for sheet_name, frames in fx_sheets(data).items():
        add_sheet("misc/anims", sheet_name, frames)
    add_sheet("misc/icons", "ALL_ICONS", icon_frames(equipments))
    digits = digit_atlas()
    files["GUI/BattleUI_num.png"] = ("png", (digits.rows(), digits.w, digits.h))
    files.update(__import__("art_menu").outputs(data))  # main menu, settings, help window
    __import__("art_armies").outputs(add_sheet, files)  # the army screens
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
